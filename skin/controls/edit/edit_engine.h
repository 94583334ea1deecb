#pragma once
// The drawn edit box's engine: UTF-16 text with caret, first visible character, selection, undo copy,
// password and read-only modes; ANSI texts are converted on the way in and out.
#include "gdip/gdip_graphics.h"
#include "skin/controls/edit/edit_drawing.h"
#include "skin/core/window/skin_item.h"

#include <cstdint>
#include <optional>
#include <string>

enum class EditKey : std::int32_t { Backspace = 8, Shift = 16, Delete = 46, Copy = 67 };

// ANSI (system code page) to UTF-16 and back; an empty text when a conversion fails.
std::wstring text_to_edit_string(const std::string& text);
std::string unicode_to_text(const std::wstring& text);

// Saves the ANSI form of shown_text as the undo copy, with the caret and first visible character.
void edit_text_to_item_text(ItemEditState& edit, ItemText& text);

// The selected characters of shown_text, taken from the anchor and cut to the text.
std::wstring edit_selected_text(const ItemEditState& edit);

// With Shift: the caret moves to the selection's moving end (the anchor plus the length).
void edit_shift_key(std::int32_t key, SkinItem& item);
void begin_edit_selection(ItemEditState& edit);
void edit_select_all(HWND window, const EditGraphics& graphics, SkinItem& item);

struct EditClasses {
    bool digits = false;
    bool letters = false;
    bool double_byte = false;
    bool other = false;
};
EditClasses edit_classes(const ItemEditState& edit);
// True when a pasted ANSI text may be inserted (byte_count 0: up to the terminating zero).
bool filter_edit_input(const char* text, std::int32_t byte_count, const EditClasses& classes);
