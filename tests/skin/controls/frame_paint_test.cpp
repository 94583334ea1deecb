// What the scroll-bar, group-box and navigation-tile painters leave in the back buffer, against the
// skin's own cells.
#include "controls_fixture.h"
#include "skin/controls/add/box_control_args.h"
#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/items/item_store.h"
#include "skin/controls/add/value_control_args.h"
#include "skin/core/startup/globals.h"

#include <initializer_list>
#include <utility>
#include <algorithm>
#include <vector>

namespace {

using FramePaintTest = ControlsTest;
// Allowed difference per channel, wider than near_colour's default of 3: blend_over rounds each
// channel once per layer, so an expected colour can drift a little from what GDI+ composes.
constexpr int tolerance = 6;

// Blends the layers onto the backdrop in list order, bottom first, so swapping two translucent
// layers changes the result. blend_over forces the alpha to 0xFF, which keeps the running colour
// opaque as the next step requires. A fully transparent layer changes nothing: (s * 0 + u * 255 +
// 127) / 255 gives u.
Gdiplus::ARGB layered(std::initializer_list<Gdiplus::ARGB> layers) {
    Gdiplus::ARGB out = backdrop;
    for (Gdiplus::ARGB layer : layers)
        out = blend_over(layer, out);
    return out;
}

// Coordinates are those of the whole sheet, so callers add the offset of the wanted cell
// themselves. The pixel still carries its own alpha and has to pass through layered or blend_over
// before it can be compared with the buffer.
Gdiplus::ARGB cell(const GdipBitmap& list, int x, int y) {
    return list.bitmap_get_pixel(x, y);
}

// What a draw routine was asked, and what it answers for the track code.
struct DrawCall {
    // The tests see code 100 when the track is offered and 101 when the thumb is.
    std::int32_t kind, code;
};
// The draw routine receives no context pointer, so its log and its prepared answer live at
// namespace scope. They outlast a single case, which is why repaint_with_routine resets both
// before it renders.
std::vector<DrawCall> draw_calls;
std::int32_t track_answer = 0;

// The address is handed over as an integer, so the compiler cannot check this signature. The
// calling convention and parameter list must be kept in step with what the painter calls by hand.
std::int32_t __stdcall record_draw(std::int32_t kind, std::int32_t, ItemRect*, std::int32_t code,
                                   Gdiplus::GpGraphics*, Gdiplus::GpBitmap*) {
    draw_calls.push_back({kind, code});
    // Only the track code gets the prepared answer. Returning 0 for the rest leaves arrows and
    // thumb to the built-in drawing, whatever the case under test answers for the track.
    return code == 100 ? track_answer : 0;
}

// No width is set, so the bar takes its own. With y 10 and height 120 the bar covers rows 10 to
// 129; its two arrows take 12 rows each, leaving rows 22 to 117 for the thumb to travel in.
ScrollBarArgs vertical_bar(int x, int value) {
    ScrollBarArgs args;
    args.x = x;
    args.y = 10;
    args.height = 120;
    args.arrows = 1;
    args.thumb_length = 30;
    args.orientation = 1;
    args.value = value;
    return args;
}

class ScrollBarPaintTest : public FramePaintTest {
  protected:
    // Draws the item again from scratch on a clean backdrop, with a draw routine.
    void repaint_with_routine(int index, std::int32_t answer) {
        // Item indexes count from 1 while the vector counts from 0.
        SkinItem& item = window.items[static_cast<std::size_t>(index) - 1];
        // Adding the bar has already painted it without a routine. Dropping the cached pictures
        // makes the next render compose everything anew instead of starting from that first
        // painting.
        release_cached_image(item.kind_background);
        release_cached_image(item.composed_bitmap);
        release_cached_image(item.under_bitmap);
        // Without this the track painted by the add call would still be in the buffer, and a track
        // taken over by the routine could not be told from one that was drawn.
        window.buffer_graphics.graphics_clear(backdrop);
        item.draw_handler = reinterpret_cast<std::uintptr_t>(&record_draw);
        // Emptied just before rendering, so that the first and last entries belong to this
        // painting alone.
        draw_calls.clear();
        track_answer = answer;
        render_item_by_kind(window.buffer_graphics, item, window.buffer_bitmap);
    }
};

// Each sample uses the same offset inside the drawn part and inside its sheet cell, so the
// expected colour can be read straight from the skin instead of being written down as a constant.
TEST_F(ScrollBarPaintTest, VerticalBarIsTrackArrowsAndThumbWithGrip) {
    const int index = window.add_scroll_bar(vertical_bar(20, 50));
    const SkinItem& item = window.items[static_cast<std::size_t>(index) - 1];
    const ItemRect thumb = item.inner_rect;
    // Keeps the sampled thumb rows apart. At a height of 21 they are 2, 6, 11 (grip) and 19; a
    // much shorter thumb would let the grip run into the caps.
    ASSERT_GT(thumb.height, 20);
    // Row 0 stands for every height of the track, while column 8 matches the column sampled at 20
    // + 8.
    const Gdiplus::ARGB track = cell(imagelist_ScrollBarVBkg, 8, 0);
    // Track between the arrows, away from the thumb.
    EXPECT_TRUE(near_colour(buffer_pixel(20 + 8, 10 + 20), layered({track}), tolerance));
    // Arrows: the first from cell 1, the second from cell 4 (the lists' seven cells).
    const Gdiplus::ARGB up = layered({track, cell(imagelist_ScrollBarVRow, 8, 6)});
    // The cells are 17 wide, so the fourth starts at 3 * 17 = 51. On the bar the second arrow
    // starts at 120 - 12 = 108.
    const Gdiplus::ARGB down = layered({track, cell(imagelist_ScrollBarVRow, 51 + 8, 6)});
    EXPECT_TRUE(near_colour(buffer_pixel(20 + 8, 10 + 6), up, tolerance));
    EXPECT_TRUE(near_colour(buffer_pixel(20 + 8, 10 + 108 + 6), down, tolerance));
    // Thumb: top cap, stretched middle row, bottom cap, grip half way.
    const int tx = thumb.x, ty = thumb.y, th = thumb.height;
    // The grip is five rows high and sits one row below the exact middle: a thumb 30 high gives
    // (30 - 5) / 2 + 1 = 13 with integer division.
    const int grip = (th - 5) / 2 + 1;
    EXPECT_TRUE(near_colour(buffer_pixel(tx + 5, ty + 2),
                            layered({track, cell(imagelist_ScrollBarVThumb, 5, 2)}), tolerance));
    EXPECT_TRUE(near_colour(buffer_pixel(tx + 5, ty + 6),
                            layered({track, cell(imagelist_ScrollBarVThumb, 5, 6)}), tolerance));
    // Counted from the end, because the middle row is stretched to the thumb's length. The bottom
    // cap begins at sheet row 8, and its row 3 lands two rows above the thumb's lower edge.
    EXPECT_TRUE(near_colour(buffer_pixel(tx + 5, ty + th - 2),
                            layered({track, cell(imagelist_ScrollBarVThumb, 5, 8 + 3)}), tolerance));
    // Three layers here: the grip lies over the stretched middle row, which in turn lies over the
    // track.
    EXPECT_TRUE(near_colour(
        buffer_pixel(tx + 5, ty + grip + 2),
        layered({track, cell(imagelist_ScrollBarVThumb, 5, 6), cell(imagelist_ScrollBarVDecorate, 5, 2)}),
        tolerance));
    // The thumb follows the value.
    const int other = window.add_scroll_bar(vertical_bar(60, 0));
    // Value 0 puts the thumb directly under the first arrow: bar top 10 plus 12 arrow rows.
    EXPECT_EQ(window.items[static_cast<std::size_t>(other) - 1].inner_rect.y, 10 + 12);
    // The thumb is set in 3 columns from the bar's left edge, so 60 + 3 + 5 is column 5 of the
    // thumb.
    EXPECT_TRUE(near_colour(buffer_pixel(60 + 3 + 5, 10 + 12 + 2),
                            layered({track, cell(imagelist_ScrollBarVThumb, 5, 2)}), tolerance));
    // The bar without its thumb is kept for the state and hover painters.
    EXPECT_NE(item.composed_bitmap, nullptr);
    // The bar covers 17 columns, 20 to 36, so column 37 is the first one outside and must be
    // untouched. Nothing is blended there, hence the exact comparison.
    EXPECT_EQ(buffer_pixel(20 + 17, 10 + 20), backdrop);
}

// Without an orientation the bar is horizontal. Value 0 keeps the thumb at the left end, which
// leaves column 150 showing bare track.
TEST_F(ScrollBarPaintTest, HorizontalArrowsAndThumb) {
    ScrollBarArgs args;
    args.x = 10;
    args.y = 100;
    args.width = 200;
    args.arrows = 1;
    args.thumb_length = 40;
    args.value = 0;
    const int index = window.add_scroll_bar(args);
    const ItemRect thumb = window.items[static_cast<std::size_t>(index) - 1].inner_rect;
    const Gdiplus::ARGB track = cell(imagelist_ScrollBarHBkg, 0, 7);
    EXPECT_TRUE(near_colour(buffer_pixel(10 + 150, 100 + 7), layered({track}), tolerance));
    // Left arrow from row 4, right arrow from row 1.
    EXPECT_TRUE(near_colour(buffer_pixel(10 + 6, 100 + 7),
                            layered({track, cell(imagelist_ScrollBarHRow, 6, 48 + 7)}), tolerance));
    // The right arrow starts 12 columns before the end, at 200 - 12 = 188. Rows of this sheet are
    // 16 high, so the left arrow's fourth row starts at 3 * 16 = 48.
    EXPECT_TRUE(near_colour(buffer_pixel(10 + 188 + 6, 100 + 7),
                            layered({track, cell(imagelist_ScrollBarHRow, 6, 7)}), tolerance));
    EXPECT_TRUE(near_colour(buffer_pixel(thumb.x + 2, thumb.y + 5),
                            layered({track, cell(imagelist_ScrollBarHThumb, 2, 5)}), tolerance));
    EXPECT_TRUE(near_colour(buffer_pixel(thumb.x + thumb.width - 2, thumb.y + 5),
                            layered({track, cell(imagelist_ScrollBarHThumb, 9 + 4, 5)}), tolerance));

    // At its shortest a bar has arrows but no thumb.
    args.y = 150;
    // Two arrows of 12 columns use up the whole width, so nothing is left for a thumb to move in.
    args.width = 24;
    window.add_scroll_bar(args);
    EXPECT_TRUE(near_colour(buffer_pixel(10 + 6, 150 + 7),
                            layered({track, cell(imagelist_ScrollBarHRow, 6, 48 + 7)}), tolerance));
}

// Paints a bar through record_draw and checks both sides of the exchange: which parts are offered
// and in which order, and what the buffer holds once the answer has been obeyed. An answer of 1
// for the track must leave the backdrop there, with arrows and thumb still drawn over it.
TEST_F(ScrollBarPaintTest, DrawRoutineMayTakeTheTrackButNotArrowsOrThumb) {
    struct Case {
        std::int32_t answer;
        bool list;
    };
    // The plain bar runs with the track left to the painter and then taken by the routine; the
    // list bar runs only with the track taken.
    const Case cases[] = {{0, false}, {1, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        int index = 0;
        if (c.list) {
            ListScrollBarArgs args;
            args.x = 20;
            args.y = 10;
            args.orientation = 1;
            args.visible = 1;
            index = window.add_list_scroll_bar(args);
        } else {
            index = window.add_scroll_bar(vertical_bar(20, 0));
        }
        const SkinItem& item = window.items[static_cast<std::size_t>(index) - 1];
        repaint_with_routine(index, c.answer);
        ASSERT_FALSE(draw_calls.empty());
        // The track is offered before the other parts, since they are drawn on top of it.
        EXPECT_EQ(draw_calls.front().code, 100);
        const std::int32_t kind =
            static_cast<std::int32_t>(c.list ? ItemKind::ListScrollBar : ItemKind::ScrollBar);
        for (const DrawCall& call : draw_calls)
            EXPECT_EQ(call.kind, kind);
        // What arrows and thumb are blended onto: the bare backdrop if the routine took the track,
        // otherwise the track's own colour in column 8.
        const Gdiplus::ARGB under = c.answer ? backdrop : layered({cell(imagelist_ScrollBarVBkg, 8, 0)});
        // Twenty rows below the middle keeps clear of the thumb: on the plain bar that is row 10 +
        // 60 + 20 = 90, while its thumb of length 30 starts at row 22.
        EXPECT_TRUE(near_colour(buffer_pixel(20 + 14, item.hit_rect.y + item.hit_rect.height / 2 + 20),
                                c.answer ? backdrop : layered({cell(imagelist_ScrollBarVBkg, 14, 0)}),
                                tolerance));
        // part_rect starts at the first arrow, so its row 6 compares with row 6 of the sheet.
        EXPECT_TRUE(near_colour(buffer_pixel(20 + 8, item.part_rect.y + 6),
                                blend_over(cell(imagelist_ScrollBarVRow, 8, 6), under), tolerance));
        // An empty inner_rect means there is no thumb, in which case the last call is not checked
        // and no thumb pixel is sampled.
        if (item.inner_rect.height > 0) {
            EXPECT_EQ(draw_calls.back().code, 101); // the thumb is offered too
            EXPECT_TRUE(near_colour(buffer_pixel(item.inner_rect.x + 5, item.inner_rect.y + 2),
                                    blend_over(cell(imagelist_ScrollBarVThumb, 5, 2), under), tolerance));
        }
        // The next case adds its bar at the same place, so this one has to go first.
        window.delete_item(index);
    }
}

// A null text leaves args.text as it was constructed; the tests use that for a box without a
// caption.
GroupBoxArgs group_box(int y, int look, const char* text) {
    GroupBoxArgs args;
    args.x = 10;
    args.y = y;
    args.width = 120;
    args.height = 60;
    args.frame_look = look;
    if (text)
        args.text = text;
    return args;
}

// The sheet holds one cell of 27 columns per style, and each cell is cut into corners, edges and
// centre. Offset 2 samples the left or top part, 10 the middle part and 18 + 5 the right or bottom
// part.
TEST_F(FramePaintTest, GroupBoxBorderCellsAndCentreByStyle) {
    ASSERT_FALSE(imagelist_GroupBox.empty());
    struct Case {
        int style;
        bool filled;
    };
    // Styles 5 and 7 paint their centre; in 0, 3 and 10 whatever lay under the box must survive
    // unchanged.
    const Case cases[] = {{0, false}, {3, false}, {5, true}, {7, true}, {10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // All the boxes are drawn at the same place, so a filled centre from one style would spoil
        // the untouched centre expected of the next.
        window.buffer_graphics.graphics_clear(backdrop);
        const int index = window.add_group_box(group_box(20, c.style, nullptr));
        const ItemRect box = window.items[static_cast<std::size_t>(index) - 1].inner_rect;
        const GdipBitmap& list = imagelist_GroupBox;
        // Left edge of the style's cell: style 3 starts at column 81, style 10 at 270.
        const int o = 27 * c.style;
        EXPECT_TRUE(
            near_colour(buffer_pixel(box.x + 2, box.y + 2), layered({cell(list, o + 2, 2)}), tolerance));
        EXPECT_TRUE(near_colour(buffer_pixel(box.x + box.width - 3, box.y + box.height - 3),
                                layered({cell(list, o + 18 + 5, 18 + 5)}), tolerance));
        // Column 60 is far from both corners, so it shows the stretched edge, whose source is
        // column 10 of the cell. The left edge is checked the same way at row 30.
        EXPECT_TRUE(
            near_colour(buffer_pixel(box.x + 60, box.y + 2), layered({cell(list, o + 10, 2)}), tolerance));
        EXPECT_TRUE(
            near_colour(buffer_pixel(box.x + 2, box.y + 30), layered({cell(list, o + 2, 10)}), tolerance));
        const Gdiplus::ARGB centre = buffer_pixel(box.x + 60, box.y + 30);
        if (c.filled)
            EXPECT_TRUE(near_colour(centre, layered({cell(list, o + 10, 10)}), tolerance));
        else
            EXPECT_EQ(centre, backdrop);
        window.delete_item(index);
    }
}

// The boxes differ only in caption and in y, by 100 rows, so the plain one serves as the reference
// for where border pixels belong. Rows are compared relative to each box's inner_rect.
TEST_F(FramePaintTest, GroupBoxCaptionLeavesTheBorderOpen) {
    const int plain = window.add_group_box(group_box(20, 0, nullptr));
    const int captioned = window.add_group_box(group_box(120, 0, "Ab"));
    const SkinItem& a = window.items[static_cast<std::size_t>(plain) - 1];
    const SkinItem& b = window.items[static_cast<std::size_t>(captioned) - 1];
    const ItemRect caption = b.part_rect;
    ASSERT_GT(caption.width, 4);
    // The caption must reach into the border rows, or there would be nothing for it to open.
    ASSERT_GT(caption.y + caption.height, b.inner_rect.y + 2);
    // The border's top rows inside the caption: where the plain box shows its border, the captioned box
    // shows the backdrop (or now and then a glyph of its caption).
    const int top_rows = std::min(caption.y + caption.height, b.inner_rect.y + 8) - b.inner_rect.y;
    // Only pixels where the plain box shows its border are counted. Say 40 of them lie within the
    // caption's columns: more than 20 must then be backdrop in the captioned box.
    int border = 0, captioned_open = 0;
    for (int dy = 0; dy < top_rows; ++dy)
        for (int x = caption.x; x < caption.x + caption.width; ++x) {
            if (buffer_pixel(x, a.inner_rect.y + dy) == backdrop)
                continue;
            ++border;
            captioned_open += buffer_pixel(x, b.inner_rect.y + dy) == backdrop ? 1 : 0;
        }
    // Demands more than one row's worth of border pixels, so the majority test below cannot pass
    // on an almost empty sample.
    ASSERT_GT(border, caption.width);
    EXPECT_GT(captioned_open, border / 2);
    // A control column near the right end, beyond the caption: the border there must equal the
    // plain box's exactly, proving that the gap is confined to the caption.
    const int outside = b.hit_rect.x + b.hit_rect.width - 12;
    ASSERT_LT(caption.x + caption.width, outside);
    for (int dy = 0; dy < top_rows; ++dy)
        EXPECT_EQ(buffer_pixel(outside, b.inner_rect.y + dy), buffer_pixel(outside, a.inner_rect.y + dy));
}

// A caption is only as high as its letters, less than a line of its font: the letters still show
// whole, centred across the border's top line, at every size.
TEST_F(FramePaintTest, GroupBoxCaptionShowsWholeAcrossTheTopLine) {
    for (const int size : {12, 16, 22}) {
        SCOPED_TRACE(size);
        window.buffer_graphics.graphics_clear(backdrop);
        GroupBoxArgs args = group_box(20, 0, "分组框 Ag");
        args.font_size = size;
        // Pure green sets the letters apart from the backdrop, whose green channel is only 0x40.
        args.text_colour = RGB(0, 255, 0);
        const int index = window.add_group_box(args);
        const SkinItem& box = window.items[static_cast<std::size_t>(index) - 1];
        const ItemRect caption = box.part_rect;
        // Integer arithmetic gives limits of 15, 20 and 27 for the three sizes.
        ASSERT_LT(caption.height, size * 5 / 4) << "the caption box is the height of its letters";
        int top = -1, bottom = -1;
        // The scan runs one caption height past the caption's lower edge, so letters drawn too low
        // are found as well.
        for (int y = box.hit_rect.y; y < caption.y + 2 * caption.height; ++y)
            for (int x = caption.x; x < caption.x + caption.width; ++x) {
                const Gdiplus::ARGB p = buffer_pixel(x, y);
                // Takes a pixel as part of a letter when green is strong and red weak. Faint
                // smoothed edge pixels may fall below the limit.
                if (((p >> 8) & 0xFF) > 150 && ((p >> 16) & 0xFF) < 120) {
                    // Rows are visited downwards, so top keeps the first match and bottom ends on
                    // the last.
                    top = top < 0 ? y : top;
                    bottom = y;
                }
            }
        ASSERT_GE(top, 0) << "the caption is drawn";
        // One row of slack allows for an edge row too faint to pass the colour test.
        EXPECT_GE(bottom - top + 1, caption.height - 1) << "every row of the letters";
        const int line = box.inner_rect.y + 1; // the border's top line in the etched cell
        // The letters have to reach at least three rows beyond the line on either side, so a
        // caption hanging below it or resting on it fails.
        EXPECT_LT(top, line - 2);
        EXPECT_GT(bottom, line + 2);
        window.delete_item(index);
    }
}

NavigationTileArgs tile_at(int x, int high, int checked) {
    NavigationTileArgs args;
    args.x = x;
    args.y = 20;
    args.style_high = high;
    args.checked = checked;
    return args;
}

// Tiles with style_high 1 take their selected cell from imagelist_Navigation, those with 0 from
// imagelist_NavigationEx. The selected cell is the one starting at sheet column 75.
TEST_F(FramePaintTest, NavigationTileSelectedCellByStyle) {
    ASSERT_FALSE(imagelist_Navigation.empty());
    ASSERT_FALSE(imagelist_NavigationEx.empty());
    // The skin's two lists may look alike: stand a marked copy in for the second one.
    GdipBitmap marked;
    // Wide enough for a selected cell from column 75 to 148; the furthest sample is column 145,
    // row 65.
    ASSERT_TRUE(marked.create_bitmap(149, 69, PixelFormat32bppARGB));
    {
        GdipGraphics g;
        g.get_image_graphics_context(marked);
        g.graphics_clear(0xFF30C040);
    }
    // The lists are shared by the whole program, so the swap has to be undone below. Up to that
    // point only EXPECT checks are allowed: a failing ASSERT would return early and leave the
    // marked copy in place for later tests.
    std::swap(marked, imagelist_NavigationEx);
    window.add_navigation_tile(tile_at(10, 1, 1));
    window.add_navigation_tile(tile_at(90, 0, 1));
    window.add_navigation_tile(tile_at(170, 1, 0));
    bool any_difference = false;
    // Samples near the upper left corner, the middle and the lower right corner of the tile.
    for (const auto& [dx, dy] : {std::pair{2, 2}, std::pair{37, 34}, std::pair{70, 65}}) {
        SCOPED_TRACE(dx);
        const Gdiplus::ARGB plain = layered({cell(imagelist_Navigation, 75 + dx, dy)});
        const Gdiplus::ARGB ex = layered({cell(imagelist_NavigationEx, 75 + dx, dy)});
        // If both lists gave equal colours at all three points, a painter that mixed them up would
        // still pass.
        any_difference |= !near_colour(plain, ex, tolerance);
        EXPECT_TRUE(near_colour(buffer_pixel(10 + dx, 20 + dy), plain, tolerance));
        EXPECT_TRUE(near_colour(buffer_pixel(90 + dx, 20 + dy), ex, tolerance));
        EXPECT_EQ(buffer_pixel(170 + dx, 20 + dy), backdrop); // not selected, no caption: nothing
    }
    std::swap(marked, imagelist_NavigationEx);
    EXPECT_TRUE(any_difference) << "the two lists' selected cells should differ somewhere";
}

} // namespace
