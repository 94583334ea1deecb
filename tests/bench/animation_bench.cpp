// Animation pace: the message box's show and hide and a skinned window's show and hide effects and its
// background fade, each against the duration its frame count and frame time give.
#include "tests/bench/bench_util.h"

#include "skin/core/startup/globals.h"
#include "skin/core/window/window_args.h"
#include "skin/msgbox/message_box_window.h"

#include <atomic>
#include <cstdio>
#include <optional>
#include <thread>

namespace {

BenchClock::time_point shown_at, closed_at;
bool shown = false, closed = false;
std::optional<BenchClock::time_point> animation_done_at; // reset before each hide

// After an animation the window system hides the window. Wine under an X server without a window
// manager waits about 2 s there for a manager to confirm the window's mapping, which no user with a
// desktop sees: the rows give the time to the end of the animation and, apart, to the call's return.
LRESULT __stdcall record_notice(HWND, UINT message, WPARAM, LPARAM before) {
    if (message == static_cast<UINT>(SkinMessage::ShowHideNotify) && before == 0)
        animation_done_at = BenchClock::now();
    return 0;
}

// Notes when the window stops being visible, from a second thread: the box's own thread is inside
// the hide then.
class HiddenWatch {
  public:
    explicit HiddenWatch(HWND window) : window_(window), thread_([this] { watch(); }) {}
    ~HiddenWatch() {
        stop_ = true;
        thread_.join();
    }
    std::optional<BenchClock::time_point> hidden_at() const {
        return seen_ ? std::optional(at_) : std::nullopt;
    }

  private:
    void watch() {
        while (!stop_ && IsWindowVisible(window_))
            Sleep(0);
        if (!stop_) {
            at_ = BenchClock::now();
            seen_ = true;
        }
    }
    HWND window_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> seen_{false};
    BenchClock::time_point at_;
    std::thread thread_;
};

double ms_between(BenchClock::time_point from, BenchClock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::int32_t __stdcall record_event(std::int32_t code, HWND) {
    if (code == static_cast<std::int32_t>(MsgBoxEvent::Shown))
        shown = true, shown_at = BenchClock::now();
    if (code == static_cast<std::int32_t>(MsgBoxEvent::Closed))
        closed = true, closed_at = BenchClock::now();
    return 0;
}

void pump_until(const bool& flag) {
    auto start = BenchClock::now();
    MSG msg;
    while (!flag && ms_since(start) < 5000) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

void pump_for(DWORD ms) {
    auto start = BenchClock::now();
    MSG msg;
    while (ms_since(start) < ms) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

void row(const char* name, double designed, const Runs& runs) {
    if (runs.values.empty()) {
        std::printf("  %-44s %8.0f   no run timed\n", name, designed);
        return;
    }
    std::printf("  %-44s %8.0f %8.0f %8.0f %8.2fx\n", name, designed, runs.best(), runs.median(),
                runs.median() / designed);
}

void time_message_box(Runs& call_to_first, Runs& show, Runs& hide, Runs& hide_call) {
    MessageBoxWindow box;
    init_message_box_window(box);
    box.event_routine_property(reinterpret_cast<std::uintptr_t>(&record_event));
    MsgBoxShowArgs args;
    args.title = "Quillon";
    args.message = "C:\\Design Explorer 99 SE\\Library\\Sch\\Miscellaneous Devices.ddb";
    args.buttons = {MsgBoxButton{"确定"}};
    args.options = static_cast<std::uint32_t>(MsgBoxOption::Modeless);
    shown = closed = false;
    auto start = BenchClock::now();
    const auto result = box.show(args);
    call_to_first.values.push_back(ms_since(start));
    auto animation_start = BenchClock::now();
    HWND hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(result));
    if (!IsWindow(hwnd)) {
        box.destroy();
        return; // no box: nothing of this run to time
    }
    pump_until(shown);
    if (shown)
        show.values.push_back(std::chrono::duration<double, std::milli>(shown_at - animation_start).count());
    pump_for(200);
    std::optional<BenchClock::time_point> hidden_at;
    auto hide_start = BenchClock::now();
    {
        HiddenWatch watch(hwnd);
        PostMessageA(hwnd, WM_CLOSE, 0, 0);
        pump_until(closed);
        hidden_at = watch.hidden_at();
    }
    if (hidden_at)
        hide.values.push_back(ms_between(hide_start, *hidden_at));
    if (closed)
        hide_call.values.push_back(ms_between(hide_start, closed_at));
    pump_for(100);
    box.destroy();
}

} // namespace

void time_animations() {
    std::printf("\nAnimation pace (ms: designed, best, median, median/designed; goal within 1.10x)\n");
    Runs creation, show, hide, hide_call;
    for (int i = 0; i < 5; ++i)
        time_message_box(creation, show, hide, hide_call);
    std::printf("  message box: from the call to its creation done %.0f ms (best), %.0f (median)\n",
                creation.best(), creation.median());
    row("message box show (zoom, 15 frames x 14 ms)", 15 * 14, show);
    row("message box hide, to hidden (15 x 14 ms)", 15 * 14, hide);
    row("  the same, to the Closed event (Wine's wait)", 15 * 14, hide_call);

    Runs window_show, window_hide, window_hide_call, fade;
    for (int i = 0; i < 3; ++i) {
        HWND plain = CreateWindowExA(0, "STATIC", "effects", WS_POPUP, 100, 100, 671, 350, nullptr, nullptr,
                                     nullptr, nullptr);
        SkinWindow window;
        skin_window_init(window);
        window.skin_existing_window(plain, SkinWindowArgs{});
        window.animation_settings(3, 16); // zoom: 15 frames
        window.show_hide_notify_handler = reinterpret_cast<std::uintptr_t>(&record_notice);
        auto start = BenchClock::now();
        window.visible(1);
        window_show.values.push_back(ms_since(start));
        pump_for(100);
        start = BenchClock::now();
        window.set_colour_scheme_faded(RGB(40, 90, 160), false);
        fade.values.push_back(ms_since(start));
        pump_for(100);
        animation_done_at.reset();
        start = BenchClock::now();
        window.visible(0);
        window_hide_call.values.push_back(ms_since(start));
        if (animation_done_at) // a missed notice leaves the run out, not a stale time
            window_hide.values.push_back(ms_between(start, *animation_done_at));
        DestroyWindow(plain);
        pump_for(50);
    }
    row("window show effect (zoom, 15 frames x 16 ms)", 15 * 16 + 16, window_show);
    row("window hide effect, to its end (15 x 16 ms)", 15 * 16, window_hide);
    row("  the same, to the call's return (Wine's wait)", 15 * 16, window_hide_call);
    row("background fade (5 steps x 50 ms)", 5 * 50, fade);
}
