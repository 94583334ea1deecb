// Check-box transition frames and the focus marquee.
#include "input_fixture.h"

#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/animation/check_hover_painters.h"

#include <vector>

namespace {

// Calls the timer handlers directly, so a test advances frame by frame without waiting on real
// timers or a message loop.
class CheckHoverTest : public LiveWindowTest {
  protected:
    void step_tick() { window.on_step_timer(hwnd, WM_TIMER, static_cast<WPARAM>(SkinTimer::Step), 0); }
    void repeat_tick() { window.on_repeat_timer(hwnd, WM_TIMER, static_cast<WPARAM>(SkinTimer::Repeat), 0); }
};

// Copies to 32-bit ARGB whatever the source format, so cells cut from the window surface and from
// the buffer compare pixel for pixel. A failed copy is reported here, but the caller still gets a
// bitmap back.
GdipBitmap area_of(const GdipBitmap& bitmap, int x, int y, int w, int h) {
    GdipBitmap out;
    EXPECT_TRUE(bitmap.clone_bitmap_area_i(Gdiplus::Rect(x, y, w, h), PixelFormat32bppARGB, out));
    return out;
}

// Pixels of the cell that differ from the box alone must lie inside the tick's rectangle.
void expect_tick_inside(const GdipBitmap& cell, const GdipBitmap& box_only, const ItemRect& tick, int step,
                        int cell_w = 21, int cell_h = 16) {
    // Counts the differing pixels, because a cell with no tick at all would pass the position
    // check below.
    int inside = 0;
    for (int y = 0; y < cell_h; ++y)
        for (int x = 0; x < cell_w; ++x) {
            if (cell.bitmap_get_pixel(x, y) == box_only.bitmap_get_pixel(x, y))
                continue;
            // Right and bottom edges are exclusive, so a rectangle of width 0 contains nothing and
            // a stray pixel fails.
            const bool in = x >= tick.x && x < tick.x + tick.width && y >= tick.y && y < tick.y + tick.height;
            EXPECT_TRUE(in) << "step " << step << ": tick pixel at " << x << "," << y;
            ++inside;
        }
    // A sliver need not leave a mark: {9, 6, 3, 4} must show a tick, while {10, 7, 0, 2} must
    // leave the cell equal to the bare box.
    if (tick.width > 2 && tick.height > 2)
        EXPECT_GT(inside, 0) << "step " << step << " shows a tick";
    else
        EXPECT_EQ(inside, 0) << "step " << step << " shows no tick";
}

TEST_F(CheckHoverTest, CheckTransitionGrowsAndShrinksTheTickOnEachTick) {
    CheckBoxArgs args;
    args.x = 20;
    args.y = 30;
    args.width = 90;
    args.height = 20;
    const std::int32_t index = window.add_check_box(args);
    SkinItem* item = window.item_at(index);
    ASSERT_NE(item->under_bitmap, nullptr);
    // The 16 px cell is centred vertically in the hit rectangle; a height of 20 would put it 2 px
    // down.
    const int y0 = (item->hit_rect.height - 16) / 2;
    const ItemRect& r = item->hit_rect;

    // The box alone, and the box with the tick at rest, as the painter draws them outside a transition.
    window.left_down = 1; // pressed: no hover highlight
    // Must run while the item is still unchecked, since this capture is the baseline that later
    // frames are compared with.
    paint_check_box_hover(window.window_graphics, window.buffer_graphics, *item, 3, 1, 100);
    const GdipBitmap box_only = area_of(surface, r.x, r.y + y0, 21, 16);
    item->checked = 1;
    paint_check_box_hover(window.window_graphics, window.buffer_graphics, *item, 3, 1, 100);
    const GdipBitmap ticked = area_of(surface, r.x, r.y + y0, 21, 16);

    struct Case {
        std::int32_t checked;
        std::vector<ItemRect> ticks; // tick rectangle on steps 1 to 8
    };
    // Checking at step t gives a tick 3(t-1) wide and 2t high, centred in 21x16: step 4 is 9x8 at
    // (6, 4). Unchecking at step t mirrors checking at step 10-t, so step 8 is 3x4 at (9, 6); step
    // 1 would be 24x18 and is clipped to the cell.
    const Case cases[] = {
        {1,
         {{10, 7, 0, 2},
          {9, 6, 3, 4},
          {7, 5, 6, 6},
          {6, 4, 9, 8},
          {4, 3, 12, 10},
          {3, 2, 15, 12},
          {1, 1, 18, 14},
          {0, 0, 21, 16}}},
        {0,
         {{0, 0, 21, 16},
          {0, 0, 21, 16},
          {1, 1, 18, 14},
          {3, 2, 15, 12},
          {4, 3, 12, 10},
          {6, 4, 9, 8},
          {7, 5, 6, 6},
          {9, 6, 3, 4}}},
    };
    for (const Case& c : cases) {
        // The new state is set first because it decides whether the tick grows or shrinks. The
        // second case reuses the item, so its first step count of 1 also shows that the previous
        // run left nothing behind.
        item->checked = c.checked;
        item->animating = 1;
        for (std::size_t t = 0; t < c.ticks.size(); ++t) {
            step_tick();
            ASSERT_EQ(item->anim_step, static_cast<std::int32_t>(t + 1));
            const GdipBitmap cell = area_of(surface, r.x, r.y + y0, 21, 16);
            expect_tick_inside(cell, box_only, c.ticks[t], static_cast<int>(t + 1));
            const GdipBitmap in_buffer = area_of(window.buffer_bitmap, r.x, r.y + y0, 21, 16);
            // One pixel at the cell's centre is enough to tell whether the frame reached the
            // buffer as well as the window.
            EXPECT_EQ(in_buffer.bitmap_get_pixel(10, 8), cell.bitmap_get_pixel(10, 8))
                << "the buffer keeps it";
        }
        step_tick(); // step 9: at rest
        const GdipBitmap last = area_of(surface, r.x, r.y + y0, 21, 16);
        const GdipBitmap& rest = c.checked ? ticked : box_only;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 21; ++x)
                ASSERT_EQ(last.bitmap_get_pixel(x, y), rest.bitmap_get_pixel(x, y)) << x << "," << y;
        // The ninth tick draws the resting picture and the tenth ends the animation.
        step_tick();
        EXPECT_EQ(item->animating, 0);
    }
}

TEST_F(CheckHoverTest, RadioDotGrowsPastTheCellAndShrinksToItsCentre) {
    RadioButtonArgs args;
    args.x = 20;
    args.y = 30;
    args.width = 90;
    args.height = 20;
    const std::int32_t index = window.add_radio_button(args);
    SkinItem* item = window.item_at(index);
    const int y0 = (item->hit_rect.height - 14) / 2;
    const ItemRect& r = item->hit_rect;
    window.left_down = 1;
    paint_radio_hover(window.window_graphics, window.buffer_graphics, *item, 3, 1, 100);
    const GdipBitmap circle_only = area_of(surface, r.x, r.y + y0, 14, 14);
    struct Case {
        std::int32_t checked, step;
        ItemRect dot; // clipped to the cell
    };
    // The dot's diameter is twice the step when checking and 2(9-step) when unchecking. Step 4
    // gives 8, placed at (14-8)/2 = 3; step 8 gives 16, which overflows the 14 px cell and is
    // clipped; unchecking at step 9 leaves nothing.
    const Case cases[] = {{1, 2, {5, 5, 4, 4}},   {1, 4, {3, 3, 8, 8}}, {1, 8, {0, 0, 14, 14}},
                          {0, 1, {0, 0, 14, 14}}, {0, 5, {3, 3, 8, 8}}, {0, 9, {7, 7, 0, 0}}};
    for (const Case& c : cases) {
        item->checked = c.checked;
        item->animating = 1;
        // The step is set by hand and the painter called directly, so chosen steps can be tested
        // without running the ones before them.
        item->anim_step = c.step;
        paint_radio_hover(window.window_graphics, window.buffer_graphics, *item, 3, 1, 100);
        expect_tick_inside(area_of(surface, r.x, r.y + y0, 14, 14), circle_only, c.dot, c.step, 14, 14);
    }
}

// A hover image whose four sprites are solid colours, and a button whose current picture is plain.
constexpr Gdiplus::ARGB sprite_colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
constexpr Gdiplus::ARGB plain = 0xFF808080;

// Four 56 px sprites with 1 px gaps make 4 * 56 + 3 = 227, with left edges at 0, 57, 114 and 171.
GdipBitmap sprite_sheet() {
    GdipBitmap sheet;
    EXPECT_TRUE(sheet.create_bitmap(227, 56, PixelFormat32bppARGB));
    GdipGraphics g;
    g.get_image_graphics_context(sheet);
    for (int n = 0; n < 4; ++n) {
        GdipBitmap sprite;
        sprite.create_bitmap(56, 56, PixelFormat32bppARGB);
        {
            // The inner scope destroys this graphics object before the sprite is used as a drawing
            // source.
            GdipGraphics s;
            s.get_image_graphics_context(sprite);
            s.graphics_clear(sprite_colours[n]);
        }
        g.draw_image_rect_rect_i(sprite, 57 * n, 0, 56, 56, 0, 0, 56, 56);
    }
    return sheet;
}

TEST_F(CheckHoverTest, MarqueeSpritesRunClockwiseInsideTheFocusRegion) {
    const std::int32_t index = add_test_button(20, 20, 100, 40);
    SkinItem* button = window.item_at(index);
    GdipBitmap current;
    ASSERT_TRUE(current.create_bitmap(100, 40, PixelFormat32bppARGB));
    {
        GdipGraphics g;
        g.get_image_graphics_context(current);
        g.graphics_clear(plain);
    }
    release_cached_image(button->composed_bitmap_2);
    // Detaching hands the bitmap to the button, so the local wrapper no longer frees it.
    button->composed_bitmap_2 = static_cast<Gdiplus::GpBitmap*>(current.detach());
    if (button->focus_region)
        DeleteObject(button->focus_region);
    // Right and bottom are exclusive, so the region covers x 1 to 99 and y 0 to 36. The probes at
    // (0, 10) and (70, 38) lie under a sprite but outside the region, and must stay plain.
    button->focus_region = CreateRectRgn(1, 0, 100, 37);
    const GdipBitmap sheet = sprite_sheet();

    struct Probe {
        int x, y;
        Gdiplus::ARGB colour;
    };
    struct Case {
        std::int32_t offset;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {0, {{10, 10, sprite_colours[0]}, {60, 10, plain}}},
        // sprite 4 at (0, -26) and sprite 1 at (-30, 0): the top-edge light re-enters over the left one
        {250,
         {{10, 10, sprite_colours[0]},
          {40, 10, sprite_colours[3]},
          {40, 32, plain},
          {0, 10, plain},
          {60, 5, plain}}},
        // sprite 2 at (44, 20) and sprite 3 at (64, -16)
        {120, {{50, 30, sprite_colours[1]}, {70, 30, sprite_colours[2]}, {70, 38, plain}, {20, 10, plain}}},
    };
    for (const Case& c : cases) {
        // For the focused button, this field holds the light's offset along its path.
        button->part_rect.x = c.offset;
        // The frame is never filled here, so the plain probes also show that the painter draws the
        // button's current picture under the light.
        GdipBitmap frame;
        ASSERT_TRUE(frame.create_bitmap(100, 40, PixelFormat32bppARGB));
        GdipGraphics g;
        g.get_image_graphics_context(frame);
        paint_button_focus(g, sheet, *button, 1);
        for (const Probe& p : c.probes)
            EXPECT_EQ(frame.bitmap_get_pixel(p.x, p.y), p.colour)
                << "offset " << c.offset << " at " << p.x << "," << p.y;
    }

    // The repeat timer moves the light 5 px and draws it on the window at the button, not in the buffer.
    window.button_hover_image = sprite_sheet();
    window.focused_item = index;
    button->hover_fade = 0;
    button->part_rect.x = 0;
    repeat_tick();
    EXPECT_EQ(button->part_rect.x, 5);
    // Window coordinates add the button's origin of (20, 20) to the probe, and 10 px in is still
    // under the first sprite after the 5 px move.
    EXPECT_EQ(surface_pixel(20 + 10, 20 + 10), sprite_colours[0]);
    EXPECT_EQ(surface_pixel(20 + 80, 20 + 10), plain);
    EXPECT_NE(buffer_pixel(20 + 10, 20 + 10), sprite_colours[0]);
}

} // namespace
