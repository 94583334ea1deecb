// Adding scroll bars, sliders, switches and progress bars, and laying them out again.
#include "skin/controls/add/value_control_args.h"
#include "skin/controls/add/value_layout.h"
#include "skin/core/window/skin_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::int32_t arrow_length = 12;
constexpr std::int32_t shortest_bar = 24; // two arrows and nothing between: no thumb

// Bar and arrows at (x, y) with the given length along the bar; then the thumb unless the bar is at
// its shortest. Thumbs too short to grab vanish; too long ones are cut.
void lay_out_scroll_bar(SkinItem& item, std::int32_t x, std::int32_t y, std::int32_t length, bool arrows,
                        std::int32_t thumb_length, std::int32_t value) {
    const bool vertical = item.style == 1;
    const std::int32_t a = arrows ? arrow_length : 0;
    length = std::max(length, shortest_bar);
    if (vertical) {
        item.hit_rect = ItemRect{x, y, 16, length};
        item.part_rect = ItemRect{x, y, 16, a};
        item.anim_rect = ItemRect{x, y + length - arrow_length, 16, a};
    } else {
        item.hit_rect = ItemRect{x, y, length, 15};
        item.part_rect = ItemRect{x, y, a, 15};
        item.anim_rect = ItemRect{x + length - arrow_length, y, a, 15};
    }
    if (length == shortest_bar) {
        item.inner_rect = ItemRect{};
        return;
    }
    const std::int32_t shortest_thumb = vertical ? 10 : 30;
    if (thumb_length < shortest_thumb)
        thumb_length = 0;
    thumb_length = std::min(thumb_length, length - shortest_thumb);
    item.inner_rect = scroll_bar_geometry(item, value, thumb_length);
}

void fill_disabled_state(SkinItem& item, std::optional<std::int32_t> visible,
                         std::optional<std::int32_t> disabled) {
    item.visible = visible.value_or(1);
    item.state = 1;
    if (disabled.value_or(0) != 0) {
        item.disabled = *disabled;
        item.state = 4;
    }
}

void lay_out_slider(SkinItem& item, std::int32_t x, std::int32_t y, std::int32_t width) {
    const bool tall = item.style != 0;
    item.inner_rect = ItemRect{x, y, width, tall ? 28 : 16};
    item.part_rect = ItemRect{x + 5, y + (tall ? 10 : 4), width - 10, 9};
    item.anim_rect = ItemRect{x + 3, y + 10, item.part_rect.width - 10, 0};
}

void lay_out_switch(SkinItem& item, std::int32_t x, std::int32_t y) {
    if (item.style == 1) {
        item.inner_rect = ItemRect{x, y, 73, 24};
        item.hit_rect = item.inner_rect;
        return;
    }
    item.hit_rect = ItemRect{item.checked ? x + 21 : x, y, 57, 23};
    item.inner_rect = ItemRect{x, y, 78, 23};
}

// Whole bar, filled part and shape of a progress bar of width w showing value. The region is the
// item's own; an old one is released first.
void lay_out_progress(SkinItem& item, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t value,
                      std::int32_t other_height) {
    if (item.focus_region) {
        DeleteObject(item.focus_region);
        item.focus_region = nullptr;
    }
    const ProgressShape shape = progress_shape(item.style, width);
    const std::int32_t height = shape.has_region ? shape.height : other_height;
    if (shape.has_region)
        item.focus_region =
            CreateRoundRectRgn(shape.left, shape.top, shape.right, shape.bottom, shape.corner, shape.corner);
    item.anim_rect.height = shape.shape_height;
    const std::int32_t drawn_height = item.style >= 2 && item.style <= 5 ? height - 1 : height;
    item.inner_rect = ItemRect{x, y, width, drawn_height};
    item.part_rect = ItemRect{x, y, progress_fill_width(item, width, value), height};
}

} // namespace

namespace {
// A negative value is taken by its magnitude, as for a range from 0; a value inside a range that
// reaches below 0 stays as it is (its magnitude would put the thumb at the wrong place).
std::int32_t placed_value(const SkinItem& item, std::int32_t value) {
    return value < 0 && value < item.minimum ? -value : value;
}
} // namespace

std::int32_t SkinWindow::add_scroll_bar(const ScrollBarArgs& args) {
    SkinItem item;
    item.kind = ItemKind::ScrollBar;
    item.visible = args.visible.value_or(1);
    item.disabled = args.disabled.value_or(0);
    item.style = args.orientation.value_or(0);
    item.minimum = args.minimum.value_or(0);
    item.maximum = args.maximum.value_or(100);
    item.events.handlers_present = 1;
    const std::int32_t step = args.step.value_or(0);
    item.opacity = step > 0 ? step : 1; // a scroll bar keeps its arrow step here
    const std::int32_t value = placed_value(item, args.value.value_or(0));
    const std::int32_t length = item.style == 1 ? args.height.value_or(0) : args.width.value_or(0);
    lay_out_scroll_bar(item, args.x, args.y, length, args.arrows.value_or(0) != 0,
                       args.thumb_length.value_or(20), value);
    item.index = next_item_index(false);
    return set_item(item.index, item);
}

std::int32_t SkinWindow::set_scroll_bar_rect(std::int32_t index, std::int32_t x, std::int32_t y,
                                             std::int32_t width, std::int32_t height) {
    SkinItem* item = item_at(index);
    if (!item)
        return 1;
    const bool vertical = item->style == 1;
    const std::int32_t value = placed_value(*item, scroll_bar_thumb_value(*item));
    const std::int32_t thumb_length = vertical ? item->inner_rect.height : item->inner_rect.width;
    const bool arrows = vertical ? item->part_rect.height != 0 && item->anim_rect.height != 0
                                 : item->part_rect.width != 0 && item->anim_rect.width != 0;
    const ItemRect old_bar = item->hit_rect, old_thumb = item->inner_rect;
    lay_out_scroll_bar(*item, x, y, vertical ? height : width, arrows, thumb_length, value);
    // A bar of the same length keeps its thumb's pixel, as a slider does.
    const ItemRect& bar = item->hit_rect;
    const bool same_length = vertical ? bar.height == old_bar.height : bar.width == old_bar.width;
    const ItemRect& thumb = item->inner_rect;
    if (same_length && thumb_length != 0 && (vertical ? thumb.height : thumb.width) == thumb_length)
        item->inner_rect = ItemRect{old_thumb.x + bar.x - old_bar.x, old_thumb.y + bar.y - old_bar.y,
                                    old_thumb.width, old_thumb.height};
    return 1;
}

std::int32_t SkinWindow::add_list_scroll_bar(const ListScrollBarArgs& args) {
    ScrollBarArgs bar;
    bar.x = args.x;
    bar.y = args.y;
    bar.width = 0;
    bar.height = 0;
    bar.arrows = 1;
    bar.thumb_length = 0;
    bar.step = 0;
    bar.orientation = args.orientation;
    bar.minimum = 0;
    bar.maximum = 0;
    bar.value = 0;
    bar.visible = args.visible;
    bar.disabled = args.disabled;
    const std::int32_t index = add_scroll_bar(bar);
    if (SkinItem* item = item_at(index))
        item->list_mode = 1;
    return index;
}

std::int32_t SkinWindow::add_slider(const SliderArgs& args) {
    SkinItem item;
    item.kind = ItemKind::Slider;
    fill_disabled_state(item, args.visible, args.disabled);
    item.minimum = args.minimum;
    item.maximum = args.maximum;
    const std::int32_t value =
        args.value < args.minimum || args.value > args.maximum ? args.minimum : args.value;
    const std::int32_t look = args.look.value_or(0);
    item.style = look < 0 || look > 4 ? 0 : look;
    const std::int32_t width = args.width.value_or(0);
    lay_out_slider(item, args.x, args.y, width);
    item.hit_rect = ItemRect{slider_thumb_x(item, value), item.style != 0 ? args.y + 6 : args.y, 15, 16};
    item.index = next_item_index(false);
    return set_item(item.index, item);
}

std::int32_t SkinWindow::set_slider_rect(std::int32_t index, std::int32_t x, std::int32_t y,
                                         std::int32_t width, std::int32_t) {
    SkinItem* item = item_at(index);
    if (!item)
        return 1;
    // A travel of the same length keeps the thumb's pixel along it, so a move never changes the value
    // and a thumb dragged between two values' places stays where it was left; a new length places the
    // thumb anew for the value it showed.
    const ItemRect old_travel = item->anim_rect;
    const std::int32_t value = slider_thumb_value(*item);
    lay_out_slider(*item, x, y, width);
    item->hit_rect.x = item->anim_rect.width == old_travel.width
                           ? item->anim_rect.x + (item->hit_rect.x - old_travel.x)
                           : slider_thumb_x(*item, value);
    item->hit_rect.y = item->style != 0 ? y + 6 : y;
    return 1;
}

std::int32_t SkinWindow::add_switch(const SwitchArgs& args) {
    SkinItem item;
    item.kind = ItemKind::Switch;
    fill_disabled_state(item, args.visible, args.disabled);
    item.checked = args.checked;
    item.style = args.look.value_or(0);
    const std::int32_t animated = args.animated.value_or(1);
    if (item.style != 1 && animated != 0) {
        item.spinner_on = animated;
        item.anim_steps = 7;
    }
    lay_out_switch(item, args.x, args.y);
    item.index = next_item_index(false);
    return set_item(item.index, item);
}

std::int32_t SkinWindow::set_switch_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t,
                                         std::int32_t) {
    if (SkinItem* item = item_at(index))
        lay_out_switch(*item, x, y);
    return 1;
}

std::int32_t SkinWindow::add_progress_bar(const ProgressBarArgs& args) {
    SkinItem item;
    item.kind = ItemKind::ProgressBar;
    item.events.handlers_present = 1;
    item.visible = args.visible.value_or(1);
    item.spinner_on = args.spinner.value_or(1);
    item.style = args.style.value_or(1);
    item.minimum = args.minimum;
    item.maximum = args.maximum;
    const ProgressShape shape = progress_shape(item.style, args.width);
    ItemText& text = item.text;
    text.text = shape.drops_text ? std::string() : args.text.value_or(std::string());
    text.text_colour = args.text_colour.value_or(0);
    text.font_size = args.font_size.value_or(0);
    text.bold = args.bold.value_or(0);
    text.align_h = 1;
    text.align_v = shape.align_v;
    lay_out_progress(item, args.x, args.y, args.width, args.value, 0);
    item.index = next_item_index(false);
    const std::int32_t result = set_item(item.index, item); // the stored copy owns the region
    need_timer(SkinTimer::Repeat);                          // the spinner's sweep
    return result;
}

std::int32_t SkinWindow::set_progress_bar_rect(std::int32_t index, std::int32_t x, std::int32_t y,
                                               std::int32_t width, std::int32_t height) {
    SkinItem* item = item_at(index);
    if (!item)
        return 1;
    // As a slider's thumb: the fill keeps its width on a bar of the same width, and is cut anew for the
    // value it showed on a bar of another width.
    const std::int32_t old_width = item->inner_rect.width, old_fill = item->part_rect.width;
    lay_out_progress(*item, x, y, width, progress_fill_value(*item), height);
    if (width == old_width)
        item->part_rect.width = old_fill;
    return 1;
}

// Empty places of the operation table.
std::int32_t SkinWindow::scroll_bar_stub() {
    return 0;
}
std::int32_t SkinWindow::scroll_bar_stub_returns_one() {
    return 1;
}
std::int32_t SkinWindow::scroll_bar_stub_four_args(std::uintptr_t, std::uintptr_t, std::uintptr_t,
                                                   std::uintptr_t) {
    return 0;
}
std::int32_t SkinWindow::list_scroll_bar_stub() {
    return 0;
}
std::int32_t SkinWindow::list_scroll_bar_stub_returns_one() {
    return 1;
}
std::int32_t SkinWindow::slider_stub() {
    return 0;
}
std::int32_t SkinWindow::switch_stub() {
    return 0;
}
