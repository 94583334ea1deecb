// Generic access to item fields by property code. These only store and read: a caller that changes
// something visible repaints the item itself.
#include "skin/controls/add/value_layout.h"
#include "skin/core/window/skin_window.h"

#include <cmath>
#include <string>

namespace {

// Gives callers one numbered door to the fields of an item, so a property can be read or set
// without knowing the field. Each entry point checks the 1-based index, maps the code to a field
// and stores the value if one is given. Flags and rectangles go through helpers returning a
// pointer into the record, so reading and writing share one mapping. Numbers and texts are
// switched on directly, as some are computed or need converting. A bad index or unknown code
// changes nothing and gives a neutral answer: 0, "N/A" or the rectangle passed in.
std::wstring ansi_to_wide(const std::string& text) {
    // The conversion call treats a length of 0 as an error, so an empty text is answered here.
    if (text.empty())
        return {};
    // The first call only measures. As the byte count is passed explicitly, no terminating zero is
    // counted and the result has exactly the text's length.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), length);
    return out;
}

// An empty text when the conversion fails.
std::string wide_to_ansi(const std::wstring& text) {
    if (text.empty())
        return {};
    // Measured first, then converted: one UTF-16 unit can need more than one byte, so the size
    // cannot be taken from the text.
    const int length = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), length, nullptr,
                        nullptr);
    return out;
}

// Null means the code is no flag. The gaps in the numbering belong elsewhere: 113 and 118 to
// item_number_property, 115 to item_text_property.
std::int32_t* flag_field(SkinItem& item, std::int32_t code) {
    switch (code) {
    case 111:
        return &item.checked;
    case 112:
        return &item.animating;
    case 114:
        return &item.disabled;
    case 116:
        return &item.visible;
    case 117:
        return &item.spinner_on;
    case 119:
        return &item.paint_suppressed;
    case 129:
        return &item.list_mode;
    case 140:
        return &item.events.handlers_present;
    case 141:
        return &item.user_value;
    default:
        return nullptr;
    }
}

// Works the value out from the item's drawn geometry, with the same functions item_position reads
// by; kinds without a value give 0.
std::int32_t current_value(const SkinItem& item) {
    switch (item.kind) {
    case ItemKind::Slider:
        return slider_thumb_value(item);
    case ItemKind::ProgressBar:
        return progress_fill_value(item);
    case ItemKind::ScrollBar:
        return scroll_bar_thumb_value(item);
    default:
        return 0;
    }
}

ItemRect* rect_field(SkinItem& item, std::int32_t code) {
    switch (code) {
    case 134:
        return &item.hit_rect;
    case 135:
        return &item.inner_rect;
    case 136:
        return &item.part_rect;
    case 137:
        return &item.anim_rect;
    default:
        return nullptr;
    }
}

} // namespace

// Returns the field after any change, so a set answers with the value just stored. A 0 can be the
// field's value as well as a bad index or code.
std::int32_t SkinWindow::item_property(std::int32_t index, std::int32_t code,
                                       std::optional<std::int32_t> value) {
    SkinItem* item = index >= 1 && index <= item_count() ? item_at(index) : nullptr;
    if (!item)
        return 0;
    std::int32_t* field = flag_field(*item, code);
    if (!field)
        return 0;
    if (value) {
        *field = *value;
        // For these two kinds the hit rectangle follows the handlers: with handlers it covers the
        // whole item, without them it is empty. Other kinds keep theirs.
        if (code == 140 && (item->kind == ItemKind::Label || item->kind == ItemKind::ProgressBar))
            item->hit_rect = *value ? item->inner_rect : ItemRect{};
    }
    return *field;
}

std::int32_t SkinWindow::item_number_property(std::int32_t index, std::int32_t code,
                                              std::optional<std::int32_t> value) {
    SkinItem* item = index >= 1 && index <= item_count() ? item_at(index) : nullptr;
    if (!item)
        return 0;
    const bool is_edit = item->kind == ItemKind::Edit;
    // These codes are computed or belong to the edit's state, so they are answered before any
    // write: a value passed with them is ignored.
    switch (code) {
    case 118:
        return current_value(*item);
    case 120:
        return is_edit ? item->edit_state.first_visible : 0;
    case 121:
        return is_edit ? item->edit_state.anchor : 0;
    case 122:
        return is_edit ? item->edit_state.selection_length : 0;
    case 123:
        if (is_edit)
            return static_cast<std::int32_t>(item->edit_state.shown_text.size());
        // Counted in UTF-16 units, not bytes: on a double-byte code page, 4 bytes holding two
        // characters give 2.
        return static_cast<std::int32_t>(ansi_to_wide(item->text.text).size());
    default:
        break;
    }

    const bool vertical = item->style == 1;
    // Stores if a value was given and returns the field either way, so each plain number below
    // takes one line.
    auto word = [&](std::int32_t& field) {
        if (value)
            field = *value;
        return field;
    };
    switch (code) {
    case 113:
        return word(item->hover_fade);
    case 124:
        return word(item->hit_rect.x);
    case 125:
        return word(item->hit_rect.y);
    case 126:
        return word(item->hit_rect.width);
    case 127:
        return word(item->hit_rect.height);
    case 128:
        // The handle travels as 32 bits. Going through intptr_t sign-extends it to pointer size,
        // which is how Windows handles widen from 32 to 64 bits.
        if (value)
            item->child_window = reinterpret_cast<HWND>(static_cast<std::intptr_t>(*value));
        return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(item->child_window));
    case 130:
        if (value)
            item->kind = static_cast<ItemKind>(*value);
        return static_cast<std::int32_t>(item->kind);
    case 131:
        return word(item->style);
    case 132:
        // The length along the item's direction: height when style is 1, width otherwise. For a
        // scroll bar this is the thumb length.
        return word(vertical ? item->inner_rect.height : item->inner_rect.width);
    case 133:
        // A scroll bar keeps its step in this field (see set_scroll_bar_params), so for that kind
        // the code reads and sets the step.
        return word(item->opacity);
    case 138:
    case 139: {
        // Colours are unsigned but pass through a signed result with their bits unchanged:
        // 0xFF000000 comes back as -16777216.
        std::uint32_t& colour = code == 138 ? item->text.effect_colour : item->text.text_colour;
        if (value)
            colour = static_cast<std::uint32_t>(*value);
        return static_cast<std::int32_t>(colour);
    }
    case 142:
        // Only the number changes here. item_maximum and item_minimum also rebuild a scroll bar's
        // thumb, so that its value is kept.
        return word(item->maximum);
    case 143:
        return word(item->minimum);
    default:
        return value.value_or(0);
    }
}

std::string SkinWindow::item_text_property(std::int32_t index, std::int32_t code,
                                           const std::optional<std::string>& value) {
    static const char* const not_available = "N/A";
    SkinItem* item = index >= 1 && index <= item_count() ? item_at(index) : nullptr;
    if (!item)
        return not_available;
    // Both codes mean the text for an edit; other kinds answer only to 115.
    if (item->kind == ItemKind::Edit && (code == 115 || code == 118)) {
        ItemEditState& edit = item->edit_state;
        const bool password = edit.mode == EditMode::Password;
        if (value) {
            if (password) {
                edit.real_text = ansi_to_wide(*value);
                // A password edit holds two texts of equal length, so caret and selection
                // positions fit both. Setting one without the other would break that.
                edit.shown_text.assign(edit.real_text.size(), L'*');
            } else {
                edit.shown_text = ansi_to_wide(*value);
            }
        }
        // Converted back from what is stored, so a text that failed to convert on the way in reads
        // as empty.
        return wide_to_ansi(password ? edit.real_text : edit.shown_text);
    }
    if (code != 115)
        return not_available;
    if (value)
        item->text.text = *value;
    return item->text.text;
}

ItemRect SkinWindow::item_rect_property(std::int32_t index, std::int32_t code,
                                        const std::optional<ItemRect>& value) {
    // The answer for a bad index or code is the caller's own rectangle, or an empty one on a read,
    // so the result does not tell whether a set took place.
    const ItemRect unchanged = value.value_or(ItemRect{});
    SkinItem* item = index >= 1 && index <= item_count() ? item_at(index) : nullptr;
    if (!item)
        return unchanged;
    ItemRect* field = rect_field(*item, code);
    if (!field)
        return unchanged;
    if (value)
        *field = *value;
    return *field;
}
