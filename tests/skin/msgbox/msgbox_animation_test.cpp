// The show and hide frames and the timer-3 effects, stepped by hand on a modeless box whose timers
// are never dispatched (no message loop runs), so each tick's values can be read.
#include "msgbox_fixture.h"
#include "skin/controls/animation/check_hover_painters.h"

#include <cstdlib>

namespace {

class SteppedBox {
  public:
    explicit SteppedBox(std::int32_t style, std::uint32_t options = 0, HWND owner = nullptr,
                        const std::string& check_box = std::string()) {
        init_message_box_window(box);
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
    MessageBoxWindow box;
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

    // The pointer over the other button starts its fade: short ticks from the message on, and a slow
    // tick already under way counts as one.
    const ItemRect other = slow.box.item(1)->hit_rect;
    SendMessageA(slow.box.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(other.x + 30, other.y + 7));
    EXPECT_FALSE(slow.box.slow_ticks);
    const std::int32_t before = light.part_rect.x + 5 * ((light.anim_step + 1) / 3);
    slow.slow_tick();
    EXPECT_EQ(light.part_rect.x, before);
    std::vector<int> opacities;
    for (int i = 0; i < 12 && !slow.box.slow_ticks; ++i) {
        slow.tick();
        if (slow.box.tick_count == 0)
            opacities.push_back(slow.box.item(1)->opacity);
    }
    EXPECT_EQ(opacities, (std::vector<int>{20, 40, 60, 80, 100}));
    EXPECT_TRUE(slow.box.slow_ticks) << "the fade has ended";
}

} // namespace
