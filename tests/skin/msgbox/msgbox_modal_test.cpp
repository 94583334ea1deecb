/*
 * Runs real modal message boxes over the fixture's owner window and checks the answer, the owner's
 * state and the traces left behind. Since a message box call does not return until its box closes,
 * each test that expects a box first sets up a BoxDriver, whose lambda receives the box's handle,
 * feeds it input and ends it. What the lambda sees is captured in locals of the test and compared
 * after the call returns. The veto routine and the message hook are plain functions that cannot
 * capture, so they report through variables at namespace scope, which their tests reset before
 * use.
 */
#include "msgbox_fixture.h"

#include "skin/core/window/skin_window.h"
#include "skin/core/window/message_box_args.h"

#include <algorithm>

namespace {

// Client point that hits the centre of an item (hit tests shift the pointer by 7 pixels).
POINT centre_of(const RECT& window_rect, int index_from_right, int buttons_width_unused = 0) {
    (void)buttons_width_unused;
    const int w = window_rect.right - window_rect.left;
    const int h = window_rect.bottom - window_rect.top;
    // Buttons sit 80 pixels apart, counted from 1 at the right edge. In a 300 x 155 box, button 1
    // gives x = 300 - 14 - 80 + 37 - 7 = 236 and y = 118 + 14 - 7 = 125; button 2 gives x = 156.
    return {w - 14 - 80 * index_from_right + 37 - 7, static_cast<int>(h - 36.5) + 14 - 7};
}

// The result is in screen coordinates, so callers subtract its edges to get a size before
// computing client points. It stays all zero if the call fails.
RECT rect_of(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// State that exists only while the box is up. owner_enabled starts as true so that a driver that
// never ran cannot pass for a disabled owner.
struct Observed {
    bool owner_enabled = true;
    HWND box_owner = nullptr;
    std::string text;
};

// Must be called from inside a driver's lambda: once the message box call has returned, the box's
// window is gone and the owner is enabled again.
Observed observe(HWND box, HWND owner) {
    Observed seen;
    seen.owner_enabled = IsWindowEnabled(owner) != 0;
    seen.box_owner = GetWindow(box, GW_OWNER);
    char text[512] = {};
    GetWindowTextA(box, text, sizeof(text));
    seen.text = text;
    return seen;
}

// How a case closes the box.
enum class Close { Button, Enter, CloseButton, CloseRequest };

// Each case builds a new box and closes it in one way. The close button need not mean Cancel: with
// only an Ok button, it answers Ok.
TEST_F(MsgBoxTest, EachWayOfClosingReturnsItsAnswer) {
    struct Case {
        const char* what;
        std::uint32_t flags;
        Close how;
        int button; // from the right, for Close::Button
        MsgBoxResult expected;
    } cases[] = {
        {"yes", 0x24, Close::Button, 2, MsgBoxResult::Yes},
        {"no", 0x24, Close::Button, 1, MsgBoxResult::No},
        {"close button of YesNo", 0x24, Close::CloseButton, 0, MsgBoxResult::Cancel},
        {"enter on the default (leftmost) button", 0x24, Close::Enter, 0, MsgBoxResult::Yes},
        {"ok of the error box", 0x10, Close::Button, 1, MsgBoxResult::Ok},
        {"close button of the error box", 0x10, Close::CloseButton, 0, MsgBoxResult::Ok},
        {"retry", 0x35, Close::Button, 2, MsgBoxResult::Retry},
        {"cancel", 0x35, Close::Button, 1, MsgBoxResult::Cancel},
        {"abort", 2, Close::Button, 3, MsgBoxResult::Abort},
        {"ignore", 2, Close::Button, 1, MsgBoxResult::Ignore},
        {"a close request takes the focused item", 3, Close::CloseRequest, 0, MsgBoxResult::Yes},
    };
    for (const Case& c : cases) {
        Observed seen;
        // Capturing by reference is fine here, because the locals outlive the blocking call during
        // which the lambda runs.
        BoxDriver driver([&](HWND box) {
            seen = observe(box, owner);
            const RECT r = rect_of(box);
            switch (c.how) {
            case Close::Button: {
                const POINT p = centre_of(r, c.button);
                click_box(box, p.x, p.y);
                break;
            }
            case Close::Enter:
                SendMessageA(box, WM_CHAR, 13, 0);
                break;
            case Close::CloseButton:
                // In a box 300 wide this is x = 300 - 55 + 24 - 7 = 262 and y = 11, with the same
                // 7 pixel shift as in centre_of.
                click_box(box, (r.right - r.left) - 55 + 24 - 7, 7 + 11 - 7);
                break;
            case Close::CloseRequest:
                // Posted rather than sent, so the request reaches the box through its message
                // queue.
                PostMessageA(box, WM_CLOSE, 0, 0);
                break;
            }
        });
        MessageBoxWindow box;
        init_message_box_window(box);
        box.animation_style_property(0); // shown and hidden at once
        const MsgBoxResult result = box.message_box(owner, "abc", c.flags, std::string("title"), 0);
        // Shows that the answer came from the driven input and not from a box that ended by
        // itself.
        EXPECT_TRUE(driver.acted()) << c.what;
        EXPECT_EQ(result, c.expected) << c.what;
        // Modality has two halves: the owner is disabled while the box is up, and enabled again
        // once the call returns.
        EXPECT_FALSE(seen.owner_enabled) << c.what;
        EXPECT_EQ(seen.box_owner, owner) << c.what;
        EXPECT_TRUE(IsWindowEnabled(owner)) << c.what;
        EXPECT_EQ(find_box(), nullptr) << c.what;
        EXPECT_EQ(box.window(), nullptr) << c.what;
    }
}

// The default zoom style: the box animates in and out and still answers.
TEST_F(MsgBoxTest, AnimatedBoxAnswers) {
    RECT shown{};
    // Declared before the driver, because the driver's second lambda reads tick_timer_id from it.
    MessageBoxWindow box;
    init_message_box_window(box);
    BoxDriver driver(
        [&](HWND window) {
            shown = rect_of(window);
            SendMessageA(window, WM_CHAR, 32, 0);
        },
        [&] { return box.tick_timer_id != 0; });
    EXPECT_EQ(box.message_box(owner, "abc", 0x40, std::nullopt, 0), MsgBoxResult::Ok);
    // After the show the window is the box's own size again.
    EXPECT_EQ(shown.right - shown.left, 300);
    EXPECT_EQ(shown.bottom - shown.top, 155);
}

// The button goes down on No, is dragged to Yes and released there; the answer must still be No.
TEST_F(MsgBoxTest, PressMovesTheFocusAndTheResultStaysWithThePressedButton) {
    BoxDriver driver([&](HWND box) {
        const RECT r = rect_of(box);
        const POINT yes = centre_of(r, 2), no = centre_of(r, 1);
        SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(no.x, no.y));
        SendMessageA(box, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(yes.x, yes.y));
        SendMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(yes.x, yes.y));
    });
    MessageBoxWindow box;
    init_message_box_window(box);
    box.animation_style_property(0);
    EXPECT_EQ(box.message_box(owner, "abc", 4, std::string("t"), 0), MsgBoxResult::No);
}

// Enter or Space act only on a button or the close item; the check box toggles on a click.
TEST_F(MsgBoxTest, CheckBoxTogglesAndReportsItsState) {
    // Receives the check box state through the pointer passed to the call, so it must live until
    // the call returns.
    std::int32_t checked = 0;
    MessageBoxWindow box;
    init_message_box_window(box);
    box.animation_style_property(0);
    bool enter_did_nothing = false;
    BoxDriver driver([&](HWND window) {
        const RECT r = rect_of(window);
        const int h = r.bottom - r.top;
        // For a height of 155 this would be 121 + 8 - 7 = 122; the cast drops the half pixel
        // before the offsets are added.
        const int cy = static_cast<int>(h - 33.5) + 8 - 7;
        click_box(window, 13 + 10 - 7, cy); // the 21 x 16 square
        ASSERT_EQ(box.focus_index, box.check_box_index);
        ASSERT_EQ(box.item(box.check_box_index)->checked, 1);
        // Enter with the focus on the check box does nothing: no close begins, the state stays.
        SendMessageA(window, WM_CHAR, 13, 0);
        MSG close_request;
        // PM_NOREMOVE only looks at the queue, so the check itself does not disturb a pending
        // close. A queued WM_CLOSE would mean that Enter had started to end the box.
        enter_did_nothing = !PeekMessageA(&close_request, window, WM_CLOSE, WM_CLOSE, PM_NOREMOVE) &&
                            IsWindowVisible(window) && box.tick_timer_id != 0 &&
                            box.focus_index == box.check_box_index &&
                            box.item(box.check_box_index)->checked == 1;
        const POINT ok = centre_of(r, 1);
        click_box(window, ok.x, ok.y);
    });
    EXPECT_EQ(box.message_box_by_type(owner, "abc", 0, std::string("t"), "不再提示", &checked, 0),
              MsgBoxResult::Ok);
    EXPECT_TRUE(driver.acted());
    EXPECT_TRUE(enter_did_nothing);
    // One click set the state to 1; had Enter toggled it as well, 0 would come back.
    EXPECT_EQ(checked, 1);
}

std::int32_t vetoes = 0;
// A nonzero return refuses the close. The first two requests are refused and counted, the third is
// let through, and other events get 0.
std::int32_t __stdcall veto_two_closes(std::int32_t code, HWND) {
    if (code == static_cast<std::int32_t>(MsgBoxEvent::CloseRequested) && vetoes < 2) {
        ++vetoes;
        return 1;
    }
    return 0;
}

TEST_F(MsgBoxTest, VetoedCloseKeepsTheBox) {
    vetoes = 0;
    bool alive_after_veto = false;
    BoxDriver driver([&](HWND box) {
        // Sent, not posted, so both refusals are over before the visibility is read below.
        SendMessageA(box, WM_CLOSE, 0, 0);
        SendMessageA(box, WM_CLOSE, 0, 0);
        alive_after_veto = IsWindowVisible(box) != 0;
        SendMessageA(box, WM_CHAR, 13, 0);
    });
    MessageBoxWindow box;
    init_message_box_window(box);
    box.animation_style_property(0);
    // The cast hides the routine's type from the compiler, so its signature and __stdcall
    // convention must be kept in step with the caller by hand.
    box.event_routine_property(reinterpret_cast<std::uintptr_t>(&veto_two_closes));
    EXPECT_EQ(box.message_box(owner, "abc", 0, std::string("t"), 0), MsgBoxResult::Ok);
    EXPECT_TRUE(alive_after_veto);
    EXPECT_EQ(vetoes, 2);
}

TEST_F(MsgBoxTest, SizeChangesAreUndoneAndCtrlCCopiesTheText) {
    SIZE after{};
    std::string clipboard;
    BoxDriver driver([&](HWND box) {
        RECT r = rect_of(box);
        // Asks for 40 pixels more each way; the box must be back at 300 x 155 when its rectangle
        // is read again.
        MoveWindow(box, r.left, r.top, 340, 195, TRUE);
        r = rect_of(box);
        after = {r.right - r.left, r.bottom - r.top};
        // Character 3 is what Ctrl+C produces.
        SendMessageA(box, WM_CHAR, 3, 0);
        if (OpenClipboard(nullptr)) {
            if (HANDLE data = GetClipboardData(CF_TEXT)) {
                // The clipboard keeps ownership of the handle, so the text is copied while locked
                // and the handle is not freed. If the clipboard cannot be opened, the string stays
                // empty and the comparison fails.
                clipboard = static_cast<const char*>(GlobalLock(data));
                GlobalUnlock(data);
            }
            CloseClipboard();
        }
        SendMessageA(box, WM_CHAR, 13, 0);
    });
    MessageBoxWindow box;
    init_message_box_window(box);
    box.animation_style_property(0);
    box.message_box(owner, "abc", 4, std::nullopt, 0);
    EXPECT_EQ(after.cx, 300);
    EXPECT_EQ(after.cy, 155);
    // With no title given, the copy starts with a default one; the message follows, then the
    // button captions, each after a space.
    EXPECT_EQ(clipboard, "信息:\r\n\r\nabc\r\n\r\n 是 否");
}

// A quit request ends the box's loop as well, and is handed on to the caller's loop.
TEST_F(MsgBoxTest, QuitEndsTheModalLoop) {
    BoxDriver driver([&](HWND) { PostQuitMessage(7); });
    MessageBoxWindow box;
    init_message_box_window(box);
    box.animation_style_property(0);
    EXPECT_EQ(box.message_box(owner, "abc", 1, std::string("t"), 0), MsgBoxResult::Ok); // the focused default
    EXPECT_EQ(find_box(), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG msg;
    // Taking the message out also keeps it from ending the loop of a later box on this thread.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(MsgBoxTest, SkinWindowShowsTheBoxOnlyWithAWindow) {
    SkinWindow unskinned;
    MessageBoxArgs args;
    args.text = "abc";
    // Without a window handle the call returns 0 and shows nothing.
    EXPECT_EQ(unskinned.show_message_box(args), 0);
    EXPECT_EQ(find_box(), nullptr);

    // A missing and an empty title lead to the same default. A minimised owner is not used as
    // owner at all: the box has none, and the window stays enabled.
    struct Case {
        const char* what;
        std::optional<std::string> title;
        bool minimised;
        const char* shown_title;
    } cases[] = {
        {"no title", std::nullopt, false, "Dovane Group"},
        {"empty title", std::string(), false, "Dovane Group"},
        {"a title", std::string("错误"), false, "错误"},
        {"minimised owner", std::string("t"), true, "t"},
    };
    for (const Case& c : cases) {
        SkinWindow window;
        window.hwnd = owner;
        ShowWindow(owner, c.minimised ? SW_MINIMIZE : SW_RESTORE);
        Observed seen;
        BoxDriver driver([&](HWND box) {
            seen = observe(box, owner);
            SendMessageA(box, WM_CHAR, 13, 0);
        });
        args.title = c.title;
        args.flags = 16;
        args.animation_style = 0;
        // The same 0 is returned when no box is shown, so acted() below is what tells the two
        // apart.
        EXPECT_EQ(window.show_message_box(args), 0) << c.what;
        EXPECT_TRUE(driver.acted()) << c.what;
        // The title is the part of the window text before the first carriage return; without one,
        // the whole text is compared.
        EXPECT_EQ(seen.text.substr(0, seen.text.find('\r')), c.shown_title) << c.what;
        EXPECT_EQ(seen.box_owner, c.minimised ? nullptr : owner) << c.what;
        EXPECT_EQ(seen.owner_enabled, c.minimised) << c.what;
        EXPECT_TRUE(IsWindowEnabled(owner)) << c.what;
        // The handle is only lent by the fixture, so it is taken back before the SkinWindow goes
        // out of scope.
        window.hwnd = nullptr;
    }
    // The last case left the owner minimised, which would make the next box ownerless.
    ShowWindow(owner, SW_RESTORE);

    SkinWindow window;
    window.hwnd = owner;
    std::int32_t checked = 0;
    BoxDriver driver([&](HWND box) {
        const RECT r = rect_of(box);
        click_box(box, 13 + 10 - 7, static_cast<int>((r.bottom - r.top) - 33.5) + 8 - 7);
        SendMessageA(box, WM_CLOSE, 0, 0); // the focus moved to the check box: a Cancel
    });
    MessageBoxExArgs ex;
    ex.text = "abc";
    ex.flags = 1;
    ex.title = "t";
    ex.check_box_text = "remember";
    ex.checked = &checked;
    ex.animation_style = 0;
    EXPECT_EQ(window.show_message_box_ex(ex), static_cast<std::int32_t>(MsgBoxResult::Cancel));
    EXPECT_EQ(checked, 1);
    window.hwnd = nullptr;
}

} // namespace

namespace {

// The owner's enabling, the box's hiding and the owner's activation, in the order the window system
// saw them; whether the box was the active window when it hid.
std::vector<std::string> hand_back_order;
bool box_active_at_hide = false;
HWND watched_owner = nullptr;
// This kind of hook sees sent messages before the window procedure does, so the entries follow the
// order of sending, and the box can still be active when its hide is noted.
LRESULT CALLBACK watch_hand_back(int code, WPARAM wparam, LPARAM lparam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lparam);
    if (code == HC_ACTION && call) {
        if (call->hwnd == watched_owner && call->message == WM_ENABLE && call->wParam)
            hand_back_order.push_back("owner enabled");
        // Activations count only after the first entry, which leaves out those from before the box
        // began to end.
        if (call->hwnd == watched_owner && call->message == WM_ACTIVATE &&
            LOWORD(call->wParam) != WA_INACTIVE && !hand_back_order.empty())
            hand_back_order.push_back("owner activated");
        if (call->hwnd == find_box() && call->message == WM_SHOWWINDOW && !call->wParam) {
            hand_back_order.push_back("box hidden");
            box_active_at_hide = GetActiveWindow() == call->hwnd;
        }
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

} // namespace

// The box enables its owner before it hides, as the system's own dialogs end, so the activation goes
// back to the owner rather than to some other window. Another program of the desktop may take the
// activation while the box is up (the suite runs many); only a box that was active when it hid must
// hand it back, so a box is shown again until one was.
TEST_F(MsgBoxTest, TheOwnerIsEnabledBeforeTheBoxHidesAndIsActiveAfterIt) {
    ShowWindow(owner, SW_SHOW);
    // The hook is limited to this thread and its procedure is in this process, so no module handle
    // is needed.
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, watch_hand_back, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    watched_owner = owner;
    for (const std::int32_t style : {0, 3}) {
        SCOPED_TRACE(style == 0 ? "hidden at once" : "the default zoom");
        bool seen_active = false;
        for (int attempt = 0; attempt < 10 && !seen_active; ++attempt) {
            SetForegroundWindow(owner);
            SetActiveWindow(owner);
            // Cleared after the owner is activated: entries left from an earlier attempt would let
            // that activation be recorded too.
            hand_back_order.clear();
            box_active_at_hide = false;
            MessageBoxWindow box;
            init_message_box_window(box);
            box.animation_style_property(style);
            BoxDriver driver([](HWND window) { SendMessageA(window, WM_CHAR, 13, 0); },
                             [&] { return box.tick_timer_id != 0; });
            EXPECT_EQ(box.message_box(owner, "abc", 0x40, std::nullopt, 0), MsgBoxResult::Ok);
            // Guards the two index reads below.
            ASSERT_GE(hand_back_order.size(), 2u);
            EXPECT_EQ(hand_back_order[0], "owner enabled");
            EXPECT_EQ(hand_back_order[1], "box hidden");
            seen_active = box_active_at_hide;
            if (seen_active) // later activations may follow, as other programs come and go
                EXPECT_EQ(std::vector<std::string>(hand_back_order.begin(),
                                                   hand_back_order.begin() +
                                                       std::min<size_t>(3, hand_back_order.size())),
                          (std::vector<std::string>{"owner enabled", "box hidden", "owner activated"}))
                    << "the activation went elsewhere";
        }
        EXPECT_TRUE(seen_active) << "no box was active when it hid";
    }
    UnhookWindowsHookEx(hook);
}
