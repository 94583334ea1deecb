// End to end on a desktop with a window manager: the tool's windows managed by it, driven with real
// keys and mouse through the X server. The keyboard is with the main window's list at start and after
// each dialog and box; a click on the caption moves nothing, a drag moves the window by the pointer's
// distance.
#include "tests/e2e/quillon_e2e.h"
#include "tests/support/x_input.h"

namespace {

// Wine manages a program's windows unless told otherwise; the other end-to-end cases tell it not to.
void managed_windows(const std::string& exe) {
    const std::string key = "Software\\Wine\\AppDefaults\\" + exe + "\\X11 Driver";
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle,
                        nullptr) == ERROR_SUCCESS) {
        RegSetValueExA(handle, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("Y"), 2);
        RegCloseKey(handle);
    }
}

// A window manager names its check window on the root window.
bool window_manager_runs() {
    return run_unix_shell("xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'");
}

RECT window_rect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

class DesktopE2E : public QuillonE2E {
  protected:
    static void SetUpTestSuite() { managed_windows("Quillon.exe"); }
    static void TearDownTestSuite() { unmanaged_windows("Quillon.exe"); }
    void SetUp() override {
        // Without a window manager these cases would prove nothing.
        ASSERT_TRUE(window_manager_runs()) << "scripts/wine-env.sh starts openbox on its display";
        QuillonE2E::SetUp();
    }

    // One arrow key through the X server: the list that has the keyboard moves its selection. Down, or
    // Up from the last line.
    void expect_arrow_moves_selection(HWND list, const char* when) {
        SCOPED_TRACE(when);
        const int before = driven_list_selection(list);
        const int lines = static_cast<int>(list_box_lines(list).size());
        ASSERT_GE(before, -1) << "the list does not answer";
        ASSERT_TRUE(x_input(before == lines - 1 ? "key Up" : "key Down"));
        EXPECT_TRUE(wait_until([&] {
            const int now = driven_list_selection(list);
            return now >= 0 && now != before;
        })) << "the key did not reach the list (its selection stays "
            << before << ")";
    }

    // A real click of a button of the main window, dx pixels right of its centre: two clicks in a row
    // on the same point would be a double click.
    void click_button(const ButtonPlace& button, int dx = 0) {
        const POINT p = centre_of(button);
        ASSERT_TRUE(x_input("mousemove " + x_point(main_, p.x + dx, p.y) + " click 1"));
    }

    // Presses Enter until the box goes: keys count once its show animation has ended.
    bool close_box_with_enter(HWND box) {
        for (const DWORD start = GetTickCount(); IsWindow(box) && GetTickCount() - start < 20000; Sleep(50))
            if (!x_input("key Return"))
                return false;
        return !IsWindow(box);
    }

    // Moves the pointer to a point with the button held until the window stands at the place on the
    // X server, then leaves the button held there: the move has taken the pointer and runs. (Wine learns
    // the window's new place only when the move ends.)
    bool drag_until_window_at(const std::string& to, const POINT expected_origin) {
        const std::string at = "xwininfo -name 'Quillon v2.5' | grep -q ";
        const std::string placed = at + "'Absolute upper-left X: *" + std::to_string(expected_origin.x) +
                                   "$' && " + at + "'Absolute upper-left Y: *" +
                                   std::to_string(expected_origin.y) + "$'";
        for (const DWORD start = GetTickCount(); GetTickCount() - start < 20000; Sleep(50)) {
            // A move of one pixel and back: motion the move can see, once it has taken the pointer.
            if (!x_input("mousemove_relative 1 1 mousemove " + to))
                return false;
            if (run_unix_shell(placed))
                return true;
        }
        return false;
    }
};

} // namespace

// At start, after the open-file dialog (cancelled with Escape, and answered with OK), after a remove,
// after a message box closed with Enter and after a click of a button that changes nothing, an arrow
// key reaches a list: the keyboard is the tool's.
TEST_F(DesktopE2E, TheKeyboardStaysWithTheListAfterStartDialogsAndBoxes) {
    TempFolder folder;
    const std::string library = folder.path() + "Keys.LIB";
    write_file(library, "library");
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(expect_arrow_moves_selection(sch_list_, "at start"));

    ASSERT_NO_FATAL_FAILURE(click_button(kSchAddButton));
    HWND dialog = tool_->wait_for_window(is_open_file_dialog);
    ASSERT_NE(dialog, nullptr) << "no open-file dialog";
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), main_) << "the dialog belongs to the main window";
    ASSERT_TRUE(wait_until([&] {
        x_input("key Escape"); // the dialog has the keyboard too
        return wait_until([&] { return !IsWindow(dialog); }, 3000);
    })) << "Escape did not reach the dialog";
    ASSERT_TRUE(wait_until([&] { return settled_without_new_window(); }));
    ASSERT_NO_FATAL_FAILURE(expect_arrow_moves_selection(sch_list_, "after the cancelled dialog"));

    ASSERT_NO_FATAL_FAILURE(click_button(kSchAddButton, 16));
    dialog = tool_->wait_for_window(is_open_file_dialog);
    ASSERT_NE(dialog, nullptr) << "no open-file dialog";
    answer_open_file_dialog(dialog, library);
    ASSERT_TRUE(wait_until([&] { return list_box_lines(sch_list_).size() == 4; })) << "nothing added";
    ASSERT_TRUE(wait_until([&] { return settled_without_new_window(); }));
    ASSERT_NO_FATAL_FAILURE(expect_arrow_moves_selection(sch_list_, "after the dialog's OK"));

    // A button takes no keys: after a remove, and after a click of a PCB button, they reach the list.
    ASSERT_NO_FATAL_FAILURE(click_button(kSchRemoveButton));
    ASSERT_TRUE(wait_until([&] { return list_box_lines(sch_list_).size() == 3; })) << "nothing removed";
    ASSERT_NO_FATAL_FAILURE(expect_arrow_moves_selection(sch_list_, "after a remove"));

    // The box of a PCB line: the keyboard goes back to the list it came from.
    RECT line{};
    ASSERT_TRUE(send_message(pcb_list_, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&line)));
    ASSERT_TRUE(x_input("mousemove " + x_point(pcb_list_, line.left + 20, (line.top + line.bottom) / 2) +
                        " click --repeat 2 --delay 60 1"));
    HWND box = wait_for_message_box();
    ASSERT_NE(box, nullptr) << "no box for the double-clicked line";
    ASSERT_TRUE(close_box_with_enter(box)) << "Enter did not reach the box";
    ASSERT_TRUE(wait_until([&] { return IsWindowEnabled(main_) && answers_messages(main_); }));
    ASSERT_NO_FATAL_FAILURE(expect_arrow_moves_selection(pcb_list_, "after the box"));
    ASSERT_NO_FATAL_FAILURE(click_button(kPcbAddButton));
    ASSERT_TRUE(wait_until([&] { return answers_messages(main_); }));
    ASSERT_NO_FATAL_FAILURE(expect_arrow_moves_selection(pcb_list_, "after a PCB button"));
    close_and_expect_exit_code_0();
}

// A press and release on the caption without a move starts no move: the pointer moving on with no
// button leaves the window where it was, and the keyboard still reaches the list (a move in progress
// would take the arrow keys). A drag moves the window by the pointer's distance, and ends with the
// release.
TEST_F(DesktopE2E, ACaptionClickMovesNothingAndADragMovesByThePointersDistance) {
    ASSERT_NO_FATAL_FAILURE(start());
    const POINT caption{400, 14}; // on the caption band, clear of the title and the close button
    const RECT before = window_rect(main_);

    ASSERT_TRUE(x_input("mousemove " + x_point(main_, caption.x, caption.y) + " click 1"));
    ASSERT_TRUE(answers_messages(main_));
    ASSERT_TRUE(x_input("mousemove_relative -- 90 70 mousemove_relative -- 20 10"));
    ASSERT_NO_FATAL_FAILURE(expect_arrow_moves_selection(sch_list_, "after the caption click"));
    RECT after = window_rect(main_);
    EXPECT_EQ(after.left, before.left) << "the window followed the pointer with no button held";
    EXPECT_EQ(after.top, before.top) << "the window followed the pointer with no button held";

    // Away from the click, which a press there would make a double click of.
    const POINT from{after.left + caption.x + 40, after.top + caption.y};
    const POINT to{from.x + 120, from.y + 80};
    ASSERT_TRUE(x_input("mousemove " + std::to_string(from.x) + " " + std::to_string(from.y) +
                        " mousedown 1 mousemove_relative -- 3 2 mousemove_relative -- 10 5"));
    const POINT dragged{after.left + (to.x - from.x), after.top + (to.y - from.y)};
    const bool moved = drag_until_window_at(std::to_string(to.x) + " " + std::to_string(to.y), dragged);
    ASSERT_TRUE(x_input("mouseup 1"));
    ASSERT_TRUE(moved) << "the drag did not bring the window to " << dragged.x << ", " << dragged.y;
    ASSERT_TRUE(wait_until([&] { return window_rect(main_).left == dragged.x; }));
    // Released: the pointer moves on, the window stays.
    ASSERT_TRUE(x_input("mousemove_relative -- 60 40"));
    ASSERT_NO_FATAL_FAILURE(expect_arrow_moves_selection(sch_list_, "after the drag"));
    after = window_rect(main_);
    EXPECT_EQ(after.left, dragged.x);
    EXPECT_EQ(after.top, dragged.y);
    close_and_expect_exit_code_0();
}
