// Setting a drawn edit's properties from outside: a table of set_edit_properties calls read back
// through edit_text and the colour reads, and the edit's pixels after a change.
#include "controls_fixture.h"
#include "skin/controls/add/box_control_args.h"
#include "skin/controls/items/edit_property_args.h"
#include "skin/controls/edit/edit_engine.h"

#include <functional>
#include <string>

namespace {

class EditPropertiesTest : public ControlsTest {
  protected:
    std::int32_t add(const std::string& text, EditMode mode = EditMode::Normal) {
        EditArgs args;
        args.x = 20;
        args.y = 20;
        args.width = 200;
        args.height = 30;
        args.text = text;
        args.mode = mode;
        return window.add_edit(args);
    }
    SkinItem& at(std::int32_t index) { return *window.item_at(index); }

    // Pixels of the bitmap inside r for which test holds.
    static int count(const GdipBitmap& bitmap, const ItemRect& r,
                     const std::function<bool(Gdiplus::ARGB)>& test) {
        // The right and bottom edges are excluded, so exactly width times height pixels are
        // tested, and an empty rectangle counts 0.
        int n = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                n += test(bitmap.bitmap_get_pixel(x, y)) ? 1 : 0;
        return n;
    }
};

// All three colour channels must be below 80, and alpha is ignored. Black text and its darker
// smoothed edges count, while a coloured selection with one bright channel does not.
bool dark(Gdiplus::ARGB p) {
    return ((p >> 16) & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80;
}

// A COLORREF (red in the low byte) as the ARGB pixel GDI draws for it, within a small tolerance.
std::function<bool(Gdiplus::ARGB)> shows(COLORREF colour) {
    // Red and blue trade places between the two formats: COLORREF 0xFF8800 has red 0x00, green
    // 0x88 and blue 0xFF, and so becomes ARGB 0xFF0088FF.
    const Gdiplus::ARGB argb =
        0xFF000000 | (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    // The colour is captured by value because the returned test is used after this function has
    // ended.
    return [argb](Gdiplus::ARGB p) { return near_colour(p, argb, 8); };
}

// One row of the table: the edit's mode, the arguments of a single call, the result it must
// return, and the edit's state afterwards. real is the unmasked text of a password edit and is
// empty for a normal one.
struct PropertyCase {
    const char* what;
    EditMode mode;
    EditPropertyArgs args;
    std::int32_t result;
    std::wstring shown, real;
    std::int32_t caret, first_visible, anchor, selection, max_length;
};

TEST_F(EditPropertiesTest, EachPropertyGivenAndNotGiven) {
    // Builds the arguments inside a table row. Fields the lambda does not touch stay "not given",
    // which is what the rows are about.
    const auto args = [](auto&& fill) {
        EditPropertyArgs a;
        fill(a);
        return a;
    };
    // The maximum length expected wherever a row does not change it. The first row, which sets
    // nothing, shows that it is the value a new edit starts with.
    const std::int32_t keep = 16383;
    const PropertyCase cases[] = {
        {"nothing given changes nothing", EditMode::Normal, {}, 1, L"ab", L"", 0, 0, 0, 0, keep},
        {"a new text", EditMode::Normal, args([](auto& a) { a.text = "hello"; }), 1, L"hello", L"", 0, 0, 0,
         0, keep},
        {"a new text on a password edit", EditMode::Password, args([](auto& a) { a.text = "hello"; }), 1,
         L"*****", L"hello", 0, 0, 0, 0, keep},
        {"position", EditMode::Normal, args([](auto& a) { a.position = 1; }), 1, L"ab", L"", 1, 1, 0, 0,
         keep},
        {"maximum length", EditMode::Normal, args([](auto& a) { a.max_length = 3; }), 1, L"ab", L"", 0, 0, 0,
         0, 3},
        {"selection 1, 3 after a new text; its maximum length is not applied", EditMode::Normal,
         args([](auto& a) {
             // The caret goes to the far end of the selection, 1 + 3 = 4, while anchor and
             // first_visible both take the start, 1.
             a.text = "hello";
             a.selection_start = 1;
             a.selection_length = 3;
             a.max_length = 9;
         }),
         1, L"hello", L"", 4, 1, 1, 3, keep},
        {"selection 2, -2 ends at 0", EditMode::Normal, args([](auto& a) {
             // A negative length runs backwards: 2 - 2 = 0 is still inside the text, so the
             // selection is accepted with the caret at 0.
             a.text = "hello";
             a.selection_start = 2;
             a.selection_length = -2;
         }),
         1, L"hello", L"", 0, 2, 2, -2, keep},
        {"selection 4, 2 runs past the text: refused, the rest applies", EditMode::Normal, args([](auto& a) {
             // 4 + 2 = 6 is beyond the five characters. With the selection refused, the maximum
             // length does apply and becomes 9, unlike in the rows where a selection was taken.
             a.text = "hello";
             a.selection_start = 4;
             a.selection_length = 2;
             a.max_length = 9;
         }),
         1, L"hello", L"", 0, 0, 0, 0, 9},
        {"selection start -1: refused", EditMode::Normal, args([](auto& a) {
             // The result is still 1: it tells that the item was an edit, not that every property
             // was accepted.
             a.selection_start = -1;
             a.selection_length = 1;
         }),
         1, L"ab", L"", 0, 0, 0, 0, keep},
        {"a start without a length is no selection", EditMode::Normal,
         args([](auto& a) { a.selection_start = 1; }), 1, L"ab", L"", 0, 0, 0, 0, keep},
    };
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row works on a new edit holding "ab" and removes it at the end, so no caret,
        // selection or length carries over to the next row.
        const std::int32_t index = add("ab", c.mode);
        // Gives the password edit a known real text, so the row shows that a new text replaces it
        // along with the mask.
        if (c.mode == EditMode::Password)
            at(index).edit_state.real_text = L"ab";
        EXPECT_EQ(window.set_edit_properties(index, c.args), c.result);
        const ItemEditState& edit = at(index).edit_state;
        EXPECT_EQ(edit.shown_text, c.shown);
        EXPECT_EQ(edit.real_text, c.real);
        EXPECT_EQ(edit.caret.index, c.caret);
        EXPECT_EQ(edit.first_visible, c.first_visible);
        EXPECT_EQ(edit.anchor, c.anchor);
        EXPECT_EQ(edit.selection_length, c.selection);
        EXPECT_EQ(edit.max_length, c.max_length);
        // edit_text gives back the shown text, so for a password edit it returns the stars.
        EXPECT_EQ(window.edit_text(index), unicode_to_text(c.shown));
        window.remove_item(index);
    }
}

TEST_F(EditPropertiesTest, RefusalsChangeNothing) {
    const std::int32_t edit = add("ab");
    // A button is a valid item but no edit, which tests the check of the kind; 0 and item_count()
    // + 1 below lie just outside the valid indexes on either side.
    const std::int32_t button = window.add_button(button_at(20, 100));
    EditPropertyArgs args;
    args.text = "zz";
    EXPECT_EQ(window.set_edit_properties(button, args), 0);
    EXPECT_EQ(window.item_at(button)->text.text, "OK");
    EXPECT_EQ(window.set_edit_properties(0, args), 0);
    EXPECT_EQ(window.set_edit_properties(window.item_count() + 1, args), 0);
    // Each call has its own sign of refusal: 0 for the properties, an empty string for the text
    // and 0 for a colour. The edit next to the button must keep its text and its default colour.
    EXPECT_EQ(window.edit_text(button, std::string("zz")), "");
    EXPECT_EQ(window.edit_selection_colour(button, COLORREF(0x00FF00)), 0u);
    EXPECT_EQ(window.edit_text(edit), "ab");
    EXPECT_EQ(window.edit_selection_colour(edit), COLORREF(0xFF8800));
}

TEST_F(EditPropertiesTest, VisibleAndDisabledEndTheFocus) {
    const std::int32_t index = add("ab");
    // The focus is set up by hand in both places that hold it, the window's focused_item and the
    // item's state, because both have to change when the edit is disabled.
    window.focused_item = index;
    at(index).state = 2;
    EditPropertyArgs disable;
    disable.disabled = 1;
    EXPECT_EQ(window.set_edit_properties(index, disable), 1);
    EXPECT_EQ(at(index).disabled, 1);
    EXPECT_EQ(at(index).state, 4);
    EXPECT_EQ(window.focused_item, 0);

    // Disabling has just ended the focus, so it is put back; otherwise the hiding below would have
    // nothing to end.
    window.focused_item = index;
    at(index).state = 2;
    EditPropertyArgs hide;
    hide.visible = 0;
    // Asks for the change to be shown on the window as well; the screen pixel checked at the end
    // depends on it.
    hide.present = 1;
    window.set_edit_properties(index, hide);
    EXPECT_EQ(at(index).state, 1);
    EXPECT_EQ(window.focused_item, 0);
    // Hidden: its saved background is back in the buffer and on the window.
    const ItemRect box = at(index).hit_rect;
    EXPECT_EQ(changed_pixels(box), 0);
    EXPECT_EQ(screen_pixel(box.x + 5, box.y + 5), backdrop);
}

TEST_F(EditPropertiesTest, TextAloneReturnsOnlyAChange) {
    const std::int32_t index = add("ab");
    // The caret is moved off 0 so that the two outcomes differ: the same text returns "" and
    // leaves it at 2, a new text sends it back to 0.
    at(index).edit_state.caret.index = 2;
    EXPECT_EQ(window.edit_text(index, std::string("ab")), "") << "the text it already shows";
    EXPECT_EQ(at(index).edit_state.caret.index, 2);
    EXPECT_EQ(window.edit_text(index, std::string("中文x")), "中文x");
    EXPECT_EQ(at(index).edit_state.shown_text, L"中文x");
    EXPECT_EQ(at(index).edit_state.caret.index, 0);

    const std::int32_t password = add("", EditMode::Password);
    // Setting returns the real text, while a later read gives only the mask, one star for each
    // character.
    EXPECT_EQ(window.edit_text(password, std::string("abcde")), "abcde");
    EXPECT_EQ(window.edit_text(password), "*****");
    EXPECT_EQ(at(password).edit_state.real_text, L"abcde");
}

TEST_F(EditPropertiesTest, NewTextAndSelectionColoursShowInThePixels) {
    const std::int32_t index = add("");
    const ItemRect area = at(index).inner_rect;
    // The empty edit may already have dark pixels, so they are counted first and the text has to
    // add more than 20. A fixed total would depend on the font.
    const int empty_ink = count(window.buffer_bitmap, area, dark);
    EditPropertyArgs text;
    text.text = "WWWWWW";
    text.present = 1;
    window.set_edit_properties(index, text);
    EXPECT_GT(count(window.buffer_bitmap, area, dark), empty_ink + 20) << "the new text in the back buffer";
    EXPECT_GT(count(screen, area, dark), empty_ink + 20) << "and, present, on the window";

    // The selection in its default colours, then in new ones.
    EditPropertyArgs select;
    select.selection_start = 0;
    select.selection_length = 6;
    window.set_edit_properties(index, select);
    EXPECT_GT(count(window.buffer_bitmap, area, shows(0xFF8800)), 40);
    // With a colour the call returns it if it changed and 0 if it was already set; without one it
    // only reads.
    EXPECT_EQ(window.edit_selection_colour(index, COLORREF(0x00FF00)), COLORREF(0x00FF00));
    EXPECT_EQ(window.edit_selection_colour(index, COLORREF(0x00FF00)), 0u) << "unchanged: 0";
    EXPECT_EQ(window.edit_selected_text_colour(index, COLORREF(0x0000FF)), COLORREF(0x0000FF));
    EXPECT_EQ(window.edit_selection_colour(index), COLORREF(0x00FF00));
    EXPECT_EQ(window.edit_selected_text_colour(index), COLORREF(0x0000FF));
    // Not one pixel of the old colour may remain, so the change must have repainted the whole
    // selection.
    EXPECT_EQ(count(window.buffer_bitmap, area, shows(0xFF8800)), 0);
    EXPECT_GT(count(window.buffer_bitmap, area, shows(0x00FF00)), 40) << "the selection is green";
    EXPECT_GT(count(window.buffer_bitmap, area, shows(0x0000FF)), 10) << "its text red";
    // The selection was made without present, so the green on the window comes from the colour
    // calls, which show their change by themselves.
    EXPECT_GT(count(screen, area, shows(0x00FF00)), 40);
}

} // namespace
