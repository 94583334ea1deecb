// Setting a drawn edit's properties from outside: several at once, the text alone, and the two
// selection colours. They change the edit state directly; typing, clipboard and undo are the engine's.
#include "skin/controls/items/edit_property_args.h"
#include "skin/controls/paint/state_painters.h"
#include "skin/core/window/skin_window.h"
#include "skin/controls/edit/edit_drawing.h"
#include "skin/controls/edit/edit_engine.h"

#include <cstdlib>

namespace {

constexpr std::int32_t max_selection = 16383;

SkinItem* edit_at(SkinWindow& window, std::int32_t index) {
    SkinItem* item = window.item_at(index);
    return item && item->kind == ItemKind::Edit ? item : nullptr;
}

// A new text replaces the one shown (a password edit keeps the typed text and shows one "*" per
// character); the selection goes and the caret returns to the start. False when the text is the one
// the edit already holds.
bool replace_edit_text(SkinItem& item, const std::string& text) {
    ItemEditState& edit = item.edit_state;
    const bool password = edit.mode == EditMode::Password;
    if (unicode_to_text(password ? edit.real_text : edit.shown_text) == text)
        return false;
    if (password) {
        edit.real_text = text_to_edit_string(text);
        edit.shown_text.assign(edit.real_text.size(), L'*');
    } else {
        edit.shown_text = text_to_edit_string(text);
    }
    clear_edit_selection(edit);
    edit.first_visible = 0;
    edit.caret.index = 0;
    SetCaretPos(item.inner_rect.x, item.inner_rect.y);
    return true;
}

} // namespace

std::int32_t SkinWindow::set_edit_properties(std::int32_t index, const EditPropertyArgs& args) {
    SkinItem* item = edit_at(*this, index);
    if (!item)
        return 0;
    const bool had_focus = index == focused_item;
    if (had_focus)
        HideCaret(hwnd);
    bool changed = false;
    if (args.visible && *args.visible != item->visible) {
        item->visible = *args.visible;
        if (item->state == 2) {
            item->state = 1;
            focused_item = 0;
        }
        changed = true;
    }
    if (args.disabled && *args.disabled != item->disabled) {
        item->disabled = *args.disabled;
        if (item->disabled) {
            focused_item = 0;
            item->state = 4;
        } else {
            item->state = 1;
        }
        changed = true;
    }
    if (args.text && replace_edit_text(*item, *args.text))
        changed = true;
    ItemEditState& edit = item->edit_state;
    if (args.position && *args.position != static_cast<std::int16_t>(edit.first_visible)) {
        edit.first_visible = static_cast<std::int16_t>(*args.position);
        edit.caret.index = *args.position;
        changed = true;
    }
    if (args.selection_start && args.selection_length) {
        const std::int32_t s = *args.selection_start, l = *args.selection_length;
        const auto n = static_cast<std::int32_t>(edit.shown_text.size());
        if (s >= 0 && s <= n && std::abs(l) <= max_selection && s + l >= 0 && s + l <= n) {
            edit.anchor = s;
            edit.selection_length = l;
            edit.caret.index = s + l;
            edit.first_visible = s;
            edit.anchor_first_visible = s;
            // The selection is shown at once and ends the call: what follows in it is not applied.
            draw_edit_box(EditGraphics{window_graphics, buffer_graphics}, *item);
            return 1;
        }
    }
    if (args.max_length)
        edit.max_length = *args.max_length;
    if (args.icon) {
        item->image_1 = *args.icon;
        changed = true;
    }
    if (changed) {
        refocus_item(index);
        item = item_at(index);
        paint_edit_state(window_graphics, buffer_graphics, *item, index == focused_item ? 1 : 0,
                         args.present.value_or(0));
    }
    if (index == focused_item && item->visible && !item->disabled)
        show_edit_caret(index);
    return 1;
}

std::string SkinWindow::edit_text(std::int32_t index, const std::optional<std::string>& value) {
    if (!value) {
        const SkinItem* item = item_at(index);
        return item ? unicode_to_text(item->edit_state.shown_text) : std::string();
    }
    SkinItem* item = edit_at(*this, index);
    if (!item)
        return {};
    std::string result;
    if (replace_edit_text(*item, *value))
        result = *value;
    paint_edit_state(window_graphics, buffer_graphics, *item, 0, 1);
    return result;
}

namespace {

COLORREF edit_colour(SkinWindow& window, std::int32_t index, COLORREF ItemEditState::*field,
                     std::optional<COLORREF> value) {
    if (!value) {
        const SkinItem* item = window.item_at(index);
        return item ? item->edit_state.*field : 0;
    }
    SkinItem* item = edit_at(window, index);
    if (!item)
        return 0;
    // As every property set: the value when it changed, 0 when the edit already had it.
    COLORREF result = 0;
    if (item->edit_state.*field != *value) {
        item->edit_state.*field = *value;
        result = *value;
    }
    paint_edit_state(window.window_graphics, window.buffer_graphics, *item, 0, 1);
    return result;
}

} // namespace

COLORREF SkinWindow::edit_selected_text_colour(std::int32_t index, std::optional<COLORREF> value) {
    return edit_colour(*this, index, &ItemEditState::selection_text_colour, value);
}

COLORREF SkinWindow::edit_selection_colour(std::int32_t index, std::optional<COLORREF> value) {
    return edit_colour(*this, index, &ItemEditState::selection_back_colour, value);
}
