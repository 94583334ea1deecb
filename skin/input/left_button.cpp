// The left mouse button over a skinned window: press, release, click and double click. State changes
// come first, then the report to the item's routines, so a routine sees the item as it now is.
#include "skin/controls/paint/state_painters.h"
#include "skin/controls/edit/edit_drawing.h"
#include "skin/input/edit/edit_mouse.h"
#include "skin/controls/add/value_layout.h"
#include "skin/core/window/window_args.h"
#include "skin/controls/animation/scroll_bar_painter.h"
#include "skin/input/host_reports.h"
#include "skin/input/item_events.h"
#include "skin/input/pointer_entry.h"
#include "skin/input/pointer_helpers.h"
#include "skin/controls/animation/step_painters.h"

#include <cmath>

namespace {

constexpr std::int32_t moving_item_index = 7;
constexpr std::int32_t glide_steps = 10;
constexpr std::int32_t hover_full = 100;
constexpr std::int32_t focus_frame_fade = -20; // one fade tick repaints a button without its focus frame
constexpr std::int32_t switch_knob_shift = 21;

bool is_frame_part(const SkinItem& item) {
    return item.kind == ItemKind::FrameBody || item.kind == ItemKind::MovingItem;
}

std::int32_t round_half_away(double value) {
    return static_cast<std::int32_t>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5));
}

// Focus moves off the old item: it is told, an edit loses its caret and look, a button its frame.
void blur_old_focus(SkinWindow& window, std::int32_t pressed, std::int32_t x, std::int32_t y) {
    const std::int32_t old = window.focused_item;
    if (old == 0 || old == pressed)
        return;
    window.on_item_blur(old, x, y);
    SkinItem* item = window.item_at(old);
    const SkinItem* target = window.item_at(pressed);
    if (!item || !target)
        return;
    if (item->kind == ItemKind::Edit) {
        if (target->kind != ItemKind::Edit && target->animating == 0) {
            // The next edit to take the focus is framed at once, without a glide.
            if (SkinItem* moving = window.item_at(moving_item_index))
                moving->hit_rect = ItemRect{};
        }
        HideCaret(window.hwnd);
        item->state = 1;
        redraw_edit(window.window_graphics, window.buffer_graphics, *item, 1);
        DestroyCaret();
    } else if (item->kind == ItemKind::Button) {
        item->hover_fade = focus_frame_fade;
        if (item->focus_region)
            DeleteObject(item->focus_region);
        item->focus_region = nullptr;
    }
}

// The edit press: caret on the edit, and the focus frame either placed at once or gliding over.
void press_edit(SkinWindow& window, std::int32_t index, SkinItem& edit, std::int32_t x) {
    SkinItem* moving = window.item_at(moving_item_index);
    if (index != window.focused_item) {
        DestroyCaret();
        CreateCaret(window.hwnd, nullptr, 1, edit.edit_state.caret.height);
        ShowCaret(window.hwnd);
    }
    HideCaret(window.hwnd);
    const EditGraphics graphics{window.window_graphics, window.buffer_graphics};
    const auto place_caret = [&] {
        edit_caret_from_point(x - edit.inner_rect.x, window.hwnd, graphics, edit);
    };
    if (!moving) {
        place_caret();
        window.show_edit_caret(index);
    } else if (moving->hit_rect.width == 0 || moving->hit_rect.height == 0) {
        edit.state = 2;
        redraw_edit(window.window_graphics, window.buffer_graphics, edit, 2);
        moving->hit_rect = edit.hit_rect;
        place_caret();
        window.show_edit_caret(index);
    } else if (index == window.focused_item) {
        place_caret();
        window.show_edit_caret(index);
    } else {
        moving->inner_rect = edit.hit_rect;
        moving->anim_steps = glide_steps;
        union_rect(moving->inner_rect, moving->hit_rect, moving->anim_rect);
        const auto step = [](std::int32_t target, std::int32_t current) {
            return round_half_away(static_cast<double>(target - current) / glide_steps);
        };
        moving->part_rect = ItemRect{step(moving->inner_rect.x, moving->hit_rect.x),
                                     step(moving->inner_rect.y, moving->hit_rect.y),
                                     step(moving->inner_rect.width, moving->hit_rect.width),
                                     step(moving->inner_rect.height, moving->hit_rect.height)};
        moving->anim_step = 0;
        moving->animating = 1;
        edit.state = 2;
        place_caret(); // the caret stays hidden until the glide ends
    }
    // The clicked boundary anchors a drag selection.
    begin_edit_selection(edit.edit_state);
}

// A press on the track moves the thumb to centre on the pointer; the press record keeps where it went.
// The bar's draw and change routines may add or delete items, so after each the bar is looked up again.
ScrollBarPart press_scroll_bar(SkinWindow& window, std::int32_t index, SkinItem& pressed, std::int32_t x,
                               std::int32_t y) {
    SkinItem* bar = &pressed;
    const ScrollBarPart part = scroll_bar_part_at(*bar, x, y);
    if (part == ScrollBarPart::None) {
        const std::int32_t before = scroll_bar_thumb_value(*bar);
        const std::int32_t position =
            bar->style == 1 ? static_cast<std::int32_t>(std::trunc(y - bar->inner_rect.height / 2.0))
                            : static_cast<std::int32_t>(std::trunc(x - bar->inner_rect.width / 2.0));
        if (set_scroll_bar_value(*bar, position)) {
            bar = paint_scroll_bar(window.window_graphics, window.buffer_graphics, *bar,
                                   ScrollBarPaint{true, true, window.left_down != 0, true});
            if (!bar)
                return part;
            const std::int32_t after = scroll_bar_thumb_value(*bar);
            const std::uintptr_t change = bar->events.change;
            const auto kind = static_cast<std::int32_t>(bar->kind);
            if (after != before &&
                !report_owned_bar_value(window, index, *bar, x, y, after, ScrollBarPart::Thumb))
                call_item_handler(change, kind, ItemEvent::ValueChanged, index, 0, 0, after,
                                  static_cast<std::intptr_t>(ScrollBarPart::Thumb), 0);
            bar = window.item_at(index);
            if (!bar)
                return part;
        }
    }
    if (!bar->list_mode) {
        bar->edit_state.caret = CaretPos{x, y};
        bar->edit_state.anchor_x = bar->inner_rect.x;
        bar->edit_state.press_y = bar->inner_rect.y;
    }
    return part;
}

// The kind's reaction to the press. Returns false for the frame parts, which take no press.
bool press_reaction(SkinWindow& window, std::int32_t index, SkinItem& item, std::int32_t x, std::int32_t y,
                    ScrollBarPart& part) {
    if (is_caption_button(item)) {
        item.hover_fade = hover_full;
        return true;
    }
    switch (item.kind) {
    case ItemKind::Label:
        if (item.checked)
            item.hover_fade = hover_full;
        break;
    case ItemKind::Button:
        item.hover_fade = hover_full;
        if (index != window.focused_item) {
            if (item.focus_region)
                DeleteObject(item.focus_region);
            item.focus_region = nullptr;
            make_focus_region(item);
        }
        break;
    case ItemKind::Edit:
        press_edit(window, index, item, x);
        break;
    case ItemKind::ImageBox:
        if (item.image_3)
            item.hover_fade = hover_full;
        break;
    case ItemKind::ScrollBar:
        part = press_scroll_bar(window, index, item, x, y);
        if (SkinItem* bar = window.item_at(index)) // item may be gone: the bar's routines ran
            bar->hover_fade = hover_full;
        break;
    case ItemKind::CheckBox:
    case ItemKind::RadioButton:
        item.hover_fade = hover_full;
        break;
    case ItemKind::Switch:
        if (!item.animating)
            item.hover_fade = hover_full;
        break;
    case ItemKind::Slider:
        item.anim_step = static_cast<std::int32_t>(std::trunc(static_cast<double>(x) - item.hit_rect.x));
        item.hover_fade = hover_full;
        break;
    case ItemKind::AnimationBox:
        if (item.spinner_on == 0)
            item.animating = 0;
        draw_animation_frame(window.window_graphics, item,
                             reinterpret_cast<const AnimationStrip*>(item.image_2), true);
        break;
    case ItemKind::Link:
        if (item.anim_step >= 0 && item.checked == 0) {
            item.checked = 1;
            item.anim_step = -(item.anim_steps + 1);
            item.animating = 1;
        }
        break;
    case ItemKind::NavigationTile:
        if (item.hover_fade == 0)
            item.hover_fade = hover_full;
        break;
    case ItemKind::FrameBody:
    case ItemKind::MovingItem:
        return false;
    default:
        break;
    }
    return true;
}

// A caption button's click: its routines first, whose non-zero Click result cancels the action.
void click_caption_button(SkinWindow& window, std::int32_t index, SkinItem& item, std::int32_t x,
                          std::int32_t y) {
    item.hover_fade = hover_full;
    const ReportArgs args{x, y, true, false};
    const std::uintptr_t left_up = item.events.left_up, click = item.events.click;
    report_item_event_to(window, index, ItemEvent::LeftUp, left_up, args);
    if (report_item_event_to(window, index, ItemEvent::Click, click, args) != 0)
        return;
    SkinItem* button = window.item_at(index); // the routines may have changed the items
    if (!button)
        return;
    switch (static_cast<CaptionButton>(button->kind)) {
    case CaptionButton::CloseAlone:
    case CaptionButton::Close:
        PostMessageA(window.hwnd, WM_CLOSE, 0, 0);
        break;
    case CaptionButton::Minimise:
        ShowWindowAsync(window.hwnd, SW_SHOWMINIMIZED);
        break;
    case CaptionButton::Maximise:
        button->checked = IsZoomed(window.hwnd) ? 0 : 1;
        ShowWindowAsync(window.hwnd, button->checked ? SW_MAXIMIZE : SW_SHOWNORMAL);
        break;
    }
}

// The kind's reaction to a release that makes a click. Returns false for the frame parts.
bool release_reaction(SkinWindow& window, SkinItem& item, std::int32_t x, std::int32_t y,
                      ScrollBarPart& part) {
    switch (item.kind) {
    case ItemKind::Label:
        if (item.checked)
            item.hover_fade = hover_full;
        break;
    case ItemKind::Button:
    case ItemKind::Slider:
        item.hover_fade = hover_full;
        break;
    case ItemKind::ImageBox:
        item.state = 2;
        item.hover_fade = hover_full;
        break;
    case ItemKind::ScrollBar:
        part = scroll_bar_part_at(item, x, y);
        item.hover_fade = hover_full;
        break;
    case ItemKind::CheckBox:
        item.checked = (item.checked & 1) ^ 1;
        item.animating = 1;
        break;
    case ItemKind::RadioButton:
        if (item.checked == 0) {
            item.checked = 1;
            item.animating = 1;
        }
        break;
    case ItemKind::Switch:
        item.hover_fade = 0;
        item.checked = (item.checked & 1) ^ 1;
        // The one-piece look has no knob to move or slide: it shows the new state at once.
        if (item.style != 1)
            item.hit_rect.x = item.inner_rect.x + (item.checked ? switch_knob_shift : 0);
        if (item.style != 1 && item.spinner_on)
            item.animating = 1;
        else
            draw_switch(window.window_graphics, window.buffer_graphics, item, true, window.left_down != 0,
                        true);
        break;
    case ItemKind::Link:
        if (item.checked) {
            if (item.anim_step == 0 || item.anim_step == -1)
                item.anim_step = -(item.anim_steps + 1);
            else if (item.anim_step > 0)
                item.anim_step = -item.anim_step;
            if (item.anim_step < 0) {
                item.checked = 0;
                item.animating = 1;
            }
        }
        break;
    case ItemKind::AnimationBox:
        draw_animation_frame(window.window_graphics, item,
                             reinterpret_cast<const AnimationStrip*>(item.image_2), false);
        break;
    case ItemKind::NavigationTile:
        item.checked = (item.checked & 1) ^ 1;
        if (item.hover_fade == 0)
            item.hover_fade = hover_full;
        break;
    case ItemKind::FrameBody:
    case ItemKind::MovingItem:
        return false;
    default:
        break;
    }
    return true;
}

} // namespace

std::int32_t SkinWindow::on_left_button_down(std::int32_t x, std::int32_t y) {
    const std::int32_t index = item_under_point(*this, x, y);
    if (index == 0) {
        const std::int32_t sizing = hit_test_sizing_border(x, y);
        if (sizing != 0)
            PostMessageA(hwnd, WM_SYSCOMMAND, static_cast<WPARAM>(sizing), 0);
        return sizing;
    }
    blur_old_focus(*this, index, x, y);
    hot_item = index;
    SkinItem* item = item_at(index);
    if (!item)
        return 0;
    ScrollBarPart part = ScrollBarPart::None;
    if (!press_reaction(*this, index, *item, x, y, part))
        return 0;
    report_item_event(*this, index, ItemEvent::LeftDown, ReportArgs{x, y, true, true, part});
    item = item_at(index);
    if (item && payload_class(*item) == 0 && !is_caption_button(*item) &&
        routine_present(*item, item->events.left_down))
        return 0;
    set_item_cursor(index, static_cast<std::int32_t>(ItemEvent::LeftDown));
    if (index != focused_item) {
        on_item_focus(index, x, y);
        focused_item = index;
    }
    return 1;
}

std::int32_t SkinWindow::on_left_button_up(std::int32_t x, std::int32_t y) {
    if (left_down == 0)
        return refresh_hover_after_left_up(x, y);
    left_down = 0;
    const std::int32_t index = focused_item;
    SkinItem* item = item_at(index);
    if (!item)
        return refresh_hover_after_left_up(x, y);
    const SkinItem* moving = item_at(moving_item_index);
    if (item->kind == ItemKind::Edit && !(moving && moving->animating)) {
        set_item_cursor(index, static_cast<std::int32_t>(ItemEvent::LeftUp));
        ItemEditState& edit = item->edit_state;
        const std::int32_t end = edit.caret.index + edit.selection_length;
        const auto length = static_cast<std::int32_t>(edit.shown_text.size());
        edit.caret.index = end < 0 ? 0 : (end > length ? length : end);
        return 1;
    }
    const bool inside = point_in_rect(item->hit_rect, x, y) != 0;
    if (!inside && (item->kind == ItemKind::Slider || item->kind == ItemKind::ScrollBar)) {
        // A drag that ends off the item still tells it the button went up.
        call_item_handler(
            item->events.left_up, static_cast<std::int32_t>(item->kind), ItemEvent::LeftUp, index,
            static_cast<std::int32_t>(std::trunc(static_cast<double>(x) - item->hit_rect.x)),
            static_cast<std::int32_t>(std::trunc(static_cast<double>(y) - item->hit_rect.y)), 0, 0, 0);
    }
    item = item_at(index);
    const bool left = item && item->kind != ItemKind::AnimationBox;
    if (left)
        on_item_leave(x, y);
    item = item_at(index);
    if (!item || item->disabled != 0 || item->visible == 0 || point_in_rect(item->hit_rect, x, y) == 0)
        return refresh_hover_after_left_up(x, y);
    hot_item = index;
    set_item_cursor(index, static_cast<std::int32_t>(ItemEvent::Click));
    // The release's leave ended the press, not the pointer's stay: the clicked item is entered again
    // before the click is reported, so its hover look and its routines agree that the pointer is on it
    // (a switch whose knob moved from under the pointer too: the pointer is still on the switch). A
    // Click routine may run a modal box; the window looks again where the pointer has gone when it is
    // enabled again.
    if (is_caption_button(*item)) {
        enter_item(*this, index, x, y);
        if ((item = item_at(index)) != nullptr)
            click_caption_button(*this, index, *item, x, y);
        return 0;
    }
    ScrollBarPart part = ScrollBarPart::None;
    if (!release_reaction(*this, *item, x, y, part))
        return 0;
    if (left)
        enter_item(*this, index, x, y);
    item = item_at(index);
    if (!item || payload_class(*item) == 0)
        return 0;
    if (item->events.handlers_present != 0 && (static_cast<std::int32_t>(item->events.click) > 0xFFFF ||
                                               static_cast<std::int32_t>(item->events.left_up) > 0xFFFF)) {
        const ReportArgs args{x, y, true, false, part};
        report_item_event_to(*this, index, ItemEvent::LeftUp, item->events.left_up, args);
        item = item_at(index);
        if (item)
            report_item_event_to(*this, index, ItemEvent::Click, item->events.click, args);
    }
    return 1;
}

std::int32_t SkinWindow::refresh_hover_after_left_up(std::int32_t x, std::int32_t y) {
    // A release's leave may have taken the hot look from the item the pointer rests on.
    hover_point(*this, x, y);
    const std::int32_t index = item_under_point(*this, x, y);
    SkinItem* item = item_at(index);
    if (!item)
        return 0;
    set_item_cursor(index, static_cast<std::int32_t>(ItemEvent::LeftUp));
    ScrollBarPart part = ScrollBarPart::None;
    if (item->kind == ItemKind::ImageBox)
        item->state = 2;
    else if (item->kind == ItemKind::ScrollBar)
        part = scroll_bar_part_at(*item, x, y);
    else if (is_frame_part(*item))
        return 0;
    report_item_event(*this, index, ItemEvent::LeftUp, ReportArgs{x, y, true, true, part});
    return 1;
}

std::int32_t SkinWindow::on_left_double_click(std::int32_t x, std::int32_t y) {
    const std::int32_t index = item_under_point(*this, x, y);
    SkinItem* item = item_at(index);
    if (!item)
        return 0;
    set_item_cursor(index, static_cast<std::int32_t>(ItemEvent::DoubleClick));
    ScrollBarPart part = ScrollBarPart::None;
    if (item->kind == ItemKind::ScrollBar) {
        part = scroll_bar_part_at(*item, x, y);
    } else if (is_frame_part(*item)) {
        return 0;
    } else if (item->kind == ItemKind::Edit) {
        if (item->edit_state.shown_text.empty()) {
            clear_edit_selection(item->edit_state);
        } else {
            const EditGraphics graphics{window_graphics, buffer_graphics};
            edit_caret_from_point(x - item->inner_rect.x, hwnd, graphics, *item);
            edit_select_all(hwnd, graphics, *item);
        }
    }
    report_item_event(*this, index, ItemEvent::DoubleClick, ReportArgs{x, y, true, true, part});
    return 1;
}
