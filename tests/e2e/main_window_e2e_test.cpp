// End to end: the main window as the real Quillon.exe lays it out, and what a double click on a
// schematic line shows.
#include "tests/e2e/quillon_e2e.h"

namespace {

class MainWindowE2E : public QuillonE2E {};

// The child window's rectangle in the main window's client coordinates.
RECT client_rect_of(HWND child, HWND main) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

} // namespace

// The separator is one pixel high across the window between the two lists: 670 pixels of the
// window's 671, from x 1.
TEST_F(MainWindowE2E, TheSeparatorRunsAcrossTheWindowBetweenTheLists) {
    ASSERT_NO_FATAL_FAILURE(start());
    RECT window;
    GetWindowRect(main_, &window);
    ASSERT_EQ(window.right - window.left, 671);
    const std::vector<HWND> labels = child_windows(main_, L"Static");
    ASSERT_EQ(labels.size(), 1u) << "the form's one label";
    const RECT line = client_rect_of(labels[0], main_);
    EXPECT_EQ(line.left, 1);
    EXPECT_EQ(line.top, 170);
    EXPECT_EQ(line.right - line.left, 670);
    EXPECT_EQ(line.bottom - line.top, 1);
    EXPECT_GE(line.top, client_rect_of(sch_list_, main_).bottom) << "below the schematic list";
    EXPECT_LE(line.bottom, client_rect_of(pcb_list_, main_).top) << "above the PCB list";
    close_and_expect_exit_code_0();
}

// Each schematic line, a long one far wider than the list among them, shows in an information box
// exactly as the file holds it, under the box's own title.
TEST_F(MainWindowE2E, DoubleClickOnASchematicLineShowsItsFullText) {
    const std::string long_path = "D:\\Projects\\" + std::string(300, 'x') + "\\元件库.lib";
    write_file(kSchIni, "[Change Library File List]\r\nCount=3\r\nFile0=C:\\Lib\\Misc.ddb\r\nFile1=" +
                            long_path + "\r\nFile2=C:\\Lib\\电源.lib\r\n");
    ASSERT_NO_FATAL_FAILURE(start());
    const std::string lines[] = {"C:\\Lib\\Misc.ddb", long_path, "C:\\Lib\\电源.lib"};
    for (int line = 0; line < 3; ++line) {
        SCOPED_TRACE(line);
        ASSERT_TRUE(click_list_line(sch_list_, line, true));
        HWND box = wait_for_message_box();
        ASSERT_NE(box, nullptr) << "no box";
        EXPECT_EQ(message_box_text(box), widen(lines[line]));
        EXPECT_EQ(message_box_title(box), L"Dovane Group");
        ASSERT_TRUE(dismiss_message_box(box));
        ASSERT_TRUE(wait_until([&] { return IsWindowEnabled(main_) && answers_messages(main_); }));
    }
    EXPECT_EQ(list_box_lines(pcb_list_), kPcbLines) << "the PCB list is not touched";
    close_and_expect_exit_code_0();
}
