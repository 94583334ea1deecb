// Backgrounds of a skinned window: pictures and colours, the default background and its theme
// colours, and the faded change with its busy guard.
#include "tests/skin/core/render/render_test_util.h"
#include "skin/core/render/background_image.h"
#include "skin/core/render/backgrounds.h"
#include "skin/core/render/background_args.h"
#include "skin/core/render/faded_background.h"

using namespace render_test;

namespace {

SkinWindow* fading_window = nullptr;
int nested_result = -1;
int nested_busy = -1;
int nested_enabled = -1;

// Asked during the fade's re-render: a second faded change from inside the first is refused.
std::int32_t __stdcall nested_fade_hook(std::int32_t stage, void*, void*, void*) {
    if (stage == 1 && fading_window && nested_result == -1) {
        nested_busy = fading_window->busy;
        nested_enabled = IsWindowEnabled(fading_window->hwnd) ? 1 : 0;
        nested_result = fading_window->set_colour_scheme_faded(RGB(0, 255, 0), false);
    }
    return 0;
}

class BackgroundsTest : public RenderFixture {};

TEST_F(BackgroundsTest, ColourOnlyAndNothingGiven) {
    BackgroundArgs none;
    window.background_mode = 5;
    EXPECT_EQ(window.set_background(none), 0);
    EXPECT_EQ(window.background_mode, 5);

    faded_background = solid(64, 48, 0xFF808080);
    window.own_background = solid(4, 4, 0xFF000000);
    BackgroundArgs colour;
    colour.colour_or_mode = 0xFF1040A0;
    colour.make_default = true;
    EXPECT_EQ(window.set_background(colour), 1);
    EXPECT_EQ(window.background_mode, static_cast<std::int32_t>(0xFF1040A0u));
    EXPECT_TRUE(window.own_background.empty());
    EXPECT_EQ(faded_background.get().bitmap_get_pixel(30, 30), 0xFF1040A0u);
    EXPECT_EQ(theme_colours.average, 0xFF1040A0u);
    EXPECT_EQ(theme_colours.contrast, 0xFFFFFFFFu); // dark: white text
    EXPECT_EQ(window.refresh_theme_colours(), 0xFF000000u);
}

TEST_F(BackgroundsTest, PicturePreparedByModeAndWindowKind) {
    GdipBitmap picture = solid(120, 90, 0xFF405060);
    BackgroundArgs args;
    args.picture = picture.image();
    args.colour_or_mode = 0;
    args.width = window_width;
    args.height = window_height;

    // Fixed size: fitted to the window, edges faded into the picture's average colour.
    EXPECT_EQ(window.set_background(args), 1);
    EXPECT_EQ(window.own_background.get_image_width(), 300u);
    EXPECT_EQ(window.own_background.get_image_height(), 200u);
    EXPECT_EQ(window.own_background.bitmap_get_pixel(20, 20), 0xFF405060u);

    // Resizable: prepared at screen size plus 10, so sizing never uncovers an edge.
    window.resizable = 1;
    EXPECT_EQ(window.set_background(args), 1);
    EXPECT_EQ(window.own_background.get_image_width(), static_cast<UINT>(GetSystemMetrics(SM_CXSCREEN) + 10));
    EXPECT_EQ(window.own_background.get_image_height(),
              static_cast<UINT>(GetSystemMetrics(SM_CYSCREEN) + 10));

    // Any other mode: the picture itself, copied; the caller's picture survives.
    args.colour_or_mode = 1;
    EXPECT_EQ(window.set_background(args), 1);
    EXPECT_EQ(window.own_background.get_image_width(), 120u);
    EXPECT_NE(window.own_background.native_handle(), picture.native_handle());
    EXPECT_EQ(window.background_mode, 1);
    EXPECT_EQ(picture.bitmap_get_pixel(1, 1), 0xFF405060u);

    // Made the default: the default background and the theme follow the picture.
    args.colour_or_mode = 0;
    args.make_default = true;
    window.resizable = 0;
    EXPECT_EQ(window.set_background(args), 1);
    EXPECT_EQ(faded_background.get().get_image_width(),
              static_cast<UINT>(GetSystemMetrics(SM_CXSCREEN) + 10));
    EXPECT_EQ(window.own_background.get_image_width(), 300u);
    EXPECT_EQ(theme_colours.average, image_average_colour(faded_background));

    // An empty picture clears the window's own one.
    args.picture = nullptr;
    args.colour_or_mode = 0;
    EXPECT_EQ(window.set_background(args), 1);
    EXPECT_TRUE(window.own_background.empty());
    EXPECT_EQ(window.background_mode, 0);
}

TEST_F(BackgroundsTest, ScreenBackgroundFadesTheEdges) {
    GdipBitmap picture = bitmap_of(100, 100, [](int x, int) { return x < 50 ? 0xFF000000u : 0xFFFFFFFFu; });
    GdipBitmap target;
    build_screen_background(target, 200, 150, picture);
    ASSERT_EQ(target.get_image_width(), 200u);
    const Gdiplus::ARGB average = image_average_colour(picture) | 0xFF000000u;
    EXPECT_EQ(target.bitmap_get_pixel(10, 10), 0xFF000000u); // the picture, unscaled
    EXPECT_EQ(target.bitmap_get_pixel(150, 120), average);   // beyond it, the average colour
    // The right edge runs into the average colour.
    const int near_edge = static_cast<int>((target.bitmap_get_pixel(98, 20) >> 16) & 0xFF);
    EXPECT_LT(near_edge, 255);
    EXPECT_GT(near_edge, static_cast<int>((average >> 16) & 0xFF) - 8);
    GdipBitmap untouched;
    build_screen_background(untouched, 10, 10, GdipBitmap());
    EXPECT_TRUE(untouched.empty());
}

// The default background's faded copy is built when first drawn and only as far as the draws read;
// what is built has the pixels of the whole copy built at once.
TEST_F(BackgroundsTest, FadedBackgroundBuiltAsFarAsItsDrawsRead) {
    // Varied pixels, and partial sizes that cut through the faded right and bottom edges.
    GdipBitmap picture = bitmap_of(160, 120, [](int x, int y) {
        return 0xFF000000u | static_cast<Gdiplus::ARGB>((x * 0x010307) ^ (y * 0x070301));
    });
    GdipBitmap whole;
    build_faded_background(whole, picture);
    auto same_as_whole = [&](const GdipBitmap& part, int step) {
        int differing = 0;
        for (UINT y = 0; y < part.get_image_height(); y += step)
            for (UINT x = 0; x < part.get_image_width(); x += step)
                differing += part.bitmap_get_pixel(x, y) != whole.bitmap_get_pixel(x, y);
        return differing;
    };

    faded_background.build_later(picture);
    EXPECT_TRUE(faded_background.waiting());
    const GdipBitmap& part = faded_background.covering(150, 100);
    EXPECT_EQ(part.get_image_width(), 150u);
    EXPECT_EQ(part.get_image_height(), 100u);
    EXPECT_EQ(same_as_whole(part, 1), 0);
    const void* built = part.native_handle();
    EXPECT_EQ(faded_background.covering(100, 60).native_handle(), built);  // covered: not built again
    EXPECT_EQ(faded_background.covering(200, 90).get_image_width(), 200u); // wider, as high as before
    EXPECT_EQ(faded_background.covering(200, 90).get_image_height(), 100u);
    EXPECT_EQ(same_as_whole(faded_background.covering(200, 100), 1), 0);
    EXPECT_TRUE(faded_background.waiting());
    EXPECT_EQ(faded_background.get().get_image_width(), whole.get_image_width());
    EXPECT_EQ(faded_background.get().get_image_height(), whole.get_image_height());
    EXPECT_FALSE(faded_background.waiting());
    EXPECT_EQ(same_as_whole(faded_background.get(), 7), 0);

    // A window without a background of its own: its first render builds the window's size.
    faded_background.build_later(picture);
    window.render_window(0, 0);
    EXPECT_TRUE(faded_background.waiting());
    EXPECT_EQ(faded_background.covering(1, 1).get_image_width(), static_cast<UINT>(window_width));
    EXPECT_EQ(faded_background.covering(1, 1).get_image_height(), static_cast<UINT>(window_height));
    for (const auto& [x, y] :
         {std::pair{40, 40}, std::pair{140, 60}, std::pair{150, 110}, std::pair{250, 150}})
        EXPECT_EQ(pixel(x, y), whole.bitmap_get_pixel(x, y)) << x << "," << y;
}

// A build made while the screen was larger is wider than the full size is now: later draws neither
// shrink it nor build past what the screen needs.
TEST_F(BackgroundsTest, FadedBackgroundBuiltForALargerScreenIsKept) {
    GdipBitmap picture = bitmap_of(160, 120, [](int x, int y) {
        return 0xFF000000u | static_cast<Gdiplus::ARGB>((x * 0x010307) ^ (y * 0x070301));
    });
    const int full_width = GetSystemMetrics(SM_CXSCREEN) + 10,
              full_height = GetSystemMetrics(SM_CYSCREEN) + 10;
    const int earlier_width = full_width + 40;
    GdipBitmap whole;
    build_screen_background(whole, earlier_width, full_height, picture);

    struct Case {
        int width, height; // asked for
        UINT built_width, built_height;
        bool complete;
    };
    const Case cases[] = {
        {10, 10, UINT(earlier_width), 30, false},                 // covered already
        {earlier_width + 20, 60, UINT(earlier_width), 60, false}, // wider than the screen, higher
        {-5, -5, UINT(earlier_width), 30, false},
        {earlier_width + 100, full_height + 100, UINT(earlier_width), UINT(full_height), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        GdipBitmap earlier;
        build_screen_background(earlier, earlier_width, 30, picture);
        FadedBackground faded;
        faded.build_later(picture);
        faded.take_built(std::move(earlier));
        const GdipBitmap& built = faded.covering(c.width, c.height);
        EXPECT_EQ(built.get_image_width(), c.built_width);
        EXPECT_EQ(built.get_image_height(), c.built_height);
        EXPECT_EQ(faded.waiting(), !c.complete);
        for (const auto& [x, y] : {std::pair{5, 5}, std::pair{150, 25}, std::pair{earlier_width - 1, 29}})
            EXPECT_EQ(built.bitmap_get_pixel(x, y), whole.bitmap_get_pixel(x, y)) << x << "," << y;
    }
}

TEST_F(BackgroundsTest, FadedChangeRendersTheNewLookAndRefusesASecondMeanwhile) {
    window.background_mode = static_cast<std::int32_t>(0xFF102030u);
    window.render_window(0, 1);
    SkinItem& label = *window.item_at(3);
    label.kind = ItemKind::Label;
    label.kind_background = solid(4, 4, 0xFF000000).bitmap();
    GdipBitmap keep_alive;
    keep_alive.set_native_handle(label.kind_background); // released by the change, not by this test
    keep_alive.detach();

    fading_window = &window;
    nested_result = -1;
    window.draw_hook = reinterpret_cast<std::uintptr_t>(&nested_fade_hook);
    const DWORD start = GetTickCount();
    EXPECT_EQ(window.set_colour_scheme_faded(RGB(0x60, 0x50, 0x40), false), 1);
    const DWORD elapsed = GetTickCount() - start;
    fading_window = nullptr;

    EXPECT_EQ(nested_result, 0);
    EXPECT_EQ(nested_busy, 1);
    EXPECT_EQ(nested_enabled, 0); // disabled while the fade runs
    EXPECT_EQ(window.busy, 0);
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    EXPECT_GE(elapsed, 200u);                                                  // five pauses of 50 ms
    EXPECT_EQ(window.background_mode, static_cast<std::int32_t>(0xFF605040u)); // COLORREF made ARGB
    EXPECT_EQ(pixel(150, 100), 0xFF605040u);
    EXPECT_EQ(label.kind_background, nullptr); // text caches follow the new colours
    EXPECT_EQ(label.paint_suppressed, 0);
}

// A colour scheme is the window's own: made the default it leaves the default background's picture,
// and the theme colours that come from it, as they were.
TEST_F(BackgroundsTest, ColourSchemeMadeDefaultKeepsTheDefaultBackground) {
    faded_background = solid(64, 48, 0xFF808080);
    window.refresh_theme_colours();
    window.own_background = solid(4, 4, 0xFF000000);
    EXPECT_EQ(window.set_colour_scheme_faded(RGB(0x10, 0x40, 0xA0), true), 1);
    EXPECT_EQ(window.background_mode, static_cast<std::int32_t>(0xFF1040A0u));
    EXPECT_TRUE(window.own_background.empty());
    EXPECT_EQ(pixel(150, 100), 0xFF1040A0u);
    EXPECT_EQ(faded_background.get().bitmap_get_pixel(30, 30), 0xFF808080u);
    EXPECT_EQ(theme_colours.average, 0xFF808080u);
    EXPECT_EQ(theme_colours.contrast, 0xFF000000u); // light grey: black text
}

TEST_F(BackgroundsTest, UndecodablePictureClearsTheOwnBackground) {
    window.own_background = solid(8, 8, 0xFF000000);
    window.background_mode = 3;
    window.render_window(0, 1);
    EXPECT_EQ(window.set_background_picture_faded({1, 2, 3, 4}, false), 1);
    EXPECT_TRUE(window.own_background.empty());
    EXPECT_EQ(window.background_mode, 0);
    EXPECT_EQ(pixel(150, 100), theme_colours.average); // back to the default background
}

TEST(SleepMs, PausesAboutTheGivenTime) {
    const DWORD start = GetTickCount();
    sleep_ms(60);
    EXPECT_GE(GetTickCount() - start, 45u);
}

} // namespace
