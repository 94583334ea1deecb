#include "skin/msgbox/message_box_window.h"

#include "skin/controls/animation/check_hover_painters.h"
#include "skin/msgbox/msgbox_painters.h"

namespace {

// Overlay opacity of the attention flash's ten steps, in percent.
constexpr std::int32_t flash_table[10] = {0, 25, 50, 75, 0, 50, 100, 0, 50, 100};

std::vector<float> identity_matrix() {
    std::vector<float> matrix(25, 0.0f);
    for (int i = 0; i < 5; ++i)
        matrix[static_cast<std::size_t>(i * 6)] = 1.0f;
    return matrix;
}

// The part of the canvas a tick redrew: the union of the items' bounds, or all of it.
struct TickDamage {
    RECT area{0, 0, 0, 0};
    bool whole = false;
    void add(const RECT& bounds) { UnionRect(&area, &area, &bounds); }
};

} // namespace

bool MessageBoxWindow::only_the_light_moves() const {
    if (flash_active)
        return false;
    // The items the tick steps, as it steps them.
    for (std::int32_t i = 1; i <= item_count; ++i) {
        const SkinItem* entry = item(i);
        if (entry && entry->visible &&
            (entry->hover_fade != 0 || (entry->kind == ItemKind::CheckBox && entry->animating)))
            return false;
    }
    return true;
}

void MessageBoxWindow::pace_tick_timer() {
    if (!hwnd || !tick_timer_id)
        return;
    const bool slow = only_the_light_moves();
    if (slow == slow_ticks)
        return;
    // The new timer's first tick comes one of its periods from now: a slow one after three short ones.
    KillTimer(hwnd, slow ? tick_timer_id : msgbox_slow_tick_timer);
    if (slow)
        SetTimer(hwnd, msgbox_slow_tick_timer, msgbox_slow_tick_ms, tick_timer_thunk);
    else
        SetTimer(hwnd, tick_timer_id, msgbox_tick_ms, tick_timer_thunk);
    slow_ticks = slow;
}

void MessageBoxWindow::on_tick_timer(HWND, UINT, WPARAM timer_id, LPARAM) {
    if (!tick_timer_id)
        return;
    // A slow tick stands for three; if something began to move outside a message, it counts as one and
    // the short period comes back below.
    const int ticks = timer_id == msgbox_slow_tick_timer && only_the_light_moves() ? 3 : 1;
    for (int passed = 1; passed < ticks; ++passed)
        if (++tick_count == 2)
            tick_count = 0;
    ++tick_count;
    bool repaint_light = false;
    bool changed = false;
    TickDamage damage;

    // The check transition, every tick; its frames reach the screen with the fade's pushes.
    if (SkinItem* check = item(check_box_index);
        check && check->kind == ItemKind::CheckBox && check->visible && check->animating) {
        if (++check->anim_step > 9) {
            check->animating = 0;
            check->anim_step = 0;
        } else {
            canvas.clear_rect(item_bounds(*check));
            damage.add(item_bounds(*check));
            msgbox_redraw_check_box(canvas_graphics, background_graphics, *check);
        }
    }

    if (tick_count == 2) {
        for (std::int32_t i = 1; i <= item_count; ++i) {
            SkinItem& entry = *item(i);
            if (!entry.hover_fade || !entry.visible)
                continue;
            if (entry.hover_fade > 0) {
                entry.hover_fade -= 20;
                if (entry.hover_fade < 0)
                    entry.hover_fade = 0;
                entry.opacity = 100 - entry.hover_fade;
            } else {
                entry.hover_fade += 20;
                if (entry.hover_fade > 0)
                    entry.hover_fade = 0;
                entry.opacity = -entry.hover_fade;
            }
            entry.state = pressed ? 3 : 2;
            if (entry.kind == ItemKind::Button) {
                canvas.clear_rect(item_bounds(entry));
                msgbox_redraw_button(canvas_graphics, entry);
                if (i == focus_index)
                    repaint_light = true;
            } else if (static_cast<std::int32_t>(entry.kind) == 1) {
                canvas.clear_rect(item_bounds(entry));
                msgbox_redraw_close_button(canvas_graphics, close_button_image, background_graphics, entry,
                                           background_translucent != 0);
            } else if (entry.kind == ItemKind::CheckBox && !entry.animating) {
                canvas.clear_rect(item_bounds(entry));
                msgbox_redraw_check_box(canvas_graphics, background_graphics, entry);
            }
            damage.add(item_bounds(entry));
            changed = true;
        }

        if (flash_active) {
            changed = true;
            damage.whole = true;
            if (++flash_step > 10) {
                flash_active = 0;
                flash_step = 1;
            } else {
                flash_percent = flash_table[flash_step - 1];
                canvas.clear();
                canvas_graphics.draw_image_rect_rect_i(background_bitmap, 0, 0, width, height, 0, 0, width,
                                                       height);
                colour_matrix = identity_matrix();
                colour_matrix[18] = static_cast<float>(flash_percent) * 0.01f;
                if (image_attributes.empty())
                    image_attributes.create_image_attributes();
                image_attributes.set_image_attributes_color_matrix(colour_matrix);
                canvas_graphics.draw_image_rect_rect_i(overlay_bitmap, 0, 0, width, height, 0, 0, width,
                                                       height, Gdiplus::UnitPixel, &image_attributes);
                repaint_light = true;
            }
        }
    }

    // The running light of the focused button.
    if (SkinItem* focused = item(focus_index); focused && focused->kind == ItemKind::Button &&
                                               focused->visible && focused->state != 3 &&
                                               focused->focus_region) {
        for (int passed = 0; passed < ticks; ++passed)
            if (++focused->anim_step >= 3) {
                focused->anim_step = 0;
                focused->part_rect.x += 5;
                repaint_light = true;
            }
        if (repaint_light) {
            canvas.clear_rect(item_bounds(*focused));
            damage.add(item_bounds(*focused));
            const std::int32_t perimeter = 2 * focused->hit_rect.width + 2 * focused->hit_rect.height;
            if (focused->part_rect.x > perimeter)
                focused->part_rect.x -= perimeter;
            paint_button_focus(canvas_graphics, button_hover_image, *focused, 0);
            changed = true;
        }
    }

    if (changed && raise_event(MsgBoxEvent::FocusChanged) == 0) {
        if (damage.whole || IsRectEmpty(&damage.area))
            push(std::nullopt, std::nullopt);
        else
            push_area(damage.area);
    }
    if (tick_count == 2)
        tick_count = 0;
    if (!hwnd && tick_timer_id)
        tick_timer_id = 0;
    pace_tick_timer();
}
