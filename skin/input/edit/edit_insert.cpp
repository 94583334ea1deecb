// The one operation that changes an edit's text, reported to its TextChanged routine around the change.
#include "skin/input/edit/edit_insert.h"

#include "skin/controls/edit/edit_drawing.h"
#include "skin/core/window/clipboard.h"
#include "skin/input/item_events.h"

#include <algorithm>

namespace {

std::int32_t text_length(const ItemEditState& edit) {
    return static_cast<std::int32_t>(edit.shown_text.size());
}

// Phase 0 comes before the change and 1 after it. Without a routine the result is 0, which lets
// the change go ahead.
std::int32_t report_text_changed(SkinItem& item, std::int32_t phase, std::intptr_t data) {
    std::uintptr_t* routine = event_routine_word(item.events, ItemEvent::TextChanged);
    if (!routine)
        return 0;
    return call_item_handler(*routine, static_cast<std::int32_t>(item.kind), ItemEvent::TextChanged,
                             item.index, 0, 0, phase, 0, data);
}

// The selection as a range of the text, relative to the caret as the deleting operations take it.
struct Range {
    std::int32_t begin = 0;
    std::int32_t end = 0;
};
// The sign tells on which side of the caret the selection lies: with the caret at 5, a length of 3
// gives 2 to 5 and -3 gives 5 to 8. Both ends are then held within the text.
Range selection_at_caret(const ItemEditState& edit) {
    const std::int32_t caret = edit.caret.index, selection = edit.selection_length;
    const Range raw = selection < 0 ? Range{caret, caret - selection} : Range{caret - selection, caret};
    const std::int32_t length = text_length(edit);
    return Range{std::clamp(raw.begin, 0, length), std::clamp(raw.end, 0, length)};
}

std::wstring spliced(const std::wstring& text, Range cut, const std::wstring& inserted) {
    const auto size = static_cast<std::int32_t>(text.size());
    // substr throws when its start is past the end of the text, so both ends are limited, and end
    // never falls below begin. Cutting 1 to 3 out of "abcdef" and inserting "X" gives "aXdef".
    cut.begin = std::clamp(cut.begin, 0, size);
    cut.end = std::clamp(cut.end, cut.begin, size);
    return text.substr(0, static_cast<std::size_t>(cut.begin)) + inserted +
           text.substr(static_cast<std::size_t>(cut.end));
}

// Both strings of a password edit get the same cut; shown_text receives shown, real_text real.
void replace_range(SkinItem& item, Range cut, const std::wstring& real, const std::wstring& shown) {
    ItemEditState& edit = item.edit_state;
    if (edit.mode == EditMode::Password)
        edit.real_text = spliced(edit.real_text, cut, real);
    std::wstring next = spliced(edit.shown_text, cut, shown);
    // Runs while shown_text still holds the old text, so item.text keeps the state before this
    // change. KeyEditor::undo takes it from there.
    edit_text_to_item_text(edit, item.text);
    edit.shown_text = std::move(next);
}

// After a selection was removed or replaced.
void settle_after_selection(ItemEditState& edit, std::int32_t selection, std::int32_t inserted) {
    edit.caret.index = std::max(edit.caret.index, 0);
    // With a negative selection the caret already stands at the start of the cut, and the view is
    // set so that visible_chars characters lie before it. With a positive one it stood at the end
    // and moves back: caret 5, selection 3 and one inserted character give 3.
    if (selection < 0) {
        edit.first_visible = edit.caret.index - edit.visible_chars;
    } else {
        edit.caret.index -= selection;
        edit.first_visible -= selection;
    }
    edit.caret.index += inserted;
    // A selection end past the text (re-anchored with Shift) must not leave the caret outside it.
    edit.caret.index = std::clamp(edit.caret.index, 0, text_length(edit));
    edit.first_visible = std::max(edit.first_visible, 0);
    clear_edit_selection(edit);
}

void perform_key(std::int32_t key, SkinItem& item) {
    ItemEditState& edit = item.edit_state;
    const std::int32_t selection = edit.selection_length;
    const std::int32_t caret = edit.caret.index;
    const std::int32_t length = text_length(edit);
    const bool deleting = key == static_cast<std::int32_t>(EditKey::Backspace) ||
                          key == static_cast<std::int32_t>(EditKey::Delete);
    // Tested first, so with a selection Backspace and Delete do the same thing and the
    // single-character branches are reached only without one.
    if (selection != 0 && deleting) {
        replace_range(item, selection_at_caret(edit), {}, {});
        settle_after_selection(edit, selection, 0);
    } else if (selection != 0 && key == static_cast<std::int32_t>(EditKey::Copy)) {
        set_clipboard_text(nullptr, unicode_to_text(edit_selected_text(edit)));
    } else if (key == static_cast<std::int32_t>(EditKey::Backspace) && caret >= 1 && caret <= length) {
        replace_range(item, Range{caret - 1, caret}, {}, {});
        edit.caret.index -= 1;
        // The view moves back with the caret, which so keeps its distance from the first visible
        // character.
        if (edit.first_visible >= 1)
            edit.first_visible -= 1;
        clear_edit_selection(edit);
    } else if (key == static_cast<std::int32_t>(EditKey::Delete) && caret >= 0 && caret < length) {
        replace_range(item, Range{caret, caret + 1}, {}, {});
    }
}

// False when the text would pass max_length.
bool insert(std::wstring text, SkinItem& item) {
    ItemEditState& edit = item.edit_state;
    const auto count = static_cast<std::int32_t>(text.size());
    const std::int32_t selection = edit.selection_length;
    const Range cut = selection != 0 ? selection_at_caret(edit) : Range{edit.caret.index, edit.caret.index};
    // Counts the length after the replacement: 8 characters, 3 of them selected and 5 inserted
    // give 10. Text that does not fit is refused whole, not shortened.
    if (text_length(edit) - (cut.end - cut.begin) + count > edit.max_length) {
        MessageBeep(0);
        return false;
    }
    // One star for each character keeps both strings of a password edit equally long, so one range
    // fits both.
    const std::wstring shown = edit.mode == EditMode::Password ? std::wstring(text.size(), L'*') : text;
    replace_range(item, cut, text, shown);
    if (selection != 0)
        settle_after_selection(edit, selection, count);
    else
        edit.caret.index = std::clamp(cut.begin + count, 0, text_length(edit));
    return true;
}

} // namespace

void edit_insert_text(std::int32_t count_or_key, std::optional<std::wstring> text,
                      const EditGraphics& graphics, SkinItem& item) {
    // A count that is negative or not below the length leaves the text whole.
    if (text && count_or_key >= 0 && static_cast<std::size_t>(count_or_key) < text->size())
        text->resize(static_cast<std::size_t>(count_or_key));
    // Taken after the resize. insert works on a copy, so the pointer is still good for the second
    // report. Without text the same parameter carries the key number.
    const std::intptr_t data = text ? reinterpret_cast<std::intptr_t>(text->c_str()) : count_or_key;
    if (report_text_changed(item, 0, data) != 0)
        return;
    if (!text) {
        perform_key(count_or_key, item);
    } else if (insert(*text, item)) {
        ItemEditState& edit = item.edit_state;
        // Only inserted text is drawn here; after a key the caller has to redraw and place the
        // caret.
        draw_edit_text(graphics.window_graphics, item,
                       DrawEditTextArgs{&graphics.buffer_graphics, true, false, false});
        const std::int32_t width = edit_text_width(edit.dc, edit.shown_text, edit.first_visible,
                                                   edit.caret.index - edit.first_visible);
        SetCaretPos(item.inner_rect.x + std::min(width, item.inner_rect.width), item.inner_rect.y);
    }
    // Sent on each path that was not cancelled, also after Copy or when insert refused the text.
    report_text_changed(item, 1, data);
}
