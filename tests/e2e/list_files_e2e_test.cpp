// End to end, what the real Quillon.exe does to the list file when it meets long values, a file another
// program holds, a large file, and a kill in the middle of a remove.
#include "tests/e2e/e2e_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>

namespace {

const std::string kSchIni = windows_folder() + "AdvSch99SE.ini";
const std::string kPcbIni = windows_folder() + "ADVPCB99SE.ini";
const std::string kTempIni = kSchIni + ".quillon-new"; // where the new text waits for its rename

constexpr POINT kSchRemove{43, 142};

const std::string kList = "[Change Library File List]\r\n";
const std::string kPreferences = "[Sheet Preferences]\r\nSheetStyle=A4\r\n";

std::string entries(int count, int skip = -1) {
    std::string text;
    for (int i = 0, key = 0; i < count; ++i)
        if (i != skip)
            text += "File" + std::to_string(key++) + "=C:\\Lib\\库 " + std::to_string(i) + ".ddb\r\n";
    return text;
}

std::string list_file(int count, int skip = -1) {
    int kept = skip == -1 ? count : count - 1;
    return kList + "Count=" + std::to_string(kept) + "\r\n" + entries(count, skip) + kPreferences;
}

// The bytes of a file through a handle that holds it.
std::string read_through(HANDLE file) {
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD got = 0;
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    bytes.resize(got);
    return bytes;
}

bool exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The list as Protel's own reader finds it: the profile functions, key by key.
std::vector<std::string> profile_entries(const std::string& file) {
    const char* section = "Change Library File List";
    int count = static_cast<int>(GetPrivateProfileIntA(section, "Count", 0, file.c_str()));
    std::vector<std::string> out;
    std::vector<char> buffer(10240);
    for (int i = 0; i < count; ++i) {
        DWORD n = GetPrivateProfileStringA(section, ("File" + std::to_string(i)).c_str(), "", buffer.data(),
                                           10240, file.c_str());
        out.emplace_back(buffer.data(), n);
    }
    return out;
}

class ListFilesE2E : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { unmanaged_windows("Quillon.exe"); }
    void SetUp() override { write_file(kPcbIni, "[PCB Libraries]\r\nCount=1\r\nFile0=C:\\Lib\\PCB.ddb\r\n"); }
    void TearDown() override {
        tool_.reset();
        DeleteFileA(kSchIni.c_str());
        DeleteFileA(kPcbIni.c_str());
        DeleteFileA(kTempIni.c_str());
    }

    // Call it as ASSERT_NO_FATAL_FAILURE(start()): a tool that did not start ends the test at once.
    void start() {
        tool_ = std::make_unique<DrivenProcess>(wine_path(QUILLON_EXE));
        ASSERT_TRUE(tool_->started());
        main_ = tool_->wait_for_window([](HWND w) { return window_text(w) == L"Quillon v2.5"; });
        ASSERT_NE(main_, nullptr) << "no main window";
        std::vector<HWND> lists = lists_top_down(main_);
        ASSERT_EQ(lists.size(), 2u);
        sch_list_ = lists[0];
    }
    int sch_count() const {
        return static_cast<int>(send_message(sch_list_, LB_GETCOUNT, 0, 0).value_or(-1));
    }
    void select(int line) {
        click_list_line(sch_list_, line, false);
        ASSERT_TRUE(wait_until([&] { return driven_list_selection(sch_list_) == line; }));
    }
    // Removes the selected line and waits for the list to shrink.
    void remove_selected() {
        int before = sch_count();
        click_at(main_, kSchRemove.x, kSchRemove.y);
        ASSERT_TRUE(wait_until([&] { return sch_count() == before - 1; }));
    }
    void close() {
        PostMessageW(main_, WM_CLOSE, 0, 0);
        EXPECT_EQ(tool_->wait_for_exit(), 0);
    }

    std::unique_ptr<DrivenProcess> tool_;
    HWND main_ = nullptr, sch_list_ = nullptr;
};

} // namespace

TEST_F(ListFilesE2E, LongValuesLockedAndLargeFilesLoseNothing) {
    const std::string long_value = "C:\\" + std::string(20000, 'L') + ".lib";
    std::string large_sections; // past the 204,800 bytes of the section-names buffer
    for (int i = 0; i < 5000; ++i)
        large_sections +=
            "[A section with a rather long name, number " + std::to_string(100000 + i) + "]\r\nk=v\r\n";
    const std::string value_at_limit(10239, 'v');

    struct Row {
        const char* name;
        std::string before;
        std::function<void()> act;
        std::string after;
        size_t lines_after;
    } rows[] = {
        {"a value past the read limit moves whole",
         kList + "Count=3\r\nFile0=a\r\nFile1=" + long_value + "\r\nFile2=c\r\n" + kPreferences,
         [&] {
             EXPECT_EQ(list_box_lines(sch_list_)[1].size(), 10239u) << "shown as the read limit cuts it";
             select(0);
             remove_selected();
         },
         kList + "Count=2\r\nFile0=" + long_value + "\r\nFile1=c\r\n" + kPreferences, 2},
        {"a file held without sharing is told about, kept, and used once free", list_file(3),
         [&] {
             HANDLE held = CreateFileA(kSchIni.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
             ASSERT_NE(held, INVALID_HANDLE_VALUE);
             select(1);
             click_at(main_, kSchRemove.x, kSchRemove.y);
             HWND box = tool_->wait_for_window(is_message_box);
             ASSERT_NE(box, nullptr) << "no message";
             std::wstring text = message_box_text(box);
             EXPECT_EQ(text.rfind(widen("无法读取库列表文件：\r\n"), 0), 0u) << text.size();
             EXPECT_NE(
                 text.find(L"AdvSch99SE.ini\r\n\r\n" + widen("该文件正被其他程序占用。\r\n文件未做任何修改，"
                                                             "处理后请重试！")),
                 std::wstring::npos);
             EXPECT_EQ(message_box_title(box), widen("操作错误 "));
             ASSERT_TRUE(dismiss_message_box(box));
             EXPECT_EQ(read_through(held), list_file(3));
             EXPECT_EQ(sch_count(), 3);
             CloseHandle(held);
             select(1);
             remove_selected();
         },
         list_file(3, 1), 2},
        {"section names past the names buffer, a value at the limit, a thousand entries",
         large_sections + kList + "Count=1001\r\n" + entries(1000) + "File1000=" + value_at_limit + "\r\n" +
             kPreferences,
         [&] {
             EXPECT_EQ(sch_count(), 1001);
             select(0);
             remove_selected();
         },
         large_sections + kList + "Count=1000\r\n" + entries(1000, 0) + "File999=" + value_at_limit + "\r\n" +
             kPreferences,
         1000},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        write_file(kSchIni, row.before);
        ASSERT_NO_FATAL_FAILURE(start());
        row.act();
        EXPECT_EQ(read_file(kSchIni), row.after);
        EXPECT_EQ(static_cast<size_t>(sch_count()), row.lines_after);
        EXPECT_FALSE(exists(kTempIni));
        close();
    }
}

TEST_F(ListFilesE2E, KillsDuringARemoveLeaveTheOldListOrTheNewOne) {
    constexpr int kEntries = 1000;
    const std::vector<std::string> old_entries = profile_entries([&] {
        write_file(kSchIni, list_file(kEntries));
        return kSchIni;
    }());
    ASSERT_EQ(old_entries.size(), static_cast<size_t>(kEntries));

    // How long one remove takes here, click to refilled list, so the kills can land inside it.
    ASSERT_NO_FATAL_FAILURE(start());
    select(0);
    auto begin = std::chrono::steady_clock::now();
    remove_selected();
    const int remove_ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin)
            .count());
    close();

    std::mt19937 random(20240613);
    int old_kept = 0, new_written = 0;
    for (int run = 0; run < 5; ++run) {
        write_file(kSchIni, list_file(kEntries));
        const int removed = std::uniform_int_distribution<int>(0, 8)(random);
        const int delay = std::uniform_int_distribution<int>(0, remove_ms + 20)(random);
        SCOPED_TRACE("run " + std::to_string(run) + ": line " + std::to_string(removed) + ", kill after " +
                     std::to_string(delay) + " ms");
        ASSERT_NO_FATAL_FAILURE(start());
        select(removed);
        click_at(main_, kSchRemove.x, kSchRemove.y);
        Sleep(static_cast<DWORD>(delay));
        tool_.reset(); // killed where it stands

        std::vector<std::string> now = profile_entries(kSchIni);
        std::vector<std::string> expected_new = old_entries;
        expected_new.erase(expected_new.begin() + removed);
        if (now == old_entries)
            ++old_kept;
        else if (now == expected_new)
            ++new_written;
        else
            ADD_FAILURE() << "a list of " << now.size() << " entries, neither the old nor the new";
        EXPECT_TRUE(read_file(kSchIni) == list_file(kEntries) ||
                    read_file(kSchIni) == list_file(kEntries, removed));

        ASSERT_NO_FATAL_FAILURE(start()); // the next start clears what the killed run left and shows the file
        EXPECT_FALSE(exists(kTempIni));
        EXPECT_EQ(static_cast<size_t>(sch_count()), now.size());
        close();
    }
    std::printf("remove of a %d-entry list: %d ms; of 5 kills, %d left the old file, %d the new one\n",
                kEntries, remove_ms, old_kept, new_written);
}
