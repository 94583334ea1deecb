// Range and position of sliders, progress bars and scroll bars. A scroll bar keeps no value: it is read
// from the thumb and the thumb rebuilt for a value; a slider keeps it as its thumb, a progress bar as
// its fill. Every mapping measures the value from the minimum, as the add and move operations do, so
// a position set reads back as itself.
#include "skin/controls/add/scroll_bar_params.h"
#include "skin/controls/add/value_layout.h"
#include "skin/controls/paint/state_painters.h"
#include "skin/core/window/skin_window.h"
#include "skin/controls/animation/scroll_bar_painter.h"

#include <algorithm>
#include <cmath>

namespace {

// Reads and sets the range ends and the position of value items, and repaints them when their
// geometry changes. Since a scroll bar's value exists only as its thumb, a change of range first
// reads the value, then stores the new end, then rebuilds the thumb at its old length.
// set_range_end does this for one end, set_scroll_bar_params for several properties with a single
// repaint at the end. Positions are compared before drawing, so setting the same one again costs
// no paint. move_window_edge stands apart and resizes the window itself.
std::int32_t thumb_length(const SkinItem& bar) {
    return bar.style == 1 ? bar.inner_rect.height : bar.inner_rect.width;
}

// The bar must already hold the range the value is meant for, so range ends are stored before this
// is called.
void rebuild_thumb(SkinItem& bar, std::int32_t value, std::int32_t length) {
    bar.inner_rect = scroll_bar_geometry(bar, value, length);
}

} // namespace

// The member pointer selects minimum or maximum, so both ends follow the same rules. A read works
// for an item of any kind; a set returns 0 whether or not it did anything.
std::int32_t SkinWindow::set_range_end(std::int32_t index, std::int32_t SkinItem::*field,
                                       std::optional<std::int32_t> value) {
    if (!value) {
        const SkinItem* item = item_at(index);
        return item ? item->*field : 0;
    }
    SkinItem* item = index >= 1 && index <= item_count() ? item_at(index) : nullptr;
    if (!item)
        return 0;
    if (item->kind == ItemKind::Slider || item->kind == ItemKind::ProgressBar) {
        // As the value is read from those pixels, it can read differently once the range has
        // changed.
        item->*field = *value; // the thumb and the fill keep their pixels
        paint_item_plain(*item);
    } else if (item->kind == ItemKind::ScrollBar && item->*field != *value) {
        // Must come before the new end is stored. With value 30 in 0..100 and a new maximum of
        // 200, the thumb is rebuilt for 30 in 0..200; read afterwards, the old thumb would stand
        // for another value.
        const std::int32_t current = scroll_bar_thumb_value(*item);
        item->*field = *value;
        rebuild_thumb(*item, current, thumb_length(*item));
        paint_item_plain(*item);
    }
    return 0;
}

std::int32_t SkinWindow::item_minimum(std::int32_t index, std::optional<std::int32_t> value) {
    return set_range_end(index, &SkinItem::minimum, value);
}

std::int32_t SkinWindow::item_maximum(std::int32_t index, std::optional<std::int32_t> value) {
    return set_range_end(index, &SkinItem::maximum, value);
}

// A read gives the value, but what a set returns depends on the kind: the thumb's x for a slider,
// the fill width in pixels for a progress bar, the value itself for a scroll bar.
std::int32_t SkinWindow::item_position(std::int32_t index, std::optional<std::int32_t> value) {
    if (!value) {
        const SkinItem* item = item_at(index);
        if (!item)
            return 0;
        switch (item->kind) {
        case ItemKind::ScrollBar:
            return scroll_bar_thumb_value(*item);
        case ItemKind::ProgressBar:
            return progress_fill_value(*item);
        case ItemKind::Slider:
            return slider_thumb_value(*item);
        default:
            return 0;
        }
    }
    SkinItem* item = index >= 1 && index <= item_count() ? item_at(index) : nullptr;
    if (!item)
        return 0;
    const std::int32_t v = *value;
    switch (item->kind) {
    case ItemKind::ProgressBar:
        return set_progress_value(index, v);
    case ItemKind::Slider: {
        // A value outside the range is refused, not clamped: the thumb stays and the result is 0.
        if (v < item->minimum || v > item->maximum)
            return 0;
        const std::int32_t x = slider_thumb_x(*item, v);
        // Compared in pixels, so a value that lands on the same pixel needs no repaint.
        if (x != item->hit_rect.x) {
            item->hit_rect.x = x;
            paint_item_plain(*item);
        }
        return x;
    }
    case ItemKind::ScrollBar:
        if (scroll_bar_thumb_value(*item) != v) {
            rebuild_thumb(*item, v, thumb_length(*item));
            paint_item_plain(*item);
        }
        return v;
    default:
        return 0;
    }
}

// The fill width for the value, or 0 for a value outside the range or an item that is no progress bar.
std::int32_t SkinWindow::set_progress_value(std::int32_t index, std::int32_t value) {
    SkinItem* item = index >= 1 && index <= item_count() ? item_at(index) : nullptr;
    if (!item || item->kind != ItemKind::ProgressBar || value < item->minimum || value > item->maximum)
        return 0;
    // inner_rect is the full track and part_rect the filled part. The width is returned even when
    // it is unchanged and nothing is drawn.
    const std::int32_t fill = progress_fill_width(*item, item->inner_rect.width, value);
    if (fill != item->part_rect.width) {
        item->part_rect.width = fill;
        item->checked = item->spinner_on;
        // While the spinner runs, its timer brings the bar to the window.
        paint_progress_state(window_graphics, buffer_graphics, *item, item->spinner_on ? 0 : 1);
    }
    return fill;
}

void SkinWindow::set_progress_spinner(std::int32_t index, std::int32_t on) {
    SkinItem* item = index >= 1 && index <= item_count() ? item_at(index) : nullptr;
    if (!item || item->kind != ItemKind::ProgressBar)
        return;
    item->spinner_on = on;
    need_timer(SkinTimer::Repeat);
    refocus_item(index);
    // Refocusing can call out, so the pointer taken before it is not used again.
    item = item_at(index);
    // Drawn without the band: a stopped spinner leaves the plain fill.
    paint_progress_state(window_graphics, buffer_graphics, *item, 1);
}

// Returns 1 for any scroll bar not in list mode, even when nothing changed. The steps build on
// each other: range first, then the value within it, then the thumb length around that value.
std::int32_t SkinWindow::set_scroll_bar_params(std::int32_t index, const ScrollBarParams& params) {
    SkinItem* item = index >= 1 && index <= item_count() ? item_at(index) : nullptr;
    if (!item || item->kind != ItemKind::ScrollBar || item->list_mode)
        return 0;
    bool changed = false;
    // Marks a change only when the value differs, so repeating a call does not repaint.
    const auto store = [&](std::int32_t& field, const std::optional<std::int32_t>& given) {
        if (given && field != *given) {
            field = *given;
            changed = true;
        }
    };
    store(item->visible, params.visible);
    store(item->disabled, params.disabled);
    // The step is kept in the opacity field. Zero and negative steps are ignored, and a new step
    // alone causes no repaint.
    if (params.step && *params.step > 0)
        item->opacity = *params.step;
    // Keeps the value across a new range end, in the order set_range_end uses.
    const auto range_end = [&](std::int32_t& field, const std::optional<std::int32_t>& given) {
        if (!given || field == *given)
            return;
        const std::int32_t current = scroll_bar_thumb_value(*item);
        field = *given;
        rebuild_thumb(*item, current, thumb_length(*item));
        changed = true;
    };
    range_end(item->minimum, params.minimum);
    range_end(item->maximum, params.maximum);
    if (params.value && scroll_bar_thumb_value(*item) != *params.value) {
        rebuild_thumb(*item, *params.value, thumb_length(*item));
        changed = true;
    }
    if (params.thumb_length) {
        const bool vertical = item->style == 1;
        const std::int32_t size = vertical ? item->hit_rect.height : item->hit_rect.width;
        // A bar of 24 pixels or less keeps the thumb it has.
        if (size > 24) {
            const std::int32_t shortest = vertical ? 26 : 30, margin = vertical ? 10 : 30;
            std::int32_t length = std::max(0, *params.thumb_length);
            // Too short a length is raised to the minimum, or becomes 0 when the range is empty
            // and there is nothing to scroll.
            if (length < shortest)
                length = item->maximum != item->minimum ? shortest : 0;
            // Applied last, so it wins over the shortest length. A vertical bar 200 high gives 26
            // when asked for 10 and 190 when asked for 500; one 30 high gives 20.
            length = std::min(length, size - margin);
            const ItemRect thumb = scroll_bar_geometry(*item, scroll_bar_thumb_value(*item), length);
            // Compares the length the geometry produced, not the one asked for, since that is what
            // would be drawn.
            if ((vertical ? thumb.height : thumb.width) != thumb_length(*item)) {
                item->inner_rect = thumb;
                changed = true;
            }
        }
    }
    if (changed) {
        // One refocus and one paint cover all the changes above. Unless present is given and not
        // 0, only the back buffer is drawn.
        refocus_item(index);
        item = item_at(index);
        if (item)
            paint_scroll_bar(window_graphics, buffer_graphics, *item,
                             ScrollBarPaint{false, index == hot_item, index == focused_item && left_down != 0,
                                            params.present.value_or(0) != 0});
    }
    return 1;
}

// right and bottom are screen coordinates. With the window's left at 100, right 500 gives a width
// of 400; if left 50 is given too, the width is still 400 and the right edge lands at 450.
std::int32_t SkinWindow::move_window_edge(std::optional<std::int32_t> left, std::optional<std::int32_t> top,
                                          std::int32_t right, std::int32_t bottom) {
    RECT rect{};
    if (!GetWindowRect(hwnd, &rect))
        return 0;
    // Set before the move because MoveWindow sends its size messages before it returns, and their
    // handlers must already find the flag.
    full_redraw = 1;
    // The size is measured from the corner read, even when the window moves to a given corner.
    MoveWindow(hwnd, left.value_or(rect.left), top.value_or(rect.top), right - rect.left, bottom - rect.top,
               TRUE);
    return 0;
}
