// End to end, what the real Quillon.exe does to the list file when it meets long values, a file another
// program holds, a read-only or hidden file, a large file, a damaged Count, and a kill in the middle of
// the write.
#include "tests/e2e/call_stopper.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>

namespace {

const std::string kSchIni = windows_folder() + "AdvSch99SE.ini";
const std::string kPcbIni = windows_folder() + "ADVPCB99SE.ini";
const std::string kTempIni = kSchIni + ".quillon-new"; // where the new text waits for its rename

constexpr POINT kSchAdd{43, 78}, kSchRemove{43, 142};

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

class ListFilesE2E : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { unmanaged_windows("Quillon.exe"); }
    void SetUp() override { write_file(kPcbIni, "[PCB Libraries]\r\nCount=1\r\nFile0=C:\\Lib\\PCB.ddb\r\n"); }
    void TearDown() override {
        tool_.reset();
        SetFileAttributesA(kSchIni.c_str(), FILE_ATTRIBUTE_NORMAL); // a row that stopped half-way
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
        ASSERT_TRUE(click_list_line(sch_list_, line, false));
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
             const std::vector<std::wstring> shown = list_box_lines(sch_list_);
             ASSERT_EQ(shown.size(), 3u);
             EXPECT_EQ(shown[1].size(), 10239u) << "shown as the read limit cuts it";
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
        // Sharing reads and writes, as the profile functions do, but not the delete a rename over it
        // needs: the file is read, the replace is refused and told, and nothing is lost.
        {"a file held with read and write sharing is read, kept when it cannot be replaced, and used once "
         "free",
         list_file(3),
         [&] {
             HANDLE held =
                 CreateFileA(kSchIni.c_str(), GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
             ASSERT_NE(held, INVALID_HANDLE_VALUE);
             select(1);
             click_at(main_, kSchRemove.x, kSchRemove.y);
             HWND box = tool_->wait_for_window(is_message_box);
             ASSERT_NE(box, nullptr) << "the refusal is told";
             EXPECT_NE(message_box_text(box).find(L"AdvSch99SE.ini"), std::wstring::npos);
             ASSERT_TRUE(dismiss_message_box(box));
             ASSERT_TRUE(wait_until([&] { return IsWindowEnabled(main_) && answers_messages(main_); }));
             EXPECT_EQ(read_through(held), list_file(3));
             EXPECT_FALSE(exists(kTempIni)) << "the new text is not left beside it";
             EXPECT_EQ(sch_count(), 3) << "the list shows what the file holds";
             CloseHandle(held);
             select(1);
             remove_selected();
         },
         list_file(3, 1), 2},
        // The system's own writes refuse it; a rename would go over it, and Wine lets root do so.
        {"a read-only file is refused with a box and kept byte for byte", list_file(3),
         [&] {
             ASSERT_TRUE(SetFileAttributesA(kSchIni.c_str(), FILE_ATTRIBUTE_READONLY));
             const DWORD held = GetFileAttributesA(kSchIni.c_str());
             select(0);
             click_at(main_, kSchRemove.x, kSchRemove.y);
             HWND box = tool_->wait_for_window(is_message_box);
             ASSERT_NE(box, nullptr) << "the refusal is told";
             EXPECT_EQ(
                 message_box_text(box),
                 widen("无法保存库列表文件：\r\n" + kSchIni +
                       "\r\n\r\n该文件被设为只读，本工具不修改只读文件（可在文件属性中取消“只读”）。\r\n"
                       "文件未做任何修改，处理后请重试！"));
             EXPECT_EQ(message_box_title(box), widen("操作错误 "));
             ASSERT_TRUE(dismiss_message_box(box));
             ASSERT_TRUE(wait_until([&] { return IsWindowEnabled(main_) && answers_messages(main_); }));
             EXPECT_EQ(sch_count(), 3);
             EXPECT_EQ(GetFileAttributesA(kSchIni.c_str()), held);
             SetFileAttributesA(kSchIni.c_str(), FILE_ATTRIBUTE_NORMAL);
         },
         list_file(3), 3},
        {"a rewrite keeps the file hidden, system and archived", list_file(3),
         [&] {
             const DWORD marks = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;
             ASSERT_TRUE(SetFileAttributesA(kSchIni.c_str(), marks));
             ASSERT_EQ(GetFileAttributesA(kSchIni.c_str()), marks);
             select(1);
             remove_selected();
             EXPECT_EQ(GetFileAttributesA(kSchIni.c_str()), marks);
             SetFileAttributesA(kSchIni.c_str(), FILE_ATTRIBUTE_NORMAL);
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

// Under a Count that is not a number, negative, or far beyond the entries, an add through the dialog
// keeps every entry and shows them all, and the remove that follows moves only what the file holds.
TEST_F(ListFilesE2E, ADamagedCountLosesNothing) {
    TempFolder folder;
    const std::string added = folder.path() + "added.LIB";
    write_file(added, "library");
    struct Row {
        const char* count;
        std::string entries;
        int shown, shown_after_add;
        std::string after_add, after_remove;
    } rows[] = {
        {"-3", "File0=a\r\nFile1=b\r\n", 0, 3, "Count=3\r\nFile0=a\r\nFile1=b\r\nFile2=" + added + "\r\n",
         "Count=2\r\nFile0=b\r\nFile1=" + added + "\r\n"},
        {"abc", "File0=a\r\nFile1=b\r\n", 0, 3, "Count=3\r\nFile0=a\r\nFile1=b\r\nFile2=" + added + "\r\n",
         "Count=2\r\nFile0=b\r\nFile1=" + added + "\r\n"},
        {"99999", "File0=a\r\nFile1=b\r\nFile2=c\r\n", 3, 4,
         "Count=4\r\nFile0=a\r\nFile1=b\r\nFile2=c\r\nFile3=" + added + "\r\n",
         "Count=3\r\nFile0=b\r\nFile1=c\r\nFile2=" + added + "\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("Count=") + row.count);
        write_file(kSchIni, kList + "Count=" + row.count + "\r\n" + row.entries + kPreferences);
        ASSERT_NO_FATAL_FAILURE(start());
        EXPECT_EQ(sch_count(), row.shown);
        click_at(main_, kSchAdd.x, kSchAdd.y);
        HWND dialog = tool_->wait_for_window(is_open_file_dialog);
        ASSERT_NE(dialog, nullptr) << "no open-file dialog";
        answer_open_file_dialog(dialog, added);
        ASSERT_TRUE(wait_until([&] { return sch_count() != row.shown; }));
        EXPECT_EQ(read_file(kSchIni), kList + row.after_add + kPreferences);
        const std::vector<std::wstring> shown = list_box_lines(sch_list_);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.size(), static_cast<size_t>(row.shown_after_add)) << "every entry shows";
        EXPECT_EQ(shown.back(), widen(added));
        select(0);
        remove_selected();
        EXPECT_EQ(read_file(kSchIni), kList + row.after_remove + kPreferences);
        close();
    }
}

namespace {

// A list file large enough to take more than one write (the other sections of a real file are most of
// it), and what a remove of its second line leaves.
std::string padding() {
    std::string text = "[Recent Symbols]\r\n";
    for (int i = 0; i < 24000; ++i)
        text += "Symbol" + std::to_string(i) + "=C:\\Lib\\Symbols\\a symbol of some length " +
                std::to_string(i) + ".sym\r\n";
    return text;
}
const std::string kPadding = padding();
const std::string kBeforeRemove = list_file(5) + kPadding, kAfterRemove = list_file(5, 1) + kPadding;

std::vector<std::wstring> lines_of(int count, int skip = -1) {
    std::vector<std::wstring> lines;
    for (int i = 0; i < count; ++i)
        if (i != skip)
            lines.push_back(widen("C:\\Lib\\库 " + std::to_string(i) + ".ddb"));
    return lines;
}

long long size_of(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Whether a path the program handed the system names the new file (any case, the system's separators).
bool names_the_new_file(std::wstring path) {
    const std::wstring wanted = widen(kTempIni);
    if (path.size() < wanted.size())
        return false;
    path = path.substr(path.size() - wanted.size());
    std::replace(path.begin(), path.end(), L'/', L'\\');
    return CompareStringOrdinal(path.c_str(), -1, wanted.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// The calls of the write, as the system sees them (the A forms and MoveFileEx reach these).
CallStep opens_a_file_to_write(bool at_return) {
    return {"kernelbase.dll", "CreateFileW",
            [](const std::vector<DWORD>& arguments) {
                return (arguments[1] & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA)) != 0;
            },
            at_return, true};
}
CallStep returns_from(const char* function) {
    return {"kernelbase.dll", function, nullptr, true};
}
CallStep enters(const char* function) {
    return {"kernelbase.dll", function, nullptr, false};
}

// What the new file beside the list file holds where the program stands.
enum class NewFile { empty, part, whole, gone };

struct WriteStop {
    const char* name;
    std::vector<CallStep> steps;
    NewFile new_file;
    bool replaced; // the new list has taken the old one's place
};

const WriteStop kWriteStops[] = {
    {"the new file created", {opens_a_file_to_write(true)}, NewFile::empty, false},
    {"part written", {opens_a_file_to_write(false), returns_from("WriteFile")}, NewFile::part, false},
    {"flushed", {opens_a_file_to_write(false), returns_from("FlushFileBuffers")}, NewFile::whole, false},
    {"before the rename",
     {opens_a_file_to_write(false), enters("MoveFileWithProgressW")},
     NewFile::whole,
     false},
    {"after the rename",
     {opens_a_file_to_write(false), returns_from("MoveFileWithProgressW")},
     NewFile::gone,
     true},
};

void PrintTo(const WriteStop& stop, std::ostream* out) {
    *out << stop.name;
}

class WriteKilledE2E : public ListFilesE2E, public ::testing::WithParamInterface<WriteStop> {};

} // namespace

// A remove killed at each point of its write: the list file is the old list or the new one in full,
// never a cut file, and the next start shows what it holds, with no new file left beside it.
TEST_P(WriteKilledE2E, LeavesTheOldListOrTheNewOneAndTheNextStartClearsUp) {
    const WriteStop& stop = GetParam();
    write_file(kSchIni, kBeforeRemove);
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(select(1));

    CallStopper stopper;
    ASSERT_TRUE(stopper.attach(tool_->id(), stop.steps)) << stopper.problem();
    click_at(main_, kSchRemove.x, kSchRemove.y);
    ASSERT_TRUE(stopper.run_to_stop()) << stopper.problem();
    SCOPED_TRACE(L"the file opened to write: " + stopper.text_of(0));
    // The first file the remove opens to write is the new one: the list file is never opened to write
    // in place, and every stop below lies in the new file's write.
    ASSERT_TRUE(names_the_new_file(stopper.text_of(0)));
    const long long new_size = size_of(kTempIni);
    switch (stop.new_file) {
    case NewFile::empty:
        EXPECT_EQ(new_size, 0);
        break;
    case NewFile::part:
        EXPECT_GT(new_size, 0);
        EXPECT_LT(new_size, static_cast<long long>(kAfterRemove.size()));
        break;
    case NewFile::whole:
        EXPECT_EQ(new_size, static_cast<long long>(kAfterRemove.size()));
        break;
    case NewFile::gone:
        EXPECT_EQ(new_size, -1);
        break;
    }
    stopper.kill();
    tool_.reset();

    const std::string& expected = stop.replaced ? kAfterRemove : kBeforeRemove;
    const std::string now = read_file(kSchIni);
    EXPECT_TRUE(now == expected) << now.size() << " bytes, neither the old " << kBeforeRemove.size()
                                 << " nor the new " << kAfterRemove.size() << " as expected here";
    if (stop.new_file != NewFile::gone) {
        const std::string left = read_file(kTempIni);
        ASSERT_TRUE(exists(kTempIni)) << "the kill left no new file for the next start to clear";
        EXPECT_EQ(kAfterRemove.compare(0, left.size(), left), 0) << "the new file holds the new text's start";
    }

    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_FALSE(exists(kTempIni)) << "the next start leaves the new file of a killed run behind";
    EXPECT_EQ(list_box_lines(sch_list_), stop.replaced ? lines_of(5, 1) : lines_of(5));
    close();
    EXPECT_TRUE(read_file(kSchIni) == expected) << "a start and a close rewrote the list file";
}

INSTANTIATE_TEST_SUITE_P(AtEachPoint, WriteKilledE2E, ::testing::ValuesIn(kWriteStops),
                         [](const ::testing::TestParamInfo<WriteStop>& info) {
                             std::string name; // "part written": "PartWritten"
                             bool word_start = true;
                             for (const char* c = info.param.name; *c; ++c) {
                                 const unsigned char u = static_cast<unsigned char>(*c);
                                 if (std::isalnum(u))
                                     name += static_cast<char>(word_start ? std::toupper(u) : u);
                                 word_start = !std::isalnum(u);
                             }
                             return name;
                         });
