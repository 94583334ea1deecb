// The step-animation timer: every 30 ms each running animation advances one counted step.
#include "skin/controls/animation/check_hover_painters.h"
#include "skin/controls/animation/step_painters.h"
#include "skin/input/timers/timer_gate.h"

// Each item goes through two switches: the first counts its step or drops it, the second draws
// what is left. Kinds without a case are passed over even with animating set; a link's blink, for
// one, is counted by the hover timer.
LRESULT SkinWindow::on_step_timer(HWND, UINT, WPARAM, LPARAM) {
    if (!window_timer_open(*this, 1))
        return 0;
    for (std::int32_t i = 1; i <= item_count(); ++i) {
        SkinItem* item = item_at(i);
        if (!item || item->animating == 0)
            continue;
        const bool hot = i == hot_item;
        switch (item->kind) {
        case ItemKind::CheckBox:
        case ItemKind::RadioButton:
        case ItemKind::MovingItem:
        case ItemKind::Switch:
            // With anim_steps at 10, ticks 1 to 10 draw and the eleventh only clears the state, so
            // the last frame stays on screen.
            if (++item->anim_step > item->anim_steps) {
                item->animating = 0;
                item->anim_step = 0;
                continue;
            }
            break;
        case ItemKind::AnimationBox:
            // minimum counts ticks here. With a maximum of 3, the third tick advances the frame
            // and the fourth puts the count back to 0.
            if (++item->minimum == item->maximum)
                advance_animation_frame(window_graphics, buffer_graphics, buffer_bitmap, *item, hot);
            else if (item->minimum > item->maximum)
                item->minimum = 0;
            continue;
        default:
            continue;
        }
        switch (item->kind) {
        case ItemKind::CheckBox:
        case ItemKind::RadioButton: {
            // The transition draws the whole look itself; with the fade counter at 0 the hover
            // timer skips the item.
            item->hover_fade = 0;
            const int paint_state = left_down ? 3 : 2;
            if (item->kind == ItemKind::CheckBox)
                paint_check_box_hover(window_graphics, buffer_graphics, *item, paint_state, hot ? 1 : 0, 100);
            else
                paint_radio_hover(window_graphics, buffer_graphics, *item, paint_state, hot ? 1 : 0, 100);
            break;
        }
        case ItemKind::MovingItem:
            if (item->anim_step == item->anim_steps) {
                // The target is reached exactly, whatever the rounding of the steps.
                item->hit_rect = item->inner_rect;
                paint_moving_frame(window_graphics, buffer_graphics, buffer_bitmap, item->anim_rect,
                                   item->hit_rect, true);
                show_edit_caret(i);
            } else {
                // part_rect holds the change per step, not a place. From x 0 to 100 in 3 steps of
                // 33 the frame stands at 33 and 66, and the last step takes 100 from inner_rect.
                item->hit_rect.x += item->part_rect.x;
                item->hit_rect.y += item->part_rect.y;
                item->hit_rect.width += item->part_rect.width;
                item->hit_rect.height += item->part_rect.height;
                paint_moving_frame(window_graphics, buffer_graphics, buffer_bitmap, item->anim_rect,
                                   item->hit_rect, false);
            }
            break;
        default: // Switch
            draw_switch(window_graphics, buffer_graphics, *item, hot, left_down != 0, true);
            break;
        }
    }
    return 0;
}
