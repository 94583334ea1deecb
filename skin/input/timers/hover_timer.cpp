// The hover-fade timer: every 50 ms each item's fade counter moves 20 toward 0 and the item is drawn at
// the matching blend, so a look fades in over five ticks and out over five.
#include "skin/controls/animation/check_hover_painters.h"
#include "skin/controls/animation/hover_painters.h"
#include "skin/input/item_events.h"
#include "skin/input/timers/timer_gate.h"
#include "skin/controls/animation/value_hover_painters.h"
#include "skin/controls/animation/scroll_bar_painter.h"
#include "skin/controls/animation/tile_link_hover.h"

namespace {

constexpr std::int32_t fade_step = 20;

// Moves the counter one step toward 0; returns the blend of the frame to draw.
std::int32_t step_fade(std::int32_t& counter) {
    if (counter > 0) {
        counter = counter - fade_step < 0 ? 0 : counter - fade_step;
        return 100 - counter;
    }
    counter = counter + fade_step > 0 ? 0 : counter + fade_step;
    return -counter;
}

} // namespace

bool window_timer_open(const SkinWindow& window, std::size_t timer_element) {
    return window.buffer_ready != 0 && window.timer_ids[timer_element] != 0 && window.suspended == 0 &&
           IsWindowVisible(window.hwnd) && window.busy == 0;
}

LRESULT SkinWindow::on_hover_timer(HWND, UINT, WPARAM, LPARAM) {
    if (!window_timer_open(*this, 0))
        return 0;
    const std::int32_t paint_state = left_down ? 3 : 2;
    for (std::int32_t i = 1; i <= item_count(); ++i) {
        SkinItem* item = item_at(i);
        if (!item || item->visible == 0)
            continue;
        if (i > frame_item_count && item->kind == ItemKind::Link && item->animating != 0) {
            // The blink runs on its own steps, whatever the fade counter says.
            if (++item->anim_step > item->anim_steps) {
                item->animating = 0;
                item->anim_step = 0;
            } else {
                paint_link_blink(window_graphics, *item, paint_state);
            }
        }
        if (item->hover_fade == 0)
            continue;
        const std::int32_t blend = step_fade(item->hover_fade);
        if (i <= frame_item_count) {
            if (item->kind == ItemKind::ImageBox)
                paint_image_box_hover(hwnd, window_graphics, buffer_graphics, *item, i == hot_item ? 1 : 0,
                                      paint_state, blend);
            else if (is_caption_button(*item))
                paint_caption_button_hover(window_graphics, *item, paint_state, blend);
            continue;
        }
        switch (item->kind) {
        case ItemKind::Button:
            paint_button_hover(window_graphics, button_hover_image, *item, paint_state, blend,
                               i == focused_item ? 1 : 0);
            break;
        case ItemKind::Label:
            if (item->events.handlers_present != 0)
                paint_label_hover(window_graphics, *item, paint_state, blend);
            break;
        case ItemKind::CheckBox:
            if (item->animating == 0) // a running transition draws its own frames
                paint_check_box_hover(window_graphics, buffer_graphics, *item, paint_state, 1, blend);
            break;
        case ItemKind::RadioButton:
            if (item->animating == 0)
                paint_radio_hover(window_graphics, buffer_graphics, *item, paint_state, 1, blend);
            break;
        case ItemKind::ImageBox:
            paint_image_box_hover(hwnd, window_graphics, buffer_graphics, *item, i == hot_item ? 1 : 0,
                                  paint_state, blend);
            break;
        case ItemKind::Slider:
            paint_slider_hover(window_graphics, buffer_graphics, *item, paint_state, blend);
            break;
        case ItemKind::Switch:
            paint_switch_hover(window_graphics, *item, paint_state, blend);
            break;
        case ItemKind::ScrollBar:
            paint_scroll_bar_hover(window_graphics, *item, paint_state, blend);
            break;
        case ItemKind::NavigationTile:
            paint_navigation_tile_hover(window_graphics, buffer_graphics, *item, paint_state, 1, blend);
            break;
        default:
            break; // edits, progress bars, group boxes, links: the counter runs down, nothing is drawn
        }
    }
    return 0;
}
