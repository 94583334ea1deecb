// What the slider, switch and progress painters leave in the back buffer, cell by cell of the skin's
// own image lists.
#include "controls_fixture.h"
#include "skin/controls/add/value_control_args.h"
#include "skin/core/startup/globals.h"

#include <initializer_list>

namespace {

using ValuePaintTest = ControlsTest;

// The layers, bottom first, blended over the backdrop.
Gdiplus::ARGB layered(std::initializer_list<Gdiplus::ARGB> layers) {
    Gdiplus::ARGB out = backdrop;
    for (Gdiplus::ARGB layer : layers)
        out = blend_over(layer, out);
    return out;
}

Gdiplus::ARGB cell(const GdipBitmap& list, int x, int y) {
    return list.bitmap_get_pixel(x, y);
}

ProgressBarArgs bar_at(int y, int style, int width, int value, const char* text) {
    ProgressBarArgs args;
    args.x = 10;
    args.y = y;
    args.width = width;
    args.minimum = 0;
    args.maximum = 100;
    args.value = value;
    args.style = style;
    args.text = text;
    args.text_colour = 0xFFFFFFFF;
    args.font_size = 12;
    return args;
}

constexpr int tolerance = 6;

TEST_F(ValuePaintTest, ProgressBarIsItsBackgroundStripWithTheBarStripOverIt) {
    ASSERT_FALSE(imagelist_Progress.empty());
    window.add_progress_bar(bar_at(10, 1, 200, 50, "")); // fill 100 wide
    const int row = 17, y = 10 + row;
    const GdipBitmap& list = imagelist_Progress;
    // Background cell 1 at source x 0, bar cell 2 at 20; caps 7 wide, middle from x 8, right cap from 12.
    const Gdiplus::ARGB background_middle = layered({cell(list, 8, row)});
    const Gdiplus::ARGB bar_middle = layered({cell(list, 8, row), cell(list, 28, row)});
    ASSERT_FALSE(near_colour(background_middle, bar_middle, tolerance))
        << "the skin's bar and track should differ";
    EXPECT_TRUE(near_colour(buffer_pixel(10 + 150, y), background_middle, tolerance));
    EXPECT_TRUE(near_colour(buffer_pixel(10 + 50, y), bar_middle, tolerance));
    EXPECT_TRUE(
        near_colour(buffer_pixel(10 + 1, y), layered({cell(list, 1, row), cell(list, 21, row)}), tolerance));
    EXPECT_TRUE(near_colour(buffer_pixel(10 + 96, y), layered({cell(list, 8, row), cell(list, 20 + 15, row)}),
                            tolerance));
    EXPECT_TRUE(near_colour(buffer_pixel(10 + 197, y), layered({cell(list, 16, row)}), tolerance));
    EXPECT_EQ(buffer_pixel(10 + 201, y), backdrop);

    // Narrower than two caps: the caps side by side from the left.
    window.add_progress_bar(bar_at(60, 1, 10, 100, ""));
    EXPECT_TRUE(near_colour(buffer_pixel(10 + 3, 60 + row),
                            layered({cell(list, 3, row), cell(list, 23, row)}), tolerance));
    EXPECT_TRUE(near_colour(buffer_pixel(10 + 8, 60 + row),
                            layered({cell(list, 12 + 1, row), cell(list, 20 + 12 + 1, row)}), tolerance));
}

TEST_F(ValuePaintTest, ProgressBarOutOfRangeDrawsNoBarButItsCaption) {
    struct Case {
        int value; // fill 2 x value on a 200-wide bar
    };
    const int row = 17;
    const GdipBitmap& list = imagelist_Progress;
    const Case cases[] = {{0}, {-10}, {150}};
    int y = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        window.add_progress_bar(bar_at(y, 1, 200, c.value, "进度"));
        window.add_progress_bar(bar_at(y + 36, 1, 200, c.value, ""));
        EXPECT_TRUE(near_colour(buffer_pixel(10 + 50, y + row), layered({cell(list, 8, row)}), tolerance));
        int caption_pixels = 0;
        for (int dy = 0; dy < 34; ++dy)
            for (int dx = 0; dx < 200; ++dx)
                caption_pixels += buffer_pixel(10 + dx, y + dy) != buffer_pixel(10 + dx, y + 36 + dy) ? 1 : 0;
        EXPECT_GT(caption_pixels, 20);
        y += 76;
    }
}

TEST_F(ValuePaintTest, ProgressStylesWithoutBackgroundDrawOnlyTheBar) {
    ASSERT_FALSE(imagelist_ColorProgress.empty());
    const int index = window.add_progress_bar(bar_at(20, 16, 100, 50, "")); // colour cell 1, fill 50
    const int row = 6;
    EXPECT_EQ(buffer_pixel(10 + 80, 20 + row), backdrop);
    EXPECT_TRUE(near_colour(buffer_pixel(10 + 25, 20 + row), layered({cell(imagelist_ColorProgress, 7, row)}),
                            tolerance));
    // Deleting gives the background back (and releases the bar's shape).
    EXPECT_EQ(window.delete_item(index), 1);
    EXPECT_EQ(changed_pixels(ItemRect{10, 20, 100, 13}), 0);
}

SliderArgs slider_at(int y, int look) {
    SliderArgs args;
    args.x = 20;
    args.y = y;
    args.width = 120;
    args.minimum = 0;
    args.maximum = 100;
    args.value = 50;
    args.look = look;
    return args;
}

TEST_F(ValuePaintTest, SliderIsTrackFillAndThumb) {
    ASSERT_FALSE(imagelist_SliderBkg.empty());
    ASSERT_FALSE(imagelist_SliderProgress.empty());
    ASSERT_FALSE(imagelist_Point.empty());
    const GdipBitmap &track = imagelist_SliderBkg, &fill = imagelist_SliderProgress, &thumb = imagelist_Point;
    // Tall look 1: track cell 1 over the whole slider, fill at (5, 10) relative, thumb at (53, 6).
    window.add_slider(slider_at(100, 1));
    EXPECT_TRUE(near_colour(buffer_pixel(22, 114), layered({cell(track, 2, 14)}), tolerance));
    EXPECT_TRUE(near_colour(buffer_pixel(50, 124), layered({cell(track, 8, 24)}), tolerance));
    EXPECT_TRUE(
        near_colour(buffer_pixel(50, 114), layered({cell(track, 8, 14), cell(fill, 6, 4)}), tolerance));
    // The fill's own caps: left from x 25, right ending at 25 + 110; the track's right cap under it.
    EXPECT_TRUE(
        near_colour(buffer_pixel(25 + 1, 114), layered({cell(track, 6, 14), cell(fill, 1, 4)}), tolerance));
    EXPECT_TRUE(near_colour(buffer_pixel(25 + 108, 114), layered({cell(track, 10, 14), cell(fill, 8 + 3, 4)}),
                            tolerance));
    EXPECT_TRUE(near_colour(buffer_pixel(73 + 7, 106 + 8),
                            layered({cell(track, 8, 14), cell(fill, 6, 4), cell(thumb, 7, 8)}), tolerance));

    // Plain look: no track, the fill 4 pixels down, the thumb at the top.
    window.add_slider(slider_at(160, 0));
    EXPECT_EQ(buffer_pixel(50, 162), backdrop);
    EXPECT_TRUE(near_colour(buffer_pixel(50, 168), layered({cell(fill, 6, 4)}), tolerance));
    EXPECT_TRUE(near_colour(buffer_pixel(73 + 7, 160 + 2), layered({cell(thumb, 7, 2)}), tolerance));
}

SwitchArgs switch_at(int x, int y, int look, int checked, int disabled) {
    SwitchArgs args;
    args.x = x;
    args.y = y;
    args.look = look;
    args.checked = checked;
    args.disabled = disabled;
    return args;
}

TEST_F(ValuePaintTest, SwitchKnobOverTrackAndOnePieceSwitches) {
    ASSERT_FALSE(imagelist_Switcher.empty());
    ASSERT_FALSE(imagelist_Switcher_Common.empty());
    const GdipBitmap& sw = imagelist_Switcher;
    const int row = 11;
    window.add_switch(switch_at(10, 10, 0, 0, 0));
    window.add_switch(switch_at(100, 10, 0, 1, 0));
    window.add_switch(switch_at(200, 10, 0, 0, 1));
    // Off: the knob (cell 1) at the left, the track (x 406) beside it.
    EXPECT_TRUE(near_colour(buffer_pixel(10 + 70, 10 + row), layered({cell(sw, 406 + 70, row)}), tolerance));
    EXPECT_TRUE(near_colour(buffer_pixel(10 + 10, 10 + row),
                            layered({cell(sw, 406 + 10, row), cell(sw, 10, row)}), tolerance));
    // On: the knob of x 174 moved 21 pixels right.
    EXPECT_TRUE(near_colour(buffer_pixel(100 + 30, 10 + row),
                            layered({cell(sw, 406 + 30, row), cell(sw, 174 + 9, row)}), tolerance));
    EXPECT_TRUE(near_colour(buffer_pixel(100 + 10, 10 + row), layered({cell(sw, 406 + 10, row)}), tolerance));
    // Disabled: the track of x 484.
    EXPECT_TRUE(near_colour(buffer_pixel(200 + 70, 10 + row), layered({cell(sw, 484 + 70, row)}), tolerance));

    struct Case {
        int checked, disabled, source_x;
    };
    const Case cases[] = {{0, 0, 0}, {0, 1, 222}, {1, 0, 296}, {1, 1, 518}};
    int x = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source_x);
        window.add_switch(switch_at(x, 100, 1, c.checked, c.disabled));
        for (const POINT p : {POINT{5, 12}, POINT{36, 12}, POINT{68, 12}})
            EXPECT_TRUE(near_colour(buffer_pixel(x + p.x, 100 + p.y),
                                    layered({cell(imagelist_Switcher_Common, c.source_x + p.x, p.y)}),
                                    tolerance));
        x += 76;
    }
}

} // namespace
