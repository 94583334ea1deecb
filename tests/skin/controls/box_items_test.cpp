// Image boxes, edits, group boxes and navigation tiles: what the add operations lay out and keep, and
// the edit's frame in the back buffer.
#include "controls_fixture.h"
#include "skin/controls/add/box_control_args.h"
#include "skin/controls/add/box_layout.h"
#include "skin/controls/add/key_edit.h"
#include "skin/core/startup/globals.h"
#include "skin/core/startup/skin_kit.h"

#include <ostream>

inline bool operator==(const ItemRect& a, const ItemRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline std::ostream& operator<<(std::ostream& out, const ItemRect& r) {
    return out << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}

namespace {

using BoxItemsTest = ControlsTest;

// A present but undecodable picture: the add operations must treat it as no picture and still make
// the item.
const std::vector<std::uint8_t> not_a_picture{'n', 'o', 'p', 'e'};

TEST_F(BoxItemsTest, ImageBoxKeepsItsPicturesModeAndRectangle) {
    ImageBoxArgs args;
    args.x = 5;
    args.y = 6;
    args.width = -3; // not clamped
    args.height = 40;
    args.picture = solid_picture(8, 8, 0xFF00FF00);
    args.picture_mode = 2;
    args.pressed_picture = solid_picture(8, 8, 0xFFFF0000);
    const SkinItem* box = window.item_at(window.add_image_box(args));
    EXPECT_EQ(box->kind, ItemKind::ImageBox);
    // picture_mode 2 is kept as style 0, while leaving the mode out, further down, gives style 1.
    EXPECT_EQ(box->style, 0);
    EXPECT_EQ(box->hit_rect, (ItemRect{5, 6, -3, 40}));
    EXPECT_NE(box->image_1, nullptr);
    EXPECT_EQ(box->image_2, nullptr);
    EXPECT_NE(box->image_3, nullptr);
    EXPECT_EQ(box->image_4, nullptr);
    EXPECT_EQ(box->state, 1);
    EXPECT_EQ(box->opacity, 100);
    EXPECT_EQ(box->events.handlers_present, 1);

    args.picture = not_a_picture;
    args.picture_mode = std::nullopt;
    args.disabled = 1;
    const int index = window.add_image_box(args);
    const SkinItem* broken = window.item_at(index);
    EXPECT_EQ(broken->image_1, nullptr);
    EXPECT_EQ(broken->style, 1);
    EXPECT_EQ(broken->state, 4);
    EXPECT_EQ(window.set_image_box_rect(index, 1, 2, 3, 4), 1);
    EXPECT_EQ(window.item_at(index)->hit_rect, (ItemRect{1, 2, 3, 4}));
}

EditArgs edit_at(int x, int y, int width, int height) {
    EditArgs args;
    args.x = x;
    args.y = y;
    args.width = width;
    args.height = height;
    return args;
}

TEST_F(BoxItemsTest, EditTextAreaIconAndCaret) {
    ASSERT_EQ(metro_look, 0);
    const SkinItem* small = window.item_at(window.add_edit(edit_at(10, 20, 10, 10)));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->kind, ItemKind::Edit);
    // 10 by 10 is raised to 16 by 16. The text area lies 8 inside left and right and 4 inside top
    // and bottom: x 10 + 8, y 20 + 4, width 16 - 16 = 0, height 16 - 8 = 8.
    EXPECT_EQ(small->hit_rect, (ItemRect{10, 20, 16, 16}));
    EXPECT_EQ(small->inner_rect, (ItemRect{18, 24, 0, 8}));
    EXPECT_EQ(small->edit_state.caret.height, 8); // cut to the text area

    EditArgs args = edit_at(10, 60, 200, 30);
    args.icon = solid_picture(24, 24, 0xFF00C000);
    args.text = "abc";
    const int index = window.add_edit(args);
    const SkinItem* edit = window.item_at(index);
    // The 24-pixel icon starts 8 in and is centred in height: 60 + (30 - 24) / 2 = 63. The text
    // area then gives up the icon's width and a gap of 2, hence the 26.
    EXPECT_EQ(edit->part_rect, (ItemRect{18, 63, 24, 24}));
    EXPECT_EQ(edit->inner_rect.x, 18 + 26);
    EXPECT_EQ(edit->inner_rect.width, 184 - 26);
    // Middle placement: the text area moves down, its bottom stays.
    EXPECT_GT(edit->edit_state.caret.height, 0);
    EXPECT_GE(edit->inner_rect.y, 64);
    EXPECT_EQ(edit->inner_rect.y + edit->inner_rect.height, 64 + 22);
    EXPECT_EQ(edit->edit_state.caret.index, 0);
    EXPECT_GT(edit->edit_state.visible_chars, 0);
    EXPECT_EQ(edit->text.align_h, 0);
    EXPECT_EQ(edit->text.multi_line, 1);
    EXPECT_EQ(edit->text.font_size, 12);
    EXPECT_EQ(edit->edit_state.shown_text, L"abc");
    EXPECT_EQ(edit->edit_state.max_length, 0x3FFF);
    EXPECT_EQ(edit->edit_state.selection_text_colour, 0xFFFFFFu);
    EXPECT_EQ(edit->edit_state.selection_back_colour, 0xFF8800u);
    EXPECT_EQ(edit->text.text_colour, 0u);
    EXPECT_NE(edit->edit_state.font, nullptr);
    EXPECT_NE(edit->edit_state.dc, nullptr);
    EXPECT_EQ(edit->events.handlers_present, 1);

    EXPECT_EQ(window.set_edit_rect(index, 0, 100, 100, 40), 1);
    edit = window.item_at(index);
    EXPECT_EQ(edit->hit_rect, (ItemRect{0, 100, 100, 40}));
    EXPECT_EQ(edit->part_rect, (ItemRect{8, 108, 24, 24}));
    // Placed down by the middle alignment again, as an edit added there: its bottom stays.
    EXPECT_EQ(edit->inner_rect.x, 8 + 26);
    EXPECT_EQ(edit->inner_rect.width, 84 - 26);
    // The top moves by half of what the caret leaves free. With a caret 14 high that is 104 + (32
    // - 14) / 2 = 113, leaving a text area 23 high that still ends at 136.
    EXPECT_EQ(edit->inner_rect.y, 104 + (32 - edit->edit_state.caret.height) / 2);
    EXPECT_EQ(edit->inner_rect.y + edit->inner_rect.height, 104 + 32);

    // Deleting releases the font and the device context made for it.
    EXPECT_EQ(window.delete_item(index), 1);
}

TEST_F(BoxItemsTest, EditCharacterClassesAndPasswords) {
    struct Case {
        std::optional<std::uint32_t> style;
        int digits, letters, double_byte, other;
    };
    // An absent style and a style of 0 are opposites: absent allows each of the four classes, 0
    // allows none. 0x5000 and 0xA000 split the four between them, digits and double-byte against
    // letters and other, so a class read from the wrong mask shows up.
    const Case cases[] = {
        {std::nullopt, 1, 1, 1, 1}, {0u, 0, 0, 0, 0}, {0x5000u, 1, 0, 1, 0}, {0xA000u, 0, 1, 0, 1}};
    for (const Case& c : cases) {
        EditArgs args = edit_at(0, 0, 80, 24);
        args.text_style = c.style;
        const SkinItem* edit = window.item_at(window.add_edit(args));
        SCOPED_TRACE(c.style.value_or(0xFFFF));
        EXPECT_EQ(edit->edit_state.allow_digits, c.digits);
        EXPECT_EQ(edit->edit_state.allow_letters, c.letters);
        EXPECT_EQ(edit->edit_state.allow_double_byte, c.double_byte);
        EXPECT_EQ(edit->edit_state.allow_other, c.other);
    }

    // What a password edit keeps for one input: real is the text in wide characters, shown and
    // shown_wide are the masked text in its two forms. The mask has one star per character, not
    // per byte, so two Chinese characters give two stars although they take more than two bytes.
    struct Secret {
        const char* text;
        const wchar_t* real;
        const char* shown;
        const wchar_t* shown_wide;
    };
    const Secret secrets[] = {
        {"abc", L"abc", "***", L"***"}, {"密码", L"密码", "**", L"**"}, {"", L"", "", L""}};
    for (const Secret& s : secrets) {
        SCOPED_TRACE(s.shown);
        EditArgs args = edit_at(0, 0, 80, 24);
        args.mode = EditMode::Password;
        args.text = s.text;
        const SkinItem* edit = window.item_at(window.add_edit(args));
        EXPECT_EQ(edit->edit_state.mode, EditMode::Password);
        EXPECT_EQ(edit->edit_state.real_text, s.real);
        EXPECT_EQ(edit->text.text, s.shown);
        EXPECT_EQ(edit->edit_state.shown_text, s.shown_wide);
    }
}

TEST_F(BoxItemsTest, EditFrameIsTheLabelFramesEditCell) {
    ASSERT_FALSE(imagelist_Label.empty());
    window.add_edit(edit_at(10, 10, 120, 30));
    EditArgs disabled = edit_at(10, 60, 120, 30);
    disabled.disabled = 1;
    const int off = window.add_edit(disabled);
    // Corners are drawn at their size: cell 2 (x 23) for an edit, cell 1 for a disabled one.
    for (const POINT p : {POINT{1, 1}, POINT{3, 4}, POINT{6, 8}}) {
        SCOPED_TRACE(p.x * 10 + p.y);
        // Frame pixels may be translucent, so the expected colour is the sheet's pixel blended
        // over the backdrop; the 4 leaves room for rounding.
        EXPECT_TRUE(near_colour(buffer_pixel(10 + p.x, 10 + p.y),
                                blend_over(imagelist_Label.get().bitmap_get_pixel(23 + p.x, p.y), backdrop),
                                4));
        EXPECT_TRUE(near_colour(buffer_pixel(10 + p.x, 60 + p.y),
                                blend_over(imagelist_Label.get().bitmap_get_pixel(p.x, p.y), backdrop), 4));
    }
    EXPECT_NE(window.item_at(off)->composed_bitmap, nullptr);
}

TEST_F(BoxItemsTest, NavigationTilesScaleAndPlaceIconAndCaption) {
    struct Case {
        std::optional<float> scale;
        ItemRect hit;
    };
    // The base size is 74 by 69, and scaled sizes are cut to whole pixels: 69 * 0.5 = 34.5 gives
    // 34, 69 * 1.5 = 103.5 gives 103. Scales of 2.0 and 0.4 are neither applied nor clamped; they
    // give the base size, as an absent scale does.
    const Case cases[] = {{std::nullopt, {10, 20, 74, 69}},
                          {2.0f, {10, 20, 74, 69}},
                          {0.5f, {10, 20, 37, 34}},
                          {1.5f, {10, 20, 111, 103}},
                          {0.4f, {10, 20, 74, 69}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale.value_or(-1));
        NavigationTileArgs args;
        args.x = 10;
        args.y = 20;
        args.scale = c.scale;
        args.text = "T";
        EXPECT_EQ(window.item_at(window.add_navigation_tile(args))->hit_rect, c.hit);
    }

    NavigationTileArgs with_icon;
    with_icon.x = 10;
    with_icon.y = 20;
    with_icon.icon = solid_picture(40, 40, 0xFF0000FF);
    with_icon.checked_picture = solid_picture(8, 8, 0xFF00FF00);
    with_icon.style_low = 0x12345;
    with_icon.style_high = 1;
    with_icon.checked = 1;
    const int index = window.add_navigation_tile(with_icon);
    const SkinItem* tile = window.item_at(index);
    EXPECT_EQ(tile->kind, ItemKind::NavigationTile);
    // The icon lies 4 below the top and is centred across: 10 + (74 - 40) / 2 = 27. The caption
    // gets what is left under it, from 24 + 40 = 64 with a height of 69 - 4 - 40 = 25.
    EXPECT_EQ(tile->inner_rect, (ItemRect{27, 24, 40, 40}));
    EXPECT_EQ(tile->part_rect, (ItemRect{10, 64, 74, 25}));
    EXPECT_EQ(tile->style, 0x12345);
    EXPECT_NE(tile->image_2, nullptr);
    EXPECT_EQ(tile->checked, 1);
    EXPECT_EQ(tile->text.align_h, 1);
    // Twice the base size in both directions, so the icon and its top gap double too: 80 pixels
    // wide at (148 - 80) / 2 = 34, and 8 down. The factor follows from the new rectangle, although
    // a scale of 2.0 is not applied when a tile is added.
    EXPECT_EQ(window.set_navigation_tile_rect(index, 0, 0, 148, 138), 1);
    tile = window.item_at(index);
    EXPECT_EQ(tile->hit_rect, (ItemRect{0, 0, 148, 138}));
    EXPECT_EQ(tile->inner_rect, (ItemRect{34, 8, 80, 80}));
    EXPECT_EQ(tile->part_rect, (ItemRect{0, 88, 148, 138 - 80 - 8}));

    // Copies the arguments, the checked picture included, so the undecodable icon is the one
    // difference. Without an icon the caption takes the whole tile.
    NavigationTileArgs no_icon = with_icon;
    no_icon.icon = not_a_picture;
    const SkinItem* bare = window.item_at(window.add_navigation_tile(no_icon));
    EXPECT_EQ(bare->part_rect, bare->hit_rect);
    EXPECT_EQ(bare->image_2, nullptr); // kept only beside an icon
}

GroupBoxArgs group_at(int width, int height, const char* text) {
    GroupBoxArgs args;
    args.x = 20;
    args.y = 30;
    args.width = width;
    args.height = height;
    args.text = text;
    return args;
}

TEST_F(BoxItemsTest, MeasuredTextGrowsWithTheText) {
    ItemText text;
    text.font_size = 12;
    text.text = "分组";
    const ItemRect two = measure_text(text);
    text.text = "分组分组分组";
    const ItemRect six = measure_text(text);
    // Going from two characters to six must add more than one font height of width, which a fixed
    // or clipped measure would not do.
    EXPECT_GT(two.height, 6);
    EXPECT_GT(two.width, 12); // the text and one font height
    EXPECT_GT(six.width, two.width + 12);
    text.text.clear();
    EXPECT_EQ(measure_text(text), ItemRect{});
}

TEST_F(BoxItemsTest, GroupBoxCaptionIconAndFrame) {
    const SkinItem* plain = window.item_at(window.add_group_box(group_at(10, 10, "")));
    // Raised to the minimum of 24 by 24. With neither caption nor icon, inner_rect covers the
    // whole box.
    EXPECT_EQ(plain->hit_rect, (ItemRect{20, 30, 24, 24}));
    EXPECT_EQ(plain->inner_rect, plain->hit_rect);
    EXPECT_EQ(plain->anim_rect, ItemRect{});

    GroupBoxArgs looks = group_at(100, 80, "");
    looks.frame_look = 11;
    looks.caption_framed = 1;
    looks.icon = solid_picture(16, 16, 0xFF0000FF);
    const SkinItem* iconic = window.item_at(window.add_group_box(looks));
    // frame_look 11 is not kept but becomes style 0.
    EXPECT_EQ(iconic->style, 0);
    EXPECT_EQ(iconic->list_mode, 1);
    EXPECT_EQ(iconic->anim_rect, (ItemRect{28, 30, 16, 16}));
    // The inner rectangle starts at half the icon's height, so its top edge runs through the
    // icon's middle: 30 + 8 = 38, with the height cut from 80 to 72.
    EXPECT_EQ(iconic->inner_rect, (ItemRect{20, 38, 100, 72}));

    GroupBoxArgs captioned = group_at(200, 100, "分组");
    // Measured at size 12, which matches a group box added without a font size, so the expected
    // rectangles follow the installed font instead of fixed pixels.
    ItemText text;
    text.text = "分组";
    text.font_size = 12;
    const ItemRect r = measure_text(text);
    ASSERT_GT(r.height, 0);
    const SkinItem* left = window.item_at(window.add_group_box(captioned));
    EXPECT_EQ(left->part_rect, (ItemRect{28, 30, r.width, r.height}));
    EXPECT_EQ(left->inner_rect, (ItemRect{20, 30 + r.height / 2, 200, 100 - r.height / 2}));

    captioned.text_style = 0x1; // centred, with an icon left of the caption
    captioned.icon = solid_picture(16, 16, 0xFF0000FF);
    const int index = window.add_group_box(captioned);
    const SkinItem* centred = window.item_at(index);
    // The caption is centred in the 184 pixels between the 8-pixel margins. With r.width 40 that
    // gives 28 + 72 = 100, and the icon sits directly left of it at 84. An r.height of 14 puts the
    // icon at 30 + (14 - 16) / 2 = 29, one above the box.
    const int caption_x = 28 + (184 - r.width) / 2;
    EXPECT_EQ(centred->part_rect.x, caption_x);
    EXPECT_EQ(centred->anim_rect, (ItemRect{caption_x - 16, 30 + (r.height - 16) / 2, 16, 16}));

    // Moving keeps the layout; a caption halved to fit a low box does not halve again.
    EXPECT_EQ(window.set_group_box_rect(index, 0, 0, 200, 100), 1);
    EXPECT_EQ(window.item_at(index)->part_rect, (ItemRect{8 + (184 - r.width) / 2, 0, r.width, r.height}));

    GroupBoxArgs big = group_at(200, 24, "分组");
    big.font_size = 30;
    text.font_size = 30;
    const ItemRect tall = measure_text(text);
    // The halving below applies to a caption taller than the box, so the test needs one.
    ASSERT_GT(tall.height, 24);
    const int low = window.add_group_box(big);
    EXPECT_EQ(window.item_at(low)->part_rect.height, tall.height / 2);
    // Placed twice on purpose: halving the stored height again would turn a measured height of 40
    // from 20 into 10 and then 5.
    window.set_group_box_rect(low, 0, 0, 200, 24);
    window.set_group_box_rect(low, 0, 0, 200, 24);
    EXPECT_EQ(window.item_at(low)->part_rect.height, tall.height / 2);
}

} // namespace

namespace {

// Stands in for the key edit's companion and records what add_key_edit does with it: the window
// passed to attach, the indexes reported and how often the key routine was asked for. attach
// returns the value given to the constructor, which decides whether the edit is made.
class FakeCompanion : public KeyEditCompanion {
  public:
    explicit FakeCompanion(std::int32_t accept) : accept_(accept) {}
    std::int32_t attach(SkinWindow& window) override {
        attached = &window;
        return accept_;
    }
    void item_created(std::int32_t index) override { created.push_back(index); }
    std::uintptr_t key_routine() override {
        ++asked;
        return 0x1234;
    }
    SkinWindow* attached = nullptr;
    std::vector<std::int32_t> created;
    int asked = 0;

  private:
    std::int32_t accept_;
};

TEST_F(BoxItemsTest, KeyEditShowsNotAvailableReadOnlyAndReportsKeys) {
    FakeCompanion accepting(1);
    KeyEditArgs args;
    args.companion = &accepting;
    args.x = 10;
    args.y = 10;
    args.width = 100;
    args.height = 24;
    args.text_style = 0x1000; // already a digit edit: the class bits must not carry over
    const int index = window.add_key_edit(args);
    ASSERT_GT(index, 0);
    const SkinItem* edit = window.item_at(index);
    EXPECT_EQ(accepting.attached, &window);
    EXPECT_EQ(accepting.created, std::vector<std::int32_t>{index});
    // Asked once for key_down and once for key_up.
    EXPECT_EQ(accepting.asked, 2);
    EXPECT_EQ(edit->text.text, "N/A");
    EXPECT_EQ(edit->edit_state.mode, EditMode::ReadOnly);
    EXPECT_EQ(edit->edit_state.max_length, 260);
    EXPECT_EQ(edit->events.key_down, 0x1234u);
    EXPECT_EQ(edit->events.key_up, 0x1234u);
    EXPECT_EQ(edit->edit_state.allow_digits, 1);
    EXPECT_EQ(edit->edit_state.allow_letters, 1);
    EXPECT_EQ(edit->edit_state.allow_other, 1);
    EXPECT_EQ(edit->edit_state.allow_double_byte, 0);

    // A refusal makes no item, yet the companion still hears item_created, with index 0, and is
    // not asked for its routine. A null companion also gives 0.
    FakeCompanion refusing(0);
    args.companion = &refusing;
    const int before = window.item_count();
    EXPECT_EQ(window.add_key_edit(args), 0);
    EXPECT_EQ(refusing.created, std::vector<std::int32_t>{0});
    EXPECT_EQ(refusing.asked, 0);
    EXPECT_EQ(window.item_count(), before);

    args.companion = nullptr;
    EXPECT_EQ(window.add_key_edit(args), 0);
}

} // namespace

namespace {

// Bytes the process heap holds in use (GDI+ under Wine allocates its objects there).
std::size_t heap_bytes_in_use() {
    std::size_t total = 0;
    HANDLE heap = GetProcessHeap();
    // The lock keeps other threads from changing the heap during the walk. Nothing in the loop may
    // allocate from this heap, or it would change what it counts.
    HeapLock(heap);
    // Zeroed because a null lpData tells HeapWalk to start at the beginning.
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heap, &entry))
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
            total += entry.cbData;
    HeapUnlock(heap);
    return total;
}

} // namespace

TEST_F(ControlsTest, GroupBoxLayoutsKeepTheHeapFlat) {
    GroupBoxArgs args;
    args.x = 10;
    args.y = 10;
    args.width = 200;
    args.height = 100;
    args.text = "分组框 caption";
    SkinItem& item = *window.item_at(window.add_group_box(args));
    for (int k = 0; k < 50; ++k) // caches settle first
        layout_group_box_text(item, 0, true);
    const std::size_t before = heap_bytes_in_use();
    // The limit of 8 KiB over 1000 layouts leaves about 8 bytes each, so one small block lost per
    // layout already exceeds it, while a few late cache allocations still pass.
    for (int k = 0; k < 1000; ++k)
        layout_group_box_text(item, 0, true);
    const std::size_t after = heap_bytes_in_use();
    // One font family left behind per measure would be tens of bytes each, tens of kilobytes in all.
    EXPECT_LT(after, before + 8 * 1024) << before << " -> " << after;
}
