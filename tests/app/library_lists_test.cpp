// The library lists on real INI files (GBK bytes: the literals are compiled to code page 936) and real
// list boxes; the message box, file dialog and process list are recorded or scripted.
#include "tests/app/list_fixture.h"

#include <gtest/gtest.h>


namespace {

using Lines = std::vector<std::string>;

// The adjacent literals join into one string, and RefusedWhileProtelRuns compares it whole with
// the recorded message, so each blank and line break in it counts.
const char kProtelRunning[] = "检测到Protel 99se软件正在运行，请关闭protel "
                              "99se后重试！\r\n\r\n如确认已关闭，请手动结束protel 99se进程!";

} // namespace

// Each row is a whole schematic INI text and the lines its load must leave in the list box.
// Together they fix the reading rules: section names match by case, key names do not, and Count
// bounds the numbers tried. With Count=5, File0=a, File1 empty, File2 missing, File3=d and File4 a
// lone blank, the box shows a and d, with no gap lines.
TEST(LoadLists, ShowWhatTheSectionHolds) {
    struct Case {
        const char* name;
        std::string sch;
        Lines expected;
    } cases[] = {
        {"english section",
         "[Change Library File List]\r\nCount=2\r\nFile0=C:\\a.lib\r\nFile1=C:\\b.ddb\r\n",
         {"C:\\a.lib", "C:\\b.ddb"}},
        {"chinese section",
         "[改变库文件列表]\r\nCount=1\r\nFile0=D:\\库\\元件.lib\r\n",
         {"D:\\库\\元件.lib"}},
        {"english wins over chinese",
         "[改变库文件列表]\r\nCount=1\r\nFile0=cn\r\n[Change Library File List]\r\nCount=1\r\nFile0=en\r\n",
         {"en"}},
        {"english name only in another case falls back",
         "[change library file "
         "list]\r\nCount=1\r\nFile0=lower\r\n[改变库文件列表]\r\nCount=1\r\nFile0=cn\r\n",
         {"cn"}},
        {"read by number, not file order",
         "[Change Library File List]\r\nFile2=c\r\nFile0=a\r\nCount=3\r\nFile1=b\r\n",
         {"a", "b", "c"}},
        {"empty and missing values skipped",
         "[Change Library File List]\r\nCount=5\r\nFile0=a\r\nFile1=\r\nFile3=d\r\nFile4= \r\n",
         {"a", "d"}},
        {"only entries below Count",
         "[Change Library File List]\r\nCount=1\r\nFile0=a\r\nFile1=b\r\n",
         {"a"}},
        {"keys found case-insensitively, not with leading zeros",
         "[Change Library File List]\r\nCount=3\r\nFILE0=a\r\nfile1=b\r\nFile02=c\r\n",
         {"a", "b"}},
        {"first of duplicate keys",
         "[Change Library File List]\r\nCount=1\r\nFile0=first\r\nFile0=second\r\n",
         {"first"}},
        {"no Count", "[Change Library File List]\r\nFile0=a\r\n", {}},
        {"non-numeric Count", "[Change Library File List]\r\nCount=many\r\nFile0=a\r\n", {}},
        {"negative Count", "[Change Library File List]\r\nCount=-2\r\nFile0=a\r\n", {}},
        {"no section", "[Other]\r\nCount=1\r\nFile0=a\r\n", {}},
    };
    for (const Case& c : cases) {
        ListFixture f(c.sch, "");
        f.lists().load_sch_library_list();
        // A failed expectation does not stop the loop, so the row's name is what tells which case
        // broke.
        EXPECT_EQ(f.sch_lines(), c.expected) << c.name;
    }
}

// A descriptor's path is put together from its tags: the text after $RP>, then $RN>, then $ON>
// when that is filled, joined by backslashes. C:\Lib, Advpcb.ddb and PCB Footprints.lib thus give
// C:\Lib\Advpcb.ddb\PCB Footprints.lib. The bytes A1 A1 are the full-width blank of GBK, which
// must be trimmed from both ends like an ordinary one. A value without tags passes through
// unchanged.
TEST(LoadLists, PcbDescriptorsBecomePaths) {
    struct Case {
        const char* name;
        std::string value;
        // Empty means that the value adds no line at all.
        std::string expected;
    } cases[] = {
        {"database and library file", "$ID>-1$ATTR>0$E>PCBLIB$STF>D>MSACCESS:$RP>C:\\Lib$RN>PCB.ddb",
         "C:\\Lib\\PCB.ddb"},
        {"library inside a database",
         "$ID>-1$ATTR>0$E>PCBLIB$STF>D>MSACCESS:$RP>C:\\Lib$RN>Advpcb.ddb$OP>$ON>PCB Footprints.lib",
         "C:\\Lib\\Advpcb.ddb\\PCB Footprints.lib"},
        {"C> form with blanks", "$ID>-1$ATTR>0$E>PCBLIB$STF>  C>MSACCESS:$RP>\xA1\xA1 E:\\x.lib \xA1\xA1",
         "E:\\x.lib"},
        {"plain path", "C:\\plain.lib", "C:\\plain.lib"},
        {"tags only", "$ID>-1$ATTR>0$E>PCBLIB$STF>", ""},
    };
    for (const Case& c : cases) {
        ListFixture f("", "[PCB Libraries]\r\nCount=1\r\nFile0=" + c.value + "\r\n");
        f.lists().load_pcb_library_list();
        // One empty line and no lines are different results, so an empty expectation must leave
        // this vector empty.
        Lines expected;
        if (!c.expected.empty())
            expected.push_back(c.expected);
        EXPECT_EQ(f.pcb_lines(), expected) << c.name;
    }
}

// The lower-case English header comes first in the file and still must not be taken, because
// section names match by case.
TEST(LoadLists, PcbSectionFallsBackToChineseName) {
    ListFixture f(
        "",
        "[pcb libraries]\r\nCount=1\r\nFile0=C:\\wrong.lib\r\n[PCB库]\r\nCount=1\r\nFile0=C:\\right.lib\r\n");
    f.lists().load_pcb_library_list();
    EXPECT_EQ(f.pcb_lines(), Lines{"C:\\right.lib"});
    // The name reported is that of the section actually found, not the English default.
    EXPECT_EQ(f.lists().pcb_section_name(), "PCB库");
}

namespace {

// Which list box took each line, in the order the lines came: the list boxes are subclassed to note it.
std::vector<std::string> filled_lists;
// One variable serves both boxes: they are windows of the same LISTBOX class and so start with the
// same procedure, which makes the second store write the value already there.
WNDPROC list_box_proc = nullptr;

// Passes each message on to the original procedure, so the boxes still store their lines and
// sch_lines() can read them back afterwards.
LRESULT CALLBACK noting_list_proc(HWND list, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == LB_ADDSTRING)
        filled_lists.push_back(static_cast<const char*>(GetPropA(list, "list name")));
    return CallWindowProcA(list_box_proc, list, message, wparam, lparam);
}

// The window property keeps just the pointer, so name must outlive the window's use of it; the
// callers pass literals. The property is set before the procedure is swapped, since the new
// procedure builds a string from it on the first added line.
void note_fills(HWND list, const char* name) {
    SetPropA(list, "list name", const_cast<char*>(name));
    list_box_proc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&noting_list_proc)));
}

} // namespace

// The start of a run fills the PCB list first, then the schematic list, each whole before the other.
TEST(LoadLists, TheStartFillsThePcbListBeforeTheSchematicList) {
    ListFixture f("[Change Library File List]\r\nCount=2\r\nFile0=C:\\a.lib\r\nFile1=C:\\b.ddb\r\n",
                  "[PCB Libraries]\r\nCount=2\r\nFile0=C:\\p.lib\r\nFile1=C:\\q.lib\r\n");
    // The record is shared by the whole process, so lines noted by an earlier run of the test
    // would otherwise count here.
    filled_lists.clear();
    note_fills(f.sch_list(), "sch");
    note_fills(f.pcb_list(), "pcb");
    LibraryLists::StartResults started = f.lists().start();
    EXPECT_TRUE(started.sch.ok());
    EXPECT_TRUE(started.pcb.ok());
    // Two entries per file make interleaving visible: filling by turns would give pcb, sch, pcb,
    // sch.
    EXPECT_EQ(filled_lists, (Lines{"pcb", "pcb", "sch", "sch"}));
    EXPECT_EQ(f.sch_lines(), (Lines{"C:\\a.lib", "C:\\b.ddb"}));
    // The original procedures go back before the fixture destroys the boxes, so the last messages
    // no longer pass through the noting one.
    SetWindowLongPtrA(f.sch_list(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(list_box_proc));
    SetWindowLongPtrA(f.pcb_list(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(list_box_proc));
}

// A damaged Count once meant two billion profile reads, which run far past the harness's deadline; the
// work is bounded by what the file holds.
TEST(LoadLists, HugeCountLoadsTheEntriesThatExist) {
    // This Count is the largest signed 32-bit value, so a loop that trusted it would ask for File2
    // and onwards until the deadline.
    ListFixture f("[Change Library File List]\r\nCount=2147483647\r\nFile0=a\r\nFile1=b\r\n", "");
    f.lists().load_sch_library_list();
    EXPECT_EQ(f.sch_lines(), (Lines{"a", "b"}));
    // Removal moves later entries down, so it has to stop at the last key present just as loading
    // does.
    f.select_sch(0);
    f.lists().remove_sch_library();
    EXPECT_EQ(f.sch_lines(), Lines{"b"});
}

namespace {

// Real files carry more than the list: the other keys and sections must come through untouched.
const std::string kPreferences = "[Sheet Preferences]\r\nSheetStyle=A4\r\n库名=保留\r\n";

// Puts the English section header before the given keys, so a row shows just the lines that
// matter.
std::string sch_section(const std::string& body) {
    return "[Change Library File List]\r\n" + body;
}

} // namespace

TEST(Actions, RewriteOnlyTheList) {
    struct Case {
        const char* name;
        std::string before;
        int select;      // line to remove, or -1 to add
        const char* add; // chosen file for add
        // Compared byte for byte, so the place of each key counts too. A new key goes after the
        // last one of its section, ahead of the next header. An added path takes the number after
        // the last key present: Count=5 with File0 to File2 gives File3 and Count=4.
        std::string after;
        // May be shorter than the new Count, because an empty value keeps its number in the file
        // but gets no line.
        Lines shown;
    } cases[] = {
        {"remove in the middle",
         sch_section("Count=3\r\nFile0=a\r\nFile1=b\r\nFile2=c\r\nTypeCount=7\r\n") + kPreferences,
         1,
         nullptr,
         sch_section("Count=2\r\nFile0=a\r\nFile1=c\r\nTypeCount=7\r\n") + kPreferences,
         {"a", "c"}},
        {"remove the last",
         sch_section("Count=2\r\nFile0=a\r\nFile1=b\r\n") + kPreferences,
         1,
         nullptr,
         sch_section("Count=1\r\nFile0=a\r\n") + kPreferences,
         {"a"}},
        {"remove takes the lower of duplicates",
         sch_section("Count=3\r\nFile0=x\r\nFile1=y\r\nFile2=x\r\n"),
         0,
         nullptr,
         sch_section("Count=2\r\nFile0=y\r\nFile1=x\r\n"),
         {"y", "x"}},
        {"remove across a missing key",
         sch_section("Count=3\r\nFile0=a\r\nFile2=c\r\n"),
         0,
         nullptr,
         sch_section("Count=2\r\nFile0=\r\nFile1=c\r\n"),
         {"c"}},
        {"remove in the chinese section",
         "[改变库文件列表]\r\nCount=2\r\nFile0=甲\r\nFile1=乙\r\n",
         0,
         nullptr,
         "[改变库文件列表]\r\nCount=1\r\nFile0=乙\r\n",
         {"乙"}},
        {"add appends",
         sch_section("Count=1\r\nFile0=a\r\n") + kPreferences,
         -1,
         "D:\\新库\\x.LIB",
         sch_section("Count=2\r\nFile0=a\r\nFile1=D:\\新库\\x.LIB\r\n") + kPreferences,
         {"a", "D:\\新库\\x.LIB"}},
        {"add without Count",
         sch_section("TypeCount=0\r\n"),
         -1,
         "C:\\x.ddb",
         sch_section("TypeCount=0\r\nCount=1\r\nFile0=C:\\x.ddb\r\n"),
         {"C:\\x.ddb"}},
        {"add over a negative Count",
         sch_section("Count=-1\r\n"),
         -1,
         "C:\\x.ddb",
         sch_section("Count=1\r\nFile0=C:\\x.ddb\r\n"),
         {"C:\\x.ddb"}},
        // The system's per-key writes would also leave "File2=" and "File3=", the empty values moved
        // down from the missing File3 and File4. Every reader sees those keys empty either way, and a
        // damaged Count would make them endless, so the moves stop at the last key present.
        {"remove under a Count beyond the keys present",
         sch_section("Count=5\r\nFile0=a\r\nFile1=b\r\nFile2=c\r\n") + kPreferences,
         1,
         nullptr,
         sch_section("Count=4\r\nFile0=a\r\nFile1=c\r\n") + kPreferences,
         {"a", "c"}},
        {"add under a Count beyond the keys present",
         sch_section("Count=5\r\nFile0=a\r\nFile1=b\r\nFile2=c\r\n") + kPreferences,
         -1,
         "C:\\x.ddb",
         sch_section("Count=4\r\nFile0=a\r\nFile1=b\r\nFile2=c\r\nFile3=C:\\x.ddb\r\n") + kPreferences,
         {"a", "b", "c", "C:\\x.ddb"}},
        // A key is found at its first line: the moves read and write the first File1 and File2, and the
        // delete takes the first File2 away; the later copies stay, and no reader sees them.
        {"remove with duplicate keys",
         sch_section("Count=3\r\nFile0=a\r\nFile1=b\r\nFile2=c\r\nFile1=shadowed\r\nFile2=again\r\n"),
         0,
         nullptr,
         sch_section("Count=2\r\nFile0=b\r\nFile1=c\r\nFile1=shadowed\r\nFile2=again\r\n"),
         {"b", "c"}},
        {"add with a duplicate Count",
         sch_section("Count=1\r\nFile0=a\r\nCount=7\r\n") + kPreferences,
         -1,
         "C:\\x.ddb",
         sch_section("Count=2\r\nFile0=a\r\nCount=7\r\nFile1=C:\\x.ddb\r\n") + kPreferences,
         {"a", "C:\\x.ddb"}},
        {"add a path already listed",
         sch_section("Count=1\r\nFile0=C:\\x.ddb\r\n"),
         -1,
         "C:\\x.ddb",
         sch_section("Count=2\r\nFile0=C:\\x.ddb\r\nFile1=C:\\x.ddb\r\n"),
         {"C:\\x.ddb", "C:\\x.ddb"}},
    };
    for (const Case& c : cases) {
        ListFixture f(c.before, "");
        f.lists().load_sch_library_list();
        // A null add marks a removal row; its select is then a valid line.
        if (c.add) {
            f.chosen_file = c.add;
            f.lists().add_sch_library();
            // One entry means that the dialog opened once, with exactly this filter text.
            EXPECT_EQ(f.filters, Lines{"*.LIB,*.DDB|*.lib;*.ddb"}) << c.name;
        } else {
            f.select_sch(c.select);
            f.lists().remove_sch_library();
        }
        EXPECT_EQ(f.sch_file(), c.after) << c.name;
        EXPECT_EQ(f.sch_lines(), c.shown) << c.name;
        // A successful action is silent.
        EXPECT_TRUE(f.messages.empty()) << c.name;
    }
}

// Both actions run on one fixture, so the file comparison at the end covers the two together.
TEST(Actions, NothingHappensWithoutASelectionOrAChosenFile) {
    const std::string before = sch_section("Count=1\r\nFile0=a\r\n");
    ListFixture f(before, "");
    f.lists().load_sch_library_list();
    f.lists().remove_sch_library(); // no selection
    // An empty path is how the scripted dialog reports a cancel.
    f.chosen_file.clear();
    f.lists().add_sch_library(); // dialog cancelled
    EXPECT_EQ(f.sch_file(), before);
    // The single filter proves that the add got as far as the dialog and was stopped by the empty
    // answer, not earlier.
    EXPECT_EQ(f.filters.size(), 1u);
    EXPECT_TRUE(f.messages.empty());
}

// The process name is matched without regard to case, and the check comes before the dialog opens.
// Loading is not refused: it runs with Protel present and adds no message to the two counted
// below.
TEST(Actions, RefusedWhileProtelRuns) {
    for (const char* name : {"client99se.exe", "CLIENT99SE.EXE", "Client99SE.exe"}) {
        const std::string before = sch_section("Count=2\r\nFile0=a\r\nFile1=b\r\n");
        ListFixture f(before, "");
        f.processes.push_back({12, name});
        f.lists().load_sch_library_list();
        f.chosen_file = "C:\\new.lib";
        f.lists().add_sch_library();
        f.select_sch(0);
        f.lists().remove_sch_library();
        EXPECT_EQ(f.sch_file(), before) << name;
        EXPECT_TRUE(f.filters.empty()) << "no dialog while Protel runs";
        // An assertion that ends the test is needed here, since the lines below index the first
        // message.
        ASSERT_EQ(f.messages.size(), 2u) << "one refusal per action";
        EXPECT_EQ(f.messages[0].text, kProtelRunning);
        EXPECT_EQ(f.messages[0].flags, kMessageError);
        // The trailing blank is part of the title.
        EXPECT_EQ(f.messages[0].title, std::optional<std::string>("操作错误 "));
    }
}

// The whole name has to match: the three entries have a suffix, a prefix and a missing "se".
// Assigning the list also drops the fixture's default processes.
TEST(Actions, SimilarProcessNamesDoNotCount) {
    ListFixture f(sch_section("Count=0\r\n"), "");
    f.processes = {{1, "client99se.exe.bak"}, {2, "xclient99se.exe"}, {3, "client99.exe"}};
    EXPECT_FALSE(f.lists().is_protel_running());
    EXPECT_TRUE(f.messages.empty());
}
