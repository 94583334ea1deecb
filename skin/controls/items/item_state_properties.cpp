// One-property item operations: read a field, or store it and repaint the item at once with its
// kind's state painter (neither hot nor pressed, into the back buffer and onto the window).
#include "skin/controls/add/box_layout.h"
#include "skin/controls/paint/item_text.h"
#include "skin/controls/paint/state_painters.h"
#include "skin/core/render/colour.h"
#include "skin/core/window/skin_window.h"
#include "skin/controls/animation/scroll_bar_painter.h"
#include "skin/controls/animation/step_painters.h"
#include "skin/controls/animation/value_hover_painters.h"

#include <initializer_list>

namespace {

bool is_one_of(ItemKind kind, std::initializer_list<ItemKind> kinds) {
    for (const ItemKind k : kinds)
        if (k == kind)
            return true;
    return false;
}

// The kinds whose visibility and enable state are set one at a time.
bool serves_state(ItemKind kind) {
    // Animation boxes and owner-drawn items are absent here, so set_state_field answers 0 for them
    // and leaves their fields alone. A control host is listed although nothing is painted for it:
    // its fields are stored without a repaint.
    return is_one_of(kind, {ItemKind::Button, ItemKind::Label, ItemKind::Edit, ItemKind::CheckBox,
                            ItemKind::Link, ItemKind::RadioButton, ItemKind::GroupBox, ItemKind::Switch,
                            ItemKind::ProgressBar, ItemKind::Slider, ItemKind::ScrollBar,
                            ItemKind::NavigationTile, ItemKind::ImageBox, ItemKind::ControlHost});
}

bool serves_text(ItemKind kind) {
    // Edits are missing on purpose of the callers: text_setting lets them in by its edits_too
    // flag, while item_text has no such way in, so giving a text to an edit through it changes
    // nothing and returns an empty string.
    return is_one_of(kind, {ItemKind::Button, ItemKind::Label, ItemKind::CheckBox, ItemKind::Link,
                            ItemKind::RadioButton, ItemKind::GroupBox, ItemKind::ProgressBar,
                            ItemKind::NavigationTile});
}

// Stores value when it differs; the new value when it changed the field, else 0.
template <typename T> T store_if_changed(T& field, T value) {
    // The result cannot tell "unchanged" from "changed to zero": storing 0 over 1 writes the field
    // and returns 0, and storing 1 over 1 writes nothing and returns 0 as well. A caller that must
    // know the difference reads the field first.
    if (field == value)
        return T{};
    field = value;
    return value;
}

} // namespace

// Neither hot nor pressed, into the back buffer and onto the window. Animation boxes are drawn by
// their own painters; a control host has nothing to paint.
void SkinWindow::paint_item_plain(SkinItem& item) {
    // The painters are handed the item itself, so a caller stores the new value first and comes
    // here afterwards. A kind without a case falls to the default and draws nothing, which is why
    // any item may be passed.
    switch (item.kind) {
    case ItemKind::Button:
        paint_button_state(window_graphics, buffer_graphics, item, 0, 0, 1);
        break;
    case ItemKind::Label:
        redraw_label(window_graphics, buffer_graphics, buffer_bitmap, item, 0, 0, 1);
        break;
    case ItemKind::Edit:
        paint_edit_state(window_graphics, buffer_graphics, item, 0, 1);
        break;
    case ItemKind::CheckBox:
        paint_check_box_state(window_graphics, buffer_graphics, item, 0, 1);
        break;
    case ItemKind::Link:
        paint_link_state(window_graphics, buffer_graphics, item, 1);
        break;
    case ItemKind::RadioButton:
        paint_radio_state(window_graphics, buffer_graphics, item, 0, 1);
        break;
    case ItemKind::GroupBox:
        paint_group_box_state(window_graphics, buffer_graphics, item, 1);
        break;
    case ItemKind::Switch:
        draw_switch(window_graphics, buffer_graphics, item, false, false, true);
        break;
    case ItemKind::ProgressBar:
        paint_progress_state(window_graphics, buffer_graphics, item, 1);
        break;
    case ItemKind::Slider:
        redraw_slider(window_graphics, buffer_graphics, item, 0, 0, 0, 1);
        break;
    case ItemKind::ScrollBar:
        paint_scroll_bar(window_graphics, buffer_graphics, item, ScrollBarPaint{false, false, false, true});
        break;
    case ItemKind::NavigationTile:
        paint_navigation_tile_state(window_graphics, buffer_graphics, item, 0, 0, 1);
        break;
    case ItemKind::ImageBox:
        paint_image_box_state(window_graphics, buffer_graphics, item, 0, 0, 1);
        break;
    default:
        break;
    }
}

std::int32_t SkinWindow::set_state_field(std::int32_t index, std::int32_t SkinItem::*field,
                                         std::int32_t value) {
    // Indexes count from 1. Both 0 and item_count() + 1 end as nullptr here, and the call returns
    // 0 with nothing stored or painted.
    SkinItem* item = index >= 1 && index <= item_count() ? item_at(index) : nullptr;
    if (!item || !serves_state(item->kind))
        return 0;
    // Read before the store, because afterwards the field equals value in either case and the test
    // below could no longer see a change.
    const std::int32_t before = item->*field;
    const std::int32_t result = store_if_changed(item->*field, value);
    // The faces of buttons and edits follow the state, as when the items are enabled in a list.
    if (field == &SkinItem::disabled && before != value)
        item->state = value ? 4 : 1;
    // The repaint does not depend on result: setting the value an item already has still draws it
    // again.
    if (item->kind != ItemKind::ControlHost)
        paint_item_plain(*item);
    return result;
}

// Without a value this reads the field of any kind of item, also of those serves_state refuses;
// with a value it returns what set_state_field returns, not the previous visibility.
std::int32_t SkinWindow::item_visible(std::int32_t index, std::optional<std::int32_t> value) {
    if (!value) {
        const SkinItem* item = item_at(index);
        return item ? item->visible : 0;
    }
    return set_state_field(index, &SkinItem::visible, *value);
}

// Setting a value that differs from the stored one also rewrites item->state: 4 for any non-zero
// value, 1 for zero. Code that writes disabled directly has to keep state in step itself.
std::int32_t SkinWindow::item_disabled(std::int32_t index, std::optional<std::int32_t> value) {
    if (!value) {
        const SkinItem* item = item_at(index);
        return item ? item->disabled : 0;
    }
    return set_state_field(index, &SkinItem::disabled, *value);
}

// A missing value counts as 0 here, so the call enables both items, whereas item_disabled without
// a value only reads. An index that is out of range or of a kind not served is passed over and the
// other one is still set.
std::int32_t SkinWindow::disable_two_items(std::int32_t a, std::int32_t b,
                                           std::optional<std::int32_t> value) {
    for (const std::int32_t index : {a, b})
        set_state_field(index, &SkinItem::disabled, value.value_or(0));
    return 0;
}

// The items are stored and painted one after another, in argument order. An index given twice is
// stored once but painted twice.
std::int32_t SkinWindow::disable_three_items(std::int32_t a, std::int32_t b, std::int32_t c,
                                             std::optional<std::int32_t> value) {
    for (const std::int32_t index : {a, b, c})
        set_state_field(index, &SkinItem::disabled, value.value_or(0));
    return 0;
}

std::int32_t SkinWindow::disable_four_items(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                            std::optional<std::int32_t> value) {
    // The results of the single calls are dropped and 0 is returned whatever happened; to learn an
    // item's state afterwards, read it with item_disabled.
    for (const std::int32_t index : {a, b, c, d})
        set_state_field(index, &SkinItem::disabled, value.value_or(0));
    return 0;
}

std::int32_t SkinWindow::item_checked(std::int32_t index, std::optional<std::int32_t> value) {
    if (!value) {
        const SkinItem* item = item_at(index);
        return item ? item->checked : 0;
    }
    SkinItem* item = index >= 1 && index <= item_count() ? item_at(index) : nullptr;
    if (!item)
        return 0;
    if (item->kind == ItemKind::Switch) {
        // A switch stores the value without comparing and returns 0 even when it changed, unlike
        // the kinds below. The knob travels 78 - 57 = 21: with inner_rect.x at 100 it stands at
        // 121 for the value 1 and at 100 for any other value, 2 included. It is placed before the
        // paint so that the picture and the rectangle agree.
        item->checked = *value;
        // The classic track is 78 wide and its knob 57; the one-piece look keeps its knob rectangle.
        if (item->style != 1)
            item->hit_rect.x = item->inner_rect.x + (*value == 1 ? 21 : 0);
        paint_item_plain(*item);
        return 0;
    }
    if (!is_one_of(item->kind, {ItemKind::NavigationTile, ItemKind::RadioButton, ItemKind::CheckBox}))
        return 0;
    // Only this item changes: checking a radio button here clears no other radio button, so a
    // caller that wants one choice in a group unchecks the rest itself.
    const std::int32_t result = store_if_changed(item->checked, *value);
    paint_item_plain(*item);
    return result;
}

// ---- text settings ----

void SkinWindow::repaint_text_item(SkinItem& item) {
    // The layout has to come before the paint, which would otherwise use the measurements of the
    // old text or font.
    if (item.kind == ItemKind::GroupBox)
        layout_group_box_text(item, 16, true); // measured anew: the height follows the font
    paint_item_plain(item);
}

template <typename T>
T SkinWindow::text_setting(std::int32_t index, T ItemText::*field, std::optional<T> value, bool edits_too) {
    // Reading works for every kind of item, edits included; the kind test further down guards only
    // the writing.
    if (!value) {
        const SkinItem* item = item_at(index);
        return item ? item->text.*field : T{};
    }
    SkinItem* item = index >= 1 && index <= item_count() ? item_at(index) : nullptr;
    if (!item || !(serves_text(item->kind) || (edits_too && item->kind == ItemKind::Edit)))
        return T{};
    // Value is compared in the form the field holds, so any conversion must be done before the
    // call. The repaint follows even when nothing changed.
    const T result = store_if_changed(item->text.*field, *value);
    repaint_text_item(*item);
    return result;
}

std::int32_t SkinWindow::item_font_size(std::int32_t index, std::optional<std::int32_t> value) {
    // Passing true lets edits take this setting; of the settings here they share only this one and
    // the text colour.
    return text_setting(index, &ItemText::font_size, value, true);
}
std::int32_t SkinWindow::item_bold(std::int32_t index, std::optional<std::int32_t> value) {
    return text_setting(index, &ItemText::bold, value, false);
}
std::int32_t SkinWindow::item_underline(std::int32_t index, std::optional<std::int32_t> value) {
    return text_setting(index, &ItemText::underline, value, false);
}
std::int32_t SkinWindow::item_strikeout(std::int32_t index, std::optional<std::int32_t> value) {
    return text_setting(index, &ItemText::strikeout, value, false);
}
std::int32_t SkinWindow::item_vertical_text(std::int32_t index, std::optional<std::int32_t> value) {
    return text_setting(index, &ItemText::vertical, value, false);
}
std::int32_t SkinWindow::item_multi_line(std::int32_t index, std::optional<std::int32_t> value) {
    return text_setting(index, &ItemText::multi_line, value, false);
}
std::int32_t SkinWindow::item_text_align(std::int32_t index, std::optional<std::int32_t> value) {
    return text_setting(index, &ItemText::align_h, value, false);
}
std::uint32_t SkinWindow::item_text_colour(std::int32_t index, std::optional<std::uint32_t> value) {
    // An edit draws its text with GDI and keeps the colour as the COLORREF it was given.
    const SkinItem* item = value && index >= 1 && index <= item_count() ? item_at(index) : nullptr;
    // Converting before text_setting keeps its comparison valid, since the field of a non-edit
    // holds the converted form. A change therefore returns the converted colour, not the argument,
    // and a read returns the stored form too. A bad index is also converted, without effect, as
    // text_setting then refuses it.
    if (value && !(item && item->kind == ItemKind::Edit))
        value = colour_to_argb(*value);
    return text_setting(index, &ItemText::text_colour, value, true);
}
std::uint32_t SkinWindow::item_effect_colour(std::int32_t index, std::optional<std::uint32_t> value) {
    // No exception for edits is needed, because the false below makes text_setting refuse them.
    if (value)
        value = colour_to_argb(*value);
    return text_setting(index, &ItemText::effect_colour, value, false);
}

// An empty result has several meanings: the text was the same already, the item was refused, or
// the new text is itself empty.
std::string SkinWindow::item_text(std::int32_t index, const std::optional<std::string>& value) {
    if (!value) {
        const SkinItem* item = item_at(index);
        return item ? item->text.text : std::string();
    }
    SkinItem* item = index >= 1 && index <= item_count() ? item_at(index) : nullptr;
    if (!item || !serves_text(item->kind))
        return {};
    std::string result;
    if (item->text.text != *value) {
        item->text.text = *value;
        result = *value;
    }
    repaint_text_item(*item);
    return result;
}
