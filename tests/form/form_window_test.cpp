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

} // namespace
