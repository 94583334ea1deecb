// The mouse on the drawn edit box: caret placement by a click and selection by dragging.
#include "controls_fixture.h"
#include "skin/controls/add/box_control_args.h"
#include "skin/controls/edit/edit_drawing.h"
#include "skin/input/edit/edit_mouse.h"

namespace {

class EditMouseTest : public ControlsTest {
  protected:
    SkinItem& add(const std::string& text, std::optional<EditMode> mode = std::nullopt) {
        EditArgs args;
        args.x = 20;
        args.y = 20;
        args.width = 120;
        args.height = 30;
        args.text = text;
        args.mode = mode;
        return *window.item_at(window.add_edit(args));
    }
    EditGraphics graphics() { return EditGraphics{window.window_graphics, window.buffer_graphics}; }
    // Measured in the edit's own device context, so expected positions follow the font actually in
    // use and no pixel width is written into the tests.
    std::int32_t width(const SkinItem& item, std::int32_t first, std::int32_t count) {
        return edit_text_width(item.edit_state.dc, item.edit_state.shown_text, first, count);
    }
    // Anchored at the caret, as the press does.
    void anchor_at(SkinItem& item, std::int32_t caret) {
        // Sets by hand the fields a drag starts from. The caret must not lie before first_visible,
        // or the character count passed to width would be negative. anchor_x is a window
        // coordinate, so the inner rectangle's left side is added.
        ItemEditState& e = item.edit_state;
        e.caret.index = caret;
        e.anchor = caret;
        e.anchor_first_visible = e.first_visible;
        e.anchor_x = item.inner_rect.x + width(item, e.first_visible, caret - e.first_visible);
        e.selection_length = 0;
    }
};

// Wide and narrow letters alternate, so a caret computed from an average width would miss. Here x
// counts from the start of the text, whereas edit_select_by_drag takes a window x. Points outside
// are clamped: -5 gives 0 and 1000 gives 5.
TEST_F(EditMouseTest, ClickPlacesTheCaretOnTheNearestBoundary) {
    SkinItem& item = add("WiWiW");
    const std::int32_t one = width(item, 0, 1), two = width(item, 0, 2);
    struct Case {
        std::int32_t x;
        std::int32_t caret;
    };
    const Case cases[] = {
        {-5, 0}, {0, 0}, {one - 1, 1}, {one + 1, 1}, {two - 1, 2}, {1000, 5},
    };
    for (const Case& c : cases) {
        // 3 is the answer to none of the cases, so a call that left the caret alone would fail
        // every one.
        item.edit_state.caret.index = 3;
        edit_caret_from_point(c.x, nullptr, graphics(), item);
        EXPECT_EQ(item.edit_state.caret.index, c.caret) << c.x;
    }
    // Only an even width has an exact middle pixel; with an odd one the division would round down
    // and test a different point.
    if ((one % 2) == 0) { // exactly half-way stays left
        edit_caret_from_point(one / 2, nullptr, graphics(), item);
        EXPECT_EQ(item.edit_state.caret.index, 0);
    }
    // Placing the caret also ends a selection, and the anchor goes back to 0, not to the new caret
    // position.
    item.edit_state.selection_length = 2;
    item.edit_state.anchor = 1;
    edit_caret_from_point(two, nullptr, graphics(), item);
    EXPECT_EQ(item.edit_state.selection_length, 0);
    EXPECT_EQ(item.edit_state.anchor, 0);
}

TEST_F(EditMouseTest, DragSelectsAndScrolls) {
    SkinItem& item = add("abcdefgh");
    ItemEditState& e = item.edit_state;
    const std::int32_t x10 = item.inner_rect.x;
    anchor_at(item, 1);
    // From anchor 1 to just past the fourth character: 4 - 1 = 3 selected.
    edit_select_by_drag(nullptr, x10 + width(item, 0, 4) + 1, item, graphics());
    EXPECT_EQ(e.selection_length, 3);
    EXPECT_EQ(e.caret.index, 1); // stays at the anchor while dragging
    edit_select_by_drag(nullptr, e.anchor_x, item, graphics());
    EXPECT_EQ(e.selection_length, 0);

    anchor_at(item, 5);
    // The point lies one pixel inside character 1, which is not wholly covered and stays out.
    // Characters 2 to 4 remain, so the length is 2 - 5 = -3.
    edit_select_by_drag(nullptr, x10 + width(item, 0, 2) - 1, item, graphics()); // whole characters only
    EXPECT_EQ(e.selection_length, -3);
    // At the left edge with the text shown from its start nothing changes.
    edit_select_by_drag(nullptr, item.hit_rect.x - 10, item, graphics());
    EXPECT_EQ(e.selection_length, -3);
    EXPECT_EQ(e.first_visible, 0);

    // Far past the right edge of a long text: to the end, with the end at the right edge.
    SkinItem& long_item = add(std::string(80, 'm'));
    // Eighty letters are far wider than the edit, so reaching the end forces a scroll:
    // first_visible must grow, and what is left from there must fit the inner width.
    anchor_at(long_item, 0);
    edit_select_by_drag(nullptr, long_item.inner_rect.x + long_item.inner_rect.width + 400, long_item,
                        graphics());
    EXPECT_EQ(long_item.edit_state.selection_length, 80);
    const std::int32_t first = long_item.edit_state.first_visible;
    EXPECT_GT(first, 0);
    EXPECT_LE(width(long_item, first, 80 - first), long_item.inner_rect.width);

    // A password edit takes no selection by dragging, just as it ignores Select All from the
    // keyboard.
    SkinItem& secret = add("secret", EditMode::Password);
    anchor_at(secret, 0);
    edit_select_by_drag(nullptr, secret.inner_rect.x + 40, secret, graphics());
    EXPECT_EQ(secret.edit_state.selection_length, 0);
}

TEST_F(EditMouseTest, PressDragAndReleaseThroughTheWindowHandlers) {
    SkinItem& item = add("abcdefgh");
    const std::int32_t index = item.index;
    const std::int32_t x10 = item.inner_rect.x, y = item.inner_rect.y + 2;
    ASSERT_EQ(window.on_left_button_down(x10 + width(item, 0, 2), y), 1);
    window.left_down = 1; // as the window procedure sets it after a taken press
    // The item is looked up again after every handler call instead of keeping one pointer across
    // them.
    SkinItem* edit = window.item_at(index);
    EXPECT_EQ(edit->edit_state.caret.index, 2);
    EXPECT_EQ(edit->edit_state.anchor, 2);
    window.on_mouse_move(x10 + width(item, 0, 5) + 1, y);
    edit = window.item_at(index);
    EXPECT_EQ(edit->edit_state.selection_length, 3);
    // During the drag the caret waits at the anchor, 2; the release moves it to the other end, 2 +
    // 3 = 5.
    window.on_left_button_up(x10 + width(item, 0, 5) + 1, y);
    edit = window.item_at(index);
    EXPECT_EQ(edit->edit_state.caret.index, 5);

    // A double click selects the whole text wherever it lands: anchor 0, length 8.
    window.on_left_double_click(x10 + 1, y);
    edit = window.item_at(index);
    EXPECT_EQ(edit->edit_state.anchor, 0);
    EXPECT_EQ(edit->edit_state.selection_length, 8);
}

} // namespace
