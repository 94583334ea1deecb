#include "skin/msgbox/message_box_window.h"

#include "skin/controls/animation/check_hover_painters.h"
#include "skin/msgbox/msgbox_painters.h"

#include <algorithm>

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

SkinItem* MessageBoxWindow::running_light() {
    SkinItem* focused = item(focus_index);
    if (focused && focused->kind == ItemKind::Button && focused->visible && focused->state != 3 &&
        focused->focus_region)
        return focused;
    return nullptr;
}

bool MessageBoxWindow::light_on_beat() {
    const SkinItem* light = running_light();
    return !light || light->anim_step == 0;
}

DWORD MessageBoxWindow::tick_now() const {
    return tick_source.now ? tick_source.now() : GetTickCount();
}

bool MessageBoxWindow::start_tick_timer(UINT_PTR id, UINT period_ms) {
    if (tick_source.start)
        return tick_source.start(id, period_ms);
    return SetTimer(hwnd, id, period_ms, tick_timer_thunk) != 0;
}

void MessageBoxWindow::stop_tick_timer(UINT_PTR id) {
    if (tick_source.stop)
        tick_source.stop(id);
    else
        KillTimer(hwnd, id);
}

namespace {

// a - b on a clock that wraps.
LONG clock_diff(DWORD a, DWORD b) {
    return static_cast<LONG>(a - b);
}

constexpr LONG tick_ms = static_cast<LONG>(msgbox_tick_ms);

// The light's offset after steps that a box stepping every 18 ms would have wrapped one at a time: past
// the perimeter it comes back into (0, perimeter], however many circuits it went.
std::int32_t wrapped_light_offset(std::int64_t offset, std::int32_t perimeter) {
    if (perimeter <= 0 || offset <= perimeter)
        return static_cast<std::int32_t>(offset);
    return static_cast<std::int32_t>((offset - 1) % perimeter + 1);
}

std::int32_t light_perimeter(const SkinItem& light) {
    return 2 * light.hit_rect.width + 2 * light.hit_rect.height;
}

} // namespace

bool MessageBoxWindow::advance_light(SkinItem& light, int ticks) {
    // One 5 px step every third tick.
    const std::int64_t counted = std::int64_t(light.anim_step) + ticks;
    const std::int64_t steps = counted / 3;
    light.anim_step = static_cast<std::int32_t>(counted % 3);
    if (steps == 0)
        return false;
    light.part_rect.x =
        wrapped_light_offset(std::int64_t(light.part_rect.x) + 5 * steps, light_perimeter(light));
    return true;
}

int MessageBoxWindow::take_due_ticks(DWORD by) {
    const LONG passed = clock_diff(by, grid_time);
    if (passed < tick_ms)
        return 0;
    const int due = static_cast<int>(passed / tick_ms);
    grid_time += static_cast<DWORD>(due) * msgbox_tick_ms;
    return due;
}

void MessageBoxWindow::catch_up_slow_ticks() {
    if (!hwnd || !tick_timer_id || !slow_ticks || !only_the_light_moves())
        return;
    if (const int due = take_due_ticks(tick_now()))
        run_ticks(due);
}

void MessageBoxWindow::pace_tick_timer(bool may_slow) {
    if (!hwnd || !tick_timer_id)
        return;
    const bool light_only = only_the_light_moves();
    if (slow_ticks && !light_only) {
        // The short ticks go on at their own times: the first period ends where the next is due.
        stop_tick_timer(msgbox_slow_tick_timer);
        const LONG left = clock_diff(grid_time + msgbox_tick_ms, tick_now());
        const UINT first = static_cast<UINT>(std::clamp<LONG>(left, 1, tick_ms));
        start_tick_timer(tick_timer_id, first);
        tick_phasing = first != msgbox_tick_ms;
        slow_ticks = false;
    } else if (!slow_ticks && light_only && may_slow && light_on_beat()) {
        // Started on a light step, the slow timer's ticks fall on the next ones.
        stop_tick_timer(tick_timer_id);
        start_tick_timer(msgbox_slow_tick_timer, msgbox_slow_tick_ms);
        slow_tick_due = grid_time + msgbox_slow_tick_ms;
        tick_phasing = false;
        slow_ticks = true;
    }
}

void MessageBoxWindow::on_tick_timer(HWND, UINT, WPARAM timer_id, LPARAM) {
    if (!tick_timer_id)
        return;
    const DWORD now = tick_now();
    int ticks = 1;
    if (timer_id == msgbox_slow_tick_timer && !slow_ticks) {
        // A tick of the stopped slow timer, queued before input brought the short ticks back: what it
        // stood for ran with that input, and the short timer brings every tick after.
        return;
    }
    if (timer_id == msgbox_slow_tick_timer && only_the_light_moves()) {
        // The ticks due by the time this one stands for, or by now when it comes late (after a stall or
        // a sleep, many); those that input ran in between are not run again.
        ticks = take_due_ticks(clock_diff(now, slow_tick_due) > 0 ? now : slow_tick_due);
        const LONG behind = clock_diff(grid_time, slow_tick_due);
        if (behind >= 0)
            slow_tick_due += (static_cast<DWORD>(behind) / msgbox_slow_tick_ms + 1) * msgbox_slow_tick_ms;
        else
            slow_tick_due += msgbox_slow_tick_ms;
    } else {
        // One short tick (a slow one that found something else moving counts as one too). A timer that
        // lost ticks, or ticks stepped faster than their period, take the grid from now.
        grid_time += msgbox_tick_ms;
        LONG late = clock_diff(now, grid_time);
        if (late >= tick_ms || late <= -tick_ms) {
            grid_time = now;
            late = 0;
        }
        if (tick_phasing && timer_id == tick_timer_id) {
            // The shortened first period is over; one below the system's minimum period ends late, and
            // the next is shortened by as much.
            const bool on_time = late <= 1;
            start_tick_timer(tick_timer_id, static_cast<UINT>(on_time ? tick_ms : tick_ms - late));
            tick_phasing = !on_time;
        }
    }
    if (ticks > 0)
        run_ticks(ticks);
    pace_tick_timer(ticks > 0);
}

void MessageBoxWindow::run_ticks(int ticks) {
    // The ticks before the last only count (1, 2, 1, 2 ...); reckoned, not stepped, as after a sleep
    // there may be millions.
    tick_count = (tick_count + (ticks - 1) % 2) % 2 + 1;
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
    if (SkinItem* focused = running_light()) {
        if (advance_light(*focused, ticks))
            repaint_light = true;
        if (repaint_light) {
            canvas.clear_rect(item_bounds(*focused));
            damage.add(item_bounds(*focused));
            focused->part_rect.x = wrapped_light_offset(focused->part_rect.x, light_perimeter(*focused));
            paint_button_focus(canvas_graphics, button_hover_image, *focused, 0);
            changed = true;
        }
    }

    if (changed) {
        if (raise_event(MsgBoxEvent::FocusChanged) != 0)
            whole_push_owed = true;
        else if (damage.whole || IsRectEmpty(&damage.area))
            push(std::nullopt, std::nullopt);
        else
            push_area(damage.area);
    }
    if (tick_count == 2)
        tick_count = 0;
    if (!hwnd && tick_timer_id)
        tick_timer_id = 0;
}
