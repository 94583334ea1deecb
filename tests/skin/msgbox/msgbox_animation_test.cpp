// The show and hide frames and the timer-3 effects, stepped by hand on a modeless box whose timers
// are never dispatched (no message loop runs), so each tick's values can be read.
#include "msgbox_fixture.h"
#include "skin/controls/animation/check_hover_painters.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

// How a stepped box's tick timers run, always on the test's clock. System: the window's own timers,
// which nothing dispatches (ticks are stepped by hand, the clock stands still). Driven: timers that
// run_until delivers at their times as the window system would (a period below its minimum counts as
// the minimum). Fixed: the same, but the tick timer keeps its 18 ms period from the show's end whatever
// the box asks, so the box gets the ticks it would get if it never slowed down.
enum class Timers { System, Driven, Fixed };

class SteppedBox {
  public:
    explicit SteppedBox(std::int32_t style, std::uint32_t options = 0, HWND owner = nullptr,
                        const std::string& check_box = std::string(), Timers timers = Timers::System)
        : timers_(timers) {
        init_message_box_window(box);
        box.tick_source.now = [this] { return clock; };
        if (timers != Timers::System) {
            box.tick_source.start = [this](UINT_PTR id, UINT period) { return start_timer(id, period); };
            box.tick_source.stop = [this](UINT_PTR id) { stop_timer(id); };
        }
        box.animation_style_property(style);
        MsgBoxShowArgs args;
        args.owner = owner;
        args.title = "t";
        args.message = "abc";
        args.buttons = {{"否"}, {"是"}};
        args.default_button = 2;
        args.check_box_text = check_box;
        args.options = options | static_cast<std::uint32_t>(MsgBoxOption::Modeless) |
                       (check_box.empty() ? 0u : static_cast<std::uint32_t>(MsgBoxOption::CheckBox));
        box.show(args);
    }
    void show_tick() { box.on_animation_timer(box.hwnd, WM_TIMER, 1, 0); }
    void hide_tick() { box.on_animation_timer(box.hwnd, WM_TIMER, 2, 0); }
    void tick() { box.on_tick_timer(box.hwnd, WM_TIMER, msgbox_tick_timer, 0); }
    void slow_tick() { box.on_tick_timer(box.hwnd, WM_TIMER, msgbox_slow_tick_timer, 0); }
    // Show ticks until timer 3 runs; the alpha of each.
    std::vector<int> show_all() {
        std::vector<int> alphas;
        for (int i = 0; i < 40 && !box.tick_timer_id; ++i) {
            show_tick();
            alphas.push_back(box.canvas.constant_alpha());
        }
        return alphas;
    }
    bool final_close_posted() const {
        MSG msg;
        return PeekMessageA(&msg, box.hwnd, WM_CLOSE, WM_CLOSE, PM_NOREMOVE) &&
               msg.wParam == msgbox_final_close;
    }
    // Delivers, in time order, every tick of the running timers due by t; the clock then stands at t.
    void run_until(DWORD t) {
        for (;;) {
            auto next = timers_running_.end();
            for (auto it = timers_running_.begin(); it != timers_running_.end(); ++it)
                if (next == timers_running_.end() || static_cast<LONG>(it->second.due - next->second.due) < 0)
                    next = it;
            if (next == timers_running_.end() || static_cast<LONG>(next->second.due - t) > 0)
                break;
            const UINT_PTR id = next->first;
            clock = next->second.due;
            next->second.due += next->second.period; // a restart from the tick replaces it
            ++ticks_delivered[id];
            box.on_tick_timer(box.hwnd, WM_TIMER, id, static_cast<LPARAM>(clock));
        }
        clock = t;
    }
    // The thread stalls (or the system sleeps) until t: each running timer that fell due meanwhile comes
    // once, at t, and keeps its phase afterwards, as the window system's timers do.
    void stall_until(DWORD t) {
        clock = t;
        std::vector<UINT_PTR> late;
        for (auto& [id, timer] : timers_running_)
            if (static_cast<LONG>(timer.due - t) <= 0) {
                timer.due += ((t - timer.due) / timer.period + 1) * timer.period;
                late.push_back(id);
            }
        for (const UINT_PTR id : late) {
            ++ticks_delivered[id];
            box.on_tick_timer(box.hwnd, WM_TIMER, id, static_cast<LPARAM>(clock));
        }
    }
    MessageBoxWindow box;
    DWORD clock = 1000000;
    std::map<UINT_PTR, int> ticks_delivered;

  private:
    struct RunningTimer {
        UINT period;
        DWORD due;
    };
    bool start_timer(UINT_PTR id, UINT period) {
        if (timers_ == Timers::Fixed) {
            if (id != msgbox_tick_timer || timers_running_.count(id))
                return true;
            period = msgbox_tick_ms;
        }
        period = std::max<UINT>(period, USER_TIMER_MINIMUM);
        timers_running_[id] = {period, clock + period};
        return true;
    }
    void stop_timer(UINT_PTR id) {
        if (timers_ != Timers::Fixed)
            timers_running_.erase(id);
    }
    Timers timers_;
    std::map<UINT_PTR, RunningTimer> timers_running_;
};

std::vector<int> every(int from, int step, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(from + step * i);
    return out;
}

TEST_F(MsgBoxTest, ShowFramesPerStyle) {
    struct Case {
        std::int32_t style;
        std::vector<int> alphas;
    } cases[] = {
        {1, every(17, 17, 15)},
        {2,
         [] {
             auto a = every(120, 10, 14);
             a.push_back(255);
             return a;
         }()},
        {3,
         [] {
             auto a = every(120, 10, 14);
             a.push_back(255);
             return a;
         }()},
        {4,
         [] {
             auto a = every(30, 25, 9);
             a.push_back(255);
             return a;
         }()},
        {7,
         [] {
             auto a = every(30, 25, 9);
             a.push_back(255);
             return a;
         }()},
        {8,
         [] {
             auto a = every(115, 10, 14);
             a.push_back(255);
             return a;
         }()},
        {10,
         [] {
             auto a = every(115, 10, 14);
             a.push_back(255);
             return a;
         }()},
        {0, {255}},
        {9, {255}},
        {-1, {255}},
    };
    for (const Case& c : cases) {
        SteppedBox stepped(c.style);
        MessageBoxWindow& box = stepped.box;
        EXPECT_FALSE(IsWindowVisible(box.hwnd));
        EXPECT_EQ(stepped.show_all(), c.alphas) << c.style;
        EXPECT_TRUE(IsWindowVisible(box.hwnd)) << c.style;
        EXPECT_NE(box.tick_timer_id, 0u) << c.style;
        EXPECT_EQ(GetFocus(), box.hwnd) << c.style;
        EXPECT_EQ(box.animation_frame, 0) << c.style;
        EXPECT_TRUE(box.frame_bitmap.empty()) << c.style;
        // Every style ends with the box at its own place and size.
        RECT r{};
        GetWindowRect(box.hwnd, &r);
        EXPECT_EQ(r.left, box.x) << c.style;
        EXPECT_EQ(r.top, box.y) << c.style;
        EXPECT_EQ(r.right - r.left, 300) << c.style;
        EXPECT_EQ(r.bottom - r.top, 155) << c.style;
    }
}

TEST_F(MsgBoxTest, ZoomAndTurnGeometry) {
    SteppedBox zoom(3);
    std::vector<int> widths;
    for (int f = 1; f <= 14; ++f) {
        zoom.show_tick();
        widths.push_back(zoom.box.anim_w2);
    }
    EXPECT_EQ(widths.front(), 300 - 20);
    EXPECT_EQ(widths[8], 300 + 28);
    EXPECT_EQ(widths[13], 300 - 2);
    // Frame 1: the window moved 20 px up and left, grown by 40.
    SteppedBox first(3);
    first.show_tick();
    RECT r{};
    GetWindowRect(first.box.hwnd, &r);
    EXPECT_EQ(r.left, first.box.x - 20);
    EXPECT_EQ(r.right - r.left, 340);

    SteppedBox turn(8);
    turn.show_tick();
    const std::int32_t S = 300 / 15, A = 155 / 5;
    EXPECT_EQ(turn.box.animation_points[0].x, S);
    EXPECT_EQ(turn.box.animation_points[1].x, 300 - S);
    EXPECT_EQ(turn.box.animation_points[2].y, turn.box.animation_points[0].y + 155);
    // Style 8 raises the left edge: above the middle line A.
    EXPECT_LT(turn.box.animation_points[0].y, A);
    SteppedBox reverse(10);
    reverse.show_tick();
    EXPECT_GT(reverse.box.animation_points[0].y, A);
    GetWindowRect(turn.box.hwnd, &r);
    EXPECT_EQ(r.bottom - r.top, 155 + 2 * A);
}

std::vector<std::pair<int, bool>> events;
MessageBoxWindow* observed = nullptr;
std::int32_t __stdcall record_event(std::int32_t code, HWND box) {
    // Focus changes come from whatever else runs on the display (other tests run in parallel); this
    // test follows the show and close events only.
    if (code == static_cast<std::int32_t>(MsgBoxEvent::FocusChanged))
        return 0;
    MSG msg;
    const bool close_queued = PeekMessageA(&msg, box, WM_CLOSE, WM_CLOSE, PM_NOREMOVE) != 0;
    events.push_back({code, code == 1 ? observed->tick_timer_id != 0 : close_queued});
    return 0;
}

TEST_F(MsgBoxTest, HideFramesEventsAndFinalClose) {
    SteppedBox stepped(1, static_cast<std::uint32_t>(MsgBoxOption::KeepOwnerEnabled), owner);
    MessageBoxWindow& box = stepped.box;
    events.clear();
    observed = &box;
    box.event_routine_property(reinterpret_cast<std::uintptr_t>(&record_event));
    stepped.show_all();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], (std::pair<int, bool>{1, true})); // Shown, after timer 3 started

    SendMessageA(box.hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(box.tick_timer_id, 0u);
    std::vector<int> alphas;
    for (int f = 1; f <= 15; ++f) {
        EXPECT_FALSE(stepped.final_close_posted()) << f;
        stepped.hide_tick();
        alphas.push_back(box.canvas.constant_alpha());
    }
    // 238 down to 17; the 15th tick pushes nothing, so the last alpha stays.
    auto expected = every(238, -17, 14);
    expected.push_back(17);
    EXPECT_EQ(alphas, expected);
    EXPECT_FALSE(IsWindowVisible(box.hwnd));
    EXPECT_TRUE(stepped.final_close_posted());
    // Closed comes after the hide and before the final close is posted.
    EXPECT_EQ(events, (std::vector<std::pair<int, bool>>{{1, true}, {3, false}, {2, false}}));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, box.hwnd, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    DispatchMessageA(&msg);
    EXPECT_EQ(box.window(), nullptr);
    EXPECT_EQ(events.back().first, 3);
    EXPECT_EQ(box.title_text(), "N/A");
}

// The canvas pixels of an item's area, as a list.
std::vector<std::uint32_t> area_pixels(const LayeredCanvas& canvas, const ItemRect& r) {
    std::vector<std::uint32_t> out;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            out.push_back(canvas.pixel(x, y));
    return out;
}

// A button under the pointer fades in over five stepping ticks and out again; only its area changes.
TEST_F(MsgBoxTest, HoverFadeOfAButton) {
    SteppedBox stepped(0);
    MessageBoxWindow& box = stepped.box;
    stepped.show_all();
    const SkinItem& no = *box.item(1);
    const ItemRect r = no.hit_rect;
    const auto normal = area_pixels(box.canvas, r);
    const std::uint32_t outside = box.canvas.pixel(150, 60);
    ASSERT_NE(box.canvas.pixel(r.x + 3, r.y + 3), 0u); // the button is on the canvas

    SendMessageA(box.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(r.x + 30, r.y + 7));
    EXPECT_EQ(box.hover_index, 1);
    std::vector<int> opacities;
    for (int i = 0; i < 10; ++i) {
        stepped.tick();
        if (box.tick_count == 0)
            opacities.push_back(no.opacity);
    }
    EXPECT_EQ(opacities, (std::vector<int>{20, 40, 60, 80, 100}));
    EXPECT_EQ(no.state, 2);
    EXPECT_NE(area_pixels(box.canvas, r), normal);
    EXPECT_EQ(box.canvas.pixel(150, 60), outside);

    SendMessageA(box.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(150, 60));
    EXPECT_EQ(box.hover_index, 0);
    opacities.clear();
    for (int i = 0; i < 10; ++i) {
        stepped.tick();
        if (box.tick_count == 0)
            opacities.push_back(no.opacity);
    }
    EXPECT_EQ(opacities, (std::vector<int>{80, 60, 40, 20, 0}));
    EXPECT_EQ(area_pixels(box.canvas, r), normal);
}

TEST_F(MsgBoxTest, AttentionFlashRunningLightAndCheckTransition) {
    SteppedBox stepped(0, 0, owner, "remember");
    MessageBoxWindow& box = stepped.box;
    stepped.show_all();

    // The system reordering the box without moving, sizing or activating it starts the flash.
    WINDOWPOS position{box.hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE};
    EXPECT_EQ(SendMessageA(box.hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position)), 1);
    EXPECT_EQ(box.flash_active, 1);
    std::vector<int> steps;
    for (int i = 0; i < 22 && box.flash_active; ++i) {
        stepped.tick();
        if (box.tick_count == 0 && box.flash_active)
            steps.push_back(box.flash_percent);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 25, 50, 75, 0, 50, 100, 0, 50, 100}));
    EXPECT_EQ(box.flash_active, 0);

    // The focused (default) button's light moves 5 px every third tick.
    SkinItem& yes = *box.item(2);
    ASSERT_EQ(box.focus_index, 2);
    ASSERT_NE(yes.focus_region, nullptr);
    const std::int32_t start = yes.part_rect.x;
    for (int i = 0; i < 9; ++i)
        stepped.tick();
    EXPECT_EQ(yes.part_rect.x, start + 15);

    // At points along the perimeter the canvas shows the shared marquee's placement over the button.
    const int w = yes.hit_rect.width, h = yes.hit_rect.height;
    for (const int m : {0, w - 20, w + h / 2, 2 * w + h - 30, 2 * w + 2 * h - 20}) {
        yes.part_rect.x = m - 5;
        yes.anim_step = 2; // the next tick moves the light 5 px and repaints it
        stepped.tick();
        ASSERT_EQ(yes.part_rect.x, m);
        GdipBitmap expected;
        ASSERT_TRUE(expected.create_bitmap(w, h, PixelFormat32bppARGB));
        {
            GdipGraphics g;
            g.get_image_graphics_context(expected);
            paint_button_focus(g, box.button_hover_image, yes, 1);
        }
        const auto close = [](std::uint32_t a, std::uint32_t b) {
            for (int shift = 0; shift < 24; shift += 8)
                if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
                    3)
                    return false;
            return true;
        };
        int compared = 0, mismatched = 0;
        for (int y = 2; y < h - 4; y += 3)
            for (int x = 2; x < w - 2; x += 3) {
                const Gdiplus::ARGB e = expected.bitmap_get_pixel(x, y);
                if ((e >> 24) != 0xFF)
                    continue; // the canvas holds premultiplied pixels; opaque ones compare directly
                ++compared;
                const std::uint32_t c = box.canvas.pixel(yes.hit_rect.x + x, yes.hit_rect.y + y);
                mismatched += close(c, e) ? 0 : 1;
            }
        EXPECT_GT(compared, 50) << "offset " << m;
        EXPECT_EQ(mismatched, 0) << "offset " << m;
    }

    // A click on the check box toggles it and plays nine steps of the transition.
    SkinItem& check = *box.item(box.check_box_index);
    ASSERT_EQ(check.visible, 1);
    const std::int32_t cx = check.hit_rect.x + 10 - 7, cy = check.hit_rect.y + 8 - 7;
    click_box(box.hwnd, cx, cy);
    EXPECT_TRUE(IsWindow(box.hwnd));
    EXPECT_EQ(check.checked, 1);
    EXPECT_EQ(check.animating, 1);
    EXPECT_EQ(box.focus_index, box.check_box_index);
    std::vector<int> transition;
    for (int i = 0; i < 10; ++i) {
        stepped.tick();
        transition.push_back(check.anim_step);
    }
    EXPECT_EQ(transition, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
    EXPECT_EQ(check.animating, 0);

    // After a close request the tick draws nothing.
    SendMessageA(box.hwnd, WM_CLOSE, 0, 0);
    const std::uint32_t before = box.canvas.pixel(150, 60);
    box.flash_active = 1;
    stepped.tick();
    stepped.tick();
    EXPECT_EQ(box.canvas.pixel(150, 60), before);
}

// The shown canvas is the composed picture with the glowing frame over it.
TEST_F(MsgBoxTest, ShownCanvasCarriesThePictureAndTheGlow) {
    SteppedBox stepped(3, static_cast<std::uint32_t>(MsgBoxIcon::Information));
    MessageBoxWindow& box = stepped.box;
    stepped.show_all();
    const GdipBitmap& picture = box.background_bitmap;
    int icon_pixels = 0, glow_pixels = 0;
    for (int y = 40; y < 97; ++y)
        for (int x = 30; x < 77; ++x) {
            const Gdiplus::ARGB p = picture.bitmap_get_pixel(x, y);
            if ((p >> 24) == 0xFF && box.overlay_bitmap.bitmap_get_pixel(x, y) == 0) {
                ++icon_pixels;
                EXPECT_EQ(box.canvas.pixel(x, y), p) << x << "," << y;
            }
        }
    for (int y = 20; y < 120; ++y)
        for (int x = 0; x < 6; ++x)
            if ((picture.bitmap_get_pixel(x, y) >> 24) == 0 &&
                (box.overlay_bitmap.bitmap_get_pixel(x, y) >> 24) != 0) {
                ++glow_pixels;
                EXPECT_NE(box.canvas.pixel(x, y) >> 24, 0u) << x << "," << y;
            }
    EXPECT_GT(icon_pixels, 50);
    EXPECT_GT(glow_pixels, 0);
    EXPECT_EQ(box.canvas.push_size().cx, 300);
    EXPECT_EQ(box.canvas.constant_alpha(), 255);
}

// A new title is stored at once and drawn once the box reacts to the user; the same text changes nothing.
TEST_F(MsgBoxTest, TitleTextChanges) {
    SteppedBox stepped(0);
    MessageBoxWindow& box = stepped.box;
    EXPECT_EQ(box.title_text(std::string("early")), "early");
    stepped.show_all();
    const ItemRect t = box.item(box.title_index)->inner_rect;
    const auto before = area_pixels(box.canvas, t);
    EXPECT_EQ(box.title_text(std::string("early")), "early");
    EXPECT_EQ(area_pixels(box.canvas, t), before);
    EXPECT_EQ(box.title_text(std::string("一个更长的标题")), "一个更长的标题");
    EXPECT_NE(area_pixels(box.canvas, t), before);
    char text[128] = {};
    GetWindowTextA(box.hwnd, text, sizeof(text));
    EXPECT_EQ(std::string(text).substr(0, 14), "一个更长的标题");
}

// Hit tests shift the pointer by 7 pixels and exclude the border.
TEST_F(MsgBoxTest, HitTestsAreStrict) {
    SteppedBox stepped(0);
    MessageBoxWindow& box = stepped.box;
    stepped.show_all();
    const ItemRect r = box.item(1)->hit_rect;
    EXPECT_EQ(box.hit_test_hover(r.x - 7, r.y + 3), 2); // on the left border
    EXPECT_EQ(box.hit_test_hover(r.x + 1 - 7, r.y + 3), 1);
    EXPECT_EQ(box.hit_test_hover(r.x + r.width - 7, r.y + 3), 2);
    EXPECT_EQ(box.hit_test_mouse_down(r.x + 10, r.y + r.height - 7), 0); // bottom border
    // Labels are never hit.
    const ItemRect t = box.item(box.title_index)->inner_rect;
    EXPECT_EQ(box.hit_test_hover(t.x + 20 - 7, t.y + 5 - 7), 2);
}

// While the light is all that moves the tick timer runs three times slower, each tick standing for
// three: the light and the canvas come out as with short ticks (the reference box is stepped by hand
// with short ticks only). Input that starts a fade brings the
// short ticks back at once, and they stay until the fade has ended.
TEST_F(MsgBoxTest, ALoneLightTicksSlowlyAtItsOwnPace) {
    SteppedBox slow(0), fast(0);
    slow.show_all();
    fast.show_all();
    EXPECT_TRUE(slow.box.slow_ticks) << "nothing but the light moves once the box is shown";
    EXPECT_FALSE(KillTimer(slow.box.hwnd, msgbox_tick_timer)) << "the short timer is stopped";

    SkinItem& light = *slow.box.item(slow.box.focus_index);
    const SkinItem& reference = *fast.box.item(fast.box.focus_index);
    for (int round = 0; round < 4; ++round) {
        slow.slow_tick();
        for (int i = 0; i < 3; ++i)
            fast.tick();
        EXPECT_EQ(light.part_rect.x, reference.part_rect.x) << round;
        EXPECT_EQ(light.anim_step, reference.anim_step) << round;
        EXPECT_EQ(slow.box.tick_count, fast.box.tick_count) << round;
        EXPECT_EQ(area_pixels(slow.box.canvas, light.hit_rect),
                  area_pixels(fast.box.canvas, reference.hit_rect));
    }
    EXPECT_EQ(light.part_rect.x, reference.part_rect.x);

    // The pointer over the other button starts its fade: short ticks from the message on, and a tick of
    // the slow timer queued before it adds nothing (the input ran what it stood for).
    const ItemRect other = slow.box.item(1)->hit_rect;
    SendMessageA(slow.box.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(other.x + 30, other.y + 7));
    EXPECT_FALSE(slow.box.slow_ticks);
    const std::int32_t offset = light.part_rect.x, step = light.anim_step, count = slow.box.tick_count;
    slow.slow_tick();
    EXPECT_EQ(light.part_rect.x, offset);
    EXPECT_EQ(light.anim_step, step);
    EXPECT_EQ(slow.box.tick_count, count);
    std::vector<int> opacities;
    for (int i = 0; i < 12 && slow.box.item(1)->opacity < 100; ++i) {
        slow.tick();
        EXPECT_FALSE(slow.box.slow_ticks);
        if (slow.box.tick_count == 0)
            opacities.push_back(slow.box.item(1)->opacity);
    }
    EXPECT_EQ(opacities, (std::vector<int>{20, 40, 60, 80, 100}));
    // The fade has ended: the slow ticks come back with the light's next step.
    for (int i = 0; i < 3 && !slow.box.slow_ticks; ++i)
        slow.tick();
    EXPECT_TRUE(slow.box.slow_ticks);
    EXPECT_EQ(light.anim_step, 0);
}

// A box left to slow down beside one held on its 18 ms ticks, shown on the same clock and drawn alike
// (neither has the focus): what every slow-tick case is held to.
struct PairedBoxes {
    explicit PairedBoxes(HWND owner)
        : slow(0, 0, owner, std::string(), Timers::Driven), fixed(0, 0, owner, std::string(), Timers::Fixed) {
        slow.show_all();
        fixed.show_all();
        SendMessageA(fixed.box.hwnd, WM_KILLFOCUS, 0, 0);
        shown = slow.clock;
    }
    const SkinItem& light() { return *slow.box.item(slow.box.focus_index); }
    const SkinItem& reference_light() { return *fixed.box.item(fixed.box.focus_index); }
    ItemRect hovered() { return slow.box.item(1)->hit_rect; }
    // At clock t both show the same light, blend and flash; on the short ticks' grid the same pixels
    // of the light's button and the hovered one.
    void expect_alike(DWORD t) {
        const DWORD at = t - shown;
        const SkinItem &own = light(), &reference = reference_light();
        ASSERT_EQ(own.part_rect.x, reference.part_rect.x) << "at " << at;
        ASSERT_EQ(slow.box.item(1)->opacity, fixed.box.item(1)->opacity) << "at " << at;
        ASSERT_EQ(slow.box.flash_active, fixed.box.flash_active) << "at " << at;
        ASSERT_EQ(slow.box.flash_percent, fixed.box.flash_percent) << "at " << at;
        if (at % msgbox_tick_ms == 1) {
            ASSERT_EQ(area_pixels(slow.box.canvas, own.hit_rect),
                      area_pixels(fixed.box.canvas, reference.hit_rect))
                << "at " << at;
            ASSERT_EQ(area_pixels(slow.box.canvas, hovered()), area_pixels(fixed.box.canvas, hovered()))
                << "at " << at;
        }
    }

    SteppedBox slow, fixed;
    DWORD shown = 0;
};

// Whatever period the tick timer runs at, the light, the fades and the flash keep the times the short
// ticks give them: a box left to slow down and one held on its 18 ms ticks, on the same clock, show
// the same light, blend and flash step at every millisecond, with input arriving between slow ticks.
TEST_F(MsgBoxTest, SlowTicksKeepTheShortTicksTimes) {
    enum class Input { Hover, Leave, Flash };
    struct Event {
        DWORD at; // ms after the show's end
        Input input;
    };
    // Slow ticks fall every 54 ms from the show's end; each input comes between two, with 0, 1 or 2
    // short ticks fallen due since the last.
    const struct Case {
        const char* name;
        std::vector<Event> events;
    } cases[] = {
        {"hover 40 ms after a slow tick, leave 26 ms after one", {{202, Input::Hover}, {512, Input::Leave}}},
        {"hover 5 ms after a slow tick, leave 43 ms after one", {{167, Input::Hover}, {475, Input::Leave}}},
        {"hover 23 ms after a slow tick, leave 26 ms after one", {{185, Input::Hover}, {566, Input::Leave}}},
        {"flash 24 ms after a slow tick", {{240, Input::Flash}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PairedBoxes pair(owner);
        SteppedBox &slow = pair.slow, &fixed = pair.fixed;
        const DWORD shown = pair.shown;
        ASSERT_EQ(fixed.clock, shown);
        const SkinItem& light = pair.light();
        const SkinItem& reference_light = pair.reference_light();
        ASSERT_NE(light.focus_region, nullptr);
        const ItemRect hovered = pair.hovered();
        std::size_t next_event = 0;
        for (DWORD t = 0; t <= 900; ++t) {
            slow.run_until(shown + t);
            fixed.run_until(shown + t);
            if (next_event < c.events.size() && c.events[next_event].at == t) {
                EXPECT_TRUE(slow.box.slow_ticks) << "the input comes between slow ticks, at " << t;
                for (SteppedBox* stepped : {&slow, &fixed}) {
                    const HWND w = stepped->box.hwnd;
                    WINDOWPOS reorder{w, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE};
                    switch (c.events[next_event].input) {
                    case Input::Hover:
                        SendMessageA(w, WM_MOUSEMOVE, 0, MAKELPARAM(hovered.x + 30, hovered.y + 7));
                        break;
                    case Input::Leave:
                        SendMessageA(w, WM_MOUSELEAVE, 0, 0);
                        break;
                    case Input::Flash:
                        SendMessageA(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&reorder));
                        break;
                    }
                }
                ++next_event;
            }
            ASSERT_NO_FATAL_FAILURE(pair.expect_alike(shown + t));
        }
        EXPECT_EQ(next_event, c.events.size());
        EXPECT_GT(reference_light.part_rect.x, 0) << "the light moved";
        // The slow box really did slow down for most of the time: 50 short ticks in 900 ms for the
        // held box, about half as many in all for the other.
        const int short_ticks = slow.ticks_delivered[msgbox_tick_timer];
        const int slow_ticks = slow.ticks_delivered[msgbox_slow_tick_timer];
        EXPECT_EQ(fixed.ticks_delivered[msgbox_tick_timer], 50);
        EXPECT_GT(slow_ticks, 5) << short_ticks;
        EXPECT_LT(short_ticks + slow_ticks, 35) << short_ticks << " + " << slow_ticks;
    }
}

// After a stall or a sleep the light stands where a box ticking every 18 ms all along shows it: on its
// button, however many times it went round. A tick of the stopped slow timer, queued behind the pointer
// that brought the short ticks back, adds nothing. From then on both boxes agree at every millisecond.
TEST_F(MsgBoxTest, TheLightKeepsTheShortTicksTimesAfterAStallOrAStaleSlowTick) {
    enum class Disturbance { Stall, StaleSlowTick };
    const struct Case {
        const char* name;
        Disturbance what;
        DWORD at; // ms after the show's end; slow ticks fall every 54 ms from it
    } cases[] = {
        {"a 5 s stall 30 ms after a slow tick", Disturbance::Stall, 192},
        {"a 5 s stall from a slow tick's time", Disturbance::Stall, 216},
        {"a slow tick queued behind the pointer 5 ms after its time", Disturbance::StaleSlowTick, 167},
    };
    constexpr DWORD stall_ms = 5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PairedBoxes pair(owner);
        SteppedBox &slow = pair.slow, &fixed = pair.fixed;
        const DWORD shown = pair.shown;
        ASSERT_EQ(fixed.clock, shown);
        const SkinItem& light = pair.light();
        ASSERT_NE(light.focus_region, nullptr);
        const ItemRect hovered = pair.hovered();

        DWORD resumed = shown + c.at;
        if (c.what == Disturbance::Stall) {
            slow.run_until(resumed);
            ASSERT_TRUE(slow.box.slow_ticks);
            resumed += stall_ms;
            slow.stall_until(resumed);
            fixed.run_until(resumed);
            const std::int32_t perimeter = 2 * light.hit_rect.width + 2 * light.hit_rect.height;
            EXPECT_GT(light.part_rect.x, 0);
            EXPECT_LE(light.part_rect.x, perimeter) << "the light is on its button";
        } else {
            // The slow tick due before the pointer comes is still in the queue when it does.
            const DWORD pending = c.at / msgbox_slow_tick_ms * msgbox_slow_tick_ms;
            ASSERT_LT(pending, c.at);
            slow.run_until(shown + pending - 1);
            ASSERT_TRUE(slow.box.slow_ticks);
            slow.clock = resumed;
            fixed.run_until(resumed);
            for (SteppedBox* stepped : {&slow, &fixed})
                SendMessageA(stepped->box.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(hovered.x + 30, hovered.y + 7));
            ASSERT_FALSE(slow.box.slow_ticks);
            slow.slow_tick();
        }
        for (DWORD t = resumed; t <= resumed + 400; ++t) {
            slow.run_until(t);
            fixed.run_until(t);
            ASSERT_NO_FATAL_FAILURE(pair.expect_alike(t));
        }
    }
}

// A push the event routine vetoed leaves its drawing off the screen; where the window system honours
// the dirty rectangle, a push of only the next tick's damage would leave it off for good, so the next
// push hands over the whole window, once.
std::int32_t veto_pushes = 0;
int focus_events = 0;
std::int32_t __stdcall veto_focus_changed(std::int32_t code, HWND) {
    if (code != static_cast<std::int32_t>(MsgBoxEvent::FocusChanged))
        return 0;
    ++focus_events;
    return veto_pushes;
}

// Ticks a box until one pushes (or would: the event comes first); the area that push handed over.
RECT next_tick_push(SteppedBox& stepped) {
    const int before = focus_events;
    for (int i = 0; i < 6 && focus_events == before; ++i)
        stepped.tick();
    EXPECT_GT(focus_events, before);
    return stepped.box.canvas.pushed_area();
}

TEST_F(MsgBoxTest, APushAfterAVetoedOneIsWhole) {
    enum class Veto { Tick, FocusChange };
    for (const Veto veto : {Veto::Tick, Veto::FocusChange}) {
        SCOPED_TRACE(veto == Veto::Tick ? "a tick's push vetoed" : "a focus change's push vetoed");
        SteppedBox stepped(0);
        MessageBoxWindow& box = stepped.box;
        box.event_routine_property(reinterpret_cast<std::uintptr_t>(&veto_focus_changed));
        veto_pushes = 0;
        stepped.show_all();
        const RECT whole{0, 0, box.width, box.height};
        const ItemRect r = box.item(1)->hit_rect;
        SendMessageA(box.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(r.x + 30, r.y + 7)); // a fade: pushes by parts
        auto next_push = [&] { return next_tick_push(stepped); };
        RECT area = next_push();
        EXPECT_FALSE(IsRectEmpty(&area));
        EXPECT_FALSE(EqualRect(&area, &whole)) << "a fade's tick pushes its own part only";

        veto_pushes = 1;
        if (veto == Veto::Tick)
            next_push();
        else
            SendMessageA(box.hwnd, WM_KILLFOCUS, 0, 0);
        veto_pushes = 0;
        area = next_push();
        EXPECT_TRUE(EqualRect(&area, &whole))
            << area.left << "," << area.top << "," << area.right << "," << area.bottom;
        area = next_push();
        EXPECT_FALSE(EqualRect(&area, &whole)) << "the debt is paid once";
    }
}

// A caller drawing into the canvas through its accessors, or redraw() laying the glowing frame over it,
// draws outside every tick's damage: the next push hands over the whole window, once. redraw() and
// present() push the whole window at once.
TEST_F(MsgBoxTest, DrawingIntoTheCanvasOwesTheNextPushTheWholeWindow) {
    const auto draw_white = [](HDC dc) {
        RECT r{10, 10, 30, 30};
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    };
    const struct Case {
        const char* what;
        std::function<void(MessageBoxWindow&)> draw;
        bool active;       // the box is the active window
        bool pushed_whole; // the call itself pushed the whole window
        bool owed;         // the next tick's push is whole
    } cases[] = {
        {"a fill through the graphics",
         [](MessageBoxWindow& box) {
             GdipSolidBrush white;
             white.create_solid_fill(0xFFFFFFFF);
             Gdiplus::DllExports::GdipFillRectangleI(box.native_graphics(), white.native(), 10, 10, 20, 20);
         },
         true, false, true},
        {"a fill through the device context", [&](MessageBoxWindow& box) { draw_white(box.canvas_dc()); },
         true, false, true},
        {"a clear of the canvas", [](MessageBoxWindow& box) { box.clear_canvas(); }, true, false, true},
        {"a clear of a rectangle",
         [](MessageBoxWindow& box) {
             box.clear_canvas_rect(ItemRect{10, 10, 20, 20});
         },
         true, false, true},
        {"a fill presented",
         [&](MessageBoxWindow& box) {
             draw_white(box.canvas_dc());
             EXPECT_EQ(box.present(), 1);
         },
         true, true, false},
        {"a redraw of the active box", [](MessageBoxWindow& box) { EXPECT_EQ(box.redraw(), 1); }, true, true,
         true},
        {"a redraw of an inactive box", [](MessageBoxWindow& box) { EXPECT_EQ(box.redraw(), 1); }, false,
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SteppedBox stepped(0);
        MessageBoxWindow& box = stepped.box;
        box.event_routine_property(reinterpret_cast<std::uintptr_t>(&veto_focus_changed));
        veto_pushes = 0;
        stepped.show_all();
        SetActiveWindow(c.active ? box.hwnd : owner);
        ASSERT_EQ(GetActiveWindow() == box.hwnd, c.active);
        const RECT whole{0, 0, box.width, box.height};
        RECT area = next_tick_push(stepped);
        ASSERT_FALSE(EqualRect(&area, &whole)) << "the light's tick pushes its own part only";

        c.draw(box);
        area = box.canvas.pushed_area();
        EXPECT_EQ(EqualRect(&area, &whole) != 0, c.pushed_whole);
        area = next_tick_push(stepped);
        EXPECT_EQ(EqualRect(&area, &whole) != 0, c.owed)
            << area.left << "," << area.top << "," << area.right << "," << area.bottom;
        area = next_tick_push(stepped);
        EXPECT_FALSE(EqualRect(&area, &whole)) << "the debt is paid once";
    }
}

// The close button's hot and pressed cells are drawn 46.5 px wide: on a 48 px button the last column
// keeps the normal look whatever the image holds beside the cell, here an image opaque all over.
TEST_F(MsgBoxTest, CloseButtonFadeDrawsItsCellsAtTheirOwnWidth) {
    SteppedBox stepped(0);
    MessageBoxWindow& box = stepped.box;
    stepped.show_all();
    constexpr Gdiplus::ARGB red = 0xFFFF0000;
    const Gdiplus::SizeF size = box.close_button_image.get_image_dimension();
    box.close_button_image.dispose_image();
    ASSERT_TRUE(
        box.close_button_image.create_bitmap(static_cast<INT>(size.Width), static_cast<INT>(size.Height)));
    {
        GdipGraphics g;
        g.get_image_graphics_context(box.close_button_image);
        g.graphics_clear(red);
    }
    const ItemRect r = box.item(box.close_index)->hit_rect;
    ASSERT_EQ(r.width, 48);
    SendMessageA(box.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(r.x + 20, r.y + 7));
    ASSERT_EQ(box.hover_index, box.close_index);
    for (int i = 0; i < 12 && box.item(box.close_index)->opacity < 100; ++i)
        stepped.tick();
    ASSERT_EQ(box.item(box.close_index)->opacity, 100);
    // Below the glowing frame's corner, which is drawn over the button's top right.
    for (int y = r.y + 9; y < r.y + r.height; ++y) {
        EXPECT_EQ(box.canvas.pixel(r.x + 45, y), red) << y;
        EXPECT_NE(box.canvas.pixel(r.x + 47, y), red) << y;
    }
}

} // namespace
