// The list file written in one step: the same bytes as the per-key profile writes the actions used to
// make, nothing lost when a write stops half-way, and every failure told.
#include "app/file_problem_text.h"
#include "form/text.h"
#include "tests/app/list_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <regex>
#include <set>

namespace {

using Lines = std::vector<std::string>;

// The actions as they were built before: the section read once, then one profile write per key, each of
// which rewrites the whole file. The new path must leave the same bytes.
namespace per_key {

// The profile calls return strings laid end to end, each closed by a null, with one more null
// after the last. Stepping by length plus one lands on the next string, so "a=1", null, "b=2",
// null, null gives two entries. An empty string or the end of the n characters stops the walk.
std::vector<std::string> split(const std::vector<char>& buffer, DWORD n) {
    std::vector<std::string> out;
    for (size_t i = 0; i < n && buffer[i] != '\0';) {
        out.emplace_back(buffer.data() + i);
        i += out.back().size() + 1;
    }
    return out;
}

// Names past the buffer's end would not reach choose_section. The files in kFiles have a few short
// section names each, far from filling it.
std::string section(const std::string& file) {
    std::vector<char> names(204800);
    return choose_section(split(names, GetPrivateProfileSectionNamesA(names.data(), 204800, file.c_str())),
                          "Change Library File List", "改变库文件列表");
}

// The buffer holds 10239 characters and a null, so a longer value comes back cut. A missing key
// and an empty value both read as an empty string, which is why remove asks holds_key about
// presence instead of relying on this.
std::string read(const std::string& file, const std::string& section, const std::string& key) {
    std::vector<char> buffer(10240);
    return std::string(buffer.data(), GetPrivateProfileStringA(section.c_str(), key.c_str(), "",
                                                               buffer.data(), 10240, file.c_str()));
}

// A null value deletes the key with its line, while an empty string keeps the key and leaves
// nothing after the equals sign. remove needs both: the first for the last key, the second for a
// gap moved down.
void write(const std::string& file, const std::string& section, const std::string& key,
           const std::optional<std::string>& value) {
    WritePrivateProfileStringA(section.c_str(), key.c_str(), value ? value->c_str() : nullptr, file.c_str());
}

std::string file_key(long long n) {
    return "File" + std::to_string(n);
}

// The entry numbers below bound that have a key: "File" and a number in plain digits, any letter case.
std::vector<int> present_entries(const std::string& file, const std::string& section, int bound) {
    // "File0" and "file2" match; "File02" and "FileX" do not, so remove and add leave those keys
    // alone. Ten digits at most keep stoll from overflowing.
    static const std::regex entry_key("file(0|[1-9][0-9]{0,9})", std::regex::icase);
    std::vector<char> buffer(1 << 20);
    // The set sorts the numbers and drops repeated keys. remove relies on that order for its
    // binary search, and both callers take back() as the highest number.
    std::set<int> numbers;
    for (const std::string& line :
         split(buffer, GetPrivateProfileSectionA(section.c_str(), buffer.data(), 1 << 20, file.c_str()))) {
        std::smatch match;
        const std::string key = line.substr(0, line.find('='));
        // Ten digits can exceed an int, so the comparison is made in long long and the cast
        // happens only for a number already known to be below bound.
        if (std::regex_match(key, match, entry_key) && std::stoll(match[1]) < bound)
            numbers.insert(static_cast<int>(std::stoll(match[1])));
    }
    return std::vector<int>(numbers.begin(), numbers.end());
}

// Takes out the lowest-numbered entry equal to target and moves the later values down by one. In
// the "gaps" file, removing "a" from File0, File2, File3 and File5 leaves File0 empty, File1=c,
// File2 and File3 empty and File4=f; File5 is deleted and Count goes from 6 to 5.
void remove(const std::string& file, const std::string& target) {
    const std::string s = section(file);
    int count = value_as_int(read(file, s, "Count"));
    // Entries at or above Count are left out, so they are neither matched nor moved.
    std::vector<int> present = present_entries(file, s, count);
    auto holds_key = [&](int n) { return std::binary_search(present.begin(), present.end(), n); };
    for (int k : present) {
        if (read(file, s, file_key(k)) != target)
            continue;
        // When k is already the highest entry the loop does not run, and deleting its key below is
        // the whole removal.
        for (int j = k + 1; j <= present.back(); ++j)
            if (holds_key(j) || holds_key(j - 1)) // an empty value over no key writes nothing
                write(file, s, file_key(j - 1), read(file, s, file_key(j)));
        write(file, s, file_key(present.back()), std::nullopt);
        write(file, s, "Count", value_as_text(static_cast<double>(count) - 1));
        // One entry goes per call, even if the same value occurs again. The numbers in present
        // also no longer describe the file after the shift, so the search could not simply go on.
        break;
    }
}

// After the last entry present, whatever Count says, and Count then covers every entry.
void add(const std::string& file, const std::string& chosen) {
    const std::string s = section(file);
    // This bound keeps the arithmetic within an int: the highest entry accepted is INT_MAX - 2,
    // the new number is then at most INT_MAX - 1 and Count at most INT_MAX.
    std::vector<int> present = present_entries(file, s, INT_MAX - 1);
    long long number = present.empty() ? 0 : present.back() + 1LL;
    // Count is written before the entry because a key that does not exist yet goes to the end of
    // its section. In the "no Count" file both keys are new, and the other order would swap their
    // lines and change the bytes compared.
    write(file, s, "Count", value_as_text(static_cast<double>(number + 1)));
    write(file, s, file_key(number), chosen);
}

} // namespace per_key

const std::string kList = "[Change Library File List]\r\n";
const std::string kPreferences = "[Sheet Preferences]\r\nSheetStyle=A4\r\n库名=保留\r\n";

struct Action {
    std::string remove; // the line to remove; empty: add
    // Set where the removal shifts values too long for the per-key read; the comparison then
    // allows for the ones listed in long_values.
    bool moves_long_values = false;
    std::string add = "D:\\新库\\added.LIB";
};

// The add member keeps its default, which a removal does not use.
Action removes(const std::string& line, bool moves_long_values = false) {
    return {line, moves_long_values};
}
const Action kAdd{};

std::string utf8_of(const std::string& ansi) {
    // The sizes are upper bounds: a byte of ANSI text gives at most one UTF-16 unit, and a unit at
    // most three UTF-8 bytes. Each buffer is then trimmed to the length the conversion reports, or
    // stray nulls would end up in the test file.
    std::wstring wide(ansi.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()),
                                                        wide.data(), static_cast<int>(wide.size()))));
    std::string out(wide.size() * 3, '\0');
    out.resize(
        static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                                out.data(), static_cast<int>(out.size()), nullptr, nullptr)));
    return out;
}

// The first is one character longer than the 10239 that per_key::read can return, the second
// nearly twice as long, so both a cut of a single character and a large one are covered.
const std::string kP10240(10240, 'p'), kQ20000(20000, 'q');

struct FileCase {
    const char* name;
    std::string text;
    // Each action starts from a fresh copy of text, so the order here does not matter and no
    // action sees the result of another.
    std::vector<Action> actions;
    // Values longer than the read limit that a remove marked as moving them moves: the per-key writes cut
    // them, the new path moves them whole; that is the one difference allowed.
    std::vector<std::string> long_values = {};
};

// Every row goes through both paths and the resulting bytes are compared, so a new row needs no
// expected text. A removal must name a value the list shows, or the test stops there. Where long
// values would be shifted, the action must be marked and the values given as the last member; in
// "values beyond the read limit" removing "r" shifts nothing, so it stays unmarked and must match
// exactly.
const FileCase kFiles[] = {
    {"gaps",
     kList + "Count=6\r\nFile0=a\r\nFile2=c\r\nFile3=\r\nFile5=f\r\n" + kPreferences,
     {removes("a"), removes("c"), removes("f"), kAdd}},
    {"gaps of two numbers",
     kList + "Count=5\r\nFile0=a\r\nFile3=d\r\nFile4=e\r\n" + kPreferences,
     {removes("a"), removes("d"), kAdd}},
    {"duplicate entries and keys",
     kList + "Count=4\r\nFile0=x\r\nFile1=y\r\nFile1=shadowed\r\nFile2=x\r\nFile3=z\r\n",
     {removes("x"), removes("y"), removes("z"), kAdd}},
    {"Count beyond the keys present",
     kList + "Count=9\r\nFile0=a\r\nFile1=b\r\nFile2=c\r\n" + kPreferences,
     {removes("b"), removes("c"), kAdd}},
    {"no Count", kList + "File0=a\r\nTypeCount=0\r\n" + kPreferences, {kAdd}},
    {"Count not a number", kList + "Count=two\r\nFile0=a\r\n", {kAdd}},
    {"Count negative", kList + "Count=-3\r\nFile0=a\r\n", {kAdd}},
    {"Count short of the entries",
     kList + "Count=1\r\nFile0=a\r\nFile1=b\r\n" + kPreferences,
     {removes("a"), kAdd}},
    {"Count far beyond three entries",
     kList + "Count=99999\r\nFile0=a\r\nFile1=b\r\nFile2=c\r\n" + kPreferences,
     {removes("a"), kAdd}},
    {"Count with trailing text", kList + "Count=2 entries\r\nFile0=a\r\nFile1=b\r\n", {removes("a"), kAdd}},
    {"other keys in the list section",
     kList +
         "TypeCount=7\r\nCount=3\r\nFile0=a\r\nLibraryPath=C:\\Lib\r\nFile1=b\r\nFile02=old\r\nfile2=c\r\n"
         "FileX=q\r\n" +
         kPreferences,
     {removes("a"), removes("c"), kAdd}},
    {"comments",
     "; Protel 99 SE\r\n" + kList +
         "; entries\r\nCount=2\r\nFile0=a\r\n;File1=commented\r\nFile1=b\r\n# end\r\n" + kPreferences +
         "; last\r\n",
     {removes("a"), kAdd}},
    {"LF only",
     "[Change Library File List]\nCount=3\nFile0=a\nFile1=b\nFile2=c\n\n[Sheet Preferences]\nSheetStyle=A4\n",
     {removes("b"), kAdd}},
    {"CR LF with blank lines and spaced keys",
     kList + "\r\nCount = 3\r\n  File0 = a \r\nFile1=\t b\r\nFile2=c\r\n\r\n\r\n" + kPreferences,
     {removes("a"), removes("b"), kAdd}},
    {"chinese section names",
     "[设置]\r\n名称=值\r\n[改变库文件列表]\r\nCount=3\r\nFile0=D:\\库\\甲.lib\r\nFile1=乙.ddb\r\nFile2="
     "丙\r\n[图纸]\r\n"
     "大小=A4\r\n",
     {removes("D:\\库\\甲.lib"), removes("丙"), kAdd}},
    {"english and chinese sections",
     "[改变库文件列表]\r\nCount=1\r\nFile0=cn\r\n" + kList + "Count=2\r\nFile0=en0\r\nFile1=en1\r\n",
     {removes("en0"), kAdd}},
    {"list section twice",
     kList + "Count=2\r\nFile0=a\r\nFile1=b\r\n" + kPreferences + kList + "Count=5\r\nFile2=late\r\n",
     {removes("a"), kAdd}},
    {"keys out of order",
     kList + "File2=c\r\nFile0=a\r\nCount=3\r\nFile1=b\r\n",
     {removes("a"), removes("b")}},
    {"quoted values",
     kList + "Count=3\r\nFile0=a\r\nFile1=\"C:\\Program Files\\x.lib\"\r\nFile2='y'\r\n",
     {removes("a")}},
    {"keys before the first section",
     "Version=1\r\n" + kList + "Count=2\r\nFile0=a\r\nFile1=b\r\n",
     {removes("a")}},
    {"UTF-8 file",
     "\xEF\xBB\xBF" + utf8_of(kList + "Count=2\r\nFile0=D:\\库.lib\r\nFile1=b\r\n" + kPreferences),
     {removes("D:\\库.lib"), kAdd}},
    {"values at the read limit",
     kList + "Count=3\r\nFile0=a\r\nFile1=" + std::string(10239, 'p') +
         "\r\nFile2=" + std::string(10238, 'q') + "\r\n",
     {removes("a")}},
    {"values beyond the read limit",
     kList + "Count=4\r\nFile0=a\r\nFile1=" + kP10240 + "\r\nFile2=" + kQ20000 + "\r\nFile3=r\r\n" +
         kPreferences,
     {removes("a", true), removes("r"), kAdd},
     {kP10240, kQ20000}},
};

// What the new path must leave: the per-key bytes, with every long value the per-key writes cut whole.
std::string expected_from(std::string per_key, const std::vector<std::string>& long_values) {
    for (const std::string& whole : long_values) {
        // The equals sign and the line end tie the search to a complete value. Without the line
        // end, the cut text would also match the start of a value that was never cut.
        const std::string cut = "=" + whole.substr(0, kIniValueBuffer - 1) + "\r\n";
        size_t at = per_key.find(cut);
        // If the cut text is absent the allowance has lost its reason, and the test fails instead
        // of quietly accepting it. EXPECT_NE does not leave the function, so the replacement needs
        // its own check against npos.
        EXPECT_NE(at, std::string::npos) << "the per-key writes no longer cut a long value";
        if (at != std::string::npos)
            per_key.replace(at, cut.size(), "=" + whole + "\r\n");
    }
    return per_key;
}

// A folder at the path counts as existing too, and a failed query of any kind counts as absent.
bool exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Among equal lines the first is returned, which matches per_key::remove taking the lowest number:
// for "x" in the duplicates file both paths drop File0, not File2.
int line_of(const ListFixture& f, const std::string& text) {
    Lines lines = f.sch_lines();
    auto it = std::find(lines.begin(), lines.end(), text);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

} // namespace

// Both paths start from the same bytes in separate folders: the per_key functions change the
// reference file, and the library lists change the fixture's own. Building both anew for each
// action keeps the cases independent.
TEST(ListFile, TheOneWriteLeavesWhatThePerKeyWritesLeft) {
    for (const FileCase& c : kFiles) {
        for (const Action& action : c.actions) {
            const std::string what =
                std::string(c.name) + ", " +
                (action.remove.empty() ? "add" : "remove " + action.remove.substr(0, 20));
            TempFolder reference;
            const std::string reference_file = reference.path() + kSchFileName;
            write_file(reference_file, c.text);
            ListFixture f(c.text, "");
            // The list has to be loaded before a removal, since the line to remove is looked up in
            // what is shown and then selected by its position.
            f.lists().load_sch_library_list();
            if (action.remove.empty()) {
                per_key::add(reference_file, action.add);
                f.chosen_file = action.add;
                f.lists().add_sch_library();
            } else {
                per_key::remove(reference_file, action.remove);
                // The shown line is taken to be cut at the read limit, so the text searched for is
                // cut the same way; values shorter than that are unaffected.
                int line = line_of(f, action.remove.substr(0, kIniValueBuffer - 1));
                // Selecting line -1 would make the comparison below meaningless, so the whole test
                // ends here.
                ASSERT_NE(line, -1) << what;
                f.select_sch(line);
                f.lists().remove_sch_library();
            }
            // An unmarked action gets an empty list, which makes expected_from return the
            // reference bytes untouched.
            EXPECT_EQ(f.sch_file(), expected_from(read_file(reference_file),
                                                  action.moves_long_values ? c.long_values : Lines{}))
                << what;
            EXPECT_TRUE(f.messages.empty()) << what;
        }
    }
}

// Whatever Count says, an add keeps every entry and then shows them all, and neither action writes a key
// for a number that held none.
TEST(ListFile, ADamagedCountLosesNothingAndWritesOnlyForTheEntriesPresent) {
    const std::string added = "D:\\新库\\added.LIB";
    // The state after one action: the complete file text and the lines the list then shows.
    struct Step {
        std::string after;
        Lines shown;
    };
    // The two steps run one after the other on the same file, so remove_first describes the file
    // after the add, not the text in before.
    struct Case {
        const char* name;
        std::string before;
        Lines shown;
        Step add, remove_first;
    } cases[] = {
        {"Count negative",
         kList + "Count=-3\r\nFile0=a\r\nFile1=b\r\n" + kPreferences,
         {},
         {kList + "Count=3\r\nFile0=a\r\nFile1=b\r\nFile2=" + added + "\r\n" + kPreferences,
          {"a", "b", added}},
         {kList + "Count=2\r\nFile0=b\r\nFile1=" + added + "\r\n" + kPreferences, {"b", added}}},
        {"Count not a number",
         kList + "Count=abc\r\nFile0=a\r\nFile1=b\r\n" + kPreferences,
         {},
         {kList + "Count=3\r\nFile0=a\r\nFile1=b\r\nFile2=" + added + "\r\n" + kPreferences,
          {"a", "b", added}},
         {kList + "Count=2\r\nFile0=b\r\nFile1=" + added + "\r\n" + kPreferences, {"b", added}}},
        {"Count far beyond three entries",
         kList + "Count=99999\r\nFile0=a\r\nFile1=b\r\nFile2=c\r\n" + kPreferences,
         {"a", "b", "c"},
         {kList + "Count=4\r\nFile0=a\r\nFile1=b\r\nFile2=c\r\nFile3=" + added + "\r\n" + kPreferences,
          {"a", "b", "c", added}},
         {kList + "Count=3\r\nFile0=b\r\nFile1=c\r\nFile2=" + added + "\r\n" + kPreferences,
          {"b", "c", added}}},
        {"Count short of the entries",
         kList + "Count=1\r\nFile0=a\r\nFile1=b\r\n" + kPreferences,
         {"a"},
         {kList + "Count=3\r\nFile0=a\r\nFile1=b\r\nFile2=" + added + "\r\n" + kPreferences,
          {"a", "b", added}},
         {kList + "Count=2\r\nFile0=b\r\nFile1=" + added + "\r\n" + kPreferences, {"b", added}}},
        // The empty File1 left where b was is the value moved down from the missing File2; the numbers
        // from 2 to 69,998 held no key and get none.
        {"an entry far above the others",
         kList + "Count=99999\r\nFile0=a\r\nFile1=b\r\nFile70000=z\r\n" + kPreferences,
         {"a", "b", "z"},
         {kList + "Count=70002\r\nFile0=a\r\nFile1=b\r\nFile70000=z\r\nFile70001=" + added + "\r\n" +
              kPreferences,
          {"a", "b", "z", added}},
         {kList + "Count=70001\r\nFile0=b\r\nFile1=\r\nFile70000=" + added + "\r\nFile69999=z\r\n" +
              kPreferences,
          {"b", "z", added}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListFixture f(c.before, "");
        f.lists().start();
        // Loading goes by Count, so a count of -3 shows nothing and a count of 1 shows just "a",
        // although both files hold two entries.
        EXPECT_EQ(f.sch_lines(), c.shown);
        f.chosen_file = added;
        f.lists().add_sch_library();
        EXPECT_EQ(f.sch_file(), c.add.after);
        // The add numbers its entry after the highest one present and sets Count to match, so
        // entries that were hidden before now appear: the count of 1 becomes 3, and "b" shows up
        // beside "a" and the new path.
        EXPECT_EQ(f.sch_lines(), c.add.shown);
        f.select_sch(0);
        f.lists().remove_sch_library();
        // A key that exists keeps its line and a new one goes to the section's end. That is why,
        // in the case with File70000, File69999=z stands after File70000 in the expected text.
        EXPECT_EQ(f.sch_file(), c.remove_first.after);
        // An entry with an empty value takes no line: the empty File1 of the last case is in the
        // file but not among the shown lines.
        EXPECT_EQ(f.sch_lines(), c.remove_first.shown);
        EXPECT_TRUE(f.messages.empty());
    }
}

// The replacement step is swapped for one that throws, which ends the removal at the point where
// both files exist. A restart must then show the old list and clear away the half-finished text.
TEST(ListFile, AWriteStoppedBeforeTheReplaceLosesNothingAndLeavesNothingAtTheNextStart) {
    const std::string before = kList + "Count=3\r\nFile0=a\r\nFile1=b\r\nFile2=c\r\n" + kPreferences;
    ListFixture f(before, "");
    f.lists().start();
    // A type of its own, so that EXPECT_THROW cannot be satisfied by some other exception raised
    // on the way.
    struct Stopped {};
    // Where a kill would hit: the new text complete beside the old, the old not yet replaced.
    f.replace_file = [&](const std::string& written, const std::string& target) -> bool {
        // At this moment the new text must be complete and the target still untouched; otherwise a
        // stop here could lose entries.
        EXPECT_EQ(read_file(written), kList + "Count=2\r\nFile0=a\r\nFile1=c\r\n" + kPreferences);
        EXPECT_EQ(read_file(target), before);
        throw Stopped{};
    };
    f.select_sch(1);
    EXPECT_THROW(f.lists().remove_sch_library(), Stopped);
    EXPECT_EQ(f.sch_file(), before);
    // Without this file in place, the check after the restart that it is gone would pass without
    // proving anything.
    ASSERT_TRUE(exists(ini_temp_path(f.sch_path()))) << "left as a killed run leaves it";

    // The real replacement is put back first, so nothing after this point can throw Stopped.
    f.replace_file = replace_file_atomically;
    LibraryLists::StartResults started = f.restart();
    EXPECT_TRUE(started.sch.ok());
    EXPECT_FALSE(exists(ini_temp_path(f.sch_path())));
    EXPECT_EQ(f.sch_file(), before);
    EXPECT_EQ(f.sch_lines(), (Lines{"a", "b", "c"}));
}

namespace {

// Holds a file open, by default without sharing, as another program may.
class HeldFile {
  public:
    // With share 0, every other attempt to open the file for reading or writing fails until
    // release. OPEN_EXISTING means a wrong path leaves the object not held instead of creating a
    // file.
    explicit HeldFile(const std::string& path, DWORD share = 0)
        : handle_(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_EXISTING, 0,
                              nullptr)) {}
    // Lets go at the end of the scope as well, so an ASSERT that leaves the test early does not
    // keep the file locked.
    ~HeldFile() { release(); }
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Resetting the handle makes a second call harmless: tests release early and the destructor
    // then finds nothing to close.
    void release() {
        if (held())
            CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE handle_;
};

} // namespace

// Covers the lock twice: during a removal and an add in a running tool, then during a start. In
// both parts the file must stay as it was, and the list must work again once the lock is gone.
TEST(ListFile, ALockedFileIsToldAboutAndShownOnceFree) {
    const std::string before = kList + "Count=2\r\nFile0=a\r\nFile1=b\r\n";
    ListFixture f(before, "[PCB Libraries]\r\nCount=1\r\nFile0=C:\\p.lib\r\n");
    f.lists().start();
    // Both actions are expected to give this same text about reading, because each has to read the
    // file before it could write anything.
    const std::string in_use = "无法读取库列表文件：\r\n" + f.sch_path() +
                               "\r\n\r\n该文件正被其他程序占用。\r\n文件未做任何修改，处理后请重试！";
    {
        HeldFile held(f.sch_path());
        // If the lock had failed, both actions would succeed and change the file, and the checks
        // below would mislead.
        ASSERT_TRUE(held.held());
        f.select_sch(0);
        f.lists().remove_sch_library();
        f.chosen_file = "C:\\new.lib";
        f.lists().add_sch_library();
        ASSERT_EQ(f.messages.size(), 2u);
        for (const ShownMessage& m : f.messages) {
            EXPECT_EQ(m.text, in_use);
            EXPECT_EQ(m.flags, kMessageError);
            EXPECT_EQ(m.title, std::optional<std::string>("操作错误 "));
        }
        EXPECT_EQ(f.sch_lines(), (Lines{"a", "b"})) << "the list keeps what it showed";
        held.release();
    }
    // Read back only after the lock is released, since the holder shares nothing and the read
    // would fail too.
    EXPECT_EQ(f.sch_file(), before);

    // Held at the start: told once the window shows, the list empty, and full again with the next action.
    f.messages.clear();
    HeldFile held(f.sch_path());
    // The restart hands its outcome back instead of showing it; report_start turns that result
    // into the message.
    LibraryLists::StartResults started = f.restart();
    EXPECT_EQ(started.sch.problem, IniFileProblem::in_use);
    EXPECT_TRUE(started.pcb.ok());
    EXPECT_TRUE(f.messages.empty()) << "nothing is shown before the window is";
    f.lists().report_start(started);
    ASSERT_EQ(f.messages.size(), 1u);
    EXPECT_EQ(f.messages[0].text, file_problem_text(f.sch_path(), FileStep::read_at_start, started.sch));
    EXPECT_NE(f.messages[0].text.find("处理后重新运行本工具即可显示列表"), std::string::npos);
    EXPECT_EQ(f.messages[0].title, std::optional<std::string>("错误提示"));
    EXPECT_TRUE(f.sch_lines().empty());
    // One locked file does not stop the other list from loading.
    EXPECT_EQ(f.pcb_lines(), Lines{"C:\\p.lib"});
    held.release();
    // The path chosen in the first part is still set. The add reads the file again, so "a" and "b"
    // return to the empty list along with the new entry.
    f.lists().add_sch_library();
    EXPECT_EQ(f.sch_lines(), (Lines{"a", "b", "C:\\new.lib"}));
    EXPECT_EQ(f.sch_file(), kList + "Count=3\r\nFile0=a\r\nFile1=b\r\nFile2=C:\\new.lib\r\n");
}

TEST(ListFile, AFailedWriteIsToldAndLeavesTheFile) {
    struct Case {
        const char* name;
        std::string text;
        // A folder placed at the temporary path keeps the new text from being created there.
        bool folder_in_the_way;
        // The file can still be read in this case, so the action gets as far as saving and fails
        // there, unlike with the lock that shares nothing.
        bool held_sharing; // held open by a program that shares reading and writing
        const char* reason;
    } cases[] = {
        {"the new text cannot be created", kList + "Count=2\r\nFile0=a\r\nFile1=b\r\n", true, false,
         "没有访问该文件的权限（文件可能为只读、受系统保护或正被其他程序占用）。"},
        {"the file held open, reading and writing shared", kList + "Count=2\r\nFile0=a\r\nFile1=b\r\n", false,
         true, "没有访问该文件的权限（文件可能为只读、受系统保护或正被其他程序占用）。"},
        {"bytes the code page cannot hold elsewhere in the file",
         kList + "Count=2\r\nFile0=a\r\nFile1=b\r\n[Other]\r\nk=\x81\x20\r\n", false, false,
         "文件中含有无法原样写回的内容（空字符或无效的文字编码），为免损坏文件，本工具不做修改。"},
    };
    for (const Case& c : cases) {
        ListFixture f(c.text, "");
        f.lists().start();
        if (c.folder_in_the_way)
            CreateDirectoryA(ini_temp_path(f.sch_path()).c_str(), nullptr);
        // Deleting is not shared, and replacing a file needs that, so the hold lets reading
        // through but blocks the replacement. The cases that do not want it let go at once.
        HeldFile held(f.sch_path(), FILE_SHARE_READ | FILE_SHARE_WRITE);
        if (!c.held_sharing)
            held.release();
        f.select_sch(0);
        // The invalid bytes of the third case sit in a different section, yet the removal must
        // refuse: one write covers the whole file, so text that cannot be carried over exactly
        // would be damaged there.
        f.lists().remove_sch_library();
        held.release();
        EXPECT_EQ(f.sch_file(), c.text) << c.name;
        // Guards the access to messages[0] below, and also requires that one failure is told once.
        ASSERT_EQ(f.messages.size(), 1u) << c.name;
        EXPECT_EQ(f.messages[0].text, "无法保存库列表文件：\r\n" + f.sch_path() + "\r\n\r\n" + c.reason +
                                          "\r\n文件未做任何修改，处理后请重试！")
            << c.name;
        EXPECT_EQ(f.messages[0].title, std::optional<std::string>("操作错误 ")) << c.name;
        EXPECT_EQ(f.sch_lines(), (Lines{"a", "b"})) << c.name << ": the list shows what the file holds";
        if (c.folder_in_the_way)
            RemoveDirectoryA(ini_temp_path(f.sch_path()).c_str());
    }
}

TEST(ListFile, SectionNamesBeyondTheNamesBufferStillFindTheList) {
    // About 250,000 bytes of section names before the list: past the 204,800 bytes the names call holds.
    std::string sections;
    // Counting from 100000 keeps the names distinct and equally long. Each takes 49 bytes with its
    // null, so 204,800 bytes end within the 4,180th name and the list's section, after all 5,000,
    // lies well past that.
    for (int i = 0; i < 5000; ++i)
        sections +=
            "[A section with a rather long name, number " + std::to_string(100000 + i) + "]\r\nk=v\r\n";
    const std::string before = sections + kList + "Count=3\r\nFile0=a\r\nFile1=b\r\nFile2=c\r\n";
    ListFixture f(before, "");
    f.lists().start();
    EXPECT_EQ(f.lists().sch_section_name(), "Change Library File List");
    EXPECT_EQ(f.sch_lines(), (Lines{"a", "b", "c"}));
    f.select_sch(0);
    f.lists().remove_sch_library();
    // The long run of sections before the list must also come through the rewrite byte for byte.
    EXPECT_EQ(f.sch_file(), sections + kList + "Count=2\r\nFile0=b\r\nFile1=c\r\n");
    EXPECT_TRUE(f.messages.empty());
}

TEST(ListFile, TenThousandEntriesAreRemovedAndAddedWithOneWriteEach) {
    std::string text = kList + "Count=10000\r\n";
    for (int i = 0; i < 10000; ++i)
        text += "File" + std::to_string(i) + "=C:\\Design Explorer 99 SE\\Library\\Sch\\Library " +
                std::to_string(i) + ".ddb\r\n";
    ListFixture f(text + kPreferences, "");
    f.lists().start();
    f.select_sch(0);
    // One profile write per key took over a minute for both; each action writes the file once.
    int replaces = 0;
    // Counts the replacements and still performs them, so the file really changes. It is installed
    // after the start, so just the two actions are counted.
    f.replace_file = [&replaces](const std::string& written, const std::string& target) {
        ++replaces;
        return replace_file_atomically(written, target);
    };
    f.lists().remove_sch_library();
    f.chosen_file = "C:\\new.lib";
    f.lists().add_sch_library();
    EXPECT_EQ(replaces, 2);
    Lines lines = f.sch_lines();
    // One removed and one added leaves the number unchanged. The size is asserted first because
    // front and back need a list that is not empty.
    ASSERT_EQ(lines.size(), 10000u);
    // File0 held "Library 0"; with it gone, every later value has moved down one number and
    // "Library 1" leads.
    EXPECT_EQ(lines.front(), "C:\\Design Explorer 99 SE\\Library\\Sch\\Library 1.ddb");
    EXPECT_EQ(lines.back(), "C:\\new.lib");
    EXPECT_TRUE(f.messages.empty());
}
