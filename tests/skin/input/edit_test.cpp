// The drawn edit box: text operations by table, conversions of code-page texts, the TextChanged
// reports, and the text drawn into the back buffer.
#include "controls_fixture.h"
#include "skin/controls/add/box_control_args.h"
#include "skin/controls/edit/edit_drawing.h"
#include "skin/controls/edit/edit_engine.h"
#include "skin/input/edit/edit_insert.h"
#include "skin/input/item_events.h"

#include <vector>

namespace {

// Drives the edit engine's functions directly on boxes added to the fixture's window, with no
// keyboard messages between. A test writes caret, selection and scroll position straight into the
// item's edit_state, makes one call, and reads the state back or counts pixels in the surfaces.
// The tests with a callback also share two globals, the list of reports and the answer the
// callback gives, which have to be set again before each step. A reference from add is good only
// until the next box is added, since the item store may then be reallocated.
class EditTest : public ControlsTest {
  protected:
    SkinItem& add(const std::string& text, std::optional<EditMode> mode = std::nullopt, int width = 200) {
        EditArgs args;
        args.x = 20;
        args.y = 20;
        args.width = width;
        args.height = 30;
        args.text = text;
        args.mode = mode;
        const int index = window.add_edit(args);
        SkinItem* item = window.item_at(index);
        EXPECT_NE(item, nullptr);
        return *item;
    }
    // Pairs the window surface with the back buffer, because an edit call draws into both; the
    // select-all drawing test checks each of them.
    EditGraphics graphics() { return EditGraphics{window.window_graphics, window.buffer_graphics}; }
};

struct Report {
    std::intptr_t phase;
    std::intptr_t data;
};
// Filled by on_text_changed. It outlives a single test, so each step clears it before the call
// whose reports it counts.
std::vector<Report> reports;
// The answer on_text_changed returns. A nonzero value in phase 0 cancels the edit, so it must be
// put back to 0 before an edit that should go through.
std::int32_t refuse = 0;

std::int32_t __stdcall on_text_changed(std::int32_t, std::int32_t event, std::int32_t, std::int32_t,
                                       std::int32_t, std::intptr_t phase, std::intptr_t, std::intptr_t data) {
    // Other events may reach this routine too; they are not recorded, so the counts in the tests
    // are of text reports alone.
    if (event == static_cast<std::int32_t>(ItemEvent::TextChanged))
        reports.push_back(Report{phase, data});
    return refuse;
}

TEST_F(EditTest, CodePageTextsRoundTrip) {
    // Sources are compiled to code page 936: the narrow literals are GBK bytes at run time.
    struct Case {
        const char* ansi;
        const wchar_t* wide;
    };
    // Empty, single-byte, double-byte and mixed texts. In the mixed ones the byte count and the
    // UTF-16 length differ, so an index taken from the wrong form would show up.
    const Case cases[] = {
        {"", L""}, {"abc", L"abc"}, {"中文", L"中文"}, {"a中b文c", L"a中b文c"}, {"密码 123", L"密码 123"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ansi);
        EXPECT_EQ(text_to_edit_string(c.ansi), c.wide);
        EXPECT_EQ(unicode_to_text(c.wide), c.ansi);
        // Through the edit: kept as UTF-16, the undo copy in the code page.
        SkinItem& item = add(c.ansi);
        EXPECT_EQ(item.edit_state.shown_text, c.wide);
        // The caret goes to the end counted in UTF-16 units, not bytes: for "中文" that is 2, while
        // the narrow text has 4 bytes. The insert below therefore appends.
        item.edit_state.caret.index = static_cast<std::int32_t>(item.edit_state.shown_text.size());
        edit_insert_text(1, std::wstring(L"字"), graphics(), item);
        EXPECT_EQ(item.edit_state.shown_text, std::wstring(c.wide) + L"字");
        // The item's own text is the undo copy, so after the insert it still holds the text from
        // before it.
        EXPECT_EQ(item.text.text, c.ansi);
        EXPECT_EQ(unicode_to_text(item.edit_state.shown_text), std::string(c.ansi) + "字");
    }
}

TEST_F(EditTest, InsertAndDeleteByTable) {
    struct Case {
        const char* name;
        const wchar_t* text;
        // The selection is counted back from the caret to its other end. A positive length covers
        // characters left of the caret, a negative one those right of it: caret 4 with 2 covers
        // indexes 2 and 3, caret 1 with -2 covers indexes 1 and 2.
        std::int32_t caret, first, selection; // anchor 0
        std::int32_t key;                     // used when insert is null
        const wchar_t* insert;
        const wchar_t* expected;
        std::int32_t caret_after;
    };
    // Traced for "abcdef" with caret 4 and selection 2: "cd" goes, the caret falls to 2, "Z" is
    // put there and the caret ends at 3, giving "abZef". Ranges reaching outside the text are cut:
    // caret 3 with -4 in "abcd" means 3 to 7, of which only the "d" exists, and caret 1 with 3
    // means -2 to 1, of which only the "a" exists.
    const Case cases[] = {
        {"insert in the middle", L"abc", 1, 0, 0, 0, L"xy", L"axybc", 3},
        {"insert over a selection left of the caret", L"abcdef", 4, 0, 2, 0, L"Z", L"abZef", 3},
        {"insert over a selection right of the caret", L"abcdef", 1, 0, -2, 0, L"Z", L"aZdef", 2},
        {"insert GBK text", L"中文", 1, 0, 0, 0, L"字符", L"中字符文", 3},
        {"backspace removes the selection, not the character", L"abcdef", 4, 0, 2, 8, nullptr, L"abef", 2},
        {"backspace with a selection right of the caret", L"abcdef", 1, 0, -2, 8, nullptr, L"adef", 1},
        {"backspace", L"abcdef", 3, 0, 0, 8, nullptr, L"abdef", 2},
        {"backspace at the start changes nothing", L"abc", 0, 0, 0, 8, nullptr, L"abc", 0},
        {"delete", L"abcdef", 2, 0, 0, 46, nullptr, L"abdef", 2},
        {"delete at the end changes nothing", L"abc", 3, 0, 0, 46, nullptr, L"abc", 3},
        {"delete a double-byte character", L"中文字", 1, 0, 0, 46, nullptr, L"中字", 1},
        {"delete a selection past the end cut to the text", L"abcd", 3, 0, -4, 46, nullptr, L"abc", 3},
        {"backspace a selection before the start cut to the text", L"abcd", 1, 0, 3, 8, nullptr, L"bcd", 0},
        {"copy changes nothing", L"abcdef", 4, 0, 2, 67, nullptr, L"abcdef", 4},
        {"another key changes nothing", L"abc", 1, 0, 0, 65, nullptr, L"abc", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new box for each case, so no caret, selection or undo state carries over from the case
        // before.
        SkinItem& item = add(unicode_to_text(c.text));
        ItemEditState& edit = item.edit_state;
        edit.caret.index = c.caret;
        edit.first_visible = c.first;
        edit.selection_length = c.selection;
        const std::string before = unicode_to_text(c.text);
        // The undo copy and its flag are emptied first, so whatever the checks find there was
        // written by this one call.
        item.text.text.clear();
        edit.undo_available = 0;
        // The first argument has two meanings: with a text it is the number of UTF-16 units to
        // insert, without one it is the key code, such as 8 for Backspace or 46 for Delete.
        if (c.insert)
            edit_insert_text(static_cast<std::int32_t>(wcslen(c.insert)), std::wstring(c.insert), graphics(),
                             item);
        else
            edit_insert_text(c.key, std::nullopt, graphics(), item);
        EXPECT_EQ(edit.shown_text, c.expected);
        EXPECT_EQ(edit.caret.index, c.caret_after);
        // Whether an undo step is expected follows from the texts alone. Backspace at the start
        // and Delete at the end must not leave one, although both are editing keys.
        const bool changed = std::wstring(c.expected) != c.text;
        EXPECT_EQ(edit.undo_available, changed ? 1 : 0);
        if (changed) {
            EXPECT_EQ(item.text.text, before);
            // Undo keeps the caret from before the edit, not the place where the removed range
            // began.
            EXPECT_EQ(edit.undo_caret, c.caret);
            EXPECT_EQ(edit.selection_length, 0);
        } else {
            // A call that changes nothing must leave the selection standing; copying, for one,
            // would otherwise deselect the text.
            EXPECT_EQ(edit.selection_length, c.selection);
        }
    }
}

TEST_F(EditTest, FirstVisibleAfterDeletes) {
    SkinItem& item = add("abcdefgh");
    ItemEditState& edit = item.edit_state;
    edit.caret.index = 5;
    edit.first_visible = 2;
    edit_insert_text(8, std::nullopt, graphics(), item);
    EXPECT_EQ(edit.first_visible, 1); // backspace scrolls back by one while above 0
    // Backspace took the "e", so seven characters are left and a selection of -1 at caret 6 is the
    // final "h". Once it is deleted the caret stands at the end of six characters.
    edit.caret.index = 6;
    edit.first_visible = 3;
    edit.selection_length = -1;
    edit_insert_text(46, std::nullopt, graphics(), item);
    // The view is pulled back so that the end of the text fills it. With room for six or more
    // characters the difference is zero or negative, and the view starts at 0.
    EXPECT_EQ(edit.first_visible, std::max(0, 6 - edit.visible_chars));
    EXPECT_EQ(edit.caret.index, 6);
}

TEST_F(EditTest, MaximumLengthBeepsAndKeepsTheText) {
    EditArgs args;
    args.width = 200;
    args.height = 30;
    args.text = "abc";
    args.max_length = 3;
    SkinItem& item = *window.item_at(window.add_edit(args));
    ItemEditState& edit = item.edit_state;
    edit.caret.index = 3;
    // 3 + 1 characters would pass the limit of 3, so the insert is refused before the text or the
    // undo state is touched.
    edit_insert_text(1, std::wstring(L"d"), graphics(), item);
    EXPECT_EQ(edit.shown_text, L"abc");
    EXPECT_EQ(edit.undo_available, 0);
    edit.selection_length = 1; // typing over one character stays within the limit
    edit_insert_text(1, std::wstring(L"d"), graphics(), item);
    EXPECT_EQ(edit.shown_text, L"abd");
    // One character goes and two come: 3 - 1 + 2 = 4 is over the limit. The whole insert is
    // refused; it is not shortened to the one character that would fit, and the selected character
    // stays.
    edit.selection_length = 1;
    edit_insert_text(2, std::wstring(L"de"), graphics(), item);
    EXPECT_EQ(edit.shown_text, L"abd");
}

// A password box keeps two texts of equal length: real_text with the characters and shown_text
// with one star for each. An edit has to change both at the same index, or caret positions would
// no longer match the real text.
TEST_F(EditTest, PasswordKeepsRealTextAndShowsStars) {
    SkinItem& item = add("x", EditMode::Password);
    ItemEditState& edit = item.edit_state;
    edit.caret.index = 1;
    edit_insert_text(2, std::wstring(L"ab"), graphics(), item);
    EXPECT_EQ(edit.real_text, L"xab");
    EXPECT_EQ(edit.shown_text, L"***");
    // The undo copy is taken from the shown text, so it holds a star and not the "x".
    EXPECT_EQ(item.text.text, "*");
    // Backspace at caret 2 of "xab" must take the "a" from the middle of the real text; the stars
    // alone could not show which character went.
    edit.caret.index = 2;
    edit_insert_text(8, std::nullopt, graphics(), item);
    EXPECT_EQ(edit.real_text, L"xb");
    EXPECT_EQ(edit.shown_text, L"**");
    // No selection is anchored in a password edit, and Shift does not move the caret.
    edit.selection_length = 1;
    begin_edit_selection(edit);
    // The caret is at 1 after the backspace. In a plain box the anchor would have taken that
    // value, so an anchor still at 0 shows that the call left it alone.
    EXPECT_EQ(edit.anchor, 0);
    edit_shift_key(16, item);
    EXPECT_EQ(edit.caret.index, 1);
}

// An edit reports twice, with phase 0 before anything is changed and phase 1 once it is done. The
// data is the key code for a key and some nonzero value for inserted text.
TEST_F(EditTest, TextChangedIsReportedBeforeAndAfterAndCanCancel) {
    SkinItem& item = add("abcdef");
    *event_routine_word(item.events, ItemEvent::TextChanged) =
        reinterpret_cast<std::uintptr_t>(&on_text_changed);
    ItemEditState& edit = item.edit_state;
    edit.caret.index = 4;
    edit.selection_length = 2;
    edit.anchor = 2;
    reports.clear();
    refuse = 0;
    // Copying is reported in both phases as well, although the text stays as it was, so a handler
    // can't take a report as proof of a change.
    edit_insert_text(67, std::nullopt, graphics(), item);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].phase, 0);
    EXPECT_EQ(reports[1].phase, 1);
    EXPECT_EQ(reports[0].data, 67);
    EXPECT_EQ(edit.shown_text, L"abcdef");

    reports.clear();
    refuse = 1;
    edit_insert_text(8, std::nullopt, graphics(), item);
    // Only the phase 0 report arrives: a refused edit stops there, with text and selection
    // untouched.
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(edit.shown_text, L"abcdef");
    EXPECT_EQ(edit.selection_length, 2);

    reports.clear();
    refuse = 0;
    edit.selection_length = 0;
    // The caret was not set again, so "Q" landing at index 4 also shows that the refused backspace
    // did not move it.
    edit_insert_text(1, std::wstring(L"Q"), graphics(), item);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].data, 0);
    EXPECT_EQ(edit.shown_text, L"abcdQef");
}

TEST_F(EditTest, SelectionTextShiftAndSelectAll) {
    SkinItem& item = add("abcdef");
    ItemEditState& edit = item.edit_state;
    // The same two characters selected rightwards from 2 and leftwards from 4.
    edit.anchor = 2;
    edit.selection_length = 2;
    EXPECT_EQ(edit_selected_text(edit), L"cd");
    edit.anchor = 4;
    edit.selection_length = -2;
    EXPECT_EQ(edit_selected_text(edit), L"cd");
    // From 4 back by 9 would be -5; the start is cut to 0, leaving indexes 0 to 3.
    edit.selection_length = -9; // past the start: cut to the text
    EXPECT_EQ(edit_selected_text(edit), L"abcd");

    struct Shift {
        std::int32_t caret, selection, key, expected;
    };
    // With key 16 the caret goes to anchor plus selection, cut to the text: 2 + 3 = 5, 4 + 9 = 13
    // becomes 6, 1 - 5 = -4 becomes 0. Another key, 17 here, leaves it where it is, and so does an
    // empty selection.
    for (const Shift& s : {Shift{2, 3, 16, 5}, Shift{2, -1, 16, 1}, Shift{4, 9, 16, 6}, Shift{1, -5, 16, 0},
                           Shift{2, 3, 17, 2}, Shift{2, 0, 16, 2}}) {
        edit.caret.index = edit.anchor = s.caret; // while selecting the caret waits at the anchor
        edit.selection_length = s.selection;
        edit_shift_key(s.key, item);
        EXPECT_EQ(edit.caret.index, s.expected) << s.caret << " " << s.selection << " " << s.key;
        // Committed again (Shift let go after a mouse selection), the caret stays at the moving end.
        edit_shift_key(s.key, item);
        EXPECT_EQ(edit.caret.index, s.expected) << "again: " << s.caret << " " << s.selection;
    }

    edit.caret.index = 3;
    edit.first_visible = 1;
    edit.selection_length = 0;
    // Starting a selection saves both the caret and the scroll position.
    begin_edit_selection(edit);
    EXPECT_EQ(edit.anchor, 3);
    EXPECT_EQ(edit.anchor_first_visible, 1);
    edit_select_all(nullptr, graphics(), item);
    EXPECT_EQ(edit.anchor, 0);
    EXPECT_EQ(edit.selection_length, 6);
    EXPECT_EQ(edit.caret.index, 6);

    // The store may move when this box is added, so item and edit are not used beyond this point.
    SkinItem& empty = add("");
    edit_select_all(nullptr, graphics(), empty);
    EXPECT_EQ(empty.edit_state.selection_length, 0);
}

TEST_F(EditTest, PasteFilterByCharacterClass) {
    // As the cases show, the first flag admits digits and the third double-byte characters, while
    // clearing the fourth is enough to reject "~".
    const EditClasses all{true, true, true, true};
    const EditClasses digits{true, false, false, false};
    const EditClasses no_double{true, true, false, true};
    struct Case {
        const char* text;
        std::int32_t bytes;
        EditClasses classes;
        bool accepted;
    };
    // A single character outside the allowed classes rejects the whole text; nothing is filtered
    // out of it. Control characters such as tab, CR and LF are rejected even with every class on.
    // A byte count of 0 means up to the terminator, which is how "ab中" fails on its third
    // character, and a negative count or an empty text is rejected.
    const Case cases[] = {
        {"12", 0, digits, true},
        {"12\r\n", 0, digits, false},
        {"12\r\n", 4, all, false},
        {"1a", 0, digits, false},
        {"a b!", 0, all, true},
        {"a b!", 0, no_double, true},
        {"ab中", 0, no_double, false},
        {"中文", 0, all, true},
        {"tab\there", 0, all, false},
        {"", 0, all, false},
        {"12", -1, all, false},
        {"12345", 2, digits, true},
        {"~", 0, EditClasses{true, true, true, false}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(filter_edit_input(c.text, c.bytes, c.classes), c.accepted) << c.text << " " << c.bytes;
    EXPECT_FALSE(filter_edit_input(nullptr, 3, all));
}

TEST_F(EditTest, CaretClampAndEndColumn) {
    // Sixty wide letters in a box 120 wide can't all be seen, so every caret move below has to
    // deal with scrolling.
    SkinItem& item = add(std::string(60, 'W'), std::nullopt, 120);
    ItemEditState& edit = item.edit_state;
    const std::int32_t length = 60;
    const std::int32_t inner = item.inner_rect.width;
    // The first column to show when the view is scrolled to the end of the text.
    const std::int32_t column = edit_caret_column(item);
    // From the end column the last characters fit whole and one more would not.
    EXPECT_GT(column, 0);
    EXPECT_LE(edit_text_width(edit.dc, edit.shown_text, column, length - column), inner);
    EXPECT_GT(edit_text_width(edit.dc, edit.shown_text, column - 1, length - column + 1), inner);

    // A caret past the end is cut to the length, 60, and the view goes to the end column.
    edit.caret.index = 99;
    clamp_edit_caret(item);
    EXPECT_EQ(edit.caret.index, length);
    EXPECT_EQ(edit.first_visible, column);

    edit.caret.index = 3; // left of the view
    clamp_edit_caret(item);
    EXPECT_EQ(edit.first_visible, 3);

    // Further right than the view starting at 3 reaches. Here the clamp makes the caret itself the
    // first visible character.
    edit.caret.index = 3 + edit.visible_chars + 1; // too far right of it
    clamp_edit_caret(item);
    EXPECT_EQ(edit.first_visible, edit.caret.index);

    edit.first_visible = 0;
    edit.caret.index = 40;
    clamp_edit_caret(item);
    EXPECT_GT(edit.first_visible, 0);
    // No exact column is expected, only the rule that matters for drawing: the text between the
    // first visible character and the caret fits the inner width.
    EXPECT_LE(edit_text_width(edit.dc, edit.shown_text, edit.first_visible, 40 - edit.first_visible), inner);

    // Without text no index but 0 is valid, so the clamp must also reset the selection and its
    // anchor, which would otherwise point into text that is gone.
    edit.shown_text.clear();
    edit.first_visible = 5;
    edit.selection_length = 3;
    edit.anchor = 2;
    clamp_edit_caret(item);
    EXPECT_EQ(edit.first_visible, 0);
    EXPECT_EQ(edit.caret.index, 0);
    EXPECT_EQ(edit.selection_length, 0);
    EXPECT_EQ(edit.anchor, 0);
    EXPECT_EQ(edit_caret_column(item), 0);

    SkinItem& short_text = add("abc");
    EXPECT_EQ(edit_caret_column(short_text), 0);

    wchar_t buffer[] = L"abcd";
    // A length of 0 reverses up to the terminator. The buffer is changed in place, so the next
    // call starts from "dcba" and swaps only its first two characters.
    reverse_wide_text(buffer, 0);
    EXPECT_STREQ(buffer, L"dcba");
    reverse_wide_text(buffer, 2);
    EXPECT_STREQ(buffer, L"cdba");
}

// Ink of black text on the light box, anti-aliased strokes included.
bool dark(Gdiplus::ARGB pixel) {
    // The sum of the three channels, at most 765, with alpha ignored: a grey of 199 gives 597 and
    // counts as ink, one of 200 gives 600 and does not.
    return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 600;
}

int count_pixels(const GdipBitmap& bitmap, const ItemRect& r, bool (*test)(Gdiplus::ARGB)) {
    int count = 0;
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            count += test(bitmap.bitmap_get_pixel(x, y)) ? 1 : 0;
    return count;
}

bool transparent_somewhat(Gdiplus::ARGB pixel) {
    return (pixel >> 24) != 0xFF;
}
bool selection_blue(Gdiplus::ARGB pixel) {
    return near_colour(pixel, 0xFF0088FF, 2);
}

TEST_F(EditTest, TextIsDrawnIntoTheBackBufferOpaque) {
    const SkinItem& empty = add("", std::nullopt, 120);
    // Copied by value, because adding the second box may move the items and leave the reference to
    // the first one stale.
    const ItemRect empty_area = empty.inner_rect;
    // The box's own picture may hold dark pixels. Counting them in an empty box of the same size
    // gives the base to compare the text against.
    const int background_dark = count_pixels(window.buffer_bitmap, empty_area, dark);

    EditArgs args;
    args.x = 20;
    args.y = 100;
    args.width = 120;
    args.height = 30;
    args.text = "WWW中文";
    SkinItem& item = *window.item_at(window.add_edit(args));
    const ItemRect area = item.inner_rect;
    // Nothing asks for a repaint here: adding the box has already drawn its text into the back
    // buffer.
    const int text_dark = count_pixels(window.buffer_bitmap, area, dark);
    EXPECT_GT(text_dark, background_dark + 40);
    // GDI text clears alpha; the text area must stay opaque in the back buffer.
    EXPECT_EQ(count_pixels(window.buffer_bitmap, area, transparent_somewhat), 0);
    EXPECT_EQ(count_pixels(window.buffer_bitmap, empty_area, transparent_somewhat), 0);

    // Select-all draws the selection colour into both the window and the back buffer, opaque.
    edit_select_all(nullptr, graphics(), item);
    EXPECT_GT(count_pixels(window.buffer_bitmap, area, selection_blue), 40);
    EXPECT_GT(count_pixels(screen, area, selection_blue), 40);
    EXPECT_EQ(count_pixels(window.buffer_bitmap, area, transparent_somewhat), 0);

    // A typed character redraws the text; the selection it replaced is gone.
    edit_insert_text(1, std::wstring(L"W"), graphics(), item);
    EXPECT_EQ(item.edit_state.shown_text, L"W");
    EXPECT_EQ(count_pixels(window.buffer_bitmap, area, selection_blue), 0);
    EXPECT_GT(count_pixels(window.buffer_bitmap, area, dark), background_dark);
    // One letter leaves less ink than the five characters before it, so the old text must have
    // been erased and not drawn over.
    EXPECT_LT(count_pixels(window.buffer_bitmap, area, dark), text_dark);
    EXPECT_EQ(count_pixels(window.buffer_bitmap, area, transparent_somewhat), 0);
}

// A window surface that is a 32-bit DIB section: the copy reaches its bytes unchanged, alpha included.
TEST_F(EditTest, TextCopiedToADeviceSurfaceIsOpaque) {
    SkinItem& item = add("WWW中文", std::nullopt, 120);
    const ItemRect area = item.inner_rect;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = buffer_width;
    // A negative height makes the rows run from the top down, so that pixel (x, y) is found at y *
    // buffer_width + x. Rows of 32-bit pixels need no padding.
    info.bmiHeader.biHeight = -buffer_height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::uint32_t* bits = nullptr;
    HBITMAP surface =
        CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    ASSERT_NE(surface, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, surface);
    {
        // The graphics object lives in a scope of its own so that it is gone before the bits are
        // read and before its DC is deleted.
        GdipGraphics device;
        ASSERT_TRUE(device.create_from_hdc(dc));
        draw_edit_text(device, item);
    }
    // GDI may still hold batched drawing; it must be flushed before the program reads the
    // section's memory directly.
    GdiFlush();
    int ink = 0, transparent = 0;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x) {
            const std::uint32_t pixel = bits[y * buffer_width + x];
            ink += dark(pixel) ? 1 : 0;
            transparent += (pixel >> 24) != 0xFF ? 1 : 0;
        }
    EXPECT_GT(ink, 40);
    EXPECT_EQ(transparent, 0);
    // A new DIB section starts out zeroed, so a zero alpha in the corner means the drawing kept to
    // its own area.
    EXPECT_EQ(bits[0] >> 24, 0u); // outside the text area nothing was written
    // A bitmap can't be deleted while it is selected into a DC, so the old one is put back first.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(surface);
}

} // namespace
