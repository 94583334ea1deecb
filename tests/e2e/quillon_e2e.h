#pragma once
// The real Quillon.exe with INI files in the Windows folder of the test prefix, driven from this process.
#include "tests/e2e/e2e_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_path.h"
#include "tests/support/window_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

inline const std::string kSchIni = windows_folder() + "AdvSch99SE.ini";
inline const std::string kPcbIni = windows_folder() + "ADVPCB99SE.ini";

inline const std::string kSch = "[Change Library File List]\r\nCount=3\r\nFile0=C:\\Lib\\Misc.ddb\r\n"
                                "File1=C:\\Lib\\电源.lib\r\nFile2=D:\\Work\\Board.ddb\r\nTypeCount=0\r\n"
                                "[Sheet Preferences]\r\nSheetStyle=A4\r\n";
inline const std::string kPcb =
    "[PCB Libraries]\r\nCount=2\r\n"
    "File0=$ID>-1$ATTR>0$E>PCBLIB$STF>D>MSACCESS:$RP>C:\\Lib$RN>PCB.ddb\r\n"
    "File1=$ID>-1$ATTR>0$E>PCBLIB$STF>D>MSACCESS:$RP>C:\\Lib$RN>Advpcb.ddb$OP>$ON>封装.lib\r\n";

inline const char kMissingFiles[] =
    "初始化加载失败，请确认是否已安装protel 99se \r\n\r\n"
    "如已安装，请运行Protel 99se后，新建一个SCH，PCB并分别打开，然后关闭99se，再重新运行本工具即可！";
inline const char kProtelRunning[] = "检测到Protel 99se软件正在运行，请关闭protel "
                                     "99se后重试！\r\n\r\n如确认已关闭，请手动结束protel 99se进程!";

// The four buttons as the main window lays them out (client pixels), 70 x 34 each.
struct ButtonPlace {
    const char* name;
    POINT origin;
    bool adds; // the add icon, else the remove icon
};
constexpr ButtonPlace kSchAddButton{"SCH add", {8, 61}, true},
    kSchRemoveButton{"SCH remove", {8, 125}, false}, kPcbAddButton{"PCB add", {8, 210}, true},
    kPcbRemoveButton{"PCB remove", {8, 272}, false};
constexpr int kButtonWidth = 70, kButtonHeight = 34;
inline POINT centre_of(const ButtonPlace& button) {
    return {button.origin.x + kButtonWidth / 2, button.origin.y + kButtonHeight / 2};
}

using WLines = std::vector<std::wstring>;
inline const WLines kSchLines{L"C:\\Lib\\Misc.ddb", widen("C:\\Lib\\电源.lib"), L"D:\\Work\\Board.ddb"};
inline const WLines kPcbLines{L"C:\\Lib\\PCB.ddb", widen("C:\\Lib\\Advpcb.ddb\\封装.lib")};

class QuillonE2E : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { unmanaged_windows("Quillon.exe"); }
    void SetUp() override {
        write_file(kSchIni, kSch);
        write_file(kPcbIni, kPcb);
    }
    void TearDown() override {
        DeleteFileA(kSchIni.c_str());
        DeleteFileA(kPcbIni.c_str());
    }

    // Starts the tool and waits for its filled main window. Call it as ASSERT_NO_FATAL_FAILURE(start()):
    // a tool that did not start ends the test at once.
    void start() {
        tool_ = std::make_unique<DrivenProcess>(wine_path(QUILLON_EXE));
        ASSERT_TRUE(tool_->started()) << "Quillon.exe did not start";
        main_ = tool_->wait_for_window([](HWND w) { return window_text(w) == L"Quillon v2.5"; });
        ASSERT_NE(main_, nullptr) << "no main window";
        std::vector<HWND> lists = lists_top_down(main_);
        ASSERT_EQ(lists.size(), 2u);
        sch_list_ = lists[0];
        pcb_list_ = lists[1];
    }
    HWND wait_for_message_box() const { return tool_->wait_for_window(is_message_box); }
    void close_and_expect_exit_code_0() {
        PostMessageW(main_, WM_CLOSE, 0, 0);
        EXPECT_EQ(tool_->wait_for_exit(), 0);
    }
    // The main window's thread has handled everything posted so far and no new window of the tool came
    // up meanwhile: what a click started has run to its end.
    bool settled_without_new_window() const {
        const size_t before = process_windows(tool_->id()).size();
        return answers_messages(main_) && IsWindowEnabled(main_) &&
               process_windows(tool_->id()).size() == before;
    }

    std::unique_ptr<DrivenProcess> tool_;
    HWND main_ = nullptr, sch_list_ = nullptr, pcb_list_ = nullptr;
};
