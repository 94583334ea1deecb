// End to end: what the user does with the real Quillon.exe and what the files hold afterwards.
#include "tests/e2e/quillon_e2e.h"

namespace {

// The click lands on the middle of the 70 x 34 face: for kSchAddButton at (8, 61) that is (8 + 35,
// 61 + 17) = (43, 78).
void click_button(HWND window, const ButtonPlace& button) {
    const POINT p = centre_of(button);
    click_at(window, p.x, p.y);
}

// The refusal box is up: no open-file dialog may come while it is, nor after it has gone, up to the
// point where the click has been handled to its end.
void expect_no_dialog_around_refusal(const DrivenProcess& tool, HWND main, HWND box) {
    // The unsigned difference of two tick counts stays right even when the counter wraps to zero
    // between them.
    const DWORD start = GetTickCount();
    // Set once and never cleared: a dialog that shows for a single pass and goes again still fails
    // the check at the end.
    bool dialog_seen = false;
    while (IsWindow(box) && GetTickCount() - start < 20000) {
        for (HWND w : process_windows(tool.id()))
            dialog_seen = dialog_seen || is_open_file_dialog(w);
        // Posted on every pass, so a return key that comes before the box is ready to take it does
        // no harm: the next one follows 25 ms later. Posting does not wait for the box, so the
        // look at the windows goes on meanwhile.
        PostMessageW(box, WM_CHAR, VK_RETURN, 0);
        Sleep(25);
    }
    // A fatal failure leaves only this function, so the caller wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_FALSE(IsWindow(box)) << "the refusal box did not go";
    ASSERT_TRUE(wait_until([&] { return IsWindowEnabled(main) && answers_messages(main); }));
    // One more look once the main window is enabled and answering again: the loop ended with the
    // box, and a dialog opened after that would have escaped it.
    for (HWND w : process_windows(tool.id()))
        dialog_seen = dialog_seen || is_open_file_dialog(w);
    EXPECT_FALSE(dialog_seen) << "no dialog while Protel runs";
}

} // namespace

TEST_F(QuillonE2E, ShowsBothListsAndEndsWithCodeZero) {
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(list_box_lines(sch_list_), kSchLines);
    EXPECT_EQ(list_box_lines(pcb_list_), kPcbLines);
    RECT client;
    GetClientRect(main_, &client);
    // The PCB list is laid out from y = 201 with a height of 106, so its lower edge is at 307. A
    // client rectangle starts at 0, which makes bottom the height.
    EXPECT_GE(client.bottom, 307) << "the PCB list must fit the window";
    close_and_expect_exit_code_0();
}

TEST_F(QuillonE2E, TheCloseButtonOfTheSkinnedFrameEndsWithCodeZero) {
    ASSERT_NO_FATAL_FAILURE(start());
    RECT client;
    GetClientRect(main_, &client);
    // The button is 48 x 22 and ends at the right edge, so 24 from the right and 11 down is its
    // middle: x = 647 in a client area 671 wide.
    click_at(main_, client.right - 24, 11); // the close button stands alone in the top right corner
    EXPECT_EQ(tool_->wait_for_exit(), 0);
}

TEST_F(QuillonE2E, AddsTheFileChosenInTheOpenFileDialog) {
    TempFolder folder;
    const std::string library = folder.path() + "新元件.LIB";
    write_file(library, "library");
    ASSERT_NO_FATAL_FAILURE(start());
    click_button(main_, kSchAddButton);
    HWND dialog = tool_->wait_for_window(is_open_file_dialog);
    ASSERT_NE(dialog, nullptr) << "no open-file dialog";
    answer_open_file_dialog(dialog, library);
    // The list changes in the tool's own process some time after the dialog is answered, so the
    // test polls for the fourth line before it compares anything.
    ASSERT_TRUE(wait_until([&] { return list_box_lines(sch_list_).size() == 4; }));
    EXPECT_EQ(list_box_lines(sch_list_).back(), widen(library));
    std::string expected = kSch;
    // The search is case-sensitive and takes the first match, which is the library count;
    // TypeCount=0 does not match. The new File3 line then lands after TypeCount=0, not beside
    // File2.
    expected.replace(expected.find("Count=3"), 7, "Count=4");
    expected.insert(expected.find("[Sheet"), "File3=" + library + "\r\n"); // a new key ends its section
    EXPECT_EQ(read_file(kSchIni), expected);
    close_and_expect_exit_code_0();
}

// Cancel, add, cancel again: the cancels change nothing, and the second one does not add the path
// chosen before it once more.
TEST_F(QuillonE2E, ACancelledDialogAddsNothingAndForgetsTheLastChoice) {
    TempFolder folder;
    const std::string library = folder.path() + "Chosen.DDB";
    write_file(library, "library");
    std::string after_add = kSch;
    after_add.replace(after_add.find("Count=3"), 7, "Count=4");
    after_add.insert(after_add.find("[Sheet"), "File3=" + library + "\r\n");
    ASSERT_NO_FATAL_FAILURE(start());

    struct Step {
        const char* what;
        bool choose;
        // A reference, not a copy: it is bound to kSch or after_add, and both outlive the loop.
        const std::string& file_after;
        size_t lines_after;
    } steps[] = {{"first cancel", false, kSch, 3},
                 {"add", true, after_add, 4},
                 {"cancel after an add", false, after_add, 4}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        click_button(main_, kSchAddButton);
        HWND dialog = tool_->wait_for_window(is_open_file_dialog);
        ASSERT_NE(dialog, nullptr) << "no open-file dialog";
        if (step.choose)
            answer_open_file_dialog(dialog, library);
        else
            press_button(dialog, IDCANCEL);
        ASSERT_TRUE(wait_until([&] { return !IsWindow(dialog); })) << "the dialog did not close";
        // The dialog's window goes before the tool has necessarily finished with its answer. After
        // a cancel there is no change to wait for, so without this wait the checks below could
        // pass before a wrong write had happened.
        ASSERT_TRUE(wait_until([&] { return settled_without_new_window(); }));
        EXPECT_EQ(list_box_lines(sch_list_).size(), step.lines_after);
        EXPECT_EQ(read_file(kSchIni), step.file_after);
    }
    EXPECT_EQ(read_file(kPcbIni), kPcb);
    close_and_expect_exit_code_0();
}

TEST_F(QuillonE2E, RemovesTheSelectedLine) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Lines count from 0, so this is the middle one of three, and the removal has to close a gap.
    // The last argument asks for a single click; true makes it a double click.
    ASSERT_TRUE(click_list_line(sch_list_, 1, false));
    // The remove button acts on the selection, so the click on it must not come before the
    // selection has arrived.
    ASSERT_TRUE(wait_until([&] { return driven_list_selection(sch_list_) == 1; }));
    click_button(main_, kSchRemoveButton);
    ASSERT_TRUE(wait_until([&] { return list_box_lines(sch_list_).size() == 2; }));
    EXPECT_EQ(list_box_lines(sch_list_), (WLines{L"C:\\Lib\\Misc.ddb", L"D:\\Work\\Board.ddb"}));
    // The entries are renumbered without a gap: the former File2 becomes File1 and Count drops
    // from 3 to 2, while TypeCount and the next section keep their text.
    EXPECT_EQ(read_file(kSchIni),
              "[Change Library File List]\r\nCount=2\r\nFile0=C:\\Lib\\Misc.ddb\r\n"
              "File1=D:\\Work\\Board.ddb\r\nTypeCount=0\r\n[Sheet Preferences]\r\nSheetStyle=A4\r\n");
    close_and_expect_exit_code_0();
}

// The PCB pair is drawn but has no action: no dialog, no box, both files and lists as they were, even
// with a PCB line selected.
TEST_F(QuillonE2E, ThePcbButtonsDoNothing) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(click_list_line(pcb_list_, 1, false));
    ASSERT_TRUE(wait_until([&] { return driven_list_selection(pcb_list_) == 1; }));
    for (const ButtonPlace& button : {kPcbAddButton, kPcbRemoveButton}) {
        SCOPED_TRACE(button.name);
        click_button(main_, button);
        ASSERT_TRUE(wait_until([&] { return settled_without_new_window(); }));
        // A timeout of 0 is enough here, because the wait above has already seen the click handled
        // to its end.
        EXPECT_EQ(tool_->wait_for_window(is_open_file_dialog, 0), nullptr);
        EXPECT_EQ(tool_->wait_for_window(is_message_box, 0), nullptr);
    }
    EXPECT_EQ(process_windows(tool_->id()).size(), 1u) << "only the main window";
    EXPECT_EQ(list_box_lines(pcb_list_), kPcbLines);
    EXPECT_EQ(list_box_lines(sch_list_), kSchLines);
    EXPECT_EQ(read_file(kPcbIni), kPcb);
    EXPECT_EQ(read_file(kSchIni), kSch);
    close_and_expect_exit_code_0();
}

TEST_F(QuillonE2E, DoubleClickShowsExactlyTheLine) {
    ASSERT_NO_FATAL_FAILURE(start());
    // The second PCB entry is the one with an $ON> part, so the text expected below joins three
    // pieces of the stored record: folder, database and library name.
    ASSERT_TRUE(click_list_line(pcb_list_, 1, true));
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
    // An idle program copied under the name client99se.exe plays the running Protel.
    ASSERT_TRUE(CopyFileA(wine_path(IDLE_PROCESS_EXE).c_str(), fake.c_str(), FALSE));
    // Declared after folder and so destroyed before it: the process object goes first, then the
    // folder its executable lies in. It is started before the tool, which must still open its main
    // window.
    DrivenProcess protel(fake);
    ASSERT_TRUE(protel.started());
    ASSERT_NO_FATAL_FAILURE(start());
    // With a line selected the remove button has something to act on, so an unchanged file is due
    // to the refusal and not to an empty selection.
    ASSERT_TRUE(click_list_line(sch_list_, 0, false));
    ASSERT_TRUE(wait_until([&] { return driven_list_selection(sch_list_) == 0; }));
    for (const ButtonPlace& button : {kSchAddButton, kSchRemoveButton}) {
        SCOPED_TRACE(button.name);
        click_button(main_, button);
        HWND box = wait_for_message_box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(message_box_text(box), widen(kProtelRunning));
        EXPECT_EQ(message_box_title(box), widen("操作错误 "));
        ASSERT_NO_FATAL_FAILURE(expect_no_dialog_around_refusal(*tool_, main_, box));
    }
    EXPECT_EQ(list_box_lines(sch_list_), kSchLines);
    EXPECT_EQ(read_file(kSchIni), kSch);
    close_and_expect_exit_code_0();
}

namespace {

// One case: the flags say which INI files stay in place, and name serves both the test's name and
// its printed value.
struct MissingFiles {
    const char* name;
    bool sch_present, pcb_present;
};

// GoogleTest finds this overload through the namespace of MissingFiles; without it a failure would
// print the parameter as raw bytes.
void PrintTo(const MissingFiles& c, std::ostream* out) {
    *out << c.name;
}

class MissingFilesE2E : public QuillonE2E, public ::testing::WithParamInterface<MissingFiles> {};

} // namespace

// Either file missing, or both: one error box, the main window never shown, exit code 0, and neither
// file written: the missing one is not created, the present one keeps its bytes.
TEST_P(MissingFilesE2E, ShowOneErrorAndLeaveTheOtherFileAlone) {
    const MissingFiles& c = GetParam();
    // SetUp has written both files, so a case is made by deleting. It has to happen before the
    // tool starts and reads them.
    if (!c.sch_present)
        DeleteFileA(kSchIni.c_str());
    if (!c.pcb_present)
        DeleteFileA(kPcbIni.c_str());
    // start() is no use here, as it fails without a main window. main_ stays null, so the ending
    // is checked by wait_for_exit alone, with no WM_CLOSE posted.
    tool_ = std::make_unique<DrivenProcess>(wine_path(QUILLON_EXE));
    ASSERT_TRUE(tool_->started());
    HWND box = wait_for_message_box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(message_box_text(box), widen(kMissingFiles));
    EXPECT_EQ(message_box_title(box), widen("错误提示"));
    // The one window counted is the error box itself.
    EXPECT_EQ(process_windows(tool_->id()).size(), 1u) << "the main window is never shown";
    ASSERT_TRUE(dismiss_message_box(box));
    EXPECT_EQ(tool_->wait_for_exit(), 0);
    // The text "<missing>" stands for a file that is not there, so a file the tool created, even
    // an empty one, would fail the comparison.
    EXPECT_EQ(read_file(kSchIni), c.sch_present ? kSch : "<missing>");
    EXPECT_EQ(read_file(kPcbIni), c.pcb_present ? kPcb : "<missing>");
}

// The lambda turns each name into the test's suffix, such as ".../SchFile". GoogleTest needs these
// names unique and without blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(EitherOrBoth, MissingFilesE2E,
                         ::testing::Values(MissingFiles{"SchFile", false, true},
                                           MissingFiles{"PcbFile", true, false},
                                           MissingFiles{"BothFiles", false, false}),
                         [](const ::testing::TestParamInfo<MissingFiles>& info) { return info.param.name; });
