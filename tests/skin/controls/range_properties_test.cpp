// Range and position of progress bars, sliders and scroll bars.
#include "controls_fixture.h"
#include "skin/controls/add/scroll_bar_params.h"
#include "skin/controls/add/value_control_args.h"

namespace {

using RangePropertyTest = ControlsTest;

// The value starts at the minimum, so the fill is empty until a test moves it. Setting inner_rect
// to exactly width pixels lets the tests work out the expected fills from the width they pass in.
int add_bar(SkinWindow& window, int width, int minimum, int maximum) {
    ProgressBarArgs args;
    args.x = 10;
    args.y = 10;
    args.width = width;
    args.minimum = minimum;
    args.maximum = maximum;
    args.value = minimum;
    args.spinner = 0;
    const int index = window.add_progress_bar(args);
    window.item_at(index)->inner_rect.width = width;
    return index;
}

// With a value, item_position sets it and returns the fill in pixels; without one it returns the
// value. The fill is width * (value - minimum) / (maximum - minimum), rounded down: 150 * 33 / 100
// gives 49, yet the value must still read back as 33.
TEST_F(RangePropertyTest, ProgressPositionSetsTheFillAndReadsBackTheValue) {
    struct Case {
        int width, minimum, maximum, value, fill;
    };
    for (const Case c : {Case{200, 0, 100, 50, 100}, Case{150, 0, 100, 33, 49}, Case{200, 10, 110, 60, 100},
                         Case{200, 10, 110, 10, 0}, Case{200, 10, 110, 110, 200}}) {
        SCOPED_TRACE(c.value);
        const int bar = add_bar(window, c.width, c.minimum, c.maximum);
        EXPECT_EQ(window.item_position(bar, c.value), c.fill);
        EXPECT_EQ(window.item_at(bar)->part_rect.width, c.fill);
        EXPECT_EQ(window.item_position(bar), c.value);
    }
    const int bar = add_bar(window, 200, 10, 110);
    window.item_position(bar, 60);
    // Values outside 10 to 110 are refused with 0. The minimum also returns 0, so it is the width
    // check below that proves the fill stayed as it was.
    EXPECT_EQ(window.item_position(bar, 5), 0);
    EXPECT_EQ(window.item_position(bar, 111), 0);
    EXPECT_EQ(window.item_at(bar)->part_rect.width, 100);
    // A new maximum keeps the fill's pixels.
    EXPECT_EQ(window.item_maximum(bar, 210), 0);
    EXPECT_EQ(window.item_maximum(bar), 210);
    // Worked out again, 60 in the range 10 to 210 would fill 200 * 50 / 200 = 50 pixels.
    EXPECT_EQ(window.item_at(bar)->part_rect.width, 100);
}

TEST_F(RangePropertyTest, SliderPositionMovesTheThumbAlongItsTravel) {
    SliderArgs args;
    args.x = 10;
    args.y = 10;
    args.width = 150;
    args.maximum = 10;
    const int slider = window.add_slider(args);
    SkinItem* item = window.item_at(slider);
    // The travel is pinned to start at 20 and run 100 pixels, so 5 of 10 puts the thumb at 20 +
    // 100 * 5 / 10 = 70.
    item->anim_rect.x = 20;
    item->anim_rect.width = 100;
    EXPECT_EQ(window.item_position(slider, 5), 70);
    EXPECT_EQ(item->hit_rect.x, 70);
    EXPECT_EQ(window.item_position(slider), 5);
    EXPECT_EQ(window.item_position(slider, 11), 0);
    EXPECT_EQ(item->hit_rect.x, 70);
}

int add_vertical_bar(SkinWindow& window, int height, int maximum, int value) {
    ScrollBarArgs args;
    args.x = 200;
    args.y = 10;
    args.height = height;
    args.orientation = 1;
    args.maximum = maximum;
    args.value = value;
    return window.add_scroll_bar(args);
}

TEST_F(RangePropertyTest, ScrollBarKeepsItsValueAcrossRangeChanges) {
    const int bar = add_vertical_bar(window, 200, 100, 50);
    EXPECT_EQ(window.item_position(bar), 50);
    EXPECT_EQ(window.item_maximum(bar, 200), 0);
    EXPECT_EQ(window.item_position(bar), 50); // the thumb moved to show 50 of 200
    // For a scroll bar the setter returns the value it was given, not pixels.
    EXPECT_EQ(window.item_position(bar, 150), 150);
    EXPECT_EQ(window.item_position(bar), 150);
    EXPECT_EQ(window.item_position(bar, 500), 500); // no range check: the thumb goes to the end
    EXPECT_EQ(window.item_position(bar), 200);
}

TEST_F(RangePropertyTest, ScrollBarParameters) {
    const int bar = add_vertical_bar(window, 200, 100, 0);
    struct Case {
        int length, maximum, expected;
    };
    // A length of 10 is raised to 26, 60 is kept, and a maximum of 0 leaves no thumb.
    for (const Case c : {Case{10, 100, 26}, Case{60, 100, 60}, Case{10, 0, 0}}) {
        SCOPED_TRACE(c.length);
        ScrollBarParams params;
        params.maximum = c.maximum;
        params.thumb_length = c.length;
        EXPECT_EQ(window.set_scroll_bar_params(bar, params), 1);
        EXPECT_EQ(window.item_at(bar)->inner_rect.height, c.expected);
    }
    ScrollBarParams params;
    params.maximum = 100;
    params.value = 40;
    params.step = 0;
    params.visible = 0;
    // A scroll bar keeps its step in opacity. It is read before the call because a step of 0 must
    // leave the stored one alone.
    const int step = window.item_at(bar)->opacity;
    EXPECT_EQ(window.set_scroll_bar_params(bar, params), 1);
    EXPECT_EQ(window.item_position(bar), 40);
    EXPECT_EQ(window.item_at(bar)->opacity, step);
    EXPECT_EQ(window.item_at(bar)->visible, 0);
    params.step = 7;
    window.set_scroll_bar_params(bar, params);
    EXPECT_EQ(window.item_at(bar)->opacity, 7);

    ListScrollBarArgs list;
    list.orientation = 1;
    list.visible = 1;
    const int list_bar = window.add_list_scroll_bar(list);
    // This is a copy, because item_at points at the live item. The params still carry visible 0
    // against the 1 set here, so a refused call that changed the item would show.
    const SkinItem before = *window.item_at(list_bar);
    EXPECT_EQ(window.set_scroll_bar_params(list_bar, params), 0);
    EXPECT_EQ(window.item_at(list_bar)->visible, before.visible);
    EXPECT_EQ(window.set_scroll_bar_params(0, params), 0);
}

} // namespace

namespace {

TEST_F(RangePropertyTest, WindowEdgeMovesKeepTheCornerUnlessGiven) {
    MoveWindow(hwnd, 100, 50, 200, 100, FALSE);
    // The last two arguments are the right and bottom edges, not a size: 800 - 100 gives 700 and
    // 600 - 50 gives 550.
    window.move_window_edge(std::nullopt, std::nullopt, 800, 600);
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 50);
    EXPECT_EQ(rect.right - rect.left, 700);
    EXPECT_EQ(rect.bottom - rect.top, 550);
    EXPECT_EQ(window.full_redraw, 1);
    // Only the left edge is given. The width stays 800 - 100 = 700, so the right edge moves too.
    window.move_window_edge(0, std::nullopt, 800, 600);
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 50);
    EXPECT_EQ(rect.right - rect.left, 700);
}

} // namespace
