// The scroll bar's state painter: what it leaves in the back buffer and on the window surface.
#include "controls_fixture.h"
#include "skin/controls/add/value_control_args.h"
#include "skin/core/startup/globals.h"
#include "skin/controls/animation/scroll_bar_painter.h"

namespace {

using ScrollBarStateTest = ControlsTest;
// Paints scroll bars through paint_scroll_bar and compares sampled pixels with colours built by
// layering the skin's pictures over the backdrop. A test adds a bar, changes its item directly,
// then calls the painter with flags for the composed picture, hot, pressed and presenting. The
// back buffer keeps the resting or disabled look, while hot and pressed arrows and the glow are
// expected on the window surface alone, so both targets are sampled.
constexpr int tolerance = 6;

// Blends in list order, the first entry lowest. Track, arrow and overlay must therefore be listed
// bottom to top, or translucent pixels come out in another colour.
Gdiplus::ARGB layered(std::initializer_list<Gdiplus::ARGB> layers) {
    Gdiplus::ARGB out = backdrop;
    for (Gdiplus::ARGB layer : layers)
        out = blend_over(layer, out);
    return out;
}

// The length is given as both width and height, so one helper serves both orientations: 1 for the
// vertical bars here, 0 for the horizontal ones.
ScrollBarArgs bar(int x, int y, int length, int orientation) {
    ScrollBarArgs args;
    args.x = x;
    args.y = y;
    args.width = length;
    args.height = length;
    args.arrows = 1;
    args.thumb_length = 30;
    args.orientation = orientation;
    return args;
}

TEST_F(ScrollBarStateTest, MovedThumbRedrawsTheBufferOnlyUnlessPresented) {
    const int index = window.add_scroll_bar(bar(20, 10, 150, 1));
    // Item indexes count from 1, the container from 0.
    SkinItem& item = window.items[static_cast<std::size_t>(index) - 1];
    const Gdiplus::ARGB track = layered({imagelist_ScrollBarVBkg.get().bitmap_get_pixel(8, 0)});
    const int old_y = item.inner_rect.y;
    // A shift of 60 exceeds the requested thumb length of 30, so old and new places do not
    // overlap: row 2 of the old place must be bare track, row 62 must be row 2 of the moved thumb.
    item.inner_rect.y = old_y + 60;
    for (bool use_composed : {true, false}) {
        SCOPED_TRACE(use_composed);
        paint_scroll_bar(window.window_graphics, window.buffer_graphics, item,
                         {use_composed, false, false, false});
        EXPECT_TRUE(near_colour(buffer_pixel(item.inner_rect.x + 5, old_y + 2), track, tolerance));
        EXPECT_TRUE(near_colour(buffer_pixel(item.inner_rect.x + 5, old_y + 62),
                                layered({imagelist_ScrollBarVBkg.get().bitmap_get_pixel(8, 0),
                                         imagelist_ScrollBarVThumb.get().bitmap_get_pixel(5, 2)}),
                                tolerance));
        // With the last flag off nothing is presented, and the window stays opaque black.
        EXPECT_EQ(screen_pixel(item.inner_rect.x + 5, old_y + 62), 0xFF000000u);
    }
    // Hidden: what was under it comes back, on the window too when presented.
    item.visible = 0;
    paint_scroll_bar(window.window_graphics, window.buffer_graphics, item, {false, false, false, true});
    EXPECT_EQ(changed_pixels(item.hit_rect), 0);
    EXPECT_EQ(screen_pixel(20 + 8, 10 + 50), backdrop);
}

TEST_F(ScrollBarStateTest, PresentedLooksByHotPressedAndDisabled) {
    const int index = window.add_scroll_bar(bar(20, 10, 150, 1));
    SkinItem& item = window.items[static_cast<std::size_t>(index) - 1];
    const Gdiplus::ARGB track = imagelist_ScrollBarVBkg.get().bitmap_get_pixel(8, 0);
    const GdipBitmap& rows = imagelist_ScrollBarVRow;
    struct Case {
        bool hot, pressed;
        int disabled, first_cell, second_cell; // cells 1 to 7 of the arrow list; 0: no overlay
    };
    // Resting and hot bars share cells 2 and 5 once presented; pressing moves them on to 3 and 6.
    // Disabled wins over both flags and takes away the overlays.
    const Case cases[] = {
        {true, true, 0, 3, 6}, {true, false, 0, 2, 5}, {false, false, 0, 2, 5}, {true, true, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_cell);
        item.disabled = c.disabled;
        // Blanks the window so that arrows left by the previous case cannot satisfy this one.
        window.window_graphics.graphics_clear(0xFF000000);
        paint_scroll_bar(window.window_graphics, window.buffer_graphics, item,
                         {false, c.hot, c.pressed, true});
        // The back buffer keeps the resting arrows.
        EXPECT_TRUE(near_colour(buffer_pixel(20 + 8, 10 + 6), layered({track, rows.bitmap_get_pixel(8, 6)}),
                                tolerance));
        // Thumb cells lie 12 pixels apart: the resting sample is column 5, the disabled one 12 * 3
        // + 5 = 41.
        const int thumb_cell = c.disabled ? 3 : 0; // the back buffer's thumb: disabled or resting
        EXPECT_TRUE(near_colour(
            buffer_pixel(item.inner_rect.x + 5, item.inner_rect.y + 2),
            layered({track, imagelist_ScrollBarVThumb.get().bitmap_get_pixel(12 * thumb_cell + 5, 2)}), tolerance));
        if (c.first_cell == 0) {
            EXPECT_EQ(screen_pixel(20 + 8, 10 + 6), buffer_pixel(20 + 8, 10 + 6));
            EXPECT_EQ(screen_pixel(20 + 8, 10 + 144), buffer_pixel(20 + 8, 10 + 144));
        } else {
            // Arrow cells are 17 wide and counted from 1, so cell 3 is sampled at 17 * 2 + 8 = 42.
            // The resting arrow lies beneath the overlay and has to be blended first.
            EXPECT_TRUE(near_colour(screen_pixel(20 + 8, 10 + 6),
                                    layered({track, rows.bitmap_get_pixel(8, 6),
                                             rows.bitmap_get_pixel(17 * (c.first_cell - 1) + 8, 6)}),
                                    tolerance));
            EXPECT_TRUE(near_colour(screen_pixel(20 + 8, 10 + 144),
                                    layered({track, rows.bitmap_get_pixel(51 + 8, 6),
                                             rows.bitmap_get_pixel(17 * (c.second_cell - 1) + 8, 6)}),
                                    tolerance));
        }
    }
}

TEST_F(ScrollBarStateTest, GlowOnlyOnBarsWiderThanIt) {
    // 233 is the limit itself and must still go without the glow, which pins the comparison as
    // strictly greater.
    for (int width : {300, 233}) {
        SCOPED_TRACE(width);
        window.buffer_graphics.graphics_clear(backdrop);
        const int index = window.add_scroll_bar(bar(5, 100, width, 0));
        SkinItem& item = window.items[static_cast<std::size_t>(index) - 1];
        paint_scroll_bar(window.window_graphics, window.buffer_graphics, item, {false, true, true, true});
        // A point of the track the thumb and arrows do not reach, in the glow's rows.
        const int x = 5 + width / 2 + 40, y = 100 + 10;
        if (width > 233)
            EXPECT_NE(screen_pixel(x, y), buffer_pixel(x, y));
        else
            EXPECT_EQ(screen_pixel(x, y), buffer_pixel(x, y));
        // Removes the bar before the next width is added at the same place.
        window.delete_item(index);
    }
}

} // namespace
