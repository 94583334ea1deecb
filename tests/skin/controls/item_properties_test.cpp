// Item fields read and stored by property code, and items moved after they were drawn.
#include "controls_fixture.h"
#include "skin/controls/add/box_control_args.h"
#include "skin/controls/items/move_item.h"
#include "skin/controls/add/value_control_args.h"

#include <functional>
#include <vector>

namespace {

using PropertyTest = ControlsTest;
using MoveTest = ControlsTest;

// Checks the window's property calls, which pick an item's field by a numeric code, and move_item,
// which lays an item out at a new place. The property tests add an item, store or read through a
// code, and compare the answer with the SkinItem field reached through item_at. Such stores change
// fields without drawing. A move of a visible item erases and redraws it, so the move tests
// compare pixels of the drawing buffer as well as fields. Both halves work on the fixture's one
// window, and items are addressed by the index their add call returned.
LabelArgs framed_label_at(int x, int y, const char* text = "Label") {
    return label_at(x, y, text, true);
}

// The bar is half full, 50 of 100, and 200 pixels wide; callers that need other proportions
// overwrite the width here or the item's rectangles afterwards.
ProgressBarArgs progress_at(int x, int y) {
    ProgressBarArgs args;
    args.x = x;
    args.y = y;
    args.width = 200;
    args.maximum = 100;
    args.value = 50;
    args.spinner = 0;
    return args;
}

// The table pairs a code with a pointer to the member it must reach, so one loop can check the
// call and the field against each other.
TEST_F(PropertyTest, FlagCodesStoreTheirFieldAndReadItBack) {
    const int index = window.add_button(button_at(10, 10));
    struct Case {
        int code;
        std::int32_t SkinItem::*field;
    };
    const std::vector<Case> cases = {
        {111, &SkinItem::checked},   {112, &SkinItem::animating},  {114, &SkinItem::disabled},
        {116, &SkinItem::visible},   {117, &SkinItem::spinner_on}, {119, &SkinItem::paint_suppressed},
        {129, &SkinItem::list_mode}, {141, &SkinItem::user_value},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A store answers with the value stored. 37 is neither 0 nor 1, so a call that reduced
        // flags to true or false would fail here.
        EXPECT_EQ(window.item_property(index, c.code, 37), 37);
        EXPECT_EQ(window.item_at(index)->*c.field, 37);
        // Writing the field directly, without the call, shows that the read below fetches the
        // field itself and not the 37 stored before.
        window.item_at(index)->*c.field = -5;
        EXPECT_EQ(window.item_property(index, c.code), -5);
    }
    // Code 140 is checked apart from the table because its field lies inside the nested events
    // structure, which a pointer to an int member of SkinItem cannot name.
    EXPECT_EQ(window.item_property(index, 140, 3), 3);
    EXPECT_EQ(window.item_at(index)->events.handlers_present, 3);
    // Disabling by code leaves the paint state alone.
    const int state = window.item_at(index)->state;
    window.item_property(index, 114, 1);
    EXPECT_EQ(window.item_at(index)->state, state);
    // A code outside the table reads 0 and stores nothing.
    EXPECT_EQ(window.item_property(index, 115, 9), 0);
    // The codes belong to the call, not to the item: 115 is the caption in item_text_property and
    // 142 the maximum in item_number_property, yet both are unknown here.
    EXPECT_EQ(window.item_property(index, 142, 9), 0);
}

// The refusal looks different by return type: 0 for the integer calls, "N/A" for text, and the
// caller's own rectangle for rectangles.
TEST_F(PropertyTest, BadIndexesReadNothingAndStoreNothing) {
    const int index = window.add_button(button_at(10, 10));
    // These are zero, a negative index and the one just past the newest item, so both ends of the
    // range are covered.
    for (const int bad : {0, -1, index + 1}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(window.item_property(bad, 116), 0);
        EXPECT_EQ(window.item_property(bad, 116, 5), 0);
        EXPECT_EQ(window.item_number_property(bad, 133, 5), 0);
        EXPECT_EQ(window.item_text_property(bad, 115, std::string("x")), "N/A");
        const ItemRect given{1, 2, 3, 4};
        // The rectangle call hands back what it was given, so a caller cannot tell a refused store
        // from a successful one by the result.
        const ItemRect back = window.item_rect_property(bad, 134, given);
        EXPECT_EQ(back.x, 1);
        EXPECT_EQ(back.height, 4);
    }
    EXPECT_EQ(window.item_property(index, 116), 1); // the visible button really holds a non-zero field
    // The "x" sent to the bad indexes did not land in the neighbouring valid item.
    EXPECT_EQ(window.item_at(index)->text.text, "OK");
}

TEST_F(PropertyTest, NumberCodesStoreTheirFieldOrOnlyRead) {
    const int index = window.add_button(button_at(10, 10));
    SkinItem* item = window.item_at(index);
    struct Case {
        int code;
        // Plain pointers are used because several targets are members of hit_rect. They point into
        // the live item, so no item is added or deleted while the table is in use.
        std::int32_t* field;
    };
    const std::vector<Case> settable = {
        {113, &item->hover_fade},     {124, &item->hit_rect.x},      {125, &item->hit_rect.y},
        {126, &item->hit_rect.width}, {127, &item->hit_rect.height}, {131, &item->style},
        {133, &item->opacity},        {142, &item->maximum},         {143, &item->minimum},
    };
    for (const Case& c : settable) {
        SCOPED_TRACE(c.code);
        // 41 goes in through the call and is looked for in the field; 12 then goes the other way,
        // from the field out through the call.
        EXPECT_EQ(window.item_number_property(index, c.code, 41), 41);
        EXPECT_EQ(*c.field, 41);
        *c.field = 12;
        EXPECT_EQ(window.item_number_property(index, c.code), 12);
    }
    // The colour does not fit a positive 32-bit integer, so it comes back negative with the same
    // bits. The cast gives the expected value the same conversion.
    EXPECT_EQ(window.item_number_property(index, 139, 0x80FF0000), static_cast<std::int32_t>(0x80FF0000));
    EXPECT_EQ(item->text.text_colour, 0x80FF0000u);
    // The four bytes differ from one another, so a swapped channel order would show. This call
    // stores the colour unchanged.
    EXPECT_EQ(window.item_number_property(index, 138, 0x11223344), 0x11223344);
    EXPECT_EQ(item->text.effect_colour, 0x11223344u);
    // Code 132 is the inner rectangle's width, or its height for style 1.
    item->style = 0;
    // Width and height differ, so the answer reveals which of the two was read.
    item->inner_rect = ItemRect{0, 0, 30, 40};
    EXPECT_EQ(window.item_number_property(index, 132), 30);
    item->style = 1;
    // With style 1 the store goes to the height, 40 becoming 55, and the width must stay 30.
    EXPECT_EQ(window.item_number_property(index, 132, 55), 55);
    EXPECT_EQ(item->inner_rect.height, 55);
    EXPECT_EQ(item->inner_rect.width, 30);
    // Read-only codes ignore the value; edit positions are 0 on a button; unknown codes echo the value.
    item->edit_state.anchor = 7;
    // The anchor of 7 just written is not reported, so the answer depends on the item's kind and
    // not only on the field.
    EXPECT_EQ(window.item_number_property(index, 121, 99), 0);
    EXPECT_EQ(window.item_number_property(index, 120, 99), 0);
    EXPECT_EQ(window.item_number_property(index, 118, 99), 0);
    // This differs from item_property, which answers 0 to an unknown code even when a value is
    // given.
    EXPECT_EQ(window.item_number_property(index, 200, 99), 99);
    EXPECT_EQ(window.item_number_property(index, 200), 0);
}

// The kind travels as a plain integer, hence the casts. It is read once before the store, so that
// the Button found afterwards is known to be a change.
TEST_F(PropertyTest, KindCodeMakesTheItemAnotherKind) {
    const int index = window.add_label(framed_label_at(10, 10));
    EXPECT_EQ(window.item_number_property(index, 130), static_cast<std::int32_t>(ItemKind::Label));
    EXPECT_EQ(window.item_number_property(index, 130, static_cast<std::int32_t>(ItemKind::Button)),
              static_cast<std::int32_t>(ItemKind::Button));
    EXPECT_EQ(window.item_at(index)->kind, ItemKind::Button);
}

TEST_F(PropertyTest, ComputedValuesAndTextLengths) {
    const int bar = window.add_progress_bar(progress_at(10, 100));
    SkinItem* item = window.item_at(bar);
    // The widths are set by hand so that the expected numbers do not depend on the layout. The
    // value is worked back from the filled share: 50 of 200 pixels is a quarter, and a quarter of
    // 100 is 25.
    item->inner_rect.width = 200;
    item->part_rect.width = 50;
    EXPECT_EQ(window.item_number_property(bar, 118), 25);
    item->minimum = 100;
    item->maximum = 200;
    // The share is applied to the range and added to the minimum: 100 + (200 - 100) * 50 / 200 =
    // 125.
    EXPECT_EQ(window.item_number_property(bar, 118), 125);
    item->inner_rect.width = 0;
    // With no width to divide by, the answer falls back to the minimum, which is 100 by now.
    EXPECT_EQ(window.item_number_property(bar, 118), 100); // no division by an empty bar

    // Characters, not bytes: the double-byte caption is two code units.
    const int label = window.add_label(framed_label_at(10, 10, "密码x"));
    // Two double-byte characters and the letter x make three, although the caption takes more
    // bytes than that.
    EXPECT_EQ(window.item_number_property(label, 123), 3);
    window.item_at(label)->text.text.clear();
    EXPECT_EQ(window.item_number_property(label, 123), 0);

    EditArgs edit;
    edit.x = 10;
    edit.y = 140;
    edit.width = 120;
    edit.height = 24;
    edit.text = "hello";
    const int e = window.add_edit(edit);
    SkinItem* box = window.item_at(e);
    // The three positions get different values so that mixed-up codes would be noticed, and the
    // negative length must come back with its sign.
    box->edit_state.first_visible = 2;
    box->edit_state.anchor = 3;
    box->edit_state.selection_length = -4;
    EXPECT_EQ(window.item_number_property(e, 120), 2);
    EXPECT_EQ(window.item_number_property(e, 121), 3);
    EXPECT_EQ(window.item_number_property(e, 122), -4);
    // For an edit the length is taken from the shown text, unlike the label above, whose caption
    // is counted. The fixed 5 below guards against both sides being wrong together.
    EXPECT_EQ(window.item_number_property(e, 123), static_cast<int>(box->edit_state.shown_text.size()));
    EXPECT_EQ(window.item_number_property(e, 123), 5);
}

// Storing code 140 has a side effect on these two kinds: a non-zero value copies inner_rect into
// hit_rect, and 0 empties hit_rect.
TEST_F(PropertyTest, HandlerFlagOfLabelsAndProgressBarsDrivesTheirHitRectangle) {
    LabelArgs plain = framed_label_at(30, 40);
    plain.framed = 0;
    // Both items are added before the loop body first runs, so the item pointer taken inside is
    // not held across an add.
    for (const int index : {window.add_label(plain), window.add_progress_bar(progress_at(10, 100))}) {
        SkinItem* item = window.item_at(index);
        const ItemRect before = item->hit_rect;
        // Leaving out the value makes this a read, which must not trigger the side effect.
        window.item_property(index, 140);
        EXPECT_EQ(item->hit_rect.width, before.width);
        window.item_property(index, 140, 1);
        EXPECT_EQ(item->hit_rect.x, item->inner_rect.x);
        EXPECT_EQ(item->hit_rect.y, item->inner_rect.y);
        EXPECT_EQ(item->hit_rect.width, item->inner_rect.width);
        EXPECT_EQ(item->hit_rect.height, item->inner_rect.height);
        // Without this check the comparisons above would also pass if both rectangles were empty.
        EXPECT_GT(item->hit_rect.width, 0);
        window.item_property(index, 140, 0);
        EXPECT_EQ(item->hit_rect.width, 0);
        EXPECT_EQ(item->hit_rect.x, 0);
    }
    // Other kinds keep theirs.
    const int button = window.add_button(button_at(100, 10));
    // A button is still 70 wide after the same store of 0 that emptied the rectangle of the label
    // and the bar.
    window.item_property(button, 140, 0);
    EXPECT_EQ(window.item_at(button)->hit_rect.width, 70);
}

TEST_F(PropertyTest, TextCodes) {
    const int label = window.add_label(framed_label_at(10, 10, "abc"));
    EXPECT_EQ(window.item_text_property(label, 115), "abc");
    EXPECT_EQ(window.item_text_property(label, 115, std::string("xyz")), "xyz");
    EXPECT_EQ(window.item_at(label)->text.text, "xyz");
    // A label has no separate shown text, so code 118 is refused and the "no" is dropped; the
    // caption is checked again below.
    EXPECT_EQ(window.item_text_property(label, 118, std::string("no")), "N/A");
    EXPECT_EQ(window.item_text_property(label, 116), "N/A");
    EXPECT_EQ(window.item_at(label)->text.text, "xyz");

    EditArgs args;
    args.x = 10;
    args.y = 140;
    args.width = 120;
    args.height = 24;
    args.text = "old";
    args.mode = EditMode::Password;
    const int secret = window.add_edit(args);
    // An edit's live text is in edit_state, so text.text is copied here to prove that a store
    // through code 115 does not reach it.
    const std::string undo_copy = window.item_at(secret)->text.text;
    EXPECT_EQ(window.item_text_property(secret, 115, std::string("abcde")), "abcde");
    // The store also rebuilds the shown text: five characters become five mask characters.
    EXPECT_EQ(window.item_at(secret)->edit_state.shown_text, L"*****");
    // For a password edit code 118 reads back the typed characters, not the asterisks held in
    // shown_text.
    EXPECT_EQ(window.item_text_property(secret, 118), "abcde");
    EXPECT_EQ(window.item_at(secret)->text.text, undo_copy); // the undo copy is untouched

    args.mode = EditMode::Normal;
    args.y = 180;
    const int plain = window.add_edit(args);
    // Code 118 on a normal edit replaces only what is shown, so the real text is remembered and
    // must survive the store.
    const std::wstring real = window.item_at(plain)->edit_state.real_text;
    EXPECT_EQ(window.item_text_property(plain, 118, std::string("中文")), "中文");
    // The narrow string is converted on the way in, and the two characters arrive as two wide code
    // units.
    EXPECT_EQ(window.item_at(plain)->edit_state.shown_text, L"\u4E2D\u6587");
    EXPECT_EQ(window.item_at(plain)->edit_state.real_text, real);
}

TEST_F(PropertyTest, RectangleCodesReplaceAndReadTheirRectangle) {
    const int index = window.add_button(button_at(10, 10));
    SkinItem* item = window.item_at(index);
    const std::vector<std::pair<int, ItemRect SkinItem::*>> cases = {
        {134, &SkinItem::hit_rect},
        {135, &SkinItem::inner_rect},
        {136, &SkinItem::part_rect},
        {137, &SkinItem::anim_rect},
    };
    for (const auto& [code, field] : cases) {
        SCOPED_TRACE(code);
        // The code doubles as the x value, giving the four rectangles different contents. A store
        // that landed in the wrong rectangle would leave the wrong x in the field.
        const ItemRect back = window.item_rect_property(index, code, ItemRect{code, 2, 3, 4});
        EXPECT_EQ(back.x, code);
        EXPECT_EQ((item->*field).x, code);
        EXPECT_EQ((item->*field).height, 4);
        (item->*field).width = 77;
        EXPECT_EQ(window.item_rect_property(index, code).width, 77);
    }
    const ItemRect given{9, 9, 9, 9};
    // 138 is a colour code for item_number_property but unknown here, so the given rectangle is
    // echoed and full_rect keeps its x of 0.
    EXPECT_EQ(window.item_rect_property(index, 138, given).x, 9);
    EXPECT_EQ(item->full_rect.x, 0);
}

TEST_F(PropertyTest, StoringByCodeNeverRepaints) {
    const int index = window.add_button(button_at(10, 10));
    const ItemRect area{10, 10, 70, 34};
    // The number of pixels that differ from the backdrop serves as a fingerprint of the drawn
    // button.
    const int drawn = changed_pixels(area);
    // A button that was never drawn would make the later comparison pass without proving anything.
    ASSERT_GT(drawn, 100);
    // Hiding, disabling, shifting and renaming would each alter the picture if drawn, yet the
    // count below must be the same.
    window.item_property(index, 116, 0);
    window.item_property(index, 114, 1);
    window.item_number_property(index, 124, 150);
    window.item_text_property(index, 115, std::string("Cancel"));
    EXPECT_EQ(changed_pixels(area), drawn);
    // hit_rect now starts at x 150, but no button has appeared there.
    EXPECT_EQ(changed_pixels(ItemRect{150, 10, 70, 34}), 0);
    // The point lies inside the button, and the window surface is still black there: adding the
    // item drew it to the buffer only.
    EXPECT_EQ(screen_pixel(20, 20), 0xFF000000u);
}

// ---- moving ----

// An owner-drawn item's look: its rectangle filled with one colour.
std::int32_t __stdcall fill_owner_drawn(std::int32_t, std::int32_t, ItemRect* rect, std::int32_t,
                                        Gdiplus::GpGraphics* graphics, Gdiplus::GpBitmap*) {
    Gdiplus::GpSolidFill* brush = nullptr;
    Gdiplus::DllExports::GdipCreateSolidFill(0xFF30A0D0, &brush);
    // The fill uses the rectangle passed in, so the picture follows the item when it moves.
    Gdiplus::DllExports::GdipFillRectangleI(graphics, brush, rect->x, rect->y, rect->width, rect->height);
    // The brush is made anew for each call and must be deleted before returning; the graphics
    // object belongs to the caller.
    Gdiplus::DllExports::GdipDeleteBrush(brush);
    return 1;
}

// The bounds of every rectangle the item has.
ItemRect bounds_of(const SkinItem& item) {
    ItemRect bounds = item.hit_rect;
    // Empty rectangles are skipped because one lying at 0,0 would stretch the bounds to the
    // origin. The running bounds are copied before the call because they are also its output.
    for (const ItemRect* r : {&item.inner_rect, &item.part_rect, &item.anim_rect})
        if (r->width > 0 && r->height > 0)
            union_rect_into(ItemRect(bounds), *r, bounds);
    return bounds;
}

TEST_F(MoveTest, RefusedMovesChangeNothing) {
    const int index = window.add_button(button_at(10, 10));
    struct Case {
        int index;
        std::optional<int> x, y, width, height;
    };
    // In order: nothing to change, a zero width, a negative height, then three indexes that cannot
    // be moved. A bad size refuses the whole call, including the valid x of 100 beside it.
    const std::vector<Case> cases = {
        {index, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {index, 100, std::nullopt, 0, std::nullopt},
        {index, 100, std::nullopt, std::nullopt, -3},
        {7, 100, std::nullopt, std::nullopt, std::nullopt},
        {1, 100, std::nullopt, std::nullopt, std::nullopt},
        {index + 1, 100, std::nullopt, std::nullopt, std::nullopt},
    };
    const int drawn = changed_pixels(ItemRect{10, 10, 70, 34});
    for (const Case& c : cases) {
        EXPECT_EQ(window.move_item(c.index, c.x, c.y, c.width, c.height), 0);
        // The button is checked even when the case names another index, so a move applied to the
        // wrong item would be caught.
        EXPECT_EQ(window.item_at(index)->hit_rect.x, 10);
        EXPECT_EQ(changed_pixels(ItemRect{10, 10, 70, 34}), drawn);
    }
    // An item stored before there was anything to draw on was never drawn: it does not move.
    window.hwnd = nullptr;
    const int undrawn = window.add_button(button_at(150, 10));
    // The handle is put back before the move, so the refusal comes from the item's own state and
    // not from a missing window.
    window.hwnd = hwnd;
    EXPECT_EQ(window.move_item(undrawn, 200, std::nullopt), 0);
    EXPECT_EQ(window.item_at(undrawn)->hit_rect.x, 150);
}

// The item is drawn at the new place exactly as one added there, and its old place is the
// backdrop again.
TEST_F(MoveTest, MovedItemsAreErasedAndDrawnAgainWhereTheyGo) {
    struct Case {
        const char* name;
        // The same function builds the item at 10 and later at 180, so the two pictures can differ
        // only through the move.
        std::function<int(SkinWindow&, int x)> add;
        int width, height; // 0: the bounds of the item's rectangles
    };
    // Items start at y 20 and must end before x 180, or the old area would overlap the new one.
    // The widest given here is 120 pixels and ends at 130.
    const std::vector<Case> cases = {
        {"button", [](SkinWindow& w, int x) { return w.add_button(button_at(x, 20)); }, 70, 34},
        {"label", [](SkinWindow& w, int x) { return w.add_label(framed_label_at(x, 20)); }, 60, 20},
        {"progress",
         [](SkinWindow& w, int x) {
             // The width is cut to 100, because at the helper's 200 the bar would reach x 210 and
             // cover its own destination.
             ProgressBarArgs args = progress_at(x, 20);
             args.width = 100;
             return w.add_progress_bar(args);
         },
         100, 12},
        {"check box",
         [](SkinWindow& w, int x) {
             CheckBoxArgs args;
             args.x = x;
             args.y = 20;
             args.width = 90;
             args.height = 20;
             args.text = "Tick";
             args.checked = 1;
             return w.add_check_box(args);
         },
         90, 20},
        {"scroll bar",
         [](SkinWindow& w, int x) {
             ScrollBarArgs args;
             args.x = x;
             args.y = 20;
             args.width = 120;
             args.value = 30;
             return w.add_scroll_bar(args);
         },
         120, 17},
        {"group box",
         [](SkinWindow& w, int x) {
             GroupBoxArgs args;
             args.x = x;
             args.y = 20;
             args.width = 120;
             args.height = 60;
             args.text = "Group";
             return w.add_group_box(args);
         },
         120, 60},
        {"edit",
         [](SkinWindow& w, int x) {
             EditArgs args;
             args.x = x, args.y = 20, args.width = 100, args.height = 24;
             args.text = "Edit";
             return w.add_edit(args);
         },
         100, 24},
        {"link with icon",
         [](SkinWindow& w, int x) {
             LinkLabelArgs args;
             args.x = x, args.y = 20, args.width = 80, args.height = 28;
             args.with_icon = 1;
             args.text = "Link";
             return w.add_link_label(args);
         },
         80, 28},
        {"image box",
         [](SkinWindow& w, int x) {
             ImageBoxArgs args;
             args.x = x, args.y = 20, args.width = 40, args.height = 30;
             args.picture = solid_picture(40, 30, 0xFFC03020);
             return w.add_image_box(args);
         },
         40, 30},
        {"slider",
         [](SkinWindow& w, int x) {
             SliderArgs args;
             args.x = x, args.y = 20, args.width = 120;
             args.maximum = 100, args.value = 40;
             return w.add_slider(args);
         },
         0, 0},
        {"switch, on",
         [](SkinWindow& w, int x) {
             SwitchArgs args;
             args.x = x, args.y = 20, args.checked = 1;
             return w.add_switch(args);
         },
         0, 0},
        {"radio button, checked",
         [](SkinWindow& w, int x) {
             RadioButtonArgs args;
             args.x = x, args.y = 20, args.width = 90, args.height = 20;
             args.text = "Dot";
             args.checked = 1;
             return w.add_radio_button(args);
         },
         90, 20},
        {"navigation tile",
         [](SkinWindow& w, int x) {
             NavigationTileArgs args;
             args.x = x, args.y = 20;
             args.icon = solid_picture(40, 40, 0xFF2E8B57);
             args.text = "Tile";
             return w.add_navigation_tile(args);
         },
         0, 0},
        {"owner-drawn",
         [](SkinWindow& w, int x) {
             OwnerDrawnArgs args;
             args.x = x, args.y = 20, args.width = 50, args.height = 30;
             args.visible = 1;
             // The callback is passed as an integer, so the compiler cannot check its signature;
             // the function must match what the drawing code calls.
             args.draw = reinterpret_cast<std::uintptr_t>(&fill_owner_drawn);
             return w.add_owner_drawn_item(args);
         },
         50, 30},
    };
    // The case is copied because a size of 0 is filled in below.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        window.buffer_graphics.graphics_clear(backdrop);
        const int index = c.add(window, 10);
        if (c.width == 0) {
            const ItemRect bounds = bounds_of(*window.item_at(index));
            // old_area is built from 10,20, so measured bounds that began elsewhere would make the
            // pixel checks look at the wrong place.
            ASSERT_EQ(bounds.x, 10);
            ASSERT_EQ(bounds.y, 20);
            c.width = bounds.width, c.height = bounds.height;
        }
        const ItemRect old_area{10, 20, c.width, c.height};
        ASSERT_GT(changed_pixels(old_area), 20);
        // This has to be a copy: a reference would show the moved values and the comparisons below
        // would compare the item with itself.
        const SkinItem before = *window.item_at(index);

        ASSERT_EQ(window.move_item(index, 180, std::nullopt), 1);
        const SkinItem& moved = *window.item_at(index);
        // Not one pixel of the old place may differ from the backdrop.
        EXPECT_EQ(changed_pixels(old_area), 0);
        EXPECT_EQ(moved.text.text, before.text.text);
        EXPECT_EQ(moved.checked, before.checked);
        EXPECT_EQ(moved.part_rect.width, before.part_rect.width); // the progress fill keeps its value
        EXPECT_NE(moved.under_bitmap, nullptr);
        EXPECT_EQ(moved.hit_rect.y, before.hit_rect.y);
        EXPECT_EQ(moved.hit_rect.height, before.hit_rect.height);
        EXPECT_EQ(moved.inner_rect.width, before.inner_rect.width);

        // The moved item's pixels are saved row by row. The comparison further down walks the same
        // order, since it relies on a running index.
        std::vector<Gdiplus::ARGB> after;
        for (int y = 20; y < 20 + c.height; ++y)
            for (int x = 180; x < 180 + c.width; ++x)
                after.push_back(buffer_pixel(x, y));
        // The moved item is deleted and the buffer cleared before a fresh one is added at 180, so
        // the reference picture holds nothing of the move.
        window.delete_item(index);
        window.buffer_graphics.graphics_clear(backdrop);
        window.item_at(c.add(window, 180));
        std::size_t differing = 0, i = 0;
        for (int y = 20; y < 20 + c.height; ++y)
            for (int x = 180; x < 180 + c.width; ++x)
                differing += near_colour(after[i++], buffer_pixel(x, y), 2) ? 0 : 1;
        EXPECT_EQ(differing, 0u);
        // The reference must contain a real drawing, or two blank areas would count as equal.
        EXPECT_GT(changed_pixels(ItemRect{180, 20, c.width, c.height}), 20);
        // The fresh item is the last one, so its index equals the count. Deleting it leaves the
        // next case with the items this one began with.
        window.delete_item(window.item_count());
    }
}

TEST_F(MoveTest, ValuesNotGivenKeepTheirsAndSizesLayOutAgain) {
    const int index = window.add_button(button_at(10, 10));
    // Only y and width are given; x stays 10 and the height stays 34.
    ASSERT_EQ(window.move_item(index, std::nullopt, 100, 120, std::nullopt), 1);
    const SkinItem& item = *window.item_at(index);
    EXPECT_EQ(item.hit_rect.x, 10);
    EXPECT_EQ(item.hit_rect.y, 100);
    EXPECT_EQ(item.hit_rect.width, 120);
    EXPECT_EQ(item.hit_rect.height, 34);
    // The strip runs from x 90 to 130. The old button ended at 80, so these pixels can only come
    // from the wider layout.
    EXPECT_GT(changed_pixels(ItemRect{10 + 80, 100, 40, 34}), 20); // the wider part is drawn too
}

TEST_F(MoveTest, HiddenItemIsNotErasedNorDrawn) {
    const int index = window.add_button(button_at(10, 10));
    const int drawn = changed_pixels(ItemRect{10, 10, 70, 34});
    // The code hides the item without repainting, so its picture is still in the buffer when the
    // move begins.
    window.item_property(index, 116, 0);
    ASSERT_EQ(window.move_item(index, 180, std::nullopt), 1);
    // The move succeeds and updates the rectangles, but the old picture stays because a hidden
    // item is not erased.
    EXPECT_EQ(changed_pixels(ItemRect{10, 10, 70, 34}), drawn);
    EXPECT_NE(window.item_at(index)->under_bitmap, nullptr);
    EXPECT_EQ(window.item_at(index)->hit_rect.x, 180);
}

// The focused edit's caret goes into its new text rectangle; a caret that is still inside after a short
// move stays where it was. (Whether it is shown cannot be read back under Wine.)
TEST_F(MoveTest, FocusedEditTakesItsCaretAlong) {
    EditArgs args;
    args.x = 10, args.y = 20, args.width = 100, args.height = 24;
    args.text = "Edit";
    const int index = window.add_edit(args);
    // The focus is set by hand, and the caret must exist before the move for there to be one to
    // carry along.
    window.focused_item = index;
    window.show_edit_caret(index);
    const auto caret_at = [] {
        // The starting point of -1,-1 matches none of the expected positions, so a failed read
        // cannot pass for a caret in place.
        POINT p{-1, -1};
        GetCaretPos(&p);
        return p;
    };
    const ItemRect text_before = window.item_at(index)->inner_rect;
    ASSERT_EQ(caret_at().x, text_before.x);

    ASSERT_EQ(window.move_item(index, 180, 100), 1);
    const ItemRect text_after = window.item_at(index)->inner_rect;
    // The edit goes from x 10 to 180, so its text rectangle shifts by the same 170.
    EXPECT_EQ(text_after.x, text_before.x + 170);
    EXPECT_EQ(caret_at().x, text_after.x);
    EXPECT_EQ(caret_at().y, text_after.y);

    // The caret is put 30 pixels into the text. Moving the edit 10 to the left leaves it 40 pixels
    // in, still inside, so it is not reset to the start.
    SetCaretPos(text_after.x + 30, text_after.y);
    ASSERT_EQ(window.move_item(index, 170, std::nullopt), 1);
    EXPECT_EQ(caret_at().x, text_after.x + 30) << "still inside: left where it is";

    // An edit without the focus leaves the caret alone.
    const int other = window.add_edit(args);
    ASSERT_EQ(window.move_item(other, 10, 160), 1);
    EXPECT_EQ(caret_at().x, text_after.x + 30);
    // The caret belongs to the thread and not to this test's window object, so it would otherwise
    // outlive the test.
    DestroyCaret();
}

TEST_F(MoveTest, UnionCoversBothRectangles) {
    ItemRect out;
    // The right edges are 40 and 105 and the bottom edges 60 and 55. The union therefore runs from
    // 5 to 105 and from 20 to 60, giving 100 by 40.
    EXPECT_EQ(union_rect_into(ItemRect{10, 20, 30, 40}, ItemRect{5, 50, 100, 5}, out), 1);
    EXPECT_EQ(out.x, 5);
    EXPECT_EQ(out.y, 20);
    EXPECT_EQ(out.width, 100);
    EXPECT_EQ(out.height, 40);
}

} // namespace
