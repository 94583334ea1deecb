// End to end: the real Quillon.exe with INI files in the Windows folder of the test prefix.
#include "tests/e2e/e2e_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_path.h"

#include <gtest/gtest.h>

namespace {

const std::string kSchIni = windows_folder() + "AdvSch99SE.ini";
const std::string kPcbIni = windows_folder() + "ADVPCB99SE.ini";

const std::string kSch = "[Change Library File List]\r\nCount=3\r\nFile0=C:\\Lib\\Misc.ddb\r\n"
                         "File1=C:\\Lib\\电源.lib\r\nFile2=D:\\Work\\Board.ddb\r\nTypeCount=0\r\n"
                         "[Sheet Preferences]\r\nSheetStyle=A4\r\n";
const std::string kPcb =
    "[PCB Libraries]\r\nCount=2\r\n"
    "File0=$ID>-1$ATTR>0$E>PCBLIB$STF>D>MSACCESS:$RP>C:\\Lib$RN>PCB.ddb\r\n"
    "File1=$ID>-1$ATTR>0$E>PCBLIB$STF>D>MSACCESS:$RP>C:\\Lib$RN>Advpcb.ddb$OP>$ON>封装.lib\r\n";

const char kMissingFiles[] =
    "初始化加载失败，请确认是否已安装protel 99se \r\n\r\n"
    "如已安装，请运行Protel 99se后，新建一个SCH，PCB并分别打开，然后关闭99se，再重新运行本工具即可！";
const char kProtelRunning[] = "检测到Protel 99se软件正在运行，请关闭protel "
                              "99se后重试！\r\n\r\n如确认已关闭，请手动结束protel 99se进程!";

// Button centres in the main window's client area.
constexpr POINT kSchAdd{43, 78}, kSchRemove{43, 142};

using WLines = std::vector<std::wstring>;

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

    // Starts the tool and waits for its filled main window.
    void start() {
        tool_ = std::make_unique<DrivenProcess>(wine_path(QUILLON_EXE));
        ASSERT_TRUE(tool_->started());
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

    std::unique_ptr<DrivenProcess> tool_;
    HWND main_ = nullptr, sch_list_ = nullptr, pcb_list_ = nullptr;
};

} // namespace

TEST_F(QuillonE2E, ShowsBothListsAndEndsWithCodeZero) {
    start();
    EXPECT_EQ(list_box_lines(sch_list_),
              (WLines{L"C:\\Lib\\Misc.ddb", widen("C:\\Lib\\电源.lib"), L"D:\\Work\\Board.ddb"}));
    EXPECT_EQ(list_box_lines(pcb_list_),
              (WLines{L"C:\\Lib\\PCB.ddb", widen("C:\\Lib\\Advpcb.ddb\\封装.lib")}));
    RECT client;
    GetClientRect(main_, &client);
    EXPECT_GE(client.bottom, 307) << "the PCB list must fit the window";
    close_and_expect_exit_code_0();
}

TEST_F(QuillonE2E, TheCloseButtonOfTheSkinnedFrameEndsWithCodeZero) {
    start();
    RECT client;
    GetClientRect(main_, &client);
    click_at(main_, client.right - 24, 11); // the close button stands alone in the top right corner
    EXPECT_EQ(tool_->wait_for_exit(), 0);
}

TEST_F(QuillonE2E, AddsTheFileChosenInTheOpenFileDialog) {
    TempFolder folder;
    const std::string library = folder.path() + "新元件.LIB";
    write_file(library, "library");
    start();
    click_at(main_, kSchAdd.x, kSchAdd.y);
    HWND dialog = tool_->wait_for_window(is_open_file_dialog);
    ASSERT_NE(dialog, nullptr) << "no open-file dialog";
    answer_open_file_dialog(dialog, library);
    ASSERT_TRUE(wait_until([&] { return list_box_lines(sch_list_).size() == 4; }));
    EXPECT_EQ(list_box_lines(sch_list_).back(), widen(library));
    std::string expected = kSch;
    expected.replace(expected.find("Count=3"), 7, "Count=4");
    expected.insert(expected.find("[Sheet"), "File3=" + library + "\r\n"); // a new key ends its section
    EXPECT_EQ(read_file(kSchIni), expected);
    close_and_expect_exit_code_0();
}

TEST_F(QuillonE2E, RemovesTheSelectedLine) {
    start();
    click_list_line(sch_list_, 1, false);
    ASSERT_TRUE(wait_until([&] { return SendMessageW(sch_list_, LB_GETCURSEL, 0, 0) == 1; }));
    click_at(main_, kSchRemove.x, kSchRemove.y);
    ASSERT_TRUE(wait_until([&] { return list_box_lines(sch_list_).size() == 2; }));
    EXPECT_EQ(list_box_lines(sch_list_), (WLines{L"C:\\Lib\\Misc.ddb", L"D:\\Work\\Board.ddb"}));
    EXPECT_EQ(read_file(kSchIni),
              "[Change Library File List]\r\nCount=2\r\nFile0=C:\\Lib\\Misc.ddb\r\n"
              "File1=D:\\Work\\Board.ddb\r\nTypeCount=0\r\n[Sheet Preferences]\r\nSheetStyle=A4\r\n");
    close_and_expect_exit_code_0();
}

TEST_F(QuillonE2E, DoubleClickShowsExactlyTheLine) {
    start();
    click_list_line(pcb_list_, 1, true);
    HWND box = wait_for_message_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(message_box_text(box), widen("C:\\Lib\\Advpcb.ddb\\封装.lib"));
    EXPECT_EQ(message_box_title(box), L"Dovane Group") << "no title given";
    ASSERT_TRUE(dismiss_message_box(box));
    close_and_expect_exit_code_0();
}

TEST_F(QuillonE2E, RefusesWhileProtelRunsAndLeavesTheFileAlone) {
    TempFolder folder;
    const std::string fake = folder.path() + "client99se.exe";
    ASSERT_TRUE(CopyFileA(wine_path(IDLE_PROCESS_EXE).c_str(), fake.c_str(), FALSE));
    {
        DrivenProcess protel(fake);
        ASSERT_TRUE(protel.started());
        start();
        click_list_line(sch_list_, 0, false);
        for (POINT button : {kSchAdd, kSchRemove}) {
            click_at(main_, button.x, button.y);
            HWND box = wait_for_message_box();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(message_box_text(box), widen(kProtelRunning));
            EXPECT_EQ(message_box_title(box), widen("操作错误 "));
            EXPECT_EQ(tool_->wait_for_window(is_open_file_dialog, 300), nullptr)
                << "no dialog while Protel runs";
            ASSERT_TRUE(dismiss_message_box(box));
        }
        EXPECT_EQ(list_box_lines(sch_list_).size(), 3u);
        EXPECT_EQ(read_file(kSchIni), kSch);
        close_and_expect_exit_code_0();
    }
}

TEST_F(QuillonE2E, MissingFileShowsOneErrorAndEndsWithCodeZero) {
    for (const std::string& missing : {kSchIni, kPcbIni}) {
        SetUp();
        DeleteFileA(missing.c_str());
        tool_ = std::make_unique<DrivenProcess>(wine_path(QUILLON_EXE));
        HWND box = wait_for_message_box();
        ASSERT_NE(box, nullptr) << missing;
        EXPECT_EQ(message_box_text(box), widen(kMissingFiles));
        EXPECT_EQ(message_box_title(box), widen("错误提示"));
        EXPECT_EQ(process_windows(tool_->id()).size(), 1u) << "the main window is never shown";
        ASSERT_TRUE(dismiss_message_box(box));
        EXPECT_EQ(tool_->wait_for_exit(), 0) << missing;
    }
}
