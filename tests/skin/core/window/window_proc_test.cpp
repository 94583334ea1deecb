// The window procedure: messages reach a skinned window through its thunk, are answered or passed on
// to the window's own procedure by the rules of each message, and the user hooks and window-level
// routines are asked at their places.
#include "tests/skin/core/window/window_test_support.h"

#include "skin/input/item_events.h"
#include "tests/support/drop_files.h"

#include <string>
#include <vector>

namespace {

// The routines below are plain functions with no fixture to reach, so tests talk to them through
// one shared instance. A test sets the answer fields and the hooked message before it sends, the
// routines count their calls and record what they saw, and the test reads that back. SetUp
// replaces the instance, so the defaults here are each test's starting state.
struct RoutineCalls {
    int close = 0;
    int destroy = 0;
    int show = 0;
    int tray = 0;
    int close_answer = 0;
    int destroy_answer = 0;
    WNDPROC proc_during_destroy = nullptr;
    // Starts true, so the later check for false passes only if the destroy routine ran and found
    // the timer gone.
    bool timer_alive_during_destroy = true;
    LRESULT pre_result = 0;
    int pre_answer = 0;
    LRESULT post_result = 0;
    int post_answer = 0;
    // -1 stands for a post-hook that has not run. When it does run in these tests it is handed 0,
    // so the two can be told apart.
    LRESULT post_saw = -1;
    UINT hooked_message = 0;
};
RoutineCalls calls;

std::int32_t __stdcall close_routine(HWND, UINT message, WPARAM, LPARAM) {
    EXPECT_EQ(message, UINT(WM_CLOSE));
    ++calls.close;
    return calls.close_answer;
}

std::int32_t __stdcall destroy_routine(HWND hwnd, UINT message, WPARAM, LPARAM) {
    EXPECT_EQ(message, UINT(WM_DESTROY));
    ++calls.destroy;
    // Read from inside the call, because the order of the teardown can be observed only while
    // WM_DESTROY is being handled.
    calls.proc_during_destroy = reinterpret_cast<WNDPROC>(GetWindowLongA(hwnd, GWL_WNDPROC));
    // KillTimer answers nonzero only for a timer that exists, so the call serves as a probe. It
    // would also end the timer if it were still running.
    calls.timer_alive_during_destroy = KillTimer(hwnd, 0x7FFFFFFD) != 0;
    return calls.destroy_answer;
}

std::int32_t __stdcall show_routine(HWND, UINT message, WPARAM, LPARAM) {
    EXPECT_EQ(message, UINT(WM_SHOWWINDOW));
    ++calls.show;
    return 0;
}

std::int32_t __stdcall tray_routine(HWND, UINT message, WPARAM, LPARAM) {
    EXPECT_EQ(message, 9340u);
    ++calls.tray;
    return 0;
}

std::int32_t __stdcall pre_hook(HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
    // Messages other than the hooked one get 0, so traffic the system sends in between keeps its
    // normal handling. The result is written only when the hook also answers.
    if (message != calls.hooked_message || !calls.pre_answer)
        return 0;
    *result = calls.pre_result;
    return calls.pre_answer;
}

std::int32_t __stdcall post_hook(HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
    if (message != calls.hooked_message)
        return 0;
    // The incoming result is saved before it is overwritten. The overwrite happens even when
    // post_answer is 0, so a test can offer a result without claiming the message.
    calls.post_saw = *result;
    *result = calls.post_result;
    return calls.post_answer;
}

// What the window's drop routine saw: the point word and each name, copied while the call lasted.
std::vector<std::string> dropped_names;
std::vector<WPARAM> dropped_points;
std::int32_t __stdcall drop_routine(HWND, UINT message, WPARAM point, LPARAM info) {
    EXPECT_EQ(message, UINT(WM_DROPFILES));
    const auto* file = reinterpret_cast<const DropFileInfo*>(info);
    dropped_names.emplace_back(file->file_name);
    // One point is stored for each name, so entry n of both vectors belongs to the same call.
    dropped_points.push_back(point);
    return 0;
}

// Handlers are stored in the arguments and the object as integers, so a routine's address has to
// be converted before it can be assigned.
std::uintptr_t address(const void* routine) {
    return reinterpret_cast<std::uintptr_t>(routine);
}

class WindowProcTest : public SkinnedWindowTest {
  protected:
    // The base goes first because skin() needs the window and object it prepares. A failed
    // assertion here makes the test framework skip the test body, so the tests may take a skinned
    // window for granted.
    void SetUp() override {
        SkinnedWindowTest::SetUp();
        calls = RoutineCalls();
        ASSERT_EQ(skin(), 0u);
    }
};

TEST_F(WindowProcTest, MessagesArriveThroughTheThunkAndUnhandledOnesReachTheOldProcedure) {
    // The window's procedure slot holds the object's own thunk, and the procedure it displaced is
    // kept in old_window_proc so that messages can be passed on to it.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongA(plain, GWL_WNDPROC)), object->window_proc_thunk);
    EXPECT_EQ(object->old_window_proc, plain_window_proc());
    // Skinning has already sent messages, so the log is emptied to make the entry found below the
    // one sent here.
    received().clear();
    SendMessageA(plain, WM_USER + 77, 5, 6);
    const Received* seen = last_received(WM_USER + 77);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->wparam, 5u);
    EXPECT_EQ(seen->lparam, 6);
}

struct RoutingCase {
    const char* what;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    // Whether the window timers run. The rows named "before the first render" have it false, and
    // the loop starts or stops the timers to match.
    bool live;
    bool answered; // not passed to the old procedure
    LRESULT result;
};

TEST_F(WindowProcTest, EachMessageIsAnsweredOrPassedOnByItsRule) {
    RECT scratch{0, 0, 10, 10};
    // Many rows come in pairs that share a message and differ in the one input that decides. Timer
    // 0x7FFFFFFF is answered while the window is live and passed on when it is not, and timer 5 is
    // passed on even when live. In the cursor error row the low word 0xFFFE is -2 as a signed
    // word, which is HTERROR. The IME character 0xD6D0 does not fit in one byte, while 'a' does.
    const RoutingCase cases[] = {
        {"non-client size, wParam 1", WM_NCCALCSIZE, 1, LPARAM(&scratch), false, true, 0},
        {"non-client size, wParam 0", WM_NCCALCSIZE, 0, LPARAM(&scratch), false, false, 0},
        {"hit test is always client", WM_NCHITTEST, 0, MAKELPARAM(2, 2), false, true, HTCLIENT},
        {"no non-client paint", WM_NCPAINT, 1, 0, false, true, 0},
        {"activation", WM_NCACTIVATE, 0, 0, false, true, 1},
        {"cursor kept", WM_SETCURSOR, WPARAM(0), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), false, true, 1},
        {"cursor on error", WM_SETCURSOR, WPARAM(0), MAKELPARAM(0xFFFE, WM_LBUTTONDOWN), false, false, 0},
        {"foreign timer", WM_TIMER, 5, 0, true, false, 0},
        {"hover timer", WM_TIMER, 0x7FFFFFFF, 0, true, true, 0},
        {"step timer", WM_TIMER, 0x7FFFFFFE, 0, true, true, 0},
        {"repeat timer", WM_TIMER, 0x7FFFFFFD, 0, true, true, 0},
        {"timer before the first render", WM_TIMER, 0x7FFFFFFF, 0, false, false, 0},
        {"command", WM_COMMAND, 1, 0, true, false, 0},
        {"user message 1024", WM_USER, 0, 0, true, false, 0},
        {"show-hide code 1027", WM_USER + 3, 0, 0, true, false, 0},
        {"left press before the first render", WM_LBUTTONDOWN, 0, MAKELPARAM(50, 10), false, false, 0},
        {"key before the first render", WM_KEYDOWN, VK_SPACE, 0, false, false, 0},
        {"character without a focused item", WM_CHAR, 'a', 0, true, false, 0},
        {"key without a focused item", WM_KEYDOWN, VK_LEFT, 0, true, false, 0},
        {"single-byte IME character", WM_IME_CHAR, 'a', 0, true, false, 0},
        {"double-byte IME character without a focused item", WM_IME_CHAR, 0xD6D0, 0, true, false, 0},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A nonzero timer_ids[2] is read as running timers. They are switched only when the state
        // differs from what the row asks for, so rows can be reordered or added freely.
        if (c.live && object->timer_ids[2] == 0)
            start_window_timers(*object);
        if (!c.live && object->timer_ids[2] != 0)
            stop_window_timers(*object);
        received().clear();
        const LRESULT result = SendMessageA(plain, c.message, c.wparam, c.lparam);
        // Checked in both directions: an answered message must not reach the old procedure, and
        // one that is passed on must.
        EXPECT_EQ(old_proc_saw(c.message), !c.answered);
        // For a message passed on, the return value is the old procedure's business, so the
        // table's result is not compared.
        if (c.answered) {
            EXPECT_EQ(result, c.result);
        }
    }
}

TEST_F(WindowProcTest, HooksRunBeforeAndAfterAndCanAnswerForTheWindow) {
    EventHandlerArgs hooks;
    hooks.pre_message_hook = address(reinterpret_cast<const void*>(&pre_hook));
    hooks.post_message_hook = address(reinterpret_cast<const void*>(&post_hook));
    ASSERT_EQ(object->set_event_handlers(hooks), 1);
    // A private message that the window does not answer itself, so it travels the whole way from
    // the pre-hook to the post-hook and the old procedure.
    calls.hooked_message = WM_USER + 40;

    // A nonzero pre-hook answer makes 42 the result of SendMessage, and neither the post-hook nor
    // the old procedure is reached.
    calls.pre_answer = 1;
    calls.pre_result = 42;
    received().clear();
    EXPECT_EQ(SendMessageA(plain, WM_USER + 40, 0, 0), 42);
    EXPECT_FALSE(old_proc_saw(WM_USER + 40));
    EXPECT_EQ(calls.post_saw, -1) << "a pre-hook answer ends the call";

    // With the pre-hook silent, the post-hook is handed 0 and answers 7. It runs before the old
    // procedure, which is why its nonzero answer can still keep the message away from it.
    calls.pre_answer = 0;
    calls.post_answer = 1;
    calls.post_result = 7;
    EXPECT_EQ(SendMessageA(plain, WM_USER + 40, 0, 0), 7);
    EXPECT_FALSE(old_proc_saw(WM_USER + 40));
    EXPECT_EQ(calls.post_saw, 0);

    // The hook still writes 7 into the result, but an answer of 0 lets the message go on to the
    // old procedure.
    calls.post_answer = 0;
    SendMessageA(plain, WM_USER + 40, 0, 0);
    EXPECT_TRUE(old_proc_saw(WM_USER + 40));

    // An answered message never reaches the post-hook.
    calls.hooked_message = WM_NCHITTEST;
    // The steps above left 0 here, so the marker is set again before checking that the hook stays
    // silent.
    calls.post_saw = -1;
    calls.post_answer = 1;
    EXPECT_EQ(SendMessageA(plain, WM_NCHITTEST, 0, 0), HTCLIENT);
    EXPECT_EQ(calls.post_saw, -1);
}

TEST_F(WindowProcTest, CloseRoutineCanRefuseAndTheComponentsOwnCloseSkipsIt) {
    HWND owner = make_plain_window(100, 100);
    EnableWindow(owner, FALSE);
    // Owner and flag are set by hand to put the object in the state of a window that has disabled
    // its owner. A close that goes through must enable the owner again.
    object->owner = owner;
    object->owner_disabled = 1;
    EventHandlerArgs routines;
    routines.on_close = address(reinterpret_cast<const void*>(&close_routine));
    object->set_event_handlers(routines);

    // The routine's 1 both refuses the close and becomes the result of SendMessage.
    calls.close_answer = 1;
    EXPECT_EQ(SendMessageA(plain, WM_CLOSE, 0, 0), 1);
    EXPECT_TRUE(IsWindow(plain));
    EXPECT_EQ(calls.close, 1);
    EXPECT_FALSE(IsWindowEnabled(owner)) << "a refused close leaves a disabled owner disabled";

    received().clear();
    // A wParam of 9339 marks the component's own close. The routine would still refuse, since
    // close_answer is still 1, but it is skipped. The mark is taken off on the way, so the old
    // procedure sees an ordinary close with wParam 0.
    SendMessageA(plain, WM_CLOSE, 9339, 0);
    EXPECT_EQ(calls.close, 1) << "the close routine is not asked";
    const Received* close = last_received(WM_CLOSE);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->wparam, 0u);
    EXPECT_FALSE(IsWindow(plain)) << "the old procedure closed the window";
    EXPECT_TRUE(IsWindowEnabled(owner));
    DestroyWindow(owner);
}

// The teardown order matters: the timers stop and the old procedure is put back, then the routine
// is told, and then the old procedure gets WM_DESTROY. A routine that inspects the window
// therefore finds it as it was before skinning.
TEST_F(WindowProcTest, DestroyGivesTheWindowItsProcedureBackBeforeTheRoutineIsTold) {
    ASSERT_NE(object->timer_ids[2], 0u) << "the first render started the timers";
    EventHandlerArgs routines;
    routines.on_destroy = address(reinterpret_cast<const void*>(&destroy_routine));
    object->set_event_handlers(routines);
    received().clear();
    DestroyWindow(plain);
    EXPECT_EQ(calls.destroy, 1);
    EXPECT_EQ(calls.proc_during_destroy, plain_window_proc());
    EXPECT_FALSE(calls.timer_alive_during_destroy) << "the timers were killed first";
    EXPECT_TRUE(old_proc_saw(WM_DESTROY));
    EXPECT_EQ(object->on_destroy_handler, 0u) << "told once";
    EXPECT_EQ(object->hwnd, nullptr);
}

TEST_F(WindowProcTest, DestroyRoutineAnsweringOneKeepsTheMessageFromTheOldProcedure) {
    calls.destroy_answer = 1;
    EventHandlerArgs routines;
    routines.on_destroy = address(reinterpret_cast<const void*>(&destroy_routine));
    object->set_event_handlers(routines);
    received().clear();
    DestroyWindow(plain);
    EXPECT_EQ(calls.destroy, 1);
    EXPECT_FALSE(old_proc_saw(WM_DESTROY));
    // The handler field is cleared only when the message is passed on, as the previous test shows.
    // An answer of 1 ends the handling earlier and leaves the field as it was.
    EXPECT_EQ(object->on_destroy_handler, routines.on_destroy.value());
}

TEST_F(WindowProcTest, ShowTrayAndTitleMessagesReachTheirRoutinesAndTheTitleItem) {
    EventHandlerArgs routines;
    routines.on_show = address(reinterpret_cast<const void*>(&show_routine));
    routines.tray = address(reinterpret_cast<const void*>(&tray_routine));
    object->set_event_handlers(routines);

    // ShowWindow sends WM_SHOWWINDOW before it returns, so the count can be checked at once.
    ShowWindow(plain, SW_SHOWNOACTIVATE);
    EXPECT_EQ(calls.show, 1);
    ShowWindow(plain, SW_HIDE);
    // Shaped like a notification-icon callback: 9340 is the callback message, wParam carries the
    // icon id 9339 and lParam the mouse event. Since the routine returns 0, the old procedure sees
    // it too.
    SendMessageA(plain, 9340, 9339, WM_LBUTTONUP);
    EXPECT_EQ(calls.tray, 1);
    EXPECT_TRUE(old_proc_saw(9340));

    // Stopping the timers makes the window count as not live. A title change then still reaches
    // the window but leaves the title item, number 3, with its earlier text.
    stop_window_timers(*object);
    SetWindowTextA(plain, "before the first render");
    EXPECT_EQ(object->item_at(3)->text.text, "plain") << "not live";
    start_window_timers(*object);
    SetWindowTextA(plain, "new title");
    EXPECT_EQ(object->item_at(3)->text.text, "new title");
    EXPECT_EQ(window_title_text(plain), "new title");
}

// The drop goes through shell32, which the component loads only at its first call.
TEST_F(WindowProcTest, DroppedFilesReachTheWindowsRoutineThroughTheProcedure) {
    dropped_names.clear();
    dropped_points.clear();
    EventHandlerArgs routines;
    routines.on_drop = address(reinterpret_cast<const void*>(&drop_routine));
    object->set_event_handlers(routines);
    // The shell drops files only on windows with this style. The message below is sent directly
    // and would arrive without it, so the style is checked separately.
    ASSERT_TRUE(GetWindowLongA(plain, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);

    const std::vector<std::string> names{"C:\\Libs\\a.lib", "C:\\Libs\\b.ddb"};
    EXPECT_EQ(SendMessageA(plain, WM_DROPFILES, reinterpret_cast<WPARAM>(make_drop(names, {120, 200})), 0),
              0);
    EXPECT_EQ(dropped_names, names);
    // The drop point is packed with y in the high word and x in the low word, so (120, 200) gives
    // (200 << 16) | 120. It appears twice because the routine is called once for each file.
    EXPECT_EQ(dropped_points, (std::vector<WPARAM>{(200u << 16) | 120u, (200u << 16) | 120u}));
}

} // namespace

namespace {

// The moves the window asked the system for, swallowed before they start the system's modal loop.
std::vector<WPARAM> asked_moves;
std::int32_t __stdcall move_hook(HWND, UINT message, WPARAM wparam, LPARAM, LRESULT* result) {
    // Everything else goes through untouched, so the press, the pointer moves and the mouse
    // capture work as they would without the hook.
    if (message != WM_SYSCOMMAND)
        return 0;
    asked_moves.push_back(wparam);
    *result = 0;
    return 1;
}

struct PointerStep {
    int dx, dy; // from the press, in pixels
    bool held;  // the left button, as the move reports it
};

} // namespace

// A press on the caption asks for no move by itself: only a pointer that leaves the drag rectangle
// with the button held starts the system's move, once, and the window first follows it there. A
// release, a move inside the rectangle, a move with no button held and a locked window start none.
TEST_F(WindowProcTest, ACaptionPressMovesTheWindowOnlyOnceThePointerLeavesTheDragRectangle) {
    EventHandlerArgs hooks;
    hooks.pre_message_hook = address(reinterpret_cast<const void*>(&move_hook));
    ASSERT_EQ(object->set_event_handlers(hooks), 1);
    // The drag size is a system setting, so the steps are built from it. A distance of exactly cx
    // stays inside and cx + 1 is outside: with a size of 4, a move of 4 starts nothing and a move
    // of 5 does. In the case with no button held, the first step gives the press up, so the held
    // move after it starts nothing either.
    const int cx = GetSystemMetrics(SM_CXDRAG), cy = GetSystemMetrics(SM_CYDRAG);
    const struct Case {
        const char* what;
        std::vector<PointerStep> steps;
        bool locked;
        bool moves;
    } cases[] = {
        {"press and release", {}, false, false},
        {"inside the drag rectangle", {{cx, cy, true}, {-cx, -cy, true}}, false, false},
        {"past it sideways", {{cx, 0, true}, {cx + 1, 0, true}, {cx + 9, 3, true}}, false, true},
        {"past it downwards", {{0, cy + 1, true}}, false, true},
        {"past it with no button held", {{cx + 5, cy + 5, false}, {cx + 9, cy + 9, true}}, false, false},
        {"a window locked in place", {{cx + 5, cy + 5, true}}, true, false},
    };
    const POINT press{200, 12}; // the caption band
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        object->lock_position_property(c.locked ? 1 : 0);
        // An earlier case may have moved the window, so each one starts from (40, 30), the origin
        // used by the checks below.
        SetWindowPos(plain, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        asked_moves.clear();
        SendMessageA(plain, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
        EXPECT_EQ(GetCapture() == plain, !c.locked) << "the press takes the mouse while it may become a move";
        POINT moved_to{press.x, press.y};
        bool started = false;
        for (const PointerStep& step : c.steps) {
            SendMessageA(plain, WM_MOUSEMOVE, step.held ? MK_LBUTTON : 0,
                         MAKELPARAM(press.x + step.dx, press.y + step.dy));
            // Only the step that triggered the request is kept. The hook swallows the system's
            // move, so steps after it must not shift the window further.
            if (!started && !asked_moves.empty()) {
                started = true;
                moved_to = {press.x + step.dx, press.y + step.dy};
            }
        }
        // The release must give the mouse back whether or not a move was started.
        SendMessageA(plain, WM_LBUTTONUP, 0, MAKELPARAM(moved_to.x, moved_to.y));
        EXPECT_NE(GetCapture(), plain);
        RECT r;
        GetWindowRect(plain, &r);
        if (c.moves) {
            // Comparing with a one-element vector also proves that the later steps did not ask a
            // second time.
            EXPECT_EQ(asked_moves, std::vector<WPARAM>{SC_MOVE + HTCAPTION});
            // If the third case starts at cx + 1 with a drag size of 4, the pointer is at 205 and
            // the left edge at 40 + 205 - 200 = 45.
            EXPECT_EQ(r.left, 40 + moved_to.x - press.x) << "the window follows the pointer's whole distance";
            EXPECT_EQ(r.top, 30 + moved_to.y - press.y);
        } else {
            EXPECT_TRUE(asked_moves.empty());
            EXPECT_EQ(r.left, 40);
            EXPECT_EQ(r.top, 30);
        }
    }
    object->lock_position_property(0);
}
