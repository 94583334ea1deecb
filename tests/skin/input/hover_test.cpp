// The hover-fade timer: its gate, the counter steps, and the looks it puts on the window surface.
#include "input_fixture.h"
#include "skin/core/startup/globals.h"
#include "skin/core/window/window_args.h"

#include <cstdlib>

namespace {

using HoverTest = InputTest;

// Checks the hover fade by calling the timer handler directly and comparing pixels with colours
// computed from the skin's own image lists. A fade shows only on the window surface while the back
// buffer keeps the normal look, so the tests read the normal colour from the buffer, blend the
// expected cell over it and compare that with the surface. FadeTest opens the conditions under
// which the handler runs, and tick stands in for the real timer. Colours are compared channel by
// channel with a tolerance, since blending in steps rounds.
bool near_colour(Gdiplus::ARGB a, Gdiplus::ARGB b, int tolerance = 4) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
            tolerance)
            return false;
    return true;
}

// Lays a colour with straight alpha over an opaque one; the result is opaque. Adding 127 before
// the division rounds to the nearest value: 200 at alpha 128 over 100 gives (25600 + 12700 + 127)
// / 255 = 150.
Gdiplus::ARGB blend_over(Gdiplus::ARGB source, Gdiplus::ARGB under) {
    const int alpha = static_cast<int>(source >> 24);
    Gdiplus::ARGB out = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        const int s = static_cast<int>((source >> shift) & 0xFF),
                  u = static_cast<int>((under >> shift) & 0xFF);
        out |= static_cast<Gdiplus::ARGB>((s * alpha + u * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

Gdiplus::ARGB face(int state, POINT p) {
    // The states lie side by side in cells 14 pixels wide and are numbered from 1, so state 2 with
    // x 3 reads column 17.
    return imagelist_Button.bitmap_get_pixel((state - 1) * 14 + p.x, p.y);
}

// The corner pixel where the normal, hot and pressed faces, each over the normal one, differ most.
POINT telling_pixel() {
    POINT best{0, 0};
    int best_score = -1;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const POINT p{x, y};
            const Gdiplus::ARGB normal = blend_over(face(1, p), backdrop);
            const Gdiplus::ARGB hot = blend_over(face(2, p), normal),
                                pressed = blend_over(face(3, p), normal);
            // A pixel scores the smallest of its three pairwise distances, and the highest score
            // wins, so no two looks are nearly alike there. The start value lies above any real
            // distance, which is at most 3 * 255.
            int score = 1 << 30;
            for (auto [a, b] : {std::pair{normal, hot}, {normal, pressed}, {hot, pressed}}) {
                int d = 0;
                for (int shift = 0; shift < 24; shift += 8)
                    d += std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                  static_cast<int>((b >> shift) & 0xFF));
                score = std::min(score, d);
            }
            if (score > best_score) {
                best_score = score;
                best = p;
            }
        }
    EXPECT_GT(best_score, 12) << "the skin's normal, hot and pressed faces should differ";
    return best;
}

class FadeTest : public HoverTest {
  protected:
    // Opens the handler's gate by hand: a visible window, a ready back buffer and nonzero timer
    // ids. The ids are just the enum values; no timer is started here.
    void SetUp() override {
        HoverTest::SetUp();
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        window.buffer_ready = 1;
        window.timer_ids = {static_cast<UINT_PTR>(SkinTimer::HoverFade),
                            static_cast<UINT_PTR>(SkinTimer::Step), static_cast<UINT_PTR>(SkinTimer::Repeat)};
    }
    void tick(int times = 1) {
        for (int k = 0; k < times; ++k)
            window.on_hover_timer(hwnd, WM_TIMER, static_cast<WPARAM>(SkinTimer::HoverFade), 0);
    }
};

TEST_F(FadeTest, CountersStepTwentyTowardZeroWhileTheGateIsOpen) {
    const std::int32_t button = add_test_button(40, 60, 70, 34);
    SkinItem* item = window.item_at(button);
    struct Case {
        std::int32_t start;
        std::vector<std::int32_t> counters;
    };
    // Each tick moves the counter 20 toward zero and stops there: 30 goes to 10 and then to 0, not
    // to -10. The repeated 0 shows that a finished fade stays finished.
    const Case cases[] = {
        {100, {80, 60, 40, 20, 0, 0}},
        {-100, {-80, -60, -40, -20, 0, 0}},
        {30, {10, 0}},
        {-30, {-10, 0}},
    };
    for (const Case& c : cases) {
        item->hover_fade = c.start;
        for (std::int32_t expected : c.counters) {
            tick();
            EXPECT_EQ(item->hover_fade, expected) << "from " << c.start;
        }
    }

    // Closed gate: nothing moves.
    const auto stays = [&](const char* why) {
        item->hover_fade = 100;
        tick();
        EXPECT_EQ(item->hover_fade, 100) << why;
    };
    window.busy = 1;
    stays("busy");
    window.busy = 0;
    window.suspended = 1;
    stays("suspended");
    window.suspended = 0;
    window.timer_ids[0] = 0;
    stays("no timer");
    window.timer_ids[0] = static_cast<UINT_PTR>(SkinTimer::HoverFade);
    window.buffer_ready = 0;
    stays("no back buffer");
    window.buffer_ready = 1;
    ShowWindow(hwnd, SW_HIDE);
    stays("hidden");
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    item->visible = 0;
    stays("invisible item");
}

TEST_F(FadeTest, HotAndPressedLooksReachTheWindowSurfaceOnly) {
    ASSERT_FALSE(imagelist_Button.empty());
    const POINT p = telling_pixel();
    const std::int32_t button = add_test_button(40, 60, 70, 34);
    const Gdiplus::ARGB normal = blend_over(face(1, p), backdrop);
    ASSERT_TRUE(near_colour(buffer_pixel(40 + p.x, 60 + p.y), normal));

    // Entering fades the hot look in over five ticks.
    window.on_mouse_move(50, 70);
    EXPECT_EQ(window.item_at(button)->hover_fade, 100);
    // The counter starts at 100 and loses 20 a tick, so it stands at 60 here and reaches 0 with
    // the three ticks that follow.
    tick(2);
    const Gdiplus::ARGB halfway = surface_pixel(40 + p.x, 60 + p.y);
    tick(3);
    const Gdiplus::ARGB hot = blend_over(face(2, p), normal);
    EXPECT_TRUE(near_colour(surface_pixel(40 + p.x, 60 + p.y), hot));
    EXPECT_FALSE(near_colour(halfway, hot)) << "the fade shows steps between";
    EXPECT_TRUE(near_colour(buffer_pixel(40 + p.x, 60 + p.y), normal))
        << "the back buffer keeps the normal look";

    // Pressing fades the pressed look in.
    ASSERT_EQ(press(50, 70), 1);
    tick(5);
    // The pressed face is expected over the normal look, not over the hot one that was showing
    // before.
    EXPECT_TRUE(near_colour(surface_pixel(40 + p.x, 60 + p.y), blend_over(face(3, p), normal)));
    EXPECT_TRUE(near_colour(buffer_pixel(40 + p.x, 60 + p.y), normal));

    // Leaving the window fades back to the normal look.
    release(50, 70);
    // A point just outside the surface, so no item can be under the pointer.
    window.on_item_leave(surface_width, surface_height);
    tick(5);
    EXPECT_TRUE(near_colour(surface_pixel(40 + p.x, 60 + p.y), normal));
}

// Every column of the face, stretched middle included, shows the hot and then the pressed cell over
// the normal look, both from the fade and from a repaint of the hot button. Rows above and below the
// caption only.
TEST_F(FadeTest, HotAndPressedLooksCoverEveryColumnOfTheFace) {
    ASSERT_FALSE(imagelist_Button.empty());
    constexpr int bx = 40, by = 60, w = 70, h = 34;
    const std::int32_t button = add_test_button(bx, by, w, h);
    // Returns the failing columns as text, so that a failed comparison with "" lists where the
    // face is wrong.
    const auto wrong_columns = [&](int state) {
        std::string wrong;
        for (int x = 0; x < w; ++x)
            for (int y : {1, 2, h - 4, h - 2}) {
                // Maps a point of the button to its source pixel. The outer five columns come from
                // the ends of the cell and all between from column 6; x 67 of 70 gives 8 + 67 - 65
                // = 10. Rows near the bottom count from the lower part: y 30 of 34 gives 20 + 30 -
                // 26 = 24.
                const POINT cell{x < 5 ? x : x >= w - 5 ? 8 + x - (w - 5) : 6, y < 4 ? y : 20 + y - (h - 8)};
                const Gdiplus::ARGB normal = buffer_pixel(bx + x, by + y);
                if (!near_colour(surface_pixel(bx + x, by + y), blend_over(face(state, cell), normal))) {
                    wrong += " " + std::to_string(x);
                    break;
                }
            }
        return wrong;
    };
    window.on_mouse_move(bx + 10, by + 10);
    tick(5);
    EXPECT_EQ(wrong_columns(2), "") << "hot after the fade";
    // A repaint takes another path than the fade and must arrive at the same picture, or the
    // button would jump when redrawn under the pointer.
    window.repaint_item(button, 1);
    EXPECT_EQ(wrong_columns(2), "") << "hot after a repaint";
    ASSERT_EQ(press(bx + 10, by + 10), 1);
    tick(5);
    EXPECT_EQ(wrong_columns(3), "") << "pressed after the fade";
    window.repaint_item(button, 1);
    EXPECT_EQ(wrong_columns(3), "") << "pressed after a repaint";
    release(bx + 10, by + 10);
}

TEST_F(FadeTest, HoveredCloseButtonShowsItsHotCellOnTheSurface) {
    ASSERT_FALSE(imagelist_ControlCloseButton.empty());
    SkinItem* close = window.item_at(6);
    // Turns the item at index 6 into a lone close button by hand, with the fields set that make it
    // visible and able to take the pointer.
    close->kind = caption_kind(CaptionButton::CloseAlone);
    close->visible = 1;
    close->hit_rect = ItemRect{260, 0, 48, 22};
    close->events.handlers_present = 1;

    window.on_mouse_move(280, 10);
    EXPECT_EQ(window.hot_item, 6);
    tick(5);
    // Some pixel of the hot cell is opaque: the surface (black before) shows it where the cell does.
    int matching = 0, opaque = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 46; ++x) {
            const Gdiplus::ARGB cell = imagelist_ControlCloseButton.bitmap_get_pixel(49 + x, y);
            // A translucent pixel would be mixed with what lies beneath it, so only opaque ones
            // can be compared with the cell directly.
            if ((cell >> 24) != 0xFF)
                continue;
            ++opaque;
            matching += near_colour(surface_pixel(260 + x, y), cell, 8) ? 1 : 0;
        }
    ASSERT_GT(opaque, 0);
    // More than nine tenths have to match, not all: of 1000 opaque pixels at least 901.
    EXPECT_GT(matching, opaque * 9 / 10);
}

} // namespace
