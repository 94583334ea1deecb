// Adding buttons, labels, check boxes, radio buttons, links and owner-drawn items, and laying their
// rectangles out again. Every add builds a complete local record, takes the next index and stores a
// deep copy with set_item, which paints it when the window is ready.
#include "skin/controls/add/control_args.h"
#include "skin/core/window/text_style.h"
#include "skin/core/render/colour.h"
#include "skin/core/render/picture_loader.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/core/window/skin_window.h"

#include <algorithm>

namespace {

// Text, colours, size and style of the text kinds; a colour not given is the theme's.
void fill_text(ItemText& out, const std::string& text, const ItemTextArgs& args) {
    // A colour that is given goes through colour_to_argb; the theme's colours are stored as they
    // are.
    out.text = text;
    out.text_colour = args.text_colour ? colour_to_argb(*args.text_colour) : theme_colours.contrast;
    out.effect_colour = args.effect_colour ? colour_to_argb(*args.effect_colour) : theme_colours.inverse;
    out.font_size = args.font_size.value_or(0);
    apply_text_style(out, args.text_style.value_or(0));
}

// State, visibility and opacity as every add sets them.
void fill_state(SkinItem& item, std::optional<std::int32_t> visible, std::optional<std::int32_t> disabled) {
    // State 4 goes with a disabled item, 1 with others. The disabled word keeps the caller's own
    // nonzero value and is not written when the argument is empty or 0.
    item.state = 1;
    if (disabled.value_or(0) != 0) {
        item.disabled = *disabled;
        item.state = 4;
    }
    item.visible = visible.value_or(1);
    item.opacity = 100;
}

// The icon's size: as asked, else 24 for a picture with a side above 22 pixels.
int icon_size(const GdipBitmap& icon, std::optional<std::int32_t> large) {
    // An explicit choice wins over the picture's size. Without one, 22 by 22 gives 16 while 23 by
    // 10 gives 24, since one large side is enough.
    if (large)
        return *large != 0 ? 24 : 16;
    return icon.get_image_width() > 22 || icon.get_image_height() > 22 ? 24 : 16;
}

// Five pixels in from the left, centred in height, then raised by 2. A 16-pixel icon on a button
// at y 10 and 30 high lands at 10 + 7 - 2 = 15.
ItemRect button_icon_rect(const ItemRect& hit, int size) {
    return ItemRect{hit.x + 5, hit.y + (hit.height - size) / 2 - 2, size, size};
}

// The frame is read back from the rectangle: lay_out_label writes hit_rect only for a framed
// label, so one nonzero field is enough. Writing a nonzero hit_rect by another way, such as
// set_item_rect, makes the next layout treat the label as framed.
bool label_is_framed(const SkinItem& item) {
    const ItemRect& hit = item.hit_rect;
    return hit.x != 0 || hit.y != 0 || hit.width != 0 || hit.height != 0;
}

// Negative sizes count as 0. Framed, 100 by 30 at (10, 10) gives part_rect (15, 15, 90, 20).
// Unframed, hit_rect must stay untouched, because label_is_framed depends on it.
void lay_out_label(SkinItem& item, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                   bool framed) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    item.inner_rect = ItemRect{x, y, width, height};
    if (framed) {
        item.hit_rect = ItemRect{x, y, width, height};
        item.part_rect = ItemRect{x + 5, y + 5, width - 10, height - 10};
    } else {
        item.part_rect = ItemRect{x, y, width, height};
    }
}

// The first 21 columns stay outside inner_rect, and the minimum width keeps inner_rect from going
// negative. A box 100 by 20 at (10, 5) gets inner_rect (31, 5, 79, 20).
void lay_out_check_box(SkinItem& item, std::int32_t x, std::int32_t y, std::int32_t width,
                       std::int32_t height) {
    width = std::max(width, 21);
    height = std::max(height, 16);
    item.hit_rect = ItemRect{x, y, width, height};
    item.inner_rect = ItemRect{x + 21, y, width - 21, height};
}

// Same scheme as the check box with 14 columns set aside: a width of 80 leaves inner_rect 66 wide.
void lay_out_radio_button(SkinItem& item, std::int32_t x, std::int32_t y, std::int32_t width,
                          std::int32_t height) {
    width = std::max(width, 14);
    height = std::max(height, 14);
    item.hit_rect = ItemRect{x, y, width, height};
    item.inner_rect = ItemRect{x + 14, y, width - 14, height};
}

// Reads list_mode, so that must be set before the call. When it is nonzero, 28 replaces the given
// height and inner_rect becomes a strip 12 wide at the left edge; otherwise inner_rect is not
// touched.
void lay_out_link(SkinItem& item, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    item.hit_rect = ItemRect{x, y, width, height};
    if (item.list_mode) {
        item.hit_rect.height = 28;
        item.inner_rect = ItemRect{x, y, 12, 28};
    }
}

} // namespace

// The width is held to at least 13 but the height is taken as given; set_button_rect also holds
// the height to at least 28. The text is filled in without fill_text, so effect_colour is not set
// here and the default style is centred.
std::int32_t SkinWindow::add_button(const ButtonArgs& args) {
    SkinItem item;
    item.kind = ItemKind::Button;
    item.hit_rect = ItemRect{args.x, args.y, std::max(args.width, 13), args.height};

    item.text.text = args.text.value_or("按钮");
    item.text.font_size = args.font_size.value_or(0);
    item.text.text_colour = args.text_colour ? colour_to_argb(*args.text_colour) : theme_colours.contrast;
    apply_text_style(item.text, args.text_style.value_or(static_cast<std::uint32_t>(TextStyle::Centre)));

    item.events.handlers_present = 1;
    item.events.click = args.click.value_or(0);

    // A picture that comes back empty does not stop the add: the button is stored without an icon.
    if (args.icon) {
        GdipBitmap icon = load_picture_from_bytes(*args.icon);
        if (!icon.empty()) {
            item.inner_rect = button_icon_rect(item.hit_rect, icon_size(icon, args.large_icon));
            // detach takes the image out of icon, which goes out of scope at the end of this
            // block, so the item's pointer outlives it. The size has to be read before this.
            item.image_1 = static_cast<Gdiplus::GpImage*>(icon.detach());
        }
    }

    fill_state(item, args.visible, args.disabled);
    item.index = next_item_index(false);
    return set_item(item.index, item);
}

// Changes the stored item in place. The result is 1 even for an unknown index, so it does not tell
// whether anything moved.
std::int32_t SkinWindow::set_button_rect(std::int32_t index, std::int32_t x, std::int32_t y,
                                         std::int32_t width, std::int32_t height) {
    SkinItem* item = item_at(index);
    if (!item)
        return 1;
    item->hit_rect = ItemRect{x, y, std::max(width, 13), std::max(height, 28)};
    // Only the position follows; the icon keeps the size chosen when it was added. The raised
    // height counts, not the argument: height 10 becomes 28, which puts the icon at y + 2 - 2 = y.
    if (item->image_1) {
        item->inner_rect.x = x + 5;
        item->inner_rect.y = y + (item->hit_rect.height - 24) / 2 - 2;
    }
    return 1;
}

std::int32_t SkinWindow::add_check_box(const CheckBoxArgs& args) {
    SkinItem item;
    item.kind = ItemKind::CheckBox;
    lay_out_check_box(item, args.x, args.y, args.width, args.height);
    item.anim_steps = 9;
    item.checked = args.checked.value_or(0);
    fill_text(item.text, args.text.value_or("选择框"), args);
    fill_state(item, args.visible, args.disabled);
    item.index = next_item_index(false);
    return set_item(item.index, item);
}

// Uses the same helper as the add, so the minimum of 21 by 16 holds here too.
std::int32_t SkinWindow::set_check_box_rect(std::int32_t index, std::int32_t x, std::int32_t y,
                                            std::int32_t width, std::int32_t height) {
    if (SkinItem* item = item_at(index))
        lay_out_check_box(*item, x, y, width, height);
    return 1;
}

std::int32_t SkinWindow::add_radio_button(const RadioButtonArgs& args) {
    SkinItem item;
    item.kind = ItemKind::RadioButton;
    lay_out_radio_button(item, args.x, args.y, args.width, args.height);
    item.anim_steps = 9;
    item.checked = args.checked.value_or(0);
    item.list_mode = 0;
    fill_text(item.text, args.text.value_or(""), args);
    // Has to run before state is cleared below, because it writes 1 or 4 there.
    fill_state(item, args.visible, args.disabled);
    // A radio button keeps state 0; disabling marks only the disabled word.
    item.state = 0;
    item.index = next_item_index(false);
    return set_item(item.index, item);
}

std::int32_t SkinWindow::set_radio_button_rect(std::int32_t index, std::int32_t x, std::int32_t y,
                                               std::int32_t width, std::int32_t height) {
    if (SkinItem* item = item_at(index))
        lay_out_radio_button(*item, x, y, width, height);
    return 1;
}

std::int32_t SkinWindow::add_label(const LabelArgs& args) {
    SkinItem item;
    item.kind = ItemKind::Label;
    // For a label, checked holds the framed choice.
    item.checked = args.framed.value_or(0);
    lay_out_label(item, args.x, args.y, args.width, args.height, item.checked != 0);
    fill_text(item.text, args.text, args);
    fill_state(item, args.visible, args.disabled);
    item.index = next_item_index(false);
    return set_item(item.index, item);
}

// label_is_framed is evaluated before lay_out_label overwrites hit_rect, so the old rectangle
// decides and checked is not consulted.
std::int32_t SkinWindow::set_label_rect(std::int32_t index, std::int32_t x, std::int32_t y,
                                        std::int32_t width, std::int32_t height) {
    if (SkinItem* item = item_at(index))
        lay_out_label(*item, x, y, width, height, label_is_framed(*item));
    return 1;
}

std::int32_t SkinWindow::add_link_label(const LinkLabelArgs& args) {
    SkinItem item;
    item.kind = ItemKind::Link;
    // Must come before lay_out_link, which chooses the rectangles by it.
    item.list_mode = args.with_icon.value_or(0);
    lay_out_link(item, args.x, args.y, args.width, args.height);
    item.style = args.link_look.value_or(0);
    // Looks 2 and 3 take 8 animation steps, other values 3.
    item.anim_steps = item.style == 2 || item.style == 3 ? 8 : 3;
    fill_text(item.text, args.text.value_or("链接框"), args);
    // Replaces the size fill_text has just written, so an omitted size ends as 12 instead of 0.
    item.text.font_size = args.font_size.value_or(12);
    item.events.handlers_present = 1;
    fill_state(item, args.visible, args.disabled);
    item.index = next_item_index(false);
    return set_item(item.index, item);
}

// The stored list_mode decides again: for a link with an icon the height argument has no effect
// and hit_rect stays 28 high.
std::int32_t SkinWindow::set_link_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                                       std::int32_t height) {
    if (SkinItem* item = item_at(index))
        lay_out_link(*item, x, y, width, height);
    return 1;
}

std::int32_t SkinWindow::add_owner_drawn_item(const OwnerDrawnArgs& args) {
    SkinItem item;
    item.kind = ItemKind::OwnerDrawn;
    item.hit_rect = ItemRect{args.x, args.y, args.width, args.height};
    // Copied without fill_state, so disabling does not set state to 4, and state and opacity keep
    // the values of a new SkinItem.
    item.visible = args.visible;
    item.disabled = args.disabled;
    // The caller supplies this flag, where buttons and links set it to 1. It is not derived from
    // the handlers: one given with the flag at 0 is still stored.
    item.events.handlers_present = args.handlers_present;
    item.draw_handler = args.draw.value_or(0);
    ItemEvents& e = item.events;
    e.click = args.click.value_or(0);
    e.right_click = args.right_click.value_or(0);
    e.mouse_move = args.mouse_move.value_or(0);
    e.mouse_leave = args.mouse_leave.value_or(0);
    e.char_typed = args.char_typed.value_or(0);
    e.key_down = args.key_down.value_or(0);
    e.key_up = args.key_up.value_or(0);
    e.mouse_enter = args.mouse_enter.value_or(0);
    e.left_down = args.left_down.value_or(0);
    e.left_up = args.left_up.value_or(0);
    e.double_click = args.double_click.value_or(0);
    e.right_down = args.right_down.value_or(0);
    e.right_up = args.right_up.value_or(0);
    e.right_double_click = args.right_double_click.value_or(0);
    e.wheel = args.wheel.value_or(0);
    item.index = next_item_index(false);
    return set_item(item.index, item);
}

std::int32_t SkinWindow::set_owner_drawn_rect(std::int32_t index, std::int32_t x, std::int32_t y,
                                              std::int32_t width, std::int32_t height) {
    return set_item_rect(index, x, y, width, height);
}

// Writes hit_rect alone, whatever the kind, with no minimum size. inner_rect and part_rect stay
// behind, so kinds that use them need their own setter.
std::int32_t SkinWindow::set_item_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                                       std::int32_t height) {
    if (SkinItem* item = item_at(index))
        item->hit_rect = ItemRect{x, y, width, height};
    return 1;
}

// Empty places of the operation table.
std::int32_t SkinWindow::item_stub_before_rect() {
    return 0;
}
std::int32_t SkinWindow::item_stub_after_rect() {
    return 0;
}
// Answers 1 without touching an item, where the stubs beside it answer 0.
std::int32_t SkinWindow::item_stub_returns_one() {
    return 1;
}
std::int32_t SkinWindow::button_stub() {
    return 0;
}
std::int32_t SkinWindow::check_box_stub() {
    return 0;
}
std::int32_t SkinWindow::owner_drawn_stub() {
    return 0;
}
std::int32_t SkinWindow::owner_drawn_stub_returns_one() {
    return 1;
}
std::int32_t SkinWindow::label_stub() {
    return 0;
}
std::int32_t SkinWindow::link_stub() {
    return 0;
}
std::int32_t SkinWindow::radio_button_stub() {
    return 0;
}
