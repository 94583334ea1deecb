// A form window's life as its handlers see it: the shown event once the first paint is done, the
// will-be-destroyed event before the window goes, the destroyed event after the window's destroy
// handling, subclass included.
#include "form/form_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> happened;
WNDPROC form_procedure = nullptr;

// A subclass as the skinned component installs one: it releases its own things on WM_DESTROY and puts
// the form's procedure back before passing the message on.
LRESULT CALLBACK subclass(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY) {
        happened.push_back("subclass released");
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(form_procedure));
    }
    return CallWindowProcA(form_procedure, window, message, wparam, lparam);
}

TEST(FormWindowLife, DestroyedComesAfterTheSubclassReleasedWhatItHeld) {
    for (const bool through_close : {true, false}) {
        SCOPED_TRACE(through_close ? "closed" : "destroyed directly");
        happened.clear();
        FormEvents events;
        events.closing = [] { happened.push_back("closing"); };
        events.destroyed = [] { happened.push_back("destroyed"); };
        FormWindow window({"life", 0, 0, 120, 80, {{FormControlKind::ListBox, 0, 0, 50, 50, nullptr}}},
                          events);
        ASSERT_TRUE(window.open(nullptr, false));
        HWND handle = window.handle();
        form_procedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&subclass)));
        if (through_close)
            SendMessageA(handle, WM_CLOSE, 0, 0);
        else
            DestroyWindow(handle);
        EXPECT_FALSE(IsWindow(handle));
        EXPECT_EQ(window.handle(), nullptr);
        if (through_close)
            EXPECT_EQ(happened, (std::vector<std::string>{"closing", "subclass released", "destroyed"}));
        else
            EXPECT_EQ(happened, (std::vector<std::string>{"subclass released", "destroyed"}));
    }
}

TEST(FormWindowLife, ShownComesAfterTheFirstPaintAndBeforeTheModalLoop) {
    happened.clear();
    FormWindow* opened = nullptr;
    FormEvents events;
    events.created = [] { happened.push_back("created"); };
    events.shown = [&opened] {
        HWND handle = opened->handle();
        happened.push_back(IsWindowVisible(handle) ? "shown" : "shown while hidden");
        if (GetUpdateRect(handle, nullptr, FALSE))
            happened.push_back("paint still pending");
        PostMessageA(handle, WM_CLOSE, 0, 0); // the modal loop takes it
    };
    events.closing = [] { happened.push_back("closing"); };
    FormWindow window({"shown", 0, 0, 120, 80, {}}, events);
    opened = &window;
    ASSERT_TRUE(window.open(nullptr, true));
    EXPECT_EQ(window.handle(), nullptr);
    EXPECT_EQ(happened, (std::vector<std::string>{"created", "shown", "closing"}));
}

// As in a dialog, the keyboard is with a control whenever the window is active: the first list box when
// the window comes up, and the list that had it last when the activation comes back from another window
// (a dialog, a message box), also when the window itself took the focus before it let the activation go.
TEST(FormWindowFocus, TheKeyboardGoesBackToTheListThatHadItLast) {
    FormWindow window({"keys",
                       0,
                       0,
                       200,
                       160,
                       {{FormControlKind::Label, 0, 0, 20, 20, nullptr},
                        {FormControlKind::ListBox, 0, 20, 90, 60, nullptr},
                        {FormControlKind::ListBox, 100, 20, 90, 60, nullptr}}},
                      {});
    ASSERT_TRUE(window.open(nullptr, false));
    HWND form = window.handle(), first = window.control(1), second = window.control(2);
    SetForegroundWindow(form);
    SetActiveWindow(form);
    EXPECT_EQ(GetFocus(), first) << "at start";

    HWND other = CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300, 0, 100, 80,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(other, nullptr);
    const struct Case {
        const char* what;
        HWND list;
        bool window_takes_focus; // as a message box's show does before it disables its owner
    } cases[] = {{"the second list", second, false},
                 {"the first list", first, false},
                 {"the second list, then the window", second, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFocus(c.list);
        if (c.window_takes_focus)
            SetFocus(form);
        SetActiveWindow(other);
        ASSERT_EQ(GetActiveWindow(), other);
        SetActiveWindow(form);
        EXPECT_EQ(GetFocus(), c.list);
    }
    DestroyWindow(other);
    DestroyWindow(form);
}

} // namespace
