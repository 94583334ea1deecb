/*
 * Holds the edit box's operations on text and selection: conversion between the ANSI text of an
 * item and the UTF-16 text being edited, selection bookkeeping, and a filter for typed or inserted
 * bytes. A selection is an anchor plus a signed length, so begin_edit_selection has to record the
 * anchor before the caret moves. edit_selected_text and edit_shift_key then derive the range or
 * the caret from those two values. Only edit_select_all draws, through draw_edit_box.
 */
#include "skin/controls/edit/edit_engine.h"

#include "skin/controls/edit/edit_drawing.h"

#include <algorithm>

namespace {

std::int32_t text_length(const ItemEditState& edit) {
    return static_cast<std::int32_t>(edit.shown_text.size());
}

} // namespace

std::wstring text_to_edit_string(const std::string& text) {
    if (text.empty())
        return {};
    const auto size = static_cast<int>(text.size());
    // The first call only asks for the length. As the size is passed explicitly, no terminating
    // zero is counted and zeros inside the text are converted like other characters.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_ACP, 0, text.data(), size, out.data(), length) != length)
        return {};
    return out;
}

namespace {
// An empty optional means the conversion failed, an empty string that there was nothing to
// convert. edit_text_to_item_text needs the difference; unicode_to_text gives up on it and returns
// an empty string for both.
std::optional<std::string> to_ansi(const std::wstring& text) {
    if (text.empty())
        return std::string();
    const auto size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return std::nullopt;
    std::string out(static_cast<std::size_t>(length), '\0');
    if (WideCharToMultiByte(CP_ACP, 0, text.data(), size, out.data(), length, nullptr, nullptr) != length)
        return std::nullopt;
    return out;
}
} // namespace

std::string unicode_to_text(const std::wstring& text) {
    return to_ansi(text).value_or(std::string());
}

void edit_text_to_item_text(ItemEditState& edit, ItemText& text) {
    // Converted before anything is stored, so a failure leaves the item's text and the undo fields
    // as they were.
    std::optional<std::string> ansi = to_ansi(edit.shown_text);
    if (!ansi)
        return;
    edit.undo_available = 1;
    edit.undo_caret = edit.caret.index;
    edit.undo_first_visible = edit.first_visible;
    text.text = std::move(*ansi);
}

std::wstring edit_selected_text(const ItemEditState& edit) {
    const std::int32_t selection = edit.selection_length;
    // Finds the left end for either direction: anchor 8 with selection -3 gives characters 5 to 7.
    // Both ends are then cut to the text, so a stale anchor yields a shorter or empty result.
    const std::int32_t start = selection > 0 ? edit.anchor : edit.anchor + selection;
    const std::int32_t length = text_length(edit);
    const std::int32_t begin = std::clamp(start, 0, length);
    const std::int32_t end = std::clamp(start + std::abs(selection), begin, length);
    return edit.shown_text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

void edit_shift_key(std::int32_t key, SkinItem& item) {
    ItemEditState& edit = item.edit_state;
    if (key != static_cast<std::int32_t>(EditKey::Shift) || edit.selection_length == 0 ||
        edit.mode == EditMode::Password)
        return;
    // Taken from the anchor, not from the caret: a selection committed once (Shift released, the mouse
    // let go) stays where it is when it is committed again.
    edit.caret.index = std::clamp(edit.anchor + edit.selection_length, 0, text_length(edit));
}

void begin_edit_selection(ItemEditState& edit) {
    if (edit.mode == EditMode::Password)
        return;
    // selection_length is left alone; setting it is up to the caller.
    edit.anchor = edit.caret.index;
    edit.anchor_first_visible = edit.first_visible;
    POINT caret{};
    GetCaretPos(&caret);
    edit.anchor_x = caret.x;
}

void edit_select_all(HWND, const EditGraphics& graphics, SkinItem& item) {
    ItemEditState& edit = item.edit_state;
    begin_edit_selection(edit);
    // Replaces the anchor just recorded at the caret; the scroll position and caret x saved with
    // it remain.
    edit.anchor = 0;
    edit.selection_length = text_length(edit);
    edit.caret.index = text_length(edit);
    draw_edit_box(graphics, item);
}

EditClasses edit_classes(const ItemEditState& edit) {
    return EditClasses{edit.allow_digits != 0, edit.allow_letters != 0, edit.allow_double_byte != 0,
                       edit.allow_other != 0};
}

bool filter_edit_input(const char* text, std::int32_t byte_count, const EditClasses& classes) {
    if (!text || byte_count < 0)
        return false;
    // A count of 0 means the text ends at its terminating zero. Empty text is refused, just like a
    // negative count.
    if (byte_count == 0)
        byte_count = static_cast<std::int32_t>(std::char_traits<char>::length(text));
    if (byte_count <= 0)
        return false;
    // The first byte of a class that is not allowed refuses the whole input; nothing is filtered
    // out singly.
    for (std::int32_t i = 0; i < byte_count; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            if (!classes.double_byte)
                return false;
            // The second byte of the pair is skipped untested: it may have the value of a digit or
            // letter and must not be judged as one.
            ++i;
        } else if (byte < 32 || byte > 126) {
            return false;
        } else if (byte >= '0' && byte <= '9') {
            if (!classes.digits)
                return false;
        } else if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')) {
            if (!classes.letters)
                return false;
        } else if (!classes.other) {
            return false;
        }
    }
    return true;
}
