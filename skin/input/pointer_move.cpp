// Pointer movement: the hot item under the pointer, its hover fade in and out, and the drags a left
// press started.
#include "skin/core/window/window_args.h"
#include "skin/input/edit/edit_mouse.h"
#include "skin/controls/add/value_layout.h"
#include "skin/input/host_reports.h"
#include "skin/input/item_events.h"
#include "skin/input/pointer_entry.h"
#include "skin/input/pointer_helpers.h"
#include "skin/controls/animation/scroll_bar_painter.h"
#include "skin/controls/animation/step_painters.h"
#include "skin/controls/animation/value_hover_painters.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t moving_item_index = 7;
constexpr std::int32_t hover_full = 100;

// A fade in still running with counter c continues as a fade out from -c. A fade out already running
// (a click's release starts one while the pointer is still on the item) keeps running: turned round it
// would fade the hot look back in after the pointer has gone.
void fade_out(SkinItem& item) {
    if (item.hover_fade == 0)
        item.hover_fade = -hover_full;
    else if (item.hover_fade > 0)
        item.hover_fade = -item.hover_fade;
}

std::int32_t relative(std::int32_t value, std::int32_t origin) {
    return static_cast<std::int32_t>(std::trunc(static_cast<double>(value) - origin));
}

// The slider thumb follows the pointer within the track; each accepted move reports the new value.
std::int32_t drag_slider(SkinWindow& window, std::int32_t index, SkinItem& slider, std::int32_t x,
                         std::int32_t y) {
    window.set_item_cursor(index, static_cast<std::int32_t>(ItemEvent::Drag));
    slider.hover_fade = 0;
    // A move past an end puts the thumb at that end: a fast drag's last move inside the track may lie
    // well short of it.
    const ItemRect& range = slider.anim_rect;
    if (range.width < 0)
        return 1; // too narrow to have a travel
    const std::int32_t left = std::clamp(relative(x, slider.anim_step), range.x, range.x + range.width);
    if (left == slider.hit_rect.x)
        return 1;
    slider.hit_rect.x = left;
    redraw_slider(window.window_graphics, window.buffer_graphics, slider, 1, window.left_down, 1, 1);
    SkinItem* now = window.item_at(index);
    if (now)
        call_item_handler(now->events.change, static_cast<std::int32_t>(now->kind), ItemEvent::Drag, index, x,
                          y, slider_thumb_value(*now), 0, 0);
    return 1;
}

// The thumb follows the pointer from where it stood at the press. Returns false when the press was on an
// arrow, which the repeat timer steps instead.
bool drag_scroll_bar(SkinWindow& window, std::int32_t index, SkinItem& bar, std::int32_t x, std::int32_t y) {
    window.set_item_cursor(index, static_cast<std::int32_t>(ItemEvent::ValueChanged));
    const std::int32_t before = scroll_bar_thumb_value(bar);
    const CaretPos press = bar.edit_state.caret;
    if (point_in_rect(bar.part_rect, press.index, press.height) ||
        point_in_rect(bar.anim_rect, press.index, press.height))
        return false;
    const std::int32_t position = bar.style == 1 ? bar.edit_state.press_y + (y - press.height)
                                                 : bar.edit_state.anchor_x + (x - press.index);
    if (position == 0 || set_scroll_bar_value(bar, position) == 0)
        return true;
    paint_scroll_bar(window.window_graphics, window.buffer_graphics, bar,
                     ScrollBarPaint{true, true, window.left_down != 0, true});
    SkinItem* now = window.item_at(index);
    if (!now)
        return true;
    const std::int32_t after = scroll_bar_thumb_value(*now);
    if (after != before && !report_owned_bar_value(window, index, *now, x, y, after, ScrollBarPart::Thumb))
        call_item_handler(now->events.change, static_cast<std::int32_t>(now->kind), ItemEvent::ValueChanged,
                          index, x, y, after, static_cast<std::intptr_t>(ScrollBarPart::Thumb), 0);
    return true;
}

void start_animation_box(SkinItem& box, bool backward);

// The kind's reaction to the pointer arriving. Returns false for the frame parts.
bool enter_reaction(SkinItem& item, std::int32_t x, std::int32_t y, ScrollBarPart& part) {
    if (is_caption_button(item)) {
        item.hover_fade = hover_full;
        return true;
    }
    switch (item.kind) {
    case ItemKind::Button:
    case ItemKind::CheckBox:
    case ItemKind::Slider:
        item.hover_fade = hover_full;
        break;
    case ItemKind::Label:
        if (item.checked)
            item.hover_fade = hover_full;
        break;
    case ItemKind::ImageBox:
        item.state = 2;
        if (item.image_2)
            item.hover_fade = hover_full;
        break;
    case ItemKind::ScrollBar:
        part = scroll_bar_part_at(item, x, y);
        item.hover_fade = hover_full;
        break;
    case ItemKind::RadioButton:
        if (item.checked)
            item.animating = 1; // its checked transition plays again
        item.hover_fade = hover_full;
        break;
    case ItemKind::Switch:
        if (!item.animating)
            item.hover_fade = hover_full;
        break;
    case ItemKind::AnimationBox:
        start_animation_box(item, false);
        break;
    case ItemKind::Link:
        if (item.anim_step == 0 && (item.list_mode || item.style == 1 || item.style == 3))
            item.animating = 1;
        break;
    case ItemKind::NavigationTile:
        // A fade out still running turns round, as a fade in turns round at a leave: a click's release
        // leaves the tile and enters it again at once, and its hover picture has to come back.
        if (item.hover_fade == 0)
            item.hover_fade = hover_full;
        else if (item.hover_fade < 0)
            item.hover_fade = -item.hover_fade;
        break;
    case ItemKind::FrameBody:
    case ItemKind::MovingItem:
        return false;
    default:
        break;
    }
    return true;
}

void start_animation_box(SkinItem& box, bool backward) {
    const auto* strip = reinterpret_cast<const AnimationStrip*>(box.image_2);
    if (!strip)
        return;
    box.anim_step = backward ? -strip->last_frame : strip->first_frame - 1;
    box.animating = 1;
}

} // namespace

std::int32_t SkinWindow::on_mouse_move(std::int32_t x, std::int32_t y) {
    const SkinItem* moving = item_at(moving_item_index);
    if (left_down != 0 && hot_item != 0) {
        if (SkinItem* held = item_at(hot_item)) {
            if (held->kind == ItemKind::Slider)
                return drag_slider(*this, hot_item, *held, x, y);
            if (held->kind == ItemKind::Edit && !(moving && moving->animating)) {
                set_item_cursor(hot_item, static_cast<std::int32_t>(ItemEvent::TextChanged));
                edit_select_by_drag(hwnd, x, *held, EditGraphics{window_graphics, buffer_graphics});
                return 1;
            }
            if (held->kind == ItemKind::ScrollBar && drag_scroll_bar(*this, hot_item, *held, x, y))
                return 1;
        }
    }
    const std::int32_t index = item_under_point(*this, x, y);
    if (index == 0) {
        on_item_leave(x, y);
        if (hit_test_sizing_border(x, y) == 0)
            set_item_cursor(0, static_cast<std::int32_t>(ItemEvent::MouseEnter));
        return 2;
    }
    set_item_cursor(index, static_cast<std::int32_t>(ItemEvent::MouseMove));
    if (index == hot_item) {
        on_hot_item_move(x, y, index);
        return 1;
    }
    on_item_leave(x, y);
    return enter_item(*this, index, x, y) ? 1 : 0;
}

bool enter_item(SkinWindow& window, std::int32_t index, std::int32_t x, std::int32_t y) {
    window.hot_item = index;
    SkinItem* item = window.item_at(index);
    if (!item)
        return true;
    ScrollBarPart part = ScrollBarPart::None;
    if (!enter_reaction(*item, x, y, part))
        return false;
    report_item_event(window, index, ItemEvent::MouseEnter, ReportArgs{x, y, true, true, part});
    return true;
}

void hover_point(SkinWindow& window, std::int32_t x, std::int32_t y) {
    const std::int32_t index = item_under_point(window, x, y);
    if (index == window.hot_item)
        return;
    window.on_item_leave(x, y);
    if (index == 0)
        return;
    window.set_item_cursor(index, static_cast<std::int32_t>(ItemEvent::MouseMove));
    enter_item(window, index, x, y);
}

void hover_from_cursor(SkinWindow& window) {
    HWND hwnd = window.hwnd;
    if (window.left_down != 0 || !hwnd || !IsWindowEnabled(hwnd) || !IsWindowVisible(hwnd))
        return; // a held press keeps its item; a disabled window gets no pointer input yet
    POINT at{};
    RECT client{};
    if (!GetCursorPos(&at) || !ScreenToClient(hwnd, &at) || !GetClientRect(hwnd, &client))
        return;
    if (!PtInRect(&client, at)) {
        window.on_item_leave(at.x, at.y);
        return;
    }
    hover_point(window, at.x, at.y);
    // Another window may still cover the point (a box closing after it gave the input back): the
    // tracking then reports the leave at once, as it does after a move.
    window.track_mouse();
}

std::int32_t SkinWindow::on_hot_item_move(std::int32_t x, std::int32_t y, std::int32_t index) {
    set_item_cursor(index, static_cast<std::int32_t>(ItemEvent::MouseMove));
    const SkinItem* item = item_at(index);
    if (!item || !routine_present(*item, item->events.mouse_move))
        return 0;
    if (item->kind == ItemKind::FrameBody || item->kind == ItemKind::MovingItem)
        return 0;
    const ScrollBarPart part =
        item->kind == ItemKind::ScrollBar ? scroll_bar_part_at(*item, x, y) : ScrollBarPart::None;
    report_item_event(*this, index, ItemEvent::MouseMove, ReportArgs{x, y, true, true, part});
    return 0;
}

std::int32_t SkinWindow::on_item_leave(std::int32_t x, std::int32_t y) {
    const std::int32_t index = hot_item;
    SkinItem* item = item_at(index);
    if (!item)
        return 0;
    if (is_caption_button(*item)) {
        fade_out(*item);
    } else {
        switch (item->kind) {
        case ItemKind::Button:
        case ItemKind::CheckBox:
        case ItemKind::RadioButton:
        case ItemKind::Slider:
        case ItemKind::NavigationTile:
        case ItemKind::ScrollBar:
            fade_out(*item);
            break;
        case ItemKind::Label:
            if (item->checked)
                fade_out(*item);
            break;
        case ItemKind::ImageBox:
            item->state = 1;
            fade_out(*item);
            break;
        case ItemKind::Switch:
            if (!item->animating)
                fade_out(*item);
            break;
        case ItemKind::AnimationBox:
            start_animation_box(*item, true);
            break;
        case ItemKind::Link:
            if (item->checked) {
                item->checked = 0;
                if (item->anim_step == 0 || item->anim_step == -1)
                    item->anim_step = -(item->anim_steps + 1);
                else if (item->anim_step > 0)
                    item->anim_step = -item->anim_step;
                if (item->anim_step < 0)
                    item->animating = 1;
            }
            break;
        case ItemKind::FrameBody:
        case ItemKind::MovingItem:
            return 0; // the frame keeps its hot index
        default:
            break;
        }
    }
    hot_item = 0;
    // The point reported is the corner of the item the pointer left toward.
    const ItemRect& r = item->hit_rect;
    const std::int32_t corner_x = x < r.x ? r.x : r.x + r.width;
    const std::int32_t corner_y = y < r.y ? r.y : r.y + r.height;
    report_item_event(*this, index, ItemEvent::MouseLeave, ReportArgs{corner_x, corner_y, true, true});
    return 0;
}
