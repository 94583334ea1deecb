// Item records, indexes, deep copies and the rectangles the add operations lay out.
#include "controls_fixture.h"
#include "skin/core/window/text_style.h"

namespace {

// Checks how one style number is split: the two lowest bits give the horizontal alignment, the
// next three the vertical one, and bits 5 to 11 a flag each.
TEST(TextStyleTest, DecodesAlignmentAndFlags) {
    struct Case {
        std::uint32_t style;
        int align_h, align_v, bold, underline, strikeout, multi_line, vertical, rtl, effect;
    };
    // The vertical bits run 0x4 top, 0xC middle and 0x1C bottom, and none set also means middle,
    // so align_v is 1 for style 0. In 0xFE0 all seven flags are set; the bits of 0xF000 change
    // nothing.
    const Case cases[] = {
        {0x0, 0, 1, 0, 0, 0, 0, 0, 0, 0},   {0x1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
        {0x3, 2, 1, 0, 0, 0, 0, 0, 0, 0},   {0x4, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0x1C, 0, 2, 0, 0, 0, 0, 0, 0, 0},  {0xC, 0, 1, 0, 0, 0, 0, 0, 0, 0},
        {0xFE0, 0, 1, 1, 1, 1, 1, 1, 1, 1}, {0xF000, 0, 1, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ItemText text;
        // Starts with flags already set, so decoding that merely adds bits would fail for the
        // styles without them. Text and font size must come through untouched.
        text.bold = text.effect = 1; // earlier flags are cleared
        text.text = "kept";
        text.font_size = 17;
        apply_text_style(text, c.style);
        SCOPED_TRACE(c.style);
        EXPECT_EQ(text.align_h, c.align_h);
        EXPECT_EQ(text.align_v, c.align_v);
        EXPECT_EQ(text.bold, c.bold);
        EXPECT_EQ(text.underline, c.underline);
        EXPECT_EQ(text.strikeout, c.strikeout);
        EXPECT_EQ(text.multi_line, c.multi_line);
        EXPECT_EQ(text.vertical, c.vertical);
        EXPECT_EQ(text.right_to_left, c.rtl);
        EXPECT_EQ(text.effect, c.effect);
        EXPECT_EQ(text.text, "kept");
        EXPECT_EQ(text.font_size, 17);
    }
}

using ItemIndexTest = ControlsTest;

LabelArgs small_label_at(int x, int y) {
    LabelArgs args;
    args.x = x;
    args.y = y;
    args.width = 40;
    args.height = 20;
    args.text = "L";
    return args;
}

// The first seven places belong to the window itself, so the first control gets 8. Deleting from
// the middle blanks a slot and queues its index, which keeps the indexes of the other controls
// valid.
TEST_F(ItemIndexTest, ControlsStartAtEightAndFreedIndexesComeBackOldestFirst) {
    EXPECT_EQ(window.add_label(small_label_at(0, 0)), 8);
    EXPECT_EQ(window.add_label(small_label_at(50, 0)), 9);
    EXPECT_EQ(window.add_label(small_label_at(100, 0)), 10);
    EXPECT_EQ(window.add_label(small_label_at(150, 0)), 11);

    EXPECT_EQ(window.delete_item(9), 1);
    EXPECT_EQ(window.delete_item(8), 1);
    EXPECT_EQ(window.item_count(), 11); // blanked slots stay
    EXPECT_EQ(window.item_at(9)->kind, ItemKind::None);
    EXPECT_EQ(window.item_at(9)->hit_rect.width, 0);
    EXPECT_EQ(window.item_at(9)->inner_rect.width, 0);
    EXPECT_EQ(window.free_indexes, (std::vector<std::int32_t>{9, 8}));
    // The slot is already blank, so a second delete reports 0 and must not queue the index again,
    // which would hand one slot to two controls.
    EXPECT_EQ(window.delete_item(9), 0); // nothing left to delete there

    // 9 was freed before 8 and so returns first. Once the queue is empty, the third label is
    // appended as 12.
    EXPECT_EQ(window.add_label(small_label_at(0, 50)), 9);
    EXPECT_EQ(window.add_label(small_label_at(0, 80)), 8);
    EXPECT_EQ(window.item_at(8)->inner_rect.y, 80);
    EXPECT_EQ(window.item_at(8)->index, 8);
    EXPECT_EQ(window.add_label(small_label_at(0, 110)), 12);

    // The last item goes outright and the free list is left as it was.
    window.free_indexes = {3};
    EXPECT_EQ(window.delete_item(12), 1);
    EXPECT_EQ(window.item_count(), 11);
    EXPECT_EQ(window.free_indexes, (std::vector<std::int32_t>{3}));
}

TEST_F(ItemIndexTest, FrameItemsAndUnpaintedItemsAreNotDeleted) {
    // Even with a control's kind, a place among the first seven cannot be deleted: the index
    // decides, not the kind.
    window.item_at(5)->kind = ItemKind::Label;
    EXPECT_EQ(window.delete_item(5), 0);
    EXPECT_EQ(window.remove_item(7), 0);
    EXPECT_EQ(window.item_at(5)->kind, ItemKind::Label);
    EXPECT_EQ(window.delete_item(99), 0);

    window.hwnd = nullptr; // no window yet: the item is stored, not painted
    const int index = window.add_label(small_label_at(10, 10));
    window.hwnd = hwnd;
    EXPECT_EQ(window.item_at(index)->under_bitmap, nullptr);
    // Deletion is refused because no picture of what lies under the item was ever taken. The item
    // is hidden and disabled instead and keeps its slot, so the count still equals its index.
    EXPECT_EQ(window.delete_item(index), 0);
    EXPECT_EQ(window.item_at(index)->visible, 0);
    EXPECT_EQ(window.item_at(index)->disabled, 1);
    EXPECT_EQ(window.item_count(), index);
}

// The source is changed after storing, and the stored item must not follow. Text, rectangle and
// edit state are checked separately.
TEST_F(ItemIndexTest, SetItemStoresAnIndependentCopy) {
    // Without a window handle the items are stored but not painted.
    window.hwnd = nullptr;
    SkinItem item;
    item.kind = ItemKind::Label;
    item.text.text = "first";
    item.inner_rect = ItemRect{1, 2, 3, 4};
    item.edit_state.shown_text = L"edit";
    EXPECT_EQ(window.set_item(8, item), 8);
    item.text.text = "changed";
    item.inner_rect.x = 99;
    item.edit_state.shown_text = L"other";
    EXPECT_EQ(window.item_at(8)->text.text, "first");
    EXPECT_EQ(window.item_at(8)->inner_rect.x, 1);
    EXPECT_EQ(window.item_at(8)->edit_state.shown_text, L"edit");

    // Replacing keeps the place; an index past the end goes to the end and says so.
    EXPECT_EQ(window.set_item(8, item), 8);
    EXPECT_EQ(window.item_at(8)->text.text, "changed");
    // Eight items exist, so 20 lies past the end and the item becomes number 9. Callers must use
    // the returned index, not the one they asked for.
    EXPECT_EQ(window.set_item(20, item), 9);
    EXPECT_EQ(window.item_at(9)->index, 9);
    EXPECT_EQ(window.item_count(), 9);
    // Indexes start at 1, so 0 is refused and nothing is added.
    EXPECT_EQ(window.set_item(0, item), 0);
    EXPECT_EQ(window.item_count(), 9);
}

using ItemLayoutTest = ControlsTest;

// Covers the smallest sizes, the defaults for a button given little more than a rectangle, and
// where an icon goes.
TEST_F(ItemLayoutTest, ButtonSizesAndIconPlaces) {
    ButtonArgs small;
    small.x = 1;
    small.y = 2;
    small.width = 5;
    small.height = 10;
    const int index = window.add_button(small);
    const SkinItem& button = *window.item_at(index);
    EXPECT_EQ(button.kind, ItemKind::Button);
    // A width of 5 is raised to 13 on adding, while the height of 10 is kept. Moving the button
    // with set_button_rect raises the height as well, to 28.
    EXPECT_EQ(button.hit_rect.width, 13);
    EXPECT_EQ(button.hit_rect.height, 10);
    EXPECT_EQ(button.text.text, "按钮");
    EXPECT_EQ(button.text.align_h, 1);
    EXPECT_EQ(button.events.handlers_present, 1);
    EXPECT_EQ(button.state, 1);
    EXPECT_EQ(button.opacity, 100);
    EXPECT_EQ(window.set_button_rect(index, 1, 2, 5, 10), 1);
    EXPECT_EQ(window.item_at(index)->hit_rect.width, 13);
    EXPECT_EQ(window.item_at(index)->hit_rect.height, 28);

    struct Case {
        int picture;
        std::optional<int> large;
        ItemRect icon;
    };
    // A picture of 24 gets the large icon, one of 22 falls to 16, and large_icon overrides either.
    // For y 61 and height 34 the places are 61 + (34 - 24) / 2 - 2 = 64 and 61 + (34 - 16) / 2 - 2
    // = 68.
    const Case cases[] = {
        {24, std::nullopt, {13, 64, 24, 24}},
        {22, std::nullopt, {13, 68, 16, 16}},
        {16, std::nullopt, {13, 68, 16, 16}},
        {16, 1, {13, 64, 24, 24}},
        {24, 0, {13, 68, 16, 16}},
    };
    for (const Case& c : cases) {
        ButtonArgs args;
        args.x = 8;
        args.y = 61;
        args.width = 70;
        args.height = 34;
        args.text = "添加";
        args.font_size = 12;
        args.icon = solid_picture(c.picture, c.picture, 0xFF00C000);
        args.large_icon = c.large;
        // Only stored and compared as a number; nothing in this test clicks the button.
        args.click = 0x401000;
        const SkinItem& item = *window.item_at(window.add_button(args));
        SCOPED_TRACE(c.picture);
        EXPECT_NE(item.image_1, nullptr);
        EXPECT_EQ(item.inner_rect.x, c.icon.x);
        EXPECT_EQ(item.inner_rect.y, c.icon.y);
        EXPECT_EQ(item.inner_rect.width, c.icon.width);
        EXPECT_EQ(item.inner_rect.height, c.icon.height);
        EXPECT_EQ(item.events.click, 0x401000u);
    }

    // Damaged picture bytes: laid out without an icon.
    ButtonArgs broken;
    broken.width = 70;
    broken.height = 34;
    // Begins like a PNG but cannot be decoded, so the failure comes from decoding and not from an
    // empty icon.
    broken.icon = std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3};
    const SkinItem& plain = *window.item_at(window.add_button(broken));
    EXPECT_EQ(plain.image_1, nullptr);
    EXPECT_EQ(plain.inner_rect.width, 0);
}

TEST_F(ItemLayoutTest, LabelsHitOnlyWhenFramed) {
    LabelArgs framed = small_label_at(10, 20);
    framed.width = 100;
    framed.height = 30;
    framed.framed = 1;
    LabelArgs plain = framed;
    // Leaves the option unset, which is how a label without a frame is described.
    plain.framed.reset();
    const SkinItem& a = *window.item_at(window.add_label(framed));
    const SkinItem& b = *window.item_at(window.add_label(plain));
    EXPECT_EQ(a.hit_rect.width, 100);
    // The text area of a framed label is set in by 5 on each side: 10 + 5 = 15 and 100 - 2 * 5 =
    // 90. Without a frame it fills the whole rectangle.
    EXPECT_EQ(a.part_rect.x, 15);
    EXPECT_EQ(a.part_rect.y, 25);
    EXPECT_EQ(a.part_rect.width, 90);
    EXPECT_EQ(a.part_rect.height, 20);
    EXPECT_EQ(b.hit_rect.width, 0);
    EXPECT_EQ(b.hit_rect.x, 0);
    EXPECT_EQ(b.part_rect.x, 10);
    EXPECT_EQ(b.part_rect.width, 100);
    // No colours were given, so both come from the theme.
    EXPECT_EQ(b.text.text_colour, theme_colours.contrast);
    EXPECT_EQ(b.text.effect_colour, theme_colours.inverse);

    // A framed label at the origin is still framed after a move; negative sizes become 0.
    LabelArgs origin = framed;
    // An unframed label keeps an all-zero hit_rect, so a zero position alone must not be taken to
    // mean that there is no frame.
    origin.x = origin.y = 0;
    const int moved = window.add_label(origin);
    window.set_label_rect(moved, 0, 0, -5, 40);
    EXPECT_EQ(window.item_at(moved)->inner_rect.width, 0);
    EXPECT_EQ(window.item_at(moved)->hit_rect.height, 40);
    EXPECT_EQ(window.item_at(moved)->part_rect.x, 5);
    const int unframed = window.item_at(window.add_label(plain))->index;
    window.set_label_rect(unframed, 5, 6, 50, 20);
    // Moving an unframed label must not give it a hit area.
    EXPECT_EQ(window.item_at(unframed)->hit_rect.width, 0);
    EXPECT_EQ(window.item_at(unframed)->part_rect.x, 5);
}

TEST_F(ItemLayoutTest, CheckBoxesRadioButtonsAndLinks) {
    CheckBoxArgs check;
    check.x = 4;
    check.y = 5;
    check.width = 10;
    check.height = 10;
    check.checked = 1;
    check.text_colour = RGB(0x11, 0x22, 0x33);
    check.disabled = 2;
    const SkinItem& box = *window.item_at(window.add_check_box(check));
    // Sizes below the minimum are raised: the check box goes from 10 x 10 to 21 x 16. Its
    // inner_rect then starts at 4 + 21 = 25, with no width left over.
    EXPECT_EQ(box.hit_rect.width, 21);
    EXPECT_EQ(box.hit_rect.height, 16);
    EXPECT_EQ(box.inner_rect.x, 25);
    EXPECT_EQ(box.inner_rect.width, 0);
    EXPECT_EQ(box.anim_steps, 9);
    EXPECT_EQ(box.checked, 1);
    EXPECT_EQ(box.text.text, "选择框");
    // RGB keeps red in the lowest byte, so the value arrives as 0x332211 and must be turned round
    // and made opaque.
    EXPECT_EQ(box.text.text_colour, 0xFF112233u);
    EXPECT_EQ(box.disabled, 2);
    EXPECT_EQ(box.state, 4);
    EXPECT_EQ(box.events.handlers_present, 0);

    RadioButtonArgs radio;
    radio.width = 3;
    radio.height = 3;
    radio.disabled = 1;
    const SkinItem& dot = *window.item_at(window.add_radio_button(radio));
    // The radio button's least width is 14, less than the check box's 21, and inner_rect starts
    // right after it.
    EXPECT_EQ(dot.hit_rect.width, 14);
    EXPECT_EQ(dot.inner_rect.x, 14);
    EXPECT_EQ(dot.state, 0);
    EXPECT_EQ(dot.disabled, 1);
    EXPECT_EQ(dot.text.text, "");

    LinkLabelArgs link;
    link.x = 30;
    link.y = 40;
    link.width = 80;
    link.height = 12;
    link.with_icon = 1;
    link.link_look = 2;
    const int link_index = window.add_link_label(link);
    const SkinItem& l = *window.item_at(link_index);
    // With an icon the link is 28 high whatever is asked: 12 is raised to it here and 60 is cut
    // down to it by set_link_rect below.
    EXPECT_EQ(l.hit_rect.height, 28);
    EXPECT_EQ(l.inner_rect.width, 12);
    EXPECT_EQ(l.anim_steps, 8);
    EXPECT_EQ(l.text.font_size, 12);
    EXPECT_EQ(l.text.text, "链接框");
    window.set_link_rect(link_index, 1, 2, 50, 60);
    EXPECT_EQ(window.item_at(link_index)->hit_rect.height, 28);
    // The inner rectangle moves along with the link instead of staying at its old x of 30.
    EXPECT_EQ(window.item_at(link_index)->inner_rect.x, 1);
}

} // namespace
