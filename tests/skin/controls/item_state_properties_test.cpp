// One-property operations: a set stores the field and repaints the item on the window at once.
#include "controls_fixture.h"
#include "skin/controls/add/box_control_args.h"
#include "skin/controls/add/value_control_args.h"

#include <vector>

namespace {

using StatePropertyTest = ControlsTest;

// Checks the calls that read or set one property of an item and show the result on the window at
// once. Without a value a call reads the field. With one it stores the value and repaints, and
// usually answers with the new value if it differed and with 0 or an empty string if it did not.
// Adding an item does not reach the window surface, so that surface starts black, and counting its
// non-black pixels tells whether a call painted.
CheckBoxArgs check_box_at(int x, int y) {
    CheckBoxArgs args;
    args.x = x;
    args.y = y;
    args.width = 90;
    args.height = 20;
    args.text = "Tick";
    return args;
}

// Looks at the window surface, not at the drawing buffer, because adding an item already fills the
// buffer.
class PaintedTest : public StatePropertyTest {
  protected:
    // Pixels of the window surface inside the rectangle that are not the surface's black.
    int painted(const ItemRect& r) const {
        int count = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                count += screen_pixel(x, y) != 0xFF000000u ? 1 : 0;
        return count;
    }
    // Back to black, so that pixels counted later come only from calls made after this one.
    void wipe_screen() { window.window_graphics.graphics_clear(0xFF000000); }
};

TEST_F(PaintedTest, VisibleAndDisabledStoreTheValueAndRepaintEvenWhenUnchanged) {
    const int button = window.add_button(button_at(10, 10));
    const ItemRect area{10, 10, 70, 34};
    // The button has been added but nothing has reached the window yet, so the paint found below
    // is the work of item_visible.
    ASSERT_EQ(painted(area), 0);
    EXPECT_EQ(window.item_visible(button, 1), 0); // already visible: 0, yet repainted
    EXPECT_GT(painted(area), 100);
    EXPECT_EQ(window.item_visible(button), 1);

    const int box = window.add_check_box(check_box_at(10, 60));
    wipe_screen();
    // The 5 is stored as given and not reduced to 1; the same value sent again below answers 0.
    EXPECT_EQ(window.item_disabled(box, 5), 5);
    EXPECT_EQ(window.item_at(box)->disabled, 5);
    EXPECT_EQ(window.item_disabled(box), 5);
    EXPECT_EQ(window.item_disabled(box, 5), 0);
    EXPECT_EQ(window.item_disabled(box, 0), 0); // a new value of 0 returns 0 either way
    // The result of 0 cannot tell a change from no change here, so the field is read to confirm
    // the store.
    EXPECT_EQ(window.item_at(box)->disabled, 0);
    EXPECT_GT(painted(ItemRect{10, 60, 90, 20}), 20);
}

TEST_F(PaintedTest, RefusedSetsChangeAndPaintNothing) {
    const int button = window.add_button(button_at(10, 10));
    for (const int bad : {0, button + 1}) {
        EXPECT_EQ(window.item_visible(bad, 0), 0);
        EXPECT_EQ(window.item_disabled(bad, 1), 0);
        EXPECT_EQ(window.item_checked(bad, 1), 0);
        EXPECT_EQ(window.item_underline(bad, 1), 0);
        EXPECT_EQ(window.item_text(bad, std::string("x")), "");
    }
    // Kinds not served keep their field: an animation box, and a button for checked or a slider for text.
    const int other = window.add_label(label_at(100, 100, "A"));
    // The kind is overwritten directly to get an item that item_visible does not serve, without
    // adding a real one.
    window.item_at(other)->kind = ItemKind::AnimationBox;
    EXPECT_EQ(window.item_visible(other, 0), 0);
    // The field still holds 1, which shows that the 0 above was a refusal and not a stored 0.
    EXPECT_EQ(window.item_visible(other), 1);
    EXPECT_EQ(window.item_checked(button, 1), 0);
    EXPECT_EQ(window.item_at(button)->checked, 0);
    SliderArgs slider;
    slider.x = 10;
    slider.y = 150;
    slider.width = 120;
    slider.maximum = 10;
    const int s = window.add_slider(slider);
    // The size is remembered rather than written as a number, so the check does not depend on the
    // slider's default.
    const int size = window.item_at(s)->text.font_size;
    EXPECT_EQ(window.item_font_size(s, 30), 0);
    EXPECT_EQ(window.item_at(s)->text.font_size, size);
    // One look at the whole surface covers the refusals above: none of them painted.
    EXPECT_EQ(painted(ItemRect{0, 0, buffer_width, buffer_height}), 0);
}

TEST_F(PaintedTest, ControlHostIsStoredButNotPainted) {
    const int host = window.add_button(button_at(10, 10));
    window.item_at(host)->kind = ItemKind::ControlHost;
    // The answer is 0 because the new value is 0, not because of a refusal; the next line shows
    // that the field changed.
    EXPECT_EQ(window.item_visible(host, 0), 0);
    EXPECT_EQ(window.item_at(host)->visible, 0);
    EXPECT_EQ(window.item_visible(host, 1), 1);
    // Two successful stores have left the surface black, unlike the same call on an ordinary
    // button.
    EXPECT_EQ(painted(ItemRect{10, 10, 70, 34}), 0);
}

TEST_F(PaintedTest, DisableSeveralTakesEachIndexAndSkipsBadOnes) {
    const int a = window.add_button(button_at(10, 10));
    const int b = window.add_button(button_at(100, 10));
    const int c = window.add_check_box(check_box_at(10, 60));
    // The 0 among the indexes is not an item. It is skipped and the two indexes after it are still
    // handled.
    window.disable_four_items(a, 0, b, c, 1);
    for (const int index : {a, b, c})
        EXPECT_EQ(window.item_at(index)->disabled, 1);
    EXPECT_GT(painted(ItemRect{100, 10, 70, 34}), 100);
    // With the value left out, 0 is stored in a and b, and 99 names no item.
    window.disable_three_items(a, b, 99);
    EXPECT_EQ(window.item_at(a)->disabled, 0); // no value enables
    EXPECT_EQ(window.item_at(b)->disabled, 0);
    // The last argument is the value here, and 7 is stored unchanged in both items.
    window.disable_two_items(c, a, 7);
    EXPECT_EQ(window.item_at(c)->disabled, 7);
    EXPECT_EQ(window.item_at(a)->disabled, 7);
}

TEST_F(PaintedTest, CheckedPlacesASwitchKnobAndStoresOtherKinds) {
    SwitchArgs classic;
    classic.x = 100;
    classic.y = 100;
    const int sw = window.add_switch(classic);
    struct Case {
        int value, knob_x;
    };
    // The switch starts at x 100 and only the value 1 moves its knob, by 21 pixels to 121. A value
    // of 2 is stored but leaves the knob at the off position.
    for (const Case c : {Case{1, 121}, Case{0, 100}, Case{2, 100}}) {
        // A switch answers 0 even when the value changed, so the field and the knob position have
        // to be checked instead.
        EXPECT_EQ(window.item_checked(sw, c.value), 0);
        EXPECT_EQ(window.item_at(sw)->checked, c.value);
        EXPECT_EQ(window.item_at(sw)->hit_rect.x, c.knob_x);
    }
    SwitchArgs one_piece = classic;
    one_piece.y = 150;
    one_piece.look = 1;
    const int flat = window.add_switch(one_piece);
    const int knob = window.item_at(flat)->hit_rect.x;
    window.item_checked(flat, 1);
    EXPECT_EQ(window.item_at(flat)->checked, 1);
    // With look 1 the value is stored but hit_rect does not move, so its x must equal the one
    // taken before the change.
    EXPECT_EQ(window.item_at(flat)->hit_rect.x, knob);

    const int box = window.add_check_box(check_box_at(10, 10));
    // A check box follows the usual answer: the new value on a change, and 0 when the same value
    // is sent again.
    EXPECT_EQ(window.item_checked(box, 1), 1);
    EXPECT_EQ(window.item_checked(box, 1), 0);
    EXPECT_EQ(window.item_checked(box), 1);
    EXPECT_GT(painted(ItemRect{10, 10, 90, 20}), 20);
}

TEST_F(PaintedTest, TextSettingsStoreCompareAndRepaint) {
    const int button = window.add_button(button_at(10, 10));
    EXPECT_EQ(window.item_underline(button, 1), 1);
    EXPECT_EQ(window.item_underline(button, 1), 0);
    EXPECT_EQ(window.item_underline(button), 1);
    EXPECT_GT(painted(ItemRect{10, 10, 70, 34}), 100);
    struct Case {
        // The calls share one signature, so a table of member function pointers can run them
        // through the same three checks.
        std::int32_t (SkinWindow::*op)(std::int32_t, std::optional<std::int32_t>);
        std::int32_t ItemText::*field;
    };
    const std::vector<Case> cases = {
        {&SkinWindow::item_font_size, &ItemText::font_size},
        {&SkinWindow::item_bold, &ItemText::bold},
        {&SkinWindow::item_strikeout, &ItemText::strikeout},
        {&SkinWindow::item_vertical_text, &ItemText::vertical},
        {&SkinWindow::item_multi_line, &ItemText::multi_line},
        {&SkinWindow::item_text_align, &ItemText::align_h},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((window.*c.op)(button, 7), 7); // no range check
        // The field is checked as well as the answer, so a call that stored into a neighbouring
        // setting would be caught.
        EXPECT_EQ(window.item_at(button)->text.*c.field, 7);
        EXPECT_EQ((window.*c.op)(button, std::nullopt), 7);
    }
    // The colour comes in with red in the lowest byte and is stored as opaque ARGB: 0x0000FF
    // becomes 0xFFFF0000.
    EXPECT_EQ(window.item_text_colour(button, 0x0000FF), 0xFFFF0000u);
    EXPECT_EQ(window.item_text_colour(button), 0xFFFF0000u);
    // The same input now counts as unchanged, so the comparison is made with the converted colour.
    EXPECT_EQ(window.item_text_colour(button, 0x0000FF), 0u);
    // Green is the middle byte in both orders, so only the opaque alpha is added.
    EXPECT_EQ(window.item_effect_colour(button, 0x00FF00), 0xFF00FF00u);
}

TEST_F(PaintedTest, CaptionTextIsReplacedOnlyWhenItDiffers) {
    const int label = window.add_label(label_at(10, 10, "abc"));
    // An equal caption answers with an empty string, the same answer a refused call gives.
    EXPECT_EQ(window.item_text(label, std::string("abc")), "");
    EXPECT_EQ(window.item_text(label, std::string("abd")), "abd");
    EXPECT_EQ(window.item_text(label), "abd");

    EditArgs edit;
    edit.x = 10;
    edit.y = 100;
    edit.width = 120;
    edit.height = 24;
    edit.text = "kept";
    const int e = window.add_edit(edit);
    const std::wstring shown = window.item_at(e)->edit_state.shown_text;
    // item_text does not serve edits: the answer is empty and the shown text stays as it was.
    EXPECT_EQ(window.item_text(e, std::string("new")), "");
    EXPECT_EQ(window.item_at(e)->edit_state.shown_text, shown);
    EXPECT_EQ(window.item_font_size(e, 20), 20); // edits take their font size and colour
}

TEST_F(PaintedTest, GroupBoxCaptionIsLaidOutAgainForItsNewTextSettings) {
    GroupBoxArgs args;
    args.x = 10;
    args.y = 10;
    args.width = 300;
    args.height = 100;
    args.text = "Group";
    const int box = window.add_group_box(args);
    const ItemRect before = window.item_at(box)->part_rect;
    // The growth checks below compare against this width, and the last one doubles it, so it must
    // not be zero.
    ASSERT_GT(before.width, 0);
    // The caption's rectangle is part_rect, and a larger font must widen and heighten it without a
    // separate layout call.
    window.item_font_size(box, 24);
    EXPECT_GT(window.item_at(box)->part_rect.width, before.width);
    EXPECT_GT(window.item_at(box)->part_rect.height, before.height);
    window.item_text(box, std::string("Group with a longer caption"));
    // The starting width was measured before the font change, so the larger font and the longer
    // caption both count towards the doubling.
    EXPECT_GT(window.item_at(box)->part_rect.width, before.width * 2);
}

} // namespace
