// Rectangles and value mapping of scroll bars, sliders, switches and progress bars.
#include "controls_fixture.h"
#include "skin/controls/add/box_control_args.h"
#include "skin/controls/add/value_control_args.h"
#include "skin/controls/add/value_layout.h"

#include <functional>
#include <optional>
#include <ostream>

// Checks where the window places the parts of value controls and whether a value survives the trip
// into pixels and back. Small builders fill in the arguments, a test adds the control to the
// fixture's window, and the item looked up by its index is compared with rectangles worked out by
// hand. The item fields change meaning with the kind: a scroll bar keeps its thumb in inner_rect,
// a slider in hit_rect, and a progress bar keeps its fill in part_rect. The later tests move and
// resize items and expect the layout to follow from the value, not from the old pixels. Rectangles
// need the equality and printing defined here for those comparisons.
inline bool operator==(const ItemRect& a, const ItemRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
// GoogleTest prints a failed comparison through this operator and finds it by the argument's type,
// so it stands at global scope beside the equality, outside the unnamed namespace. Without it a
// failure would show a rectangle as raw bytes.
inline std::ostream& operator<<(std::ostream& out, const ItemRect& r) {
    return out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

namespace {

using ValueLayoutTest = ControlsTest;

// Each bar starts at (10, 20) with arrows on, so expected thumb places begin at y 20 + 12 = 32.
// Tests for other shapes change the returned arguments before adding the bar.
ScrollBarArgs vertical_bar(int height, int thumb, int minimum, int maximum, int value) {
    ScrollBarArgs args;
    args.x = 10;
    args.y = 20;
    args.height = height;
    args.width = 999; // not used by a vertical bar
    args.arrows = 1;
    args.thumb_length = thumb;
    args.orientation = 1;
    args.minimum = minimum;
    args.maximum = maximum;
    args.value = value;
    return args;
}

// With arrows of 12 at both ends, a bar 200 high has a track of 176, and a thumb of 20 can travel
// 156. Value 50 of 0..100 moves it 78, to y 20 + 12 + 78 = 110; value 150 of 50..150 moves it the
// full 156, to 188.
TEST_F(ValueLayoutTest, ScrollBarThumbsFollowTheValueInsideTheTrack) {
    struct Case {
        const char* what;
        ScrollBarArgs args;
        ItemRect bar, thumb;
    };
    // The height of 0 given here is replaced below by 999, which a horizontal bar ignores in
    // favour of 15. Its thumb of 25 is under the horizontal minimum of 30 and gets width 0, but
    // keeps its place at (22, 23) and its height of 11.
    ScrollBarArgs horizontal = vertical_bar(0, 25, 0, 100, 0);
    horizontal.orientation = 0;
    horizontal.width = 200;
    horizontal.height = 999;
    ScrollBarArgs long_horizontal = horizontal;
    // The limit is the width less 30, so 500 becomes 170 on a bar 200 wide. That is 6 less than
    // the 176 between the arrows, unlike the vertical bar, whose thumb may fill the track.
    long_horizontal.thumb_length = 500;
    ScrollBarArgs no_arrows = vertical_bar(100, 20, 0, 100, 100);
    no_arrows.arrows = 0;
    const Case cases[] = {
        {"too short: 24 high, no thumb", vertical_bar(10, 20, 0, 100, 50), {10, 20, 16, 24}, {}},
        {"half way", vertical_bar(200, 20, 0, 100, 50), {10, 20, 16, 200}, {13, 20 + 12 + 78, 11, 20}},
        {"negative value taken as its size",
         vertical_bar(200, 20, 0, 100, -50),
         {10, 20, 16, 200},
         {13, 110, 11, 20}},
        {"value above the maximum stops at the end",
         vertical_bar(200, 20, 0, 100, 500),
         {10, 20, 16, 200},
         {13, 20 + 200 - 12 - 20, 11, 20}},
        {"thumb below 10 vanishes", vertical_bar(200, 9, 0, 100, 0), {10, 20, 16, 200}, {13, 32, 11, 0}},
        {"minimum above zero: the minimum is the start",
         vertical_bar(200, 20, 50, 150, 50),
         {10, 20, 16, 200},
         {13, 32, 11, 20}},
        {"minimum above zero: the maximum is the end",
         vertical_bar(200, 20, 50, 150, 150),
         {10, 20, 16, 200},
         {13, 188, 11, 20}},
        {"empty range: the start", vertical_bar(200, 20, 7, 7, 7), {10, 20, 16, 200}, {13, 32, 11, 20}},
        {"thumb longer than the track is cut to it",
         vertical_bar(200, 500, 0, 100, 100),
         {10, 20, 16, 200},
         {13, 32, 11, 176}},
        {"no arrows", no_arrows, {10, 20, 16, 100}, {13, 20 + 100 - 20, 11, 20}},
        {"horizontal thumb below 30 vanishes", horizontal, {10, 20, 200, 15}, {22, 23, 0, 11}},
        {"horizontal thumb cut to width - 30", long_horizontal, {10, 20, 200, 15}, {22, 23, 170, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int index = window.add_scroll_bar(c.args);
        const SkinItem* item = window.item_at(index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->kind, ItemKind::ScrollBar);
        EXPECT_EQ(item->hit_rect, c.bar);
        EXPECT_EQ(item->inner_rect, c.thumb);
        const ItemRect& bar = item->hit_rect;
        const ItemRect& thumb = item->inner_rect;
        // part_rect is the first arrow and anim_rect the last, and a thumb that is shown must lie
        // between them. On the bar without arrows the thumb ends at 120, which is the end of the
        // bar, so the check also demands that the last arrow has no height there.
        if (thumb.height > 0 && item->style == 1) {
            EXPECT_GE(thumb.y, bar.y + item->part_rect.height);
            EXPECT_LE(thumb.y + thumb.height, bar.y + bar.height - item->anim_rect.height);
        }
    }
}

TEST_F(ValueLayoutTest, ScrollBarArrowsStepAndListBars) {
    ScrollBarArgs args = vertical_bar(200, 20, 0, 100, 0);
    const SkinItem* bar = window.item_at(window.add_scroll_bar(args));
    EXPECT_EQ(bar->part_rect, (ItemRect{10, 20, 16, 12}));
    EXPECT_EQ(bar->anim_rect, (ItemRect{10, 20 + 188, 16, 12}));
    EXPECT_EQ(bar->events.handlers_present, 1);
    EXPECT_EQ(bar->state, 0);

    // The scroll step is kept in the item's opacity field. A step of 0 or below becomes 1, so -3
    // is stored as 1, while 5 is stored as it is.
    for (const auto& [step, kept] : {std::pair{0, 1}, {-3, 1}, {5, 5}}) {
        args.step = step;
        EXPECT_EQ(window.item_at(window.add_scroll_bar(args))->opacity, kept) << step;
    }

    const int plain = window.add_scroll_bar(args);
    ListScrollBarArgs list;
    list.x = 40;
    list.y = 50;
    list.orientation = 0;
    list.visible = 1;
    // No length is set for the list bar, and it comes out 24 long, the same shortest length as in
    // the vertical case, which leaves no room for a thumb. list_mode is what tells it from a plain
    // bar.
    const int listed = window.add_list_scroll_bar(list);
    const SkinItem* list_bar = window.item_at(listed);
    EXPECT_EQ(list_bar->list_mode, 1);
    EXPECT_EQ(window.item_at(plain)->list_mode, 0);
    EXPECT_EQ(list_bar->hit_rect, (ItemRect{40, 50, 24, 15}));
    EXPECT_EQ(list_bar->inner_rect, ItemRect{});
}

// The value read back from the thumb (what the input handlers report) is the value the thumb was
// placed for, also when the range does not start at 0.
TEST_F(ValueLayoutTest, ThumbValueRoundTripsOverAnyRange) {
    // A bar 220 high has a track of 196 and a thumb travel of 176. For -130 in -200..-100 the
    // thumb moves 70 hundredths of that, 123.2 pixels, and the whole pixel must still read back as
    // -130. A negative value keeps its sign here, since these ranges reach below zero.
    struct Case {
        int minimum, maximum, value;
    } cases[] = {{0, 100, 0}, {0, 100, 100}, {-50, 50, -50}, {-50, 50, 20}, {10, 20, 15}, {-200, -100, -130}};
    for (const Case& c : cases) {
        const int index = window.add_scroll_bar(vertical_bar(220, 20, c.minimum, c.maximum, c.value));
        EXPECT_EQ(scroll_bar_thumb_value(*window.item_at(index)), c.value)
            << c.minimum << ".." << c.maximum << " at " << c.value;
    }
}

TEST_F(ValueLayoutTest, MovingAScrollBarKeepsItsValueThumbAndArrows) {
    const int index = window.add_scroll_bar(vertical_bar(200, 20, 0, 100, 50));
    EXPECT_EQ(scroll_bar_thumb_value(*window.item_at(index)), 50);
    // The width of 0 is ignored, because a vertical bar is 16 wide. At height 120 the track is 96
    // and the travel 76, so value 50 puts the thumb 38 below the first arrow, and the second arrow
    // starts at 10 + 120 - 12 = 118.
    EXPECT_EQ(window.set_scroll_bar_rect(index, 100, 10, 0, 120), 1);
    const SkinItem* item = window.item_at(index);
    EXPECT_EQ(item->hit_rect, (ItemRect{100, 10, 16, 120}));
    EXPECT_EQ(item->part_rect, (ItemRect{100, 10, 16, 12}));
    EXPECT_EQ(item->anim_rect, (ItemRect{100, 118, 16, 12}));
    EXPECT_EQ(item->inner_rect, (ItemRect{103, 10 + 12 + 38, 11, 20}));
    // Shrunk to its shortest the bar has no room for a thumb, and none is left behind at the old place.
    window.set_scroll_bar_rect(index, 0, 0, 0, 24);
    EXPECT_EQ(window.item_at(index)->inner_rect, ItemRect{});
    // An index that names no item also gives 1, so the result does not tell a caller whether
    // anything moved.
    EXPECT_EQ(window.set_scroll_bar_rect(999, 0, 0, 0, 0), 1);
}

// No height is given, as the look decides it. The width of 120 leaves the thumb 100 pixels of
// travel, so on a range of 0..100 one unit is one pixel.
SliderArgs slider(int look, int minimum, int maximum, int value) {
    SliderArgs args;
    args.x = 30;
    args.y = 40;
    args.width = 120;
    args.minimum = minimum;
    args.maximum = maximum;
    args.value = value;
    args.look = look;
    return args;
}

TEST_F(ValueLayoutTest, SliderLayoutsAndThumbPlaces) {
    struct Case {
        const char* what;
        SliderArgs args;
        int style, thumb_x, thumb_y;
    };
    // Travel from x 33, 100 wide.
    const Case cases[] = {
        {"half way, tall look", slider(2, 0, 100, 50), 2, 83, 46},
        {"out of range falls back to the minimum", slider(2, 0, 100, 150), 2, 33, 46},
        {"below the minimum too", slider(2, 10, 100, 5), 2, 33, 46},
        {"look 5 is the plain look", slider(5, 0, 100, 100), 0, 133, 40},
        {"negative look is the plain look", slider(-1, 0, 100, 0), 0, 33, 40},
        {"minimum above zero", slider(1, 100, 200, 175), 1, 108, 46},
        {"empty range", slider(1, 9, 9, 9), 1, 33, 46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SkinItem* item = window.item_at(window.add_slider(c.args));
        EXPECT_EQ(item->kind, ItemKind::Slider);
        EXPECT_EQ(item->style, c.style);
        const bool tall = c.style != 0;
        EXPECT_EQ(item->inner_rect, (ItemRect{30, 40, 120, tall ? 28 : 16}));
        EXPECT_EQ(item->part_rect, (ItemRect{35, tall ? 50 : 44, 110, 9}));
        // anim_rect records the thumb's travel and not a drawn part: it starts 3 pixels inside the
        // slider and is 20 shorter than it. The thumb's x is this start plus the value's share, so
        // 175 in 100..200 gives 33 + 75 = 108.
        EXPECT_EQ(item->anim_rect, (ItemRect{33, 50, 100, 0}));
        EXPECT_EQ(item->hit_rect, (ItemRect{c.thumb_x, c.thumb_y, 15, 16}));
        EXPECT_EQ(item->state, 1);
        EXPECT_EQ(item->opacity, 0);
        // A value outside the range becomes the minimum, even when it is too large: 150 in 0..100
        // reads back as 0. A scroll bar differs, since it stops at the end of its track.
        EXPECT_EQ(slider_thumb_value(*item), c.args.value < c.args.minimum || c.args.value > c.args.maximum
                                                 ? c.args.minimum
                                                 : c.args.value);
    }
    SliderArgs disabled = slider(0, 0, 10, 5);
    disabled.disabled = 1;
    const SkinItem* off = window.item_at(window.add_slider(disabled));
    EXPECT_EQ(off->state, 4);
    EXPECT_EQ(off->disabled, 1);
}

TEST_F(ValueLayoutTest, MovingASliderKeepsItsValue) {
    const int index = window.add_slider(slider(3, 100, 200, 150));
    // The height of 999 is ignored and the tall look stays 28 high. The new width of 220 gives a
    // travel of 200, so 150 in 100..200 lands 100 pixels along it.
    EXPECT_EQ(window.set_slider_rect(index, 5, 60, 220, 999), 1);
    const SkinItem* item = window.item_at(index);
    EXPECT_EQ(item->inner_rect, (ItemRect{5, 60, 220, 28}));
    EXPECT_EQ(item->anim_rect, (ItemRect{8, 70, 200, 0}));
    EXPECT_EQ(item->hit_rect, (ItemRect{8 + 100, 66, 15, 16}));
    EXPECT_EQ(slider_thumb_value(*item), 150);
}

// The knob of the sliding look is 57 wide in a track of 78, which leaves 21 pixels to move.
// Switched on at x 50 it stands at 71, and after the move to x 0 at 21. The size of 1 by 1 passed
// to the move is ignored.
TEST_F(ValueLayoutTest, SwitchKnobsAndMoves) {
    for (int checked : {0, 1}) {
        SCOPED_TRACE(checked);
        SwitchArgs args;
        args.x = 50;
        args.y = 60;
        args.checked = checked;
        args.look = 1;
        const SkinItem* common = window.item_at(window.add_switch(args));
        EXPECT_EQ(common->kind, ItemKind::Switch);
        EXPECT_EQ(common->inner_rect, (ItemRect{50, 60, 73, 24}));
        // The one-piece look has no separate knob, so its hit area is the whole switch. In the
        // sliding look hit_rect is the knob and differs from inner_rect.
        EXPECT_EQ(common->hit_rect, common->inner_rect);
        EXPECT_EQ(common->anim_steps, 0);

        args.look = 0;
        const int index = window.add_switch(args);
        const SkinItem* sliding = window.item_at(index);
        EXPECT_EQ(sliding->inner_rect, (ItemRect{50, 60, 78, 23}));
        EXPECT_EQ(sliding->hit_rect, (ItemRect{checked ? 71 : 50, 60, 57, 23}));
        EXPECT_EQ(sliding->spinner_on, 1);
        EXPECT_EQ(sliding->anim_steps, 7);
        EXPECT_EQ(window.set_switch_rect(index, 0, 5, 1, 1), 1);
        EXPECT_EQ(window.item_at(index)->hit_rect, (ItemRect{checked ? 21 : 0, 5, 57, 23}));
        EXPECT_EQ(window.item_at(index)->inner_rect, (ItemRect{0, 5, 78, 23}));

        args.animated = 0;
        args.disabled = 1;
        const SkinItem* still = window.item_at(window.add_switch(args));
        EXPECT_EQ(still->anim_steps, 0);
        EXPECT_EQ(still->state, 4);
    }
}

ProgressBarArgs progress(int style, int width, int minimum, int maximum, int value) {
    ProgressBarArgs args;
    args.x = 20;
    args.y = 30;
    args.width = width;
    args.minimum = minimum;
    args.maximum = maximum;
    args.value = value;
    args.style = style;
    args.text = "50%";
    args.text_colour = 0xFFFFFFFF;
    return args;
}

TEST_F(ValueLayoutTest, ProgressStylesShapesAndFill) {
    struct Case {
        int style, height, shape_height, left, top, align_v;
        bool text;
    };
    // The columns follow the struct: style, height, height of the shape, left and top of the
    // shape, vertical alignment, and whether the caption is kept. Style 11 drops its text; styles
    // 24 and 0 have neither height nor shape.
    const Case cases[] = {
        {1, 34, 32, 3, 3, 1, true},  {2, 13, 12, 1, 1, 2, true},  {5, 12, 12, 1, 1, 2, true},
        {7, 24, 22, 3, 3, 1, true},  {10, 23, 21, 2, 0, 1, true}, {11, 7, 7, 0, 0, 1, false},
        {12, 13, 14, 1, 3, 1, true}, {23, 13, 13, 3, 0, 1, true}, {24, 0, 0, 0, 0, 1, true},
        {0, 0, 0, 0, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const SkinItem* item = window.item_at(window.add_progress_bar(progress(c.style, 200, 0, 100, 50)));
        EXPECT_EQ(item->kind, ItemKind::ProgressBar);
        EXPECT_EQ(item->inner_rect, (ItemRect{20, 30, 200, c.height}));
        // Styles 2 to 5 draw one row less than their fill is high.
        const int fill_height = c.style >= 2 && c.style <= 5 ? c.height + 1 : c.height;
        EXPECT_EQ(item->part_rect, (ItemRect{20, 30, 100, fill_height}));
        EXPECT_EQ(item->anim_rect.height, c.shape_height);
        EXPECT_EQ(item->text.align_v, c.align_v);
        EXPECT_EQ(item->text.align_h, 1);
        EXPECT_EQ(item->text.text, c.text ? "50%" : "");
        EXPECT_EQ(item->text.text_colour, 0xFFFFFFFFu);
        EXPECT_EQ(item->spinner_on, 1);
        EXPECT_EQ(item->hit_rect, ItemRect{});
        // Without a shape there is no region handle, so the case has to end before GetRgnBox is
        // asked about one.
        if (c.shape_height == 0) {
            EXPECT_EQ(item->focus_region, nullptr);
            continue;
        }
        ASSERT_NE(item->focus_region, nullptr);
        RECT box{};
        ASSERT_NE(GetRgnBox(item->focus_region, &box), ERROR);
        // The region is measured from the item's own corner. The bar stands at (20, 30), yet style
        // 1 expects 3 and 3 here, not 23 and 33.
        EXPECT_EQ(box.left, c.left);
        EXPECT_EQ(box.top, c.top);
    }
}

TEST_F(ValueLayoutTest, ProgressFillMeasuresFromTheMinimumAndSurvivesAMove) {
    struct Case {
        int minimum, maximum, value, fill;
    };
    // The fill is the width times (value - minimum) over the range: 200 in 100..300 on 200 pixels
    // gives 100. An empty range must give 0 and not divide by zero.
    const Case cases[] = {
        {0, 100, 25, 50},   {100, 300, 200, 100}, {5, 5, 5, 0}, // an empty range fills nothing
        {0, 100, 150, 300}, {0, 100, -10, -20},                 // not clamped: the painter refuses these
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const int index = window.add_progress_bar(progress(1, 200, c.minimum, c.maximum, c.value));
        EXPECT_EQ(window.item_at(index)->part_rect.width, c.fill);
    }
    const int index = window.add_progress_bar(progress(1, 200, 100, 300, 200));
    const HRGN old_region = window.item_at(index)->focus_region;
    EXPECT_EQ(window.set_progress_bar_rect(index, 0, 100, 100, 999), 1);
    const SkinItem* item = window.item_at(index);
    EXPECT_EQ(item->inner_rect, (ItemRect{0, 100, 100, 34}));
    EXPECT_EQ(item->part_rect, (ItemRect{0, 100, 50, 34}));
    ASSERT_NE(item->focus_region, nullptr);
    // A move builds a new region, because the shape has to fit the new width. The old handle is
    // kept for this comparison and must not be handed to GDI after the move.
    EXPECT_NE(item->focus_region, old_region);
    RECT box{};
    GetRgnBox(item->focus_region, &box);
    EXPECT_LE(box.right, 100);

    // Outside the styles the height is the one asked for, and there is no shape.
    const int other = window.add_progress_bar(progress(30, 200, 0, 100, 50));
    window.set_progress_bar_rect(other, 0, 0, 80, 20);
    EXPECT_EQ(window.item_at(other)->inner_rect, (ItemRect{0, 0, 80, 20}));
    EXPECT_EQ(window.item_at(other)->focus_region, nullptr);
    EXPECT_EQ(window.set_progress_bar_rect(999, 0, 0, 0, 0), 1);
}

// A move lays the item out again from what it shows. Moved to the place it has, nothing changes; moved
// back and forth ten times, it stands as it stood; resized, it shows the same value. Every read of the
// value (the thumb or fill, item_position, the value property) gives the value it was added with.
TEST_F(ValueLayoutTest, MovesKeepTheValueAndTheSize) {
    NavigationTileArgs tile;
    tile.x = 40;
    tile.y = 30;
    // A scale other than 1 shows whether a move applies it a second time to a size that is already
    // scaled; the tile would then shrink with each step.
    tile.scale = 0.5f;
    tile.icon = solid_picture(40, 40, 0xFF2E8B57);
    tile.text = "Tile";
    tile.font_size = 12;
    struct Row {
        const char* what;
        std::function<int()> add;
        std::optional<int> value;
        int resized_width;
    };
    // Most of these values fall between pixels. 33 of 100 on 150 pixels fills 49.5; if a move took
    // the value back from a fill cut to 49, it would find 32.67, and repeated moves could drift
    // further. 13 in 10..17 gives 64.3 in the same way.
    const Row rows[] = {
        {"slider at 1 in 0..3", [&] { return window.add_slider(slider(0, 0, 3, 1)); }, 1, 220},
        {"tall slider at 150 in 100..200", [&] { return window.add_slider(slider(2, 100, 200, 150)); }, 150,
         221},
        {"progress bar at 33 on 150 px",
         [&] { return window.add_progress_bar(progress(1, 150, 0, 100, 33)); }, 33, 300},
        {"progress bar at 13 in 10..17 on 150 px",
         [&] { return window.add_progress_bar(progress(6, 150, 10, 17, 13)); }, 13, 70},
        {"navigation tile at scale 0.5", [&] { return window.add_navigation_tile(tile); }, std::nullopt, 0},
    };
    const auto expect_layout = [](const SkinItem& item, const SkinItem& was) {
        EXPECT_EQ(item.hit_rect, was.hit_rect);
        EXPECT_EQ(item.inner_rect, was.inner_rect);
        EXPECT_EQ(item.part_rect, was.part_rect);
        EXPECT_EQ(item.anim_rect, was.anim_rect);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const int index = row.add();
        const auto expect_value = [&] {
            if (!row.value)
                return;
            EXPECT_EQ(window.item_position(index), *row.value);
            EXPECT_EQ(window.item_number_property(index, 118), *row.value);
            if (window.item_at(index)->kind == ItemKind::Slider)
                EXPECT_EQ(slider_thumb_value(*window.item_at(index)), *row.value);
        };
        expect_value();
        // This is a copy, because the item in the window changes with the moves below. Its
        // rectangles are the reference for the later comparisons.
        const SkinItem added = *window.item_at(index);
        // The corner of a slider or progress bar is in inner_rect, as hit_rect is the thumb of the
        // one and empty for the other. The tile has its corner in hit_rect.
        const bool by_inner = added.kind != ItemKind::NavigationTile;
        const int x = by_inner ? added.inner_rect.x : added.hit_rect.x;
        ASSERT_NE(added.under_bitmap, nullptr);

        ASSERT_EQ(window.move_item(index, x, std::nullopt), 1);
        expect_layout(*window.item_at(index), added);
        // Odd moves go 40 pixels to the right and even ones return to x, so the tenth ends at the
        // starting place and the layout can be compared whole.
        for (int move = 1; move <= 10; ++move) {
            ASSERT_EQ(window.move_item(index, move % 2 ? x + 40 : x, std::nullopt), 1);
            expect_value();
        }
        expect_layout(*window.item_at(index), added);
        if (added.kind == ItemKind::NavigationTile) {
            EXPECT_EQ(window.item_at(index)->hit_rect.width, 37);
            EXPECT_EQ(window.item_at(index)->hit_rect.height, 34);
            continue;
        }

        // Coordinates passed as nullopt stay as they are, so this changes the width alone. The
        // tile never gets here, which is why its resized width is 0.
        ASSERT_EQ(window.move_item(index, std::nullopt, std::nullopt, row.resized_width, std::nullopt), 1);
        EXPECT_EQ(window.item_at(index)->inner_rect.width, row.resized_width);
        expect_value();
        const SkinItem resized = *window.item_at(index);
        for (int move = 1; move <= 10; ++move)
            ASSERT_EQ(window.move_item(index, move % 2 ? x + 40 : x, std::nullopt), 1);
        expect_layout(*window.item_at(index), resized);
        expect_value();
    }
}

} // namespace
