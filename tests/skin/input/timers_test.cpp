// The step and repeat timers, ticked directly on a window with an off-screen back buffer.
#include "input_fixture.h"
#include "tests/skin/controls/strip_pictures.h"

#include "skin/controls/add/value_control_args.h"
#include "skin/core/startup/globals.h"
#include "skin/controls/animation/repeat_painters.h"
#include "skin/controls/animation/step_painters.h"

#include <vector>

namespace {

// Ticks the step and repeat timers by direct calls and compares item fields and pixels with frames
// worked out by hand. A test adds an item or pushes a hand-built one, sets the fields that input
// would have set, ticks a known number of times, then reads the window surface and the back
// buffer. The two targets differ on purpose: highlights and passing overlay frames belong to the
// window, while resting pictures are kept in the buffer too. No real time passes, so the tick
// counts are exact.
class TimerTest : public LiveWindowTest {
  protected:
    // A vertical 120-pixel bar with arrows at (250, 20), focused, its value changes recorded, the left
    // button held.
    std::int32_t add_held_scroll_bar(std::int32_t value) {
        ScrollBarArgs args;
        args.x = 250;
        args.y = 20;
        args.height = 120;
        args.arrows = 1;
        args.orientation = 1;
        args.value = value;
        const std::int32_t index = window.add_scroll_bar(args);
        window.item_event_handler(index, static_cast<std::int32_t>(ItemEvent::ValueChanged), recorder(),
                                  true);
        // A tick carries no item index, so the held state is placed in the window itself: this bar
        // has the focus and the left button is down. Clearing left_down later is enough to stop
        // the repeat.
        window.focused_item = index;
        window.left_down = 1;
        return index;
    }
    void step_tick(int times = 1) {
        for (int k = 0; k < times; ++k)
            window.on_step_timer(hwnd, WM_TIMER, static_cast<WPARAM>(SkinTimer::Step), 0);
    }
    void repeat_tick(int times = 1) {
        for (int k = 0; k < times; ++k)
            window.on_repeat_timer(hwnd, WM_TIMER, static_cast<WPARAM>(SkinTimer::Repeat), 0);
    }
    std::int32_t add_classic_switch(std::int32_t checked = 0) {
        SwitchArgs args;
        args.x = 30;
        args.y = 40;
        args.checked = checked;
        args.animated = 1;
        const std::int32_t index = window.add_switch(args);
        // Draws before returning so that tests start from a painted switch; the hidden-switch test
        // depends on this when it requires a pixel that differs from the backdrop.
        draw_once(index);
        return index;
    }
};

// The switch as it must look: the background under it, the classic track unless one-piece, then the
// cell at (x, 0) at its own size (one-piece cells fill the switch), and a hot or pressed cell over it.
GdipBitmap expected_switch(const SkinItem& item, int x, int source_x, int overlay_x) {
    const ItemRect& r = item.inner_rect;
    GdipBitmap picture;
    // The item's background handle is wrapped just to be cloned. Drawing then goes into the clone
    // and leaves the item's own bitmap as it was.
    GdipBorrowed<GdipBitmap> under(item.under_bitmap);
    EXPECT_TRUE(under->clone_image(picture));
    GdipGraphics g;
    g.get_image_graphics_context(picture);
    if (item.style == 1) {
        // A one-piece cell of 73 by 24 is stretched over the whole switch, so the x argument plays
        // no part in this branch.
        g.draw_image_rect_rect(imagelist_Switcher_Common, 0, 0, static_cast<float>(r.width),
                               static_cast<float>(r.height), static_cast<float>(source_x), 0, 73, 24);
        if (overlay_x >= 0)
            g.draw_image_rect_rect(imagelist_Switcher_Common, 0, 0, static_cast<float>(r.width),
                                   static_cast<float>(r.height), static_cast<float>(overlay_x), 0, 73, 24);
        return picture;
    }
    g.draw_image_rect_rect(imagelist_Switcher, 0, 0, static_cast<float>(r.width),
                           static_cast<float>(r.height), 406, 0, 78, 23);
    // The resting cell goes down first and the overlay on top of it. A negative source column
    // means that there is no such cell, which is how callers ask for a plain knob.
    for (int cell : {source_x, overlay_x})
        if (cell >= 0)
            g.draw_image_rect_rect(imagelist_Switcher, static_cast<float>(x), 0, 57, 23,
                                   static_cast<float>(cell), 0, 57, 23);
    return picture;
}

bool close_to(Gdiplus::ARGB a, Gdiplus::ARGB b) {
    // Compares the four bytes separately, alpha included, and allows a difference of 2 in each:
    // 0x80 against 0x82 passes, against 0x83 fails. Comparing the whole integers would weigh the
    // high bytes far more than the low ones.
    for (int shift = 0; shift < 32; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > 2 || d < -2)
            return false;
    }
    return true;
}

// The switch's area of target shows the background, the track and the cell at x.
void expect_knob(const GdipBitmap& target, const SkinItem& item, int x, int source_x, const char* what,
                 int overlay_x = -1) {
    const GdipBitmap picture = expected_switch(item, x, source_x, overlay_x);
    const ItemRect& r = item.inner_rect;
    // The first wrong pixel ends this helper, which keeps one bad frame from printing thousands of
    // failures. It does not end the calling test, which goes on with its next line.
    for (int y = 0; y < r.height; ++y)
        for (int px = 0; px < r.width; ++px)
            ASSERT_TRUE(close_to(target.bitmap_get_pixel(r.x + px, r.y + y), picture.bitmap_get_pixel(px, y)))
                << what << ": cell " << source_x << "+" << overlay_x << " at " << x << ", pixel " << px << ","
                << y;
}

TEST_F(TimerTest, ClassicSwitchSlidesOnAndOffThreePixelsPerTick) {
    const std::int32_t index = add_classic_switch();
    SkinItem* item = window.item_at(index);
    ASSERT_NE(item->under_bitmap, nullptr);
    struct Case {
        std::int32_t checked;
        std::vector<int> knob_x; // sliding-knob place on ticks 1 to 6
        int rest_x, rest_cell;
    };
    // Switching on puts the knob at 3 times the tick number, 3 to 18, and it rests at 21 on the
    // seventh tick. Switching off mirrors this from 18 down to 3 and rests at 0. The resting cell
    // is 174 when checked and 0 when not.
    const Case cases[] = {{1, {3, 6, 9, 12, 15, 18}, 21, 174}, {0, {18, 15, 12, 9, 6, 3}, 0, 0}};
    for (const Case& c : cases) {
        // What a toggle with the slide option does.
        item->checked = c.checked;
        // hit_rect.x takes its final value before the first tick, 21 to the right when checked,
        // while the drawn knob still starts near the other end and arrives on the seventh tick.
        item->hit_rect.x = item->inner_rect.x + (c.checked ? 21 : 0);
        item->animating = 1;
        for (std::size_t t = 0; t < c.knob_x.size(); ++t) {
            step_tick();
            EXPECT_EQ(item->anim_step, static_cast<std::int32_t>(t + 1));
            expect_knob(surface, *item, c.knob_x[t], 348, "sliding knob on the window");
            expect_knob(window.buffer_bitmap, *item, c.knob_x[t], 348, "sliding knob in the buffer");
        }
        step_tick();
        expect_knob(surface, *item, c.rest_x, c.rest_cell, "resting knob");
        // The seventh tick already shows the resting cell but leaves the switch animating; it
        // takes an eighth to reset the flag and the step count.
        EXPECT_EQ(item->animating, 1);
        // Blanking the window makes any drawing by the eighth tick visible: the sampled pixel has
        // to stay black.
        window.window_graphics.graphics_clear(0xFF000000);
        step_tick();
        EXPECT_EQ(item->animating, 0);
        EXPECT_EQ(item->anim_step, 0);
        EXPECT_EQ(surface_pixel(item->inner_rect.x + 30, item->inner_rect.y + 10), 0xFF000000u)
            << "the tick that ends the slide draws nothing";
    }
}

TEST_F(TimerTest, HotKnobAtTheLastSlideStepReachesTheWindowOnly) {
    const std::int32_t index = add_classic_switch();
    SkinItem* item = window.item_at(index);
    window.hot_item = index;
    item->checked = 1;
    item->hit_rect.x = item->inner_rect.x + 21;
    item->animating = 1;
    // Seven ticks reach the frame where the resting cell first appears, and with it the hot cell,
    // at 174 + 58 = 232.
    step_tick(7);
    expect_knob(surface, *item, 21, 174, "hot knob on the window", 232);
    // No overlay is passed here, so the buffer is held to the plain cell. A highlight stored there
    // would still be shown after the pointer had left.
    expect_knob(window.buffer_bitmap, *item, 21, 174, "plain knob in the buffer");
}

// Which cells a resting switch shows for hot and pressed; the hot cell is the one right after the
// resting one and the pressed cell the one after that, in both looks.
TEST_F(TimerTest, RestingSwitchShowsHotAndPressedCellsOnTheWindow) {
    const std::int32_t index = add_classic_switch();
    SkinItem* item = window.item_at(index);
    struct Case {
        std::int32_t checked;
        bool hot, pressed;
        int rest_cell, overlay_cell;
    };
    // Cells start 58 apart: 0, 58 and 116 unchecked, 174, 232 and 290 checked. Pressed without
    // hot, as in the fourth case, gives no overlay, so a button held while the pointer is
    // elsewhere looks resting.
    const Case cases[] = {{0, false, false, 0, -1},  {0, true, false, 0, 58},    {0, true, true, 0, 116},
                          {1, false, true, 174, -1}, {1, true, false, 174, 232}, {1, true, true, 174, 290}};
    for (const Case& c : cases) {
        item->checked = c.checked;
        item->hit_rect.x = item->inner_rect.x + (c.checked ? 21 : 0);
        draw_switch(window.window_graphics, window.buffer_graphics, *item, c.hot, c.pressed, true);
        const int x = c.checked ? 21 : 0;
        expect_knob(surface, *item, x, c.rest_cell, "window", c.overlay_cell);
        expect_knob(window.buffer_bitmap, *item, x, c.rest_cell, "buffer");
    }
}

TEST_F(TimerTest, OnePieceSwitchUsesWholeSwitchCells) {
    SwitchArgs args;
    args.x = 30;
    args.y = 40;
    args.look = 1;
    const std::int32_t index = window.add_switch(args);
    draw_once(index);
    SkinItem* item = window.item_at(index);
    ASSERT_EQ(item->spinner_on, 0) << "the one-piece look does not slide";
    struct Case {
        std::int32_t checked;
        bool hot, pressed;
        int rest_cell, overlay_cell;
    };
    // These cells start 74 apart, and the checked group begins at 4 * 74 = 296, followed by 370
    // for hot and 444 for pressed. The last case again has pressed without hot and expects no
    // overlay.
    const Case cases[] = {{0, true, false, 0, 74},
                          {0, true, true, 0, 148},
                          {1, true, false, 296, 370},
                          {1, true, true, 296, 444},
                          {1, false, true, 296, -1}};
    for (const Case& c : cases) {
        item->checked = c.checked;
        draw_switch(window.window_graphics, window.buffer_graphics, *item, c.hot, c.pressed, true);
        expect_knob(surface, *item, 0, c.rest_cell, "window", c.overlay_cell);
        expect_knob(window.buffer_bitmap, *item, 0, c.rest_cell, "buffer");
    }
}

TEST_F(TimerTest, HiddenSwitchGivesItsBackgroundBack) {
    const std::int32_t index = add_classic_switch();
    SkinItem* item = window.item_at(index);
    const ItemRect r = item->inner_rect;
    const Gdiplus::ARGB before = buffer_pixel(r.x + 10, r.y + 10);
    // Guards the checks below: had the switch never been drawn, finding the backdrop there would
    // prove nothing.
    ASSERT_NE(before, backdrop) << "the switch is drawn";
    item->visible = 0;
    // Clearing visible changes no pixel by itself. It takes this draw call to put the background
    // back, in the buffer and, since it presents, on the window.
    draw_switch(window.window_graphics, window.buffer_graphics, *item, false, false, true);
    EXPECT_EQ(buffer_pixel(r.x + 10, r.y + 10), backdrop);
    EXPECT_EQ(surface_pixel(r.x + 10, r.y + 10), backdrop);
}

TEST_F(TimerTest, CheckTransitionCountsNineStepsAndTheGateHoldsIt) {
    CheckBoxArgs args;
    args.x = 20;
    args.y = 20;
    args.width = 90;
    args.height = 20;
    const std::int32_t index = window.add_check_box(args);
    SkinItem* item = window.item_at(index);
    ASSERT_EQ(item->anim_steps, 9);
    item->animating = 1;
    // A leftover fade value is planted so that the ticks can be seen to clear it once the check
    // transition runs.
    item->hover_fade = 40;
    step_tick(4);
    EXPECT_EQ(item->anim_step, 4);
    EXPECT_EQ(item->hover_fade, 0);
    item->animating = 1; // toggled again: the running count goes on
    window.suspended = 1;
    step_tick(3);
    EXPECT_EQ(item->anim_step, 4) << "a closed gate moves nothing";
    window.suspended = 0;
    // Counting resumes at 4, and five more ticks give 9. Reaching the last step still leaves the
    // item animating; the tick after it resets both fields.
    step_tick(5);
    EXPECT_EQ(item->anim_step, 9);
    EXPECT_EQ(item->animating, 1);
    step_tick();
    EXPECT_EQ(item->anim_step, 0);
    EXPECT_EQ(item->animating, 0);
}

TEST_F(TimerTest, FocusGlideEndsExactlyOnItsTarget) {
    // Pads the window with empty items so that item 7 exists. The pointer to it is taken after the
    // last insertion, since growing a container can move its elements.
    while (window.item_count() < frame_item_count)
        window.items.emplace_back();
    SkinItem* moving = window.item_at(7);
    moving->kind = ItemKind::MovingItem;
    moving->visible = 1;
    struct Case {
        ItemRect from, to;
    };
    // The first glide has nowhere to go, so its steps are all 0. In the second, x needs 43 / 10 =
    // 4.3, rounded to 4: nine ticks lead from 10 to 46, and a tenth equal step would stop at 50.
    // The last tick must therefore set the target, 53, outright. Height shows it too: 3 / 10
    // rounds to 0, so it stays 23 until it becomes 26.
    const Case cases[] = {{{40, 50, 100, 24}, {40, 50, 100, 24}}, {{10, 10, 97, 23}, {53, 121, 140, 26}}};
    for (const Case& c : cases) {
        window.buffer_graphics.graphics_clear(backdrop);
        moving->hit_rect = c.from;
        moving->inner_rect = c.to;
        moving->anim_steps = 10;
        const auto step = [](std::int32_t target, std::int32_t current) {
            const double d = (target - current) / 10.0;
            // The cast cuts toward zero, so half is added or subtracted by sign to round to
            // nearest: 4.3 becomes 4, and 4.5 would become 5.
            return static_cast<std::int32_t>(d < 0 ? d - 0.5 : d + 0.5);
        };
        moving->part_rect = {step(c.to.x, c.from.x), step(c.to.y, c.from.y), step(c.to.width, c.from.width),
                             step(c.to.height, c.from.height)};
        moving->anim_rect = {0, 0, surface_width, surface_height};
        moving->anim_step = 0;
        moving->animating = 1;
        step_tick(9);
        EXPECT_EQ(moving->hit_rect.x, c.from.x + 9 * moving->part_rect.x);
        // Samples four columns at the target's left edge. In the first case the moving frame sits
        // there from the start, so a single intermediate frame drawn into the buffer would be
        // caught.
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(buffer_pixel(c.to.x + d, c.to.y + c.to.height / 2), backdrop)
                << "intermediate frames stay off the back buffer";
        step_tick();
        EXPECT_EQ(moving->hit_rect.x, c.to.x);
        EXPECT_EQ(moving->hit_rect.y, c.to.y);
        EXPECT_EQ(moving->hit_rect.width, c.to.width);
        EXPECT_EQ(moving->hit_rect.height, c.to.height);
        bool glow_in_buffer = false;
        // Looks through the same four columns and accepts a change in any of them, so the test
        // doesn't fix which column the glow begins in.
        for (int d = 1; d <= 4 && !glow_in_buffer; ++d)
            glow_in_buffer = buffer_pixel(c.to.x + d - 1, c.to.y + c.to.height / 2) != backdrop;
        EXPECT_TRUE(glow_in_buffer) << "the final frame stays in the back buffer";
        step_tick();
        EXPECT_EQ(moving->animating, 0);
    }
}

TEST_F(TimerTest, AnimationCellsAreCutWithAndWithoutSeparators) {
    struct Case {
        int image_width, separated, cell, expected_x;
    };
    // Three separators leave (83 - 3) / 4 = 20 pixels per cell and a pitch of 21, so cell 3 starts
    // at 42. Without separators it starts at 2 * 20 = 40. The sign is ignored when cutting: -2
    // takes cell 2, at 20. The strip's red channel gives the source column.
    const Case cases[] = {{83, 1, 3, 42}, {80, 0, 3, 40}, {80, 0, -2, 20}, {80, 0, 1, 0}};
    for (const Case& c : cases) {
        GdipBitmap strip_image = column_strip(c.image_width, 10);
        const AnimationStrip strip{-1, handle_of(strip_image), c.separated, 4, 1, 4};
        GdipBitmap canvas;
        ASSERT_TRUE(canvas.create_bitmap(30, 10, PixelFormat32bppARGB));
        GdipGraphics g;
        g.get_image_graphics_context(canvas);
        draw_animation_cell(g, strip, 0, 0, c.cell);
        EXPECT_EQ((canvas.bitmap_get_pixel(0, 5) >> 16) & 0xFF, static_cast<Gdiplus::ARGB>(c.expected_x));
        EXPECT_EQ(canvas.bitmap_get_pixel(20, 5) >> 24, 0u) << "the cell is 20 wide";
    }
    // Cells count from 1 to 4 in either sign. Zero and a magnitude of 5 lie outside that range and
    // must leave the fresh canvas fully transparent.
    for (int cell : {0, 5, -5}) {
        GdipBitmap strip_image = column_strip(80, 10);
        const AnimationStrip strip{-1, handle_of(strip_image), 0, 4, 1, 4};
        GdipBitmap canvas;
        canvas.create_bitmap(30, 10, PixelFormat32bppARGB);
        GdipGraphics g;
        g.get_image_graphics_context(canvas);
        draw_animation_cell(g, strip, 0, 0, cell);
        EXPECT_EQ(canvas.bitmap_get_pixel(5, 5), 0u) << "cell " << cell;
    }
}

TEST_F(TimerTest, AnimationBoxHoverStripPlaysForwardThenBackAndStops) {
    GdipBitmap strip_image = column_strip(120, 20); // six cells of 20
    const AnimationStrip hover{-1, handle_of(strip_image), 0, 6, 3, 6};
    SkinItem box;
    box.kind = ItemKind::AnimationBox;
    box.visible = 1;
    box.list_mode = 1; // over the back buffer
    box.hit_rect = {50, 60, 20, 20};
    // The image field carries the address of an AnimationStrip, not a GDI+ image; the cast only
    // fits it into the field. The strip and its bitmap are locals of this test and must outlive
    // the ticks that read them.
    box.image_2 = reinterpret_cast<Gdiplus::GpImage*>(const_cast<AnimationStrip*>(&hover));
    box.maximum = 1; // a frame every second tick
    box.animating = 1;
    // One below the first frame, 3 - 1 = 2, because the count is advanced before a frame is drawn.
    box.anim_step = hover.first_frame - 1; // entered
    window.items.push_back(box);
    const std::int32_t index = window.item_count();
    window.hot_item = index;
    // The container holds a copy of box, so from here on state has to be read and changed through
    // this pointer.
    SkinItem* item = window.item_at(index);
    for (int frame = 3; frame <= 6; ++frame) {
        step_tick(2);
        EXPECT_EQ(item->anim_step, frame);
        // The box's left column shows the first column of the cell: frame 3 starts at 2 * 20 = 40,
        // frame 6 at 100.
        EXPECT_EQ((surface_pixel(50, 65) >> 16) & 0xFF, static_cast<Gdiplus::ARGB>((frame - 1) * 20));
    }
    EXPECT_EQ(buffer_pixel(50, 65), backdrop) << "overlay frames go to the window only";
    // With frame 6 shown, the next frame's turn ends the run and sets the count back to 2, ready
    // for another entry.
    step_tick(2);
    EXPECT_EQ(item->animating, 0);
    EXPECT_EQ(item->anim_step, 2);

    window.hot_item = 0; // left: backward from cell 5 down to 1
    // A negative count plays backward. From -6 the first cell drawn is 5, and the run goes on
    // below the strip's first frame, 3, down to cell 1 before it stops and resets to 2.
    item->anim_step = -hover.last_frame;
    item->animating = 1;
    for (int cell = 5; cell >= 1; --cell) {
        step_tick(2);
        EXPECT_EQ((surface_pixel(50, 65) >> 16) & 0xFF, static_cast<Gdiplus::ARGB>((cell - 1) * 20));
    }
    step_tick(2);
    EXPECT_EQ(item->animating, 0);
    EXPECT_EQ(item->anim_step, 2);
}

TEST_F(TimerTest, AnimationBoxWithoutTicksPerFrameNeverDraws) {
    GdipBitmap strip_image = column_strip(120, 20);
    const AnimationStrip loop{-1, handle_of(strip_image), 0, 6, 1, 6};
    SkinItem box;
    box.kind = ItemKind::AnimationBox;
    box.visible = 1;
    box.list_mode = 1;
    box.spinner_on = 1;
    box.hit_rect = {50, 60, 20, 20};
    box.image_1 = reinterpret_cast<Gdiplus::GpImage*>(const_cast<AnimationStrip*>(&loop));
    box.animating = 1;
    window.items.push_back(box);
    SkinItem* item = window.item_at(window.item_count());
    // maximum has not been set yet, so six ticks neither advance the count nor draw, even though
    // the box is visible and animating.
    step_tick(6);
    EXPECT_EQ(item->anim_step, 0);
    EXPECT_EQ(surface_pixel(55, 65), 0xFF000000u);
    item->maximum = 2; // every third tick; the loop wraps to its first frame
    std::vector<std::int32_t> frames;
    for (int t = 0; t < 21; ++t) {
        step_tick();
        frames.push_back(item->anim_step);
    }
    // The first frame comes on the second tick, and after that each frame lasts three: frame 1 on
    // ticks 2 to 4, frame 6 on ticks 17 to 19, then frame 1 again on tick 20.
    EXPECT_EQ(frames,
              (std::vector<std::int32_t>{0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 1, 1}));
}

TEST_F(TimerTest, SpinnerBandSweepsTheFillAndRestartsLeftOfIt) {
    ProgressBarArgs args;
    args.x = 20;
    args.y = 100;
    args.width = 200;
    args.maximum = 200;
    args.value = 100;
    args.spinner = 1;
    const std::int32_t index = window.add_progress_bar(args);
    draw_once(index);
    SkinItem* item = window.item_at(index);
    // A value of 100 out of 200 fills half of the 200-pixel bar. The offsets expected below depend
    // on this width.
    ASSERT_EQ(item->part_rect.width, 100);
    ASSERT_NE(item->composed_bitmap_2, nullptr);
    std::vector<std::int32_t> offsets;
    for (int t = 0; t < 22; ++t) {
        repeat_tick();
        offsets.push_back(item->anim_rect.x);
    }
    std::vector<std::int32_t> expected;
    // Twenty ticks of 5 pixels bring the band to 100, equal to the fill's width and still
    // accepted. The next step would be 105, so it restarts at -90, the band's own width to the
    // left, and slides in from there.
    for (int x = 5; x <= 100; x += 5)
        expected.push_back(x);
    expected.push_back(-90);
    expected.push_back(-85);
    EXPECT_EQ(offsets, expected);

    // The band lies over the fill at its offset; beyond it the bar's picture shows unchanged.
    GdipBorrowed<GdipBitmap> plain(item->composed_bitmap_2);
    item->anim_rect.x = -5; // next frame at 0: the band covers 0..89 of the fill
    repeat_tick();
    const ItemRect& fill = item->part_rect;
    const int mid = item->anim_rect.height / 2;
    // Column 40 lies under the band and must differ from the plain picture; column 95 lies past
    // its last column, 89, and must match exactly. Unlike hover overlays, this frame goes to the
    // buffer as well.
    EXPECT_NE(surface_pixel(fill.x + 40, fill.y + mid), plain->bitmap_get_pixel(40, mid));
    EXPECT_EQ(surface_pixel(fill.x + 95, fill.y + mid), plain->bitmap_get_pixel(95, mid));
    EXPECT_EQ(buffer_pixel(fill.x + 40, fill.y + mid), surface_pixel(fill.x + 40, fill.y + mid));
}

TEST_F(TimerTest, CheckedSpinnerFrameCoversTheWholeBarOnce) {
    ProgressBarArgs args;
    args.x = 20;
    args.y = 100;
    args.width = 200;
    args.maximum = 200;
    args.value = 100;
    args.spinner = 1;
    const std::int32_t index = window.add_progress_bar(args);
    draw_once(index);
    SkinItem* item = window.item_at(index);
    const ItemRect bar = item->inner_rect;
    const int mid = item->anim_rect.height / 2;
    item->anim_rect.x = 135; // past the fill: the band restarts at -90, left of the picture
    window.window_graphics.graphics_clear(0xFF000000);
    // checked serves here as a one-time request for a full redraw, and the tick that honours it
    // clears it.
    item->checked = 1;
    repeat_tick();
    EXPECT_EQ(item->checked, 0);
    EXPECT_NE(surface_pixel(bar.x + 150, bar.y + mid), 0xFF000000u) << "the whole bar is drawn";
    // Blanked again to tell the two kinds of frame apart. Column 150 lies beyond the 100-pixel
    // fill, so it stays black when just the fill is drawn, while column 50 is painted.
    window.window_graphics.graphics_clear(0xFF000000);
    repeat_tick();
    EXPECT_EQ(surface_pixel(bar.x + 150, bar.y + mid), 0xFF000000u) << "then the fill only";
    EXPECT_NE(surface_pixel(bar.x + 50, bar.y + mid), 0xFF000000u);
}

TEST_F(TimerTest, ListAndHostScrollBarsRepeatWithoutOwnReports) {
    const std::int32_t index = add_held_scroll_bar(50);
    SkinItem* bar = window.item_at(index);
    // For a scroll bar the caret fields carry the held pointer position, index as x and height as
    // y. Aiming at the middle keeps the point clear of the arrow's edges.
    const auto hold = [&](const ItemRect& arrow) {
        bar->edit_state.caret.index = arrow.x + arrow.width / 2;
        bar->edit_state.caret.height = arrow.y + arrow.height / 2;
    };

    // A list bar reports the held arrow on every tick and moves nothing.
    bar->list_mode = 1;
    // A copy, not a reference, so later checks compare with the place the thumb had before any
    // tick.
    const ItemRect thumb = bar->inner_rect;
    struct Case {
        const ItemRect* arrow;
        ScrollBarPart part;
    };
    for (const Case& c : {Case{&bar->part_rect, ScrollBarPart::FirstArrow},
                          Case{&bar->anim_rect, ScrollBarPart::SecondArrow}}) {
        recorded_events.clear();
        hold(*c.arrow);
        repeat_tick();
        repeat_tick();
        ASSERT_EQ(recorded_events.size(), 2u);
        // These reports name the kind ListScrollBar and put the held arrow in extra_2, so the
        // receiver can tell which way to scroll.
        for (const EventCall& call : recorded_events) {
            EXPECT_EQ(call.kind, static_cast<std::int32_t>(ItemKind::ListScrollBar));
            EXPECT_EQ(call.event, static_cast<std::int32_t>(ItemEvent::DoubleClick));
            EXPECT_EQ(call.extra_2, static_cast<std::intptr_t>(c.part));
        }
        EXPECT_EQ(bar->inner_rect.y, thumb.y);
    }

    // A bar owned by another item moves but reports nothing of its own.
    bar->list_mode = 0;
    bar->linked_item = 1;
    recorded_events.clear();
    hold(bar->anim_rect);
    repeat_tick();
    // The second arrow pushes the thumb one pixel down, measured from the copy taken before the
    // list-bar ticks. Those ticks moved nothing, so the difference is exactly 1.
    EXPECT_EQ(bar->inner_rect.y, thumb.y + 1);
    EXPECT_TRUE(recorded_events.empty());
}

TEST_F(TimerTest, MarqueeMovesFivePixelsAndWrapsPastTheLap) {
    const std::int32_t index = add_test_button(20, 20, 100, 40);
    SkinItem* button = window.item_at(index);
    window.focused_item = index;
    // Creates a region only if the button has none; overwriting an existing handle would leak it.
    if (!button->focus_region)
        button->focus_region = CreateRectRgn(0, 0, 100, 37);
    button->hover_fade = 0;
    button->part_rect.x = 265;
    std::vector<std::int32_t> offsets;
    for (int t = 0; t < 4; ++t) {
        repeat_tick();
        offsets.push_back(button->part_rect.x);
    }
    // 280 is still a valid offset. The step after it gives 5 and not 285, so the lap restarts with
    // the usual advance already added.
    EXPECT_EQ(offsets, (std::vector<std::int32_t>{270, 275, 280, 5}));

    struct Case {
        const char* why;
        std::int32_t hover, state, hot, left_down, step;
    };
    // Each row gives one reason to hold the marquee still and leaves the other fields at values
    // that let it run, so a failure points to a single condition. The third needs two fields, as
    // the item must be hot while the button is down.
    const Case held[] = {{"fading", 40, 1, 0, 0, 0},
                         {"pressed", 0, 3, 0, 0, 0},
                         {"hot with the button down", 0, 1, index, 1, 0},
                         {"counter past 1", 0, 1, 0, 0, 1}};
    for (const Case& c : held) {
        button->hover_fade = c.hover;
        button->state = c.state;
        window.hot_item = c.hot;
        window.left_down = c.left_down;
        button->anim_step = c.step;
        // Set anew for each row, so that a row which wrongly moved the offset cannot affect the
        // next.
        button->part_rect.x = 100;
        repeat_tick();
        EXPECT_EQ(button->part_rect.x, 100) << c.why;
    }
}

TEST_F(TimerTest, HeldArrowStepsTheThumbAndReportsEachChange) {
    const std::int32_t index = add_held_scroll_bar(30);
    SkinItem* bar = window.item_at(index);
    bar->edit_state.caret.index = bar->part_rect.x + bar->part_rect.width / 2;
    bar->edit_state.caret.height = bar->part_rect.y + bar->part_rect.height / 2;
    // The first arrow's lower edge is the highest place the thumb's top can take.
    const std::int32_t top = bar->part_rect.y + bar->part_rect.height;
    // The thumb is repainted where it went: the back buffer's row just above the old thumb changes.
    const std::int32_t mid_x = bar->inner_rect.x + bar->inner_rect.width / 2;
    // Has to be read before the first tick, while the row above the thumb still shows bare track.
    const Gdiplus::ARGB above_thumb = buffer_pixel(mid_x, bar->inner_rect.y - 1);
    const std::int32_t start = bar->inner_rect.y;
    ASSERT_GT(start - top, 2) << "the thumb must have room to step";
    repeat_tick();
    ASSERT_EQ(bar->inner_rect.y, start - 1);
    EXPECT_NE(buffer_pixel(mid_x, bar->inner_rect.y), above_thumb) << "the thumb's new top row is drawn";
    std::int32_t moves = 1;
    // The limit of 80 ticks ends the loop if the thumb stops short; the check after it then
    // reports the failure instead of hanging.
    for (int t = 0; t < 80 && bar->inner_rect.y > top; ++t) {
        const std::int32_t before = bar->inner_rect.y;
        repeat_tick();
        ASSERT_EQ(bar->inner_rect.y, before - 1);
        ++moves;
    }
    EXPECT_EQ(bar->inner_rect.y, top);
    EXPECT_EQ(moves, start - top) << "one pixel a tick, all the way";
    EXPECT_EQ(recorded_events.size(), static_cast<std::size_t>(moves)) << "every step reported";
    for (const EventCall& call : recorded_events) {
        EXPECT_EQ(call.event, static_cast<std::int32_t>(ItemEvent::ValueChanged));
        EXPECT_EQ(call.extra_2, static_cast<std::intptr_t>(ScrollBarPart::FirstArrow));
    }
    // At the arrow the reported value has come down to 0, the lower end of the range.
    EXPECT_EQ(recorded_events.back().extra_1, 0);
    const std::size_t reports = recorded_events.size();
    repeat_tick(3);
    EXPECT_EQ(bar->inner_rect.y, top) << "at the arrow nothing more moves";
    EXPECT_EQ(recorded_events.size(), reports);
    window.left_down = 0;
    // The pointer is moved to the second arrow because the thumb could not go further up anyway.
    // Down it has room, so staying put shows that the released button stopped it.
    bar->edit_state.caret.height = bar->anim_rect.y + 2;
    repeat_tick();
    EXPECT_EQ(bar->inner_rect.y, top) << "released: no repeat";
}

} // namespace
