// Typing and editing keys of the drawn edit box, through the window's character and key handlers.
#include "controls_fixture.h"
#include "skin/controls/add/box_control_args.h"
#include "skin/controls/edit/edit_engine.h"
#include "skin/input/item_events.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Holds Shift and Ctrl in this thread's key state, as GetKeyState reads it.
void hold_keys(bool shift, bool control) {
    // The current table is read first so that only Shift and Ctrl change and the other keys keep
    // their state. 0x80 is the high bit of the byte, the one GetKeyState reports as "down".
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
}

// What the Char routine was told, in order. This and the two values below are globals, because a
// plain routine has no fixture to reach; they outlive a test, so each test sets those it relies on
// before typing.
std::vector<std::string> typed;
// The routine's answer for the next characters: 0 lets a character in, 1 keeps it out.
std::int32_t char_result = 0;
KeyStrokeInfo last_key{};

// The character arrives as a pointer to a string, in data when that is set and otherwise in
// extra_1. The text is copied into typed at once, so the entries do not depend on the sender's
// buffer.
std::int32_t __stdcall on_char_routine(std::int32_t, std::int32_t event, std::int32_t, std::int32_t,
                                       std::int32_t, std::intptr_t extra_1, std::intptr_t,
                                       std::intptr_t data) {
    if (event == static_cast<std::int32_t>(ItemEvent::Char))
        typed.emplace_back(data ? reinterpret_cast<const char*>(data)
                                : reinterpret_cast<const char*>(extra_1));
    return char_result;
}

// Reads data as a KeyStrokeInfo without looking at the event code, so it belongs in the KeyDown
// word only. The stroke is copied so that the test can read it after the call has returned.
std::int32_t __stdcall on_key_routine(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                      std::intptr_t, std::intptr_t, std::intptr_t data) {
    last_key = *reinterpret_cast<const KeyStrokeInfo*>(data);
    return 0;
}

class EditKeysTest : public ControlsTest {
  protected:
    // The key state belongs to the thread and not to the fixture, so a Shift or Ctrl left down
    // would reach the next test. It is released before the base class takes the window down.
    void TearDown() override {
        hold_keys(false, false);
        ControlsTest::TearDown();
    }
    // A style or mode that is not given stays unset in the arguments, which leaves the choice to
    // add_edit. All edits of a test share one rectangle; the tests tell them apart by index, never
    // by position.
    std::int32_t add(const std::string& text, std::optional<std::uint32_t> style = std::nullopt,
                     std::optional<EditMode> mode = std::nullopt) {
        EditArgs args;
        args.x = 20;
        args.y = 20;
        args.width = 200;
        args.height = 30;
        args.text = text;
        args.text_style = style;
        args.mode = mode;
        return window.add_edit(args);
    }
    ItemEditState& edit(std::int32_t index) { return window.item_at(index)->edit_state; }
    // Sends the key down alone. Shift leaves the key state afterwards without an on_key_up, so a
    // selection made with it stays open, its caret still at the anchor, until a test sends that
    // key up itself.
    void press(std::int32_t index, WPARAM key, bool shift = false, bool control = false) {
        hold_keys(shift, control);
        window.on_key_down(index, key, 1);
        hold_keys(false, false);
    }
    void type(std::int32_t index, const char* text, bool shift = false) {
        hold_keys(shift, false);
        for (const char* c = text; *c; ++c) {
            const auto byte = static_cast<unsigned char>(*c);
            // A byte from 0x80 up with another byte after it is the first half of a double-byte
            // character, and both go in one call, first byte low: 0xD6 then 0xD0 is sent as
            // 0xD0D6. A high byte that ends the string is sent alone.
            if (byte >= 0x80 && c[1]) {
                window.on_char(index, byte | (static_cast<unsigned char>(c[1]) << 8), 1);
                // The second byte has been sent already; without this step it would be typed again
                // as a character of its own.
                ++c;
            } else {
                window.on_char(index, byte, 0);
            }
        }
        hold_keys(false, false);
    }
};

TEST_F(EditKeysTest, CaretKeysHomeEndAndDeleting) {
    const std::int32_t index = add("abcdef");
    ItemEditState& e = edit(index);
    press(index, VK_END);
    EXPECT_EQ(e.caret.index, 6);
    press(index, VK_LEFT);
    // Up steps one character back just as Left does, so the two keys together take the caret from
    // 6 to 4.
    press(index, VK_UP);
    EXPECT_EQ(e.caret.index, 4);
    press(index, VK_RIGHT);
    EXPECT_EQ(e.caret.index, 5);
    press(index, VK_BACK);
    EXPECT_EQ(e.shown_text, L"abcdf");
    EXPECT_EQ(e.caret.index, 4);
    press(index, VK_DELETE);
    EXPECT_EQ(e.shown_text, L"abcd");
    press(index, VK_DELETE); // at the end: refused
    EXPECT_EQ(e.shown_text, L"abcd");
    press(index, VK_HOME);
    EXPECT_EQ(e.caret.index, 0);
    press(index, VK_BACK); // at the start: refused
    EXPECT_EQ(e.shown_text, L"abcd");
    press(index, VK_LEFT);
    EXPECT_EQ(e.caret.index, 0);
}

TEST_F(EditKeysTest, ShiftSelectionIsReplacedByTypingAndDeleting) {
    const std::int32_t index = add("abcdef");
    ItemEditState& e = edit(index);
    press(index, VK_END);
    press(index, VK_LEFT);
    // The Shift key is sent as a key of its own before the arrows, as a keyboard would. With the
    // caret at 5, two steps left then give -2, which covers "de"; the negative sign means the
    // moving end lies before the anchor.
    press(index, VK_SHIFT, true);
    press(index, VK_LEFT, true);
    press(index, VK_LEFT, true);
    EXPECT_EQ(e.selection_length, -2);
    EXPECT_EQ(e.caret.index, 5); // the caret stays at the anchor while selecting
    // The typed character takes the place of "de": "abc" + "X" + "f", with the caret behind the X
    // at 4.
    type(index, "X", true);
    EXPECT_EQ(e.shown_text, L"abcXf");
    EXPECT_EQ(e.caret.index, 4);

    press(index, VK_SHIFT, true);
    press(index, VK_RIGHT, true);
    EXPECT_EQ(e.selection_length, 1);
    window.on_key_up(index, VK_SHIFT, 0); // releasing Shift moves the caret to the moving end
    EXPECT_EQ(e.caret.index, 5);
    press(index, VK_SHIFT, true); // pressing it again keeps the highlighted "f" where it is
    EXPECT_EQ(e.anchor, 4);
    EXPECT_EQ(e.selection_length, 1);
    press(index, VK_BACK, true);
    EXPECT_EQ(e.shown_text, L"abcX");

    press(index, VK_HOME);
    press(index, VK_SHIFT, true);
    press(index, VK_RIGHT, true);
    press(index, VK_RIGHT, true);
    // Delete takes the whole selection "ab" and not just the one character after the caret, which
    // would leave "bcX".
    press(index, VK_DELETE, true);
    EXPECT_EQ(e.shown_text, L"cX");
    EXPECT_EQ(e.caret.index, 0);
}

TEST_F(EditKeysTest, SelectAllCutUndoAndTheTextChangingRefusals) {
    const std::int32_t index = add("hello");
    ItemEditState& e = edit(index);
    press(index, 'A', false, true);
    EXPECT_EQ(e.selection_length, 5);
    press(index, VK_DELETE);
    EXPECT_EQ(e.shown_text, L"");
    press(index, 'Z', false, true);
    EXPECT_EQ(e.shown_text, L"hello");
    // Undo swaps the present text with the saved one, so a second undo goes forward again: "" to
    // "hello", back to "", then "hello".
    press(index, 'Z', false, true);
    EXPECT_EQ(e.shown_text, L"");
    press(index, 'Z', false, true);
    EXPECT_EQ(e.shown_text, L"hello"); // twice returns to the text before the first undo

    // A password edit ignores Select All, but Back still works. The check reads real_text, since
    // the shown text holds only the mask.
    const std::int32_t secret = add("pw", std::nullopt, EditMode::Password);
    press(secret, 'A', false, true);
    EXPECT_EQ(edit(secret).selection_length, 0);
    press(secret, VK_END);
    press(secret, VK_BACK);
    EXPECT_EQ(edit(secret).real_text, L"p");

    const std::int32_t fixed = add("keep", std::nullopt, EditMode::ReadOnly);
    press(fixed, VK_END);
    press(fixed, VK_BACK);
    type(fixed, "x");
    press(fixed, 'Z');
    EXPECT_EQ(edit(fixed).shown_text, L"keep");
}

TEST_F(EditKeysTest, TypingFollowsCharacterClassesAndTheCharRoutine) {
    const std::int32_t digits = add("", 0x1000u);
    *event_routine_word(window.item_at(digits)->events, ItemEvent::Char) =
        reinterpret_cast<std::uintptr_t>(&on_char_routine);
    typed.clear();
    char_result = 0;
    // Only 1, 2 and 3 of the seven characters enter the text, yet the routine hears all seven. A
    // refused character must therefore still be reported, and just once.
    type(digits, "1a2 中\t3");
    EXPECT_EQ(edit(digits).shown_text, L"123");
    // Every character is reported once: a refused class from the edit's own branch, a refused
    // double-byte or control character from the common tail.
    EXPECT_EQ(typed, (std::vector<std::string>{"1", "a", "2", " ", "中", "\t", "3"}));
    // The routine has the last word: 4 belongs to the accepted class, but the answer 1 keeps it
    // out.
    char_result = 1;
    type(digits, "4");
    EXPECT_EQ(edit(digits).shown_text, L"123");

    const std::int32_t any = add("");
    type(any, "a中b");
    EXPECT_EQ(edit(any).shown_text, L"a中b");
    // The item's own text stands as it was before the last character, "b", was typed. The complete
    // text is the one in shown_text, converted on the next line.
    EXPECT_EQ(window.item_at(any)->text.text, "a中");
    EXPECT_EQ(unicode_to_text(edit(any).shown_text), "a中b");
}

TEST_F(EditKeysTest, KeyDownReportsTheKeyStroke) {
    const std::int32_t index = add("x");
    *event_routine_word(window.item_at(index)->events, ItemEvent::KeyDown) =
        reinterpret_cast<std::uintptr_t>(&on_key_routine);
    last_key = {};
    // The last argument is laid out like the lParam of WM_KEYDOWN: repeat count in the low word,
    // scan code from bit 16, extended flag in bit 24. The scan code is expected back unshifted, as
    // 30 << 16.
    window.on_key_down(index, 'Q', 1 | (30 << 16));
    EXPECT_EQ(last_key.virtual_key, 'Q');
    EXPECT_EQ(last_key.repeat_count, 1);
    EXPECT_EQ(last_key.scan_code_bits, 30 << 16);
    EXPECT_EQ(last_key.extended_key, 0);
}

bool put_clipboard(const std::string& text) {
    // Another process may hold the clipboard open for a moment, so opening is tried up to 20 times
    // with 10 ms between, about 200 ms in all, before the helper returns false.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            // The clipboard takes movable global memory, and CF_TEXT ends at a zero byte, hence
            // the extra one. Once SetClipboardData succeeds the system owns the block, so it must
            // not be freed here.
            HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
            std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
            GlobalUnlock(memory);
            const bool stored = SetClipboardData(CF_TEXT, memory) != nullptr;
            // Closed whether or not the data was stored; while it stays open here, the edit's own
            // paste could not rely on opening it.
            CloseClipboard();
            return stored;
        }
        Sleep(10);
    }
    return false;
}

TEST_F(EditKeysTest, PasteIsFilteredAndCopyFillsTheClipboard) {
    const std::int32_t letters = add("ab", 0x2000u);
    press(letters, VK_END);
    ASSERT_TRUE(put_clipboard("12"));
    // The character class holds for pasted text too: "12" leaves "ab" as it was, while "cd" goes
    // in at caret 2 and moves it to 4.
    press(letters, 'V', false, true);
    EXPECT_EQ(edit(letters).shown_text, L"ab");
    ASSERT_TRUE(put_clipboard("cd"));
    press(letters, 'V', false, true);
    EXPECT_EQ(edit(letters).shown_text, L"abcd");
    EXPECT_EQ(edit(letters).caret.index, 4);

    const std::int32_t any = add("中文abc");
    press(any, VK_HOME);
    press(any, VK_SHIFT, true);
    press(any, VK_RIGHT, true);
    press(any, VK_RIGHT, true);
    // Cutting replaces the "cd" that the helper left on the clipboard. The paste at the end
    // therefore proves both that the cut stored its text and that double-byte characters survive
    // the round trip.
    press(any, 'X', true, true);
    EXPECT_EQ(edit(any).shown_text, L"abc");
    press(any, VK_END);
    press(any, 'V', false, true);
    EXPECT_EQ(edit(any).shown_text, L"abc中文");
}

} // namespace
