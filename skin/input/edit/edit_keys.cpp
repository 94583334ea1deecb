/*
 * Carries out the editing keys of an edit: caret moves, Shift selection, deleting, clipboard and
 * undo. edit_handle_key builds a KeyEditor for a single key, and handle picks the operation, which
 * changes the item's edit state and marks in draw and place what remains to be done. The text is
 * redrawn before the caret is placed. Deleting, cutting and pasting go through edit_insert_text,
 * so the TextChanged routine hears of them, while undo puts the earlier text back by itself.
 */
#include "skin/input/edit/edit_keys.h"

#include "skin/controls/edit/edit_drawing.h"
#include "skin/controls/edit/edit_engine.h"
#include "skin/input/edit/edit_insert.h"
#include "skin/input/item_events.h"

#include <algorithm>

namespace {

bool key_down(int key) {
    // GetKeyState returns -128 or -127 for a held key, and both have this bit set. It tells the
    // state at the time of the message being handled, not of this moment.
    return (GetKeyState(key) & 0x80) != 0;
}

class KeyEditor {
  public:
    KeyEditor(HWND window, SkinItem& item, GdipGraphics& window_graphics, GdipGraphics& buffer_graphics)
        : window_(window), item_(item), edit_(item.edit_state), graphics_{window_graphics, buffer_graphics} {}

    void handle(WPARAM key);

  private:
    std::int32_t length() const { return static_cast<std::int32_t>(edit_.shown_text.size()); }
    std::int32_t width(std::int32_t first, std::int32_t count) const {
        return edit_text_width(edit_.dc, edit_.shown_text, first, count);
    }
    // Hides of the caret are counted, so each HideCaret needs its ShowCaret. Drawing under a
    // visible caret would leave traces of it.
    void redraw() {
        HideCaret(window_);
        draw_edit_text(graphics_.window_graphics, item_, DrawEditTextArgs{&graphics_.buffer_graphics, true});
        ShowCaret(window_);
    }
    void place_caret() {
        // Measured from the first visible character to the caret and capped at the field: 130
        // pixels of text in a field 120 wide put the caret at 120.
        const std::int32_t w = width(edit_.first_visible, edit_.caret.index - edit_.first_visible);
        SetCaretPos(item_.inner_rect.x + std::min(w, item_.inner_rect.width), item_.inner_rect.y);
    }
    // Tells whether there was a highlight, so the caller redraws only when one has to disappear.
    bool clear_selection() {
        const bool had = edit_.selection_length != 0;
        clear_edit_selection(edit_);
        return had;
    }
    void left(bool shift, bool& draw, bool& place);
    void right(bool shift, bool& draw, bool& place);
    void paste();
    void undo();

    HWND window_;
    SkinItem& item_;
    ItemEditState& edit_;
    EditGraphics graphics_;
};

void KeyEditor::left(bool shift, bool& draw, bool& place) {
    if (!shift) {
        draw = clear_selection();
        // Inside the view only the caret moves. With both at 4 the view has to scroll, and caret
        // and first_visible become 3.
        if (edit_.caret.index > edit_.first_visible) {
            --edit_.caret.index;
            place = true;
        } else if (edit_.first_visible < 1) {
            MessageBeep(0);
        } else {
            --edit_.first_visible;
            --edit_.caret.index;
            redraw();
            place = true;
        }
        return;
    }
    if (edit_.mode == EditMode::Password)
        return;
    // The anchor is the fixed end and anchor + selection_length the moving one. From anchor 5, two
    // steps left give -2 and a moving end at 3; at 0 there is nothing more to select.
    if (edit_.anchor + edit_.selection_length <= 0) {
        MessageBeep(0);
        return;
    }
    HideCaret(window_);
    --edit_.selection_length;
    edit_.caret.index = edit_.anchor; // the caret waits at the fixed end until the selection is committed
    const std::int32_t end = edit_.anchor + edit_.selection_length;
    // The view follows the moving end, not the caret, which stays at the anchor.
    if (edit_.first_visible >= 1 && (end < edit_.anchor_first_visible || end <= edit_.first_visible))
        --edit_.first_visible;
    draw_edit_box(graphics_, item_);
    ShowCaret(window_);
}

void KeyEditor::right(bool shift, bool& draw, bool& place) {
    const std::int32_t w = item_.inner_rect.width;
    const std::int32_t first = edit_.first_visible;
    if (!shift) {
        draw = clear_selection();
        const std::int32_t caret = edit_.caret.index;
        if (caret >= length()) {
            MessageBeep(0);
            return;
        }
        // Measures the text up to and including the character being stepped over. If it does not
        // fit, the view drops one character, or two when the rest is still too wide, as when a
        // wide character follows narrow ones.
        if (width(first, caret - first + 1) > w) {
            HideCaret(window_);
            edit_.first_visible += width(first + 1, caret - first) <= w ? 1 : 2;
            ++edit_.caret.index;
            // redraw has its own pair of hide and show; it nests in the outer pair because hides
            // are counted.
            redraw();
            ShowCaret(window_);
        } else {
            ++edit_.caret.index;
        }
        place = true;
        return;
    }
    if (edit_.mode == EditMode::Password)
        return;
    const std::int32_t end = edit_.anchor + edit_.selection_length;
    if (end >= length()) {
        MessageBeep(0);
        return;
    }
    HideCaret(window_);
    // The scrolling rule of the plain move, applied to the moving end of the selection.
    if (width(first, end - first + 1) > w)
        edit_.first_visible += width(first + 1, end - first) <= w ? 1 : 2;
    ++edit_.selection_length;
    edit_.caret.index = edit_.anchor;
    draw_edit_box(graphics_, item_);
    ShowCaret(window_);
}

void KeyEditor::paste() {
    const std::string text = get_clipboard_text(window_);
    // The routine that hears of typed characters gets the whole clipboard text in one call, and a
    // non-zero result stops the paste. The pointer is good only during that call.
    if (call_item_handler(item_.events.char_typed, static_cast<std::int32_t>(ItemKind::Edit), ItemEvent::Char,
                          item_.index, 0, 0, reinterpret_cast<std::intptr_t>(text.c_str()), 0, 0) != 0)
        return;
    // A paste is taken whole or not at all: when the filter says no, nothing is inserted.
    if (!filter_edit_input(text.c_str(), static_cast<std::int32_t>(text.size()), edit_classes(edit_))) {
        MessageBeep(0);
        return;
    }
    std::wstring wide = text_to_edit_string(text);
    if (wide.empty()) {
        MessageBeep(0);
        return;
    }
    HideCaret(window_);
    // Read before the call, because the move may empty wide before the other arguments are
    // evaluated.
    const auto count = static_cast<std::int32_t>(wide.size());
    edit_insert_text(count, std::move(wide), graphics_, item_);
    ShowCaret(window_);
}

void KeyEditor::undo() {
    edit_.undo_available = 0;
    // The earlier text is copied out first, since the next step overwrites item_.text with the
    // current one. Clearing undo_available makes a second undo beep until the flag is set again.
    const std::string previous = item_.text.text;
    const std::int32_t first = edit_.undo_first_visible, caret = edit_.undo_caret;
    edit_text_to_item_text(edit_, item_.text);
    edit_.shown_text = text_to_edit_string(previous);
    edit_.first_visible = first;
    edit_.caret.index = caret;
}

void KeyEditor::handle(WPARAM key) {
    const bool shift = key_down(VK_SHIFT), control = key_down(VK_CONTROL);
    const bool password = edit_.mode == EditMode::Password, read_only = edit_.mode == EditMode::ReadOnly;
    // 8 and 46 are Backspace and Delete. The test for V and X matches the one in their cases
    // below.
    const bool changes_text = key == 8 || key == 46 || ((key == 'V' || key == 'X') && (control || read_only));
    // Typing keys act on the highlighted characters while Shift is still held.
    if (changes_text && shift)
        edit_shift_key(static_cast<std::int32_t>(EditKey::Shift), item_);
    bool draw = false, place = false;
    // Asked only after the Ctrl test, so a plain v typed into a password edit does not beep.
    auto refuse_locked = [&] {
        if (password || read_only) {
            MessageBeep(0);
            return true;
        }
        return false;
    };
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        left(shift, draw, place);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        right(shift, draw, place);
        break;
    case VK_SHIFT:
        // Only a new selection is anchored here. One already shown keeps its fixed end, whether Shift
        // was let go since or repeats: Shift alone neither moves nor hides what is highlighted.
        if (!password && edit_.selection_length == 0)
            begin_edit_selection(edit_);
        break;
    case VK_HOME: {
        draw = clear_selection();
        if (length() == 0 || edit_.caret.index == 0)
            MessageBeep(0);
        // A redraw is needed only if a highlight went away or the view was scrolled.
        draw = draw || edit_.first_visible != 0;
        edit_.first_visible = 0;
        edit_.caret.index = 0;
        SetCaretPos(item_.inner_rect.x, item_.inner_rect.y);
        break;
    }
    case VK_END: {
        draw = clear_selection();
        if (length() == 0 || edit_.caret.index == length())
            MessageBeep(0);
        // Set before edit_caret_column is called, which takes the item and has to see the new
        // caret index.
        edit_.caret.index = length();
        const std::int32_t column = edit_caret_column(item_);
        draw = draw || column != edit_.first_visible;
        edit_.first_visible = column;
        place = true;
        break;
    }
    case VK_BACK:
        // A caret at 0 can still have a selection to its right, so only the two conditions
        // together mean that there is nothing to delete.
        if (!read_only && !(edit_.caret.index == 0 && edit_.selection_length == 0))
            edit_insert_text(static_cast<std::int32_t>(EditKey::Backspace), std::nullopt, graphics_, item_);
        else
            MessageBeep(0);
        // edit_insert_text draws nothing when it is given a key, so the redraw and the caret are
        // left to the end of handle.
        draw = place = true;
        break;
    case VK_DELETE:
        if (!read_only && !(edit_.caret.index == length() && edit_.selection_length == 0))
            edit_insert_text(static_cast<std::int32_t>(EditKey::Delete), std::nullopt, graphics_, item_);
        else
            MessageBeep(0);
        draw = place = true;
        break;
    case 'A':
        // The plain letter arrives here as a key press too; its character is typed by
        // SkinWindow::on_char.
        if (!control)
            break;
        if (!password && length() != 0)
            edit_select_all(window_, graphics_, item_);
        else
            MessageBeep(0);
        break;
    case 'C':
        if (!control)
            break;
        // Copy also goes through edit_insert_text, so a TextChanged routine can cancel it.
        if (!password && length() != 0 && edit_.selection_length != 0)
            edit_insert_text(static_cast<std::int32_t>(EditKey::Copy), std::nullopt, graphics_, item_);
        else
            MessageBeep(0);
        break;
    case 'V':
        if ((control || read_only) && !refuse_locked())
            paste();
        break;
    case 'X':
        if (!(control || read_only) || refuse_locked())
            break;
        if (length() != 0 && edit_.selection_length != 0) {
            // The copy has to come first, since Backspace removes the selection that Copy reads.
            edit_insert_text(static_cast<std::int32_t>(EditKey::Copy), std::nullopt, graphics_, item_);
            edit_insert_text(static_cast<std::int32_t>(EditKey::Backspace), std::nullopt, graphics_, item_);
            draw = place = true;
        } else {
            MessageBeep(0);
        }
        break;
    case 'Z':
        if (!(control || read_only) || refuse_locked())
            break;
        if (edit_.undo_available) {
            undo();
            draw = place = true;
        } else {
            MessageBeep(0);
        }
        break;
    default:
        break;
    }
    if (draw)
        redraw();
    if (place)
        place_caret();
}

} // namespace

void edit_handle_key(HWND window, WPARAM key, SkinItem& item, GdipGraphics& window_graphics,
                     GdipGraphics& buffer_graphics) {
    KeyEditor(window, item, window_graphics, buffer_graphics).handle(key);
}

// An empty string stands for a clipboard that could not be opened as well as for one without text.
std::string get_clipboard_text(HWND owner) {
    std::string text;
    if (!OpenClipboard(owner))
        return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            // Limited to the size of the memory block, so data without a closing zero byte is not
            // read past its end.
            text.assign(bytes, strnlen(bytes, GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    // Reached on each path after a successful open; a clipboard left open would block other
    // programs.
    CloseClipboard();
    return text;
}
