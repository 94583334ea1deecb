// Strips stretched from a thin source column or row (progress and slider strips, scroll-bar tracks and
// thumbs) and the one-to-one cells of switches and caption buttons: every pixel shows the pixel of the
// skin's own cell the slicing puts there, the first column of each stretched middle included.
#include "controls_fixture.h"
#include "skin/controls/add/value_control_args.h"
#include "skin/controls/paint/scroll_bar_drawing.h"
#include "skin/controls/paint/value_painters.h"
#include "skin/core/render/item_cache.h"
#include "skin/core/render/render.h"
#include "skin/core/startup/globals.h"
#include "skin/controls/animation/hover_painters.h"
#include "sliced_pictures.h"

namespace {

using StretchedStripsTest = ControlsTest;

// Straight-alpha source-over of one pixel onto another.
Gdiplus::ARGB over(Gdiplus::ARGB top, Gdiplus::ARGB under) {
    // Colours are weighted by their alphas and divided by the combined alpha, because the pixels
    // are not premultiplied. Example: 200 at alpha 128 over an opaque 100 gives alpha 128 + 127 =
    // 255 and colour (25600 + 12700 + 127) / 255 = 150.
    const int ta = static_cast<int>(top >> 24), ua = static_cast<int>(under >> 24);
    const int a = ta + ua * (255 - ta) / 255;
    // Two fully transparent pixels would make the division by a below a division by zero.
    if (a == 0)
        return 0;
    Gdiplus::ARGB out = static_cast<Gdiplus::ARGB>(a) << 24;
    // Blue, green and red sit at shifts 0, 8 and 16; the alpha byte is already in place. Adding a
    // / 2 before dividing rounds to the nearest value instead of down.
    for (int shift = 0; shift < 24; shift += 8) {
        const int t = static_cast<int>((top >> shift) & 0xFF), u = static_cast<int>((under >> shift) & 0xFF);
        out |= static_cast<Gdiplus::ARGB>((t * ta + u * ua * (255 - ta) / 255 + a / 2) / a) << shift;
    }
    return out;
}

// The widths of a progress bar's fill as a value moves, and of bars and sliders on either side of the
// main window's.
constexpr int kWidths[] = {15, 16, 23, 40, 57, 100, 137, 200, 301};

// The painters draw under the offset mode the graphics was left in; the list border leaves the half-pixel
// offset set.
constexpr Gdiplus::PixelOffsetMode kOffsets[] = {Gdiplus::PixelOffsetModeNone, Gdiplus::PixelOffsetModeHalf};

// Draws each cell of each strip at several widths, at two distances from the origin and under both
// offset modes, then compares the result pixel by pixel with the skin's own columns.
TEST_F(StretchedStripsTest, ProgressAndSliderStripsOfEveryCell) {
    using Draw = void (*)(GdipGraphics&, const ItemRect&, int);
    // cap is the width of both end pieces and pitch the distance from one cell to the next. middle
    // and right are offsets inside a cell: the single column that is stretched, and the start of
    // the right cap. A strip with one cell never uses its pitch.
    struct Case {
        const char* name;
        const ImageList* image;
        int cap, height, pitch, middle, right, cells;
        // A plain function pointer, so painters with this signature go in directly. The slider
        // fill painter takes no cell number and is wrapped in a lambda that captures nothing and
        // so converts to the pointer.
        Draw draw;
    };
    const Case cases[] = {
        {"slider track", &imagelist_SliderBkg, 7, 28, 18, 8, 10, 1, draw_slider_track_image},
        {"slider fill", &imagelist_SliderProgress, 5, 9, 0, 6, 8, 1,
         [](GdipGraphics& g, const ItemRect& r, int) { draw_slider_fill_image(g, r); }},
        {"progress", &imagelist_Progress, 7, 34, 20, 8, 12, 2, draw_progress_strip},
        {"texture progress", &imagelist_TextureProgress, 5, 14, 14, 6, 8, 4, draw_texture_progress_strip},
        {"user progress", &imagelist_UserProgress, 5, 13, 14, 6, 8, 3, draw_user_progress_strip},
        {"task progress", &imagelist_TaskProgress, 6, 24, 16, 7, 9, 4, draw_task_progress_strip},
        {"glass progress a", &imagelist_GlassProgressA, 6, 23, 16, 7, 9, 4, draw_glass_progress_a_strip},
        {"glass progress b", &imagelist_GlassProgressB, 6, 23, 16, 7, 9, 2, draw_glass_progress_b_strip},
        {"bt progress", &imagelist_BtProgress, 4, 7, 12, 5, 7, 2, draw_bt_progress_strip},
        {"rgl progress", &imagelist_RglProgress, 3, 13, 11, 5, 7, 4, draw_rgl_progress_strip},
        {"colour progress", &imagelist_ColorProgress, 6, 13, 16, 7, 9, 4, draw_colour_progress_strip},
        {"health progress", &imagelist_HealthProgress, 7, 13, 18, 8, 10, 4, draw_health_progress_strip},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.image->empty()) << c.name;
        for (int cell = 1; cell <= c.cells; ++cell) {
            const int o = (cell - 1) * c.pitch;
            // The band is one column wide, so a stretched pixel has a single permitted source and
            // any colour bleeding in from a neighbouring column fails. For the second progress
            // cell o is 20: caps from columns 20 to 26 and 32 to 38, middle from column 28.
            const Axis columns{o, c.cap, o + c.middle, o + c.middle + 1, o + c.right, c.cap};
            for (int width : kWidths)
                for (int left : {0, 517}) // rounding grows with the distance from the origin
                    for (Gdiplus::PixelOffsetMode offset : kOffsets) {
                        // Below two caps the ends would overlap, which Axis does not model because
                        // it tests the head first. The widest cap here is 7, needing 14 pixels,
                        // and the narrowest width is 15.
                        if (width < 2 * c.cap)
                            continue;
                        // The picture reaches from 0 to the end of the strip, so the painter works
                        // with the real left coordinate instead of one moved back to the origin.
                        const GdipBitmap strip = drawn(left + width, c.height, [&](GdipGraphics& g) {
                            // The mode must be set before the painter runs, since it is the state
                            // the painter inherits.
                            g.set_pixel_offset_mode(offset);
                            c.draw(g, ItemRect{left, 0, width, c.height}, cell);
                        });
                        // The whole height counts as the head of the row axis, so each drawn row
                        // maps to the source row of the same number.
                        const Sources sources =
                            nine_slice(columns, unstretched(0, c.height), true, width, c.height);
                        // shows_its_sources compares from the picture's corner only, so the lookup
                        // is spelled out here to start at left. The x and y handed to the lambda
                        // count from the strip's own corner.
                        EXPECT_TRUE(shows_its_colours(strip, left, 0, width, c.height,
                                                      [&](int x, int y) {
                                                          std::vector<Gdiplus::ARGB> colours;
                                                          for (const POINT& p : sources(x, y))
                                                              colours.push_back(
                                                                  c.image->get().bitmap_get_pixel(p.x, p.y));
                                                          return colours;
                                                      }))
                            << c.name << " cell " << cell << " at x " << left << " offset mode " << offset;
                    }
        }
    }
}

// The path a user sees: a progress bar added to a window shows its bar strip over its background strip
// in every pixel, the bar's first middle column included.
TEST_F(StretchedStripsTest, ProgressBarInTheBackBuffer) {
    const GdipBitmap& list = imagelist_Progress;
    for (int value : {13, 50, 87}) {
        ProgressBarArgs args;
        args.x = 10;
        args.y = 10;
        args.width = 200;
        args.maximum = 100;
        args.value = value;
        args.style = 1;
        // Adding the bar draws it into the back buffer, with no separate paint call before the
        // pixels are read. The buffer therefore has to be cleared to the known backdrop first.
        window.buffer_graphics.graphics_clear(backdrop);
        const SkinItem* bar = window.item_at(window.add_progress_bar(args));
        ASSERT_NE(bar, nullptr);
        const ItemRect fill = bar->part_rect;
        // Two caps of 7 take 14 pixels; only a wider fill has the stretched middle that this test
        // is about.
        ASSERT_GT(fill.width, 14);
        // The same slicing as the progress row of the table above: the track is the first cell,
        // from column 0, and the bar strip the second, from column 20.
        const Axis track{0, 7, 8, 9, 12, 7}, strip{20, 7, 28, 29, 32, 7};
        // The area is the whole bar, filled and unfilled. Up to two blends are rounded one after
        // the other, so the tolerance is 6 instead of the default 3.
        EXPECT_TRUE(shows_its_colours(
            window.buffer_bitmap, 10, 10, 200, 34,
            [&](int x, int y) {
                std::vector<Gdiplus::ARGB> colours;
                for (int t : track.at(x, 200)) {
                    const Gdiplus::ARGB under = blend_over(list.bitmap_get_pixel(t, y), backdrop);
                    // fill is in window coordinates while x counts from the bar's left edge at 10,
                    // hence x + 10. Outside the fill only the track over the backdrop may show.
                    if (x + 10 < fill.x || x + 10 >= fill.x + fill.width) {
                        colours.push_back(under);
                        continue;
                    }
                    // The strip is blended over the track's result, not over the backdrop, and its
                    // columns are counted from the fill's own left edge, so the right cap follows
                    // the fill's end.
                    for (int b : strip.at(x + 10 - fill.x, fill.width))
                        colours.push_back(blend_over(list.bitmap_get_pixel(b, y), under));
                }
                return colours;
            },
            6))
            << "value " << value;
    }
}

TEST_F(StretchedStripsTest, ScrollBarTracks) {
    ASSERT_FALSE(imagelist_ScrollBarVBkg.empty());
    ASSERT_FALSE(imagelist_ScrollBarHBkg.empty());
    for (int length : {40, 97, 200, 311, 620}) {
        // Across the bar the 16 columns are drawn one to one; along it source row 0 is stretched.
        // stretched_line has no head or tail, so that row is expected at every position up to the
        // last.
        const GdipBitmap vertical =
            drawn(16, length, [&](GdipGraphics& g) { draw_scroll_bar_background(g, 1, 0, 0, 16, length); });
        EXPECT_TRUE(shows_its_sources(vertical, imagelist_ScrollBarVBkg, 16, length,
                                      nine_slice(unstretched(0, 16), stretched_line(0), true, 16, length)))
            << "vertical";
        // The horizontal track swaps the axes: column 0 is stretched along the length and the 15
        // rows are kept.
        const GdipBitmap horizontal =
            drawn(length, 15, [&](GdipGraphics& g) { draw_scroll_bar_background(g, 0, 0, 0, length, 15); });
        EXPECT_TRUE(shows_its_sources(horizontal, imagelist_ScrollBarHBkg, length, 15,
                                      nine_slice(stretched_line(0), unstretched(0, 15), true, length, 15)))
            << "horizontal";
    }
}

// A thumb is two caps and a middle stretched from one line of its state's cell, with the grip over
// its centre.
TEST_F(StretchedStripsTest, ScrollBarThumbsOfEveryState) {
    ASSERT_FALSE(imagelist_ScrollBarVThumb.empty());
    ASSERT_FALSE(imagelist_ScrollBarHThumb.empty());
    for (int vertical : {1, 0})
        for (int state = 1; state <= 4; ++state)
            for (int length : {11, 13, 25, 40, 77, 150})
                for (int at : {0, 431}) // drawn in window coordinates, far from the origin
                    for (Gdiplus::PixelOffsetMode offset : kOffsets) {
                        // A bare item is enough here: the painter is given its style, the thumb in
                        // inner_rect and the track in hit_rect, and no window.
                        SkinItem item;
                        item.style = vertical ? 1 : 0;
                        item.inner_rect =
                            vertical ? ItemRect{0, at, 11, length} : ItemRect{at, 0, length, 11};
                        item.hit_rect = vertical ? ItemRect{0, 0, 16, 200} : ItemRect{0, 0, 200, 15};
                        const int width = item.inner_rect.width, height = item.inner_rect.height;
                        const GdipBitmap thumb = drawn(
                            item.inner_rect.x + width, item.inner_rect.y + height, [&](GdipGraphics& g) {
                                g.set_pixel_offset_mode(offset);
                                draw_scroll_bar_parts(g, item, nullptr, state, false);
                            });
                        const GdipBitmap& cells =
                            vertical ? imagelist_ScrollBarVThumb : imagelist_ScrollBarHThumb;
                        const GdipBitmap& grip =
                            vertical ? imagelist_ScrollBarVDecorate : imagelist_ScrollBarHDecorate;
                        // The cells of the four states lie side by side in both orientations, so
                        // the state moves only the source column. State 3 starts at 24 in the
                        // vertical strip and 32 in the horizontal one, with its grip at 24 or 12.
                        const int cx = (vertical ? 12 : 16) * (state - 1),
                                  gx = (vertical ? 12 : 6) * (state - 1);
                        // A vertical thumb is sliced by rows, which are the same for each state,
                        // so cx stays out of it. A horizontal one is sliced by columns and needs
                        // cx: state 3 has caps from 32 and 41 and its middle at 39.
                        const Axis along{vertical ? 0 : cx,     vertical ? 5 : 6,      vertical ? 6 : cx + 7,
                                         vertical ? 7 : cx + 8, vertical ? 8 : cx + 9, vertical ? 5 : 6};
                        const int k = (length - 5) / 2 + 1;
                        EXPECT_TRUE(shows_its_colours(
                            thumb, item.inner_rect.x, item.inner_rect.y, width, height,
                            [&](int x, int y) {
                                // a runs along the thumb and b across it, so one set of rules
                                // serves both orientations.
                                const int a = vertical ? y : x, b = vertical ? x : y;
                                std::vector<Gdiplus::ARGB> colours;
                                auto pixel = [&](int line) {
                                    return vertical ? cells.bitmap_get_pixel(cx + b, line)
                                                    : cells.bitmap_get_pixel(line, b);
                                };
                                for (int s : along.at(a, length)) {
                                    // Axis::at returns the first cap wherever the caps overlap.
                                    // Two horizontal caps need 12 pixels, so at length 11 pixel 5
                                    // belongs to both: column 5 of the cell, with column 9 blended
                                    // over it.
                                    Gdiplus::ARGB colour = pixel(s);
                                    // A thumb shorter than its two caps: the end cap is drawn over the first.
                                    if (a < along.head && a >= length - along.tail)
                                        colour =
                                            over(pixel(along.tail_start + a - (length - along.tail)), colour);
                                    // The grip comes last because it lies over whatever the caps
                                    // and the middle have produced.
                                    if (a >= k && a < k + 5)
                                        colour = over(vertical ? grip.bitmap_get_pixel(gx + b, a - k)
                                                               : grip.bitmap_get_pixel(gx + a - k, b),
                                                      colour);
                                    colours.push_back(colour);
                                }
                                return colours;
                            },
                            4))
                            << (vertical ? "vertical" : "horizontal") << " state " << state << " at " << at
                            << " offset mode " << offset;
                    }
}

// Switches are drawn one to one from their cells: the classic knob over its track, the one-piece
// look whole. A disabled classic switch keeps its normal knob over the disabled track.
TEST_F(StretchedStripsTest, SwitchesCellForCell) {
    struct Case {
        int look, checked, disabled;
    };
    const Case cases[] = {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1},
                          {1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}};
    // Each switch gets its own band of the back buffer, 28 rows below the last, so none is drawn
    // over another. The checks expect the buffer to hold the backdrop beforehand.
    int y = 4;
    for (const Case& c : cases) {
        SwitchArgs args;
        args.x = 6;
        args.y = y;
        args.look = c.look;
        args.checked = c.checked;
        args.disabled = c.disabled;
        const SkinItem* item = window.item_at(window.add_switch(args));
        ASSERT_NE(item, nullptr);
        const ItemRect r = item->inner_rect, knob = item->hit_rect;
        EXPECT_TRUE(shows_its_colours(
            window.buffer_bitmap, r.x, r.y, r.width, r.height,
            [&](int x, int y) {
                // The four looks of the one-piece switch start at columns 0, 222 for disabled, 296
                // for checked and 518 for both, and there is no separate knob to blend.
                if (c.look == 1)
                    return std::vector<Gdiplus::ARGB>{
                        blend_over(imagelist_Switcher_Common.get().bitmap_get_pixel(
                                       296 * c.checked + 222 * c.disabled + x, y),
                                   backdrop)};
                // The classic track depends on disabled alone: column 484 or 406. Being checked
                // shows only in the knob.
                Gdiplus::ARGB colour = blend_over(
                    imagelist_Switcher.get().bitmap_get_pixel((c.disabled ? 484 : 406) + x, y), backdrop);
                // Turns x from the switch's left edge into a column of the knob, whose rectangle
                // is in window coordinates. Outside the knob the track's colour stands.
                const int kx = x + r.x - knob.x;
                if (kx >= 0 && kx < knob.width)
                    colour = blend_over(imagelist_Switcher.get().bitmap_get_pixel(174 * c.checked + kx, y),
                                        colour);
                return std::vector<Gdiplus::ARGB>{colour};
            },
            6))
            << "look " << c.look << " checked " << c.checked << " disabled " << c.disabled;
        y += 28;
    }
}

// Caption buttons, drawn in the back buffer and as a hover frame on the window: every covered pixel is
// its state's cell one to one.
TEST_F(StretchedStripsTest, CaptionButtonsOfEveryState) {
    // width is a float because some cells are drawn 46.5 pixels wide. bitmap_width gives the
    // item's rectangle, which can be wider than what is drawn.
    struct Case {
        int code, checked, state;
        const ImageList* strip;
        float source_x, width;
        int bitmap_width, shift; // the hover frame's width and where its overlay starts
    };
    const Case cases[] = {
        {1, 0, 1, &imagelist_ControlCloseButton, 0, 48, 48, 0},
        {1, 0, 2, &imagelist_ControlCloseButton, 49, 46.5f, 48, 0},
        {1, 0, 3, &imagelist_ControlCloseButton, 98, 46.5f, 48, 0},
        {2, 0, 1, &imagelist_ControlButton, 124, 48, 48, -1},
        {2, 0, 3, &imagelist_ControlButton, 124 + 98, 48, 48, -1},
        {3, 0, 1, &imagelist_ControlButton, 0, 30, 30, 0},
        {3, 0, 2, &imagelist_ControlButton, 31, 30, 30, 0},
        {4, 0, 1, &imagelist_ControlButton, 320, 29, 29, -1},
        {4, 1, 2, &imagelist_ControlButton, 470, 29, 29, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " state " << c.state);
        ASSERT_FALSE(c.strip->empty());
        SkinItem item;
        // The code in the table is the numeric value of the item kind, which is how one loop
        // covers the different buttons.
        item.kind = static_cast<ItemKind>(c.code);
        item.state = c.state;
        item.checked = c.checked;
        item.visible = 1;
        item.opacity = 100;
        item.hit_rect = ItemRect{20, 20, c.bitmap_width, 22};
        window.buffer_graphics.graphics_clear(backdrop);
        draw_caption_button(window.buffer_graphics, item, window.buffer_bitmap);
        // 46.5 becomes 46, which leaves the half-covered column out of the comparison.
        const int whole = static_cast<int>(c.width); // a half-covered last column blends
        EXPECT_TRUE(shows_its_colours(window.buffer_bitmap, 20, 20, whole, 22, [&](int x, int y) {
            return std::vector<Gdiplus::ARGB>{
                blend_over(c.strip->get().bitmap_get_pixel(static_cast<int>(c.source_x) + x, y), backdrop)};
        }));
        // The hover frame alone: no cached normal look under it.
        release_cached_image(item.composed_bitmap);
        release_cached_image(item.under_bitmap);
        // The window is cleared to opaque black, so the hover colours are expected over black and
        // not over the backdrop used for the back buffer.
        window.window_graphics.graphics_clear(0xFF000000);
        paint_caption_button_hover(window.window_graphics, item, c.state, 100);
        // With a shift of -1 the overlay starts one pixel to the left, so column 0 shows source
        // column 1. One column fewer is compared: for a width of 48, x ends at 46 and the source
        // at 47, the cell's last column.
        EXPECT_TRUE(shows_its_colours(screen, 20, 20, whole + c.shift, 22, [&](int x, int y) {
            return std::vector<Gdiplus::ARGB>{blend_over(
                c.strip->get().bitmap_get_pixel(static_cast<int>(c.source_x) + x - c.shift, y), 0xFF000000)};
        }));
    }
}

} // namespace
