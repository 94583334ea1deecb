// The repeat timer: every 80 ms the progress spinners sweep, the focused button's marquee moves and a
// held scroll-bar arrow steps its thumb.
#include "skin/controls/add/value_layout.h"
#include "skin/core/startup/globals.h"
#include "skin/core/window/window_args.h"
#include "skin/controls/animation/check_hover_painters.h"
#include "skin/input/host_reports.h"
#include "skin/input/item_events.h"
#include "skin/input/pointer_helpers.h"
#include "skin/controls/animation/repeat_painters.h"
#include "skin/controls/animation/scroll_bar_painter.h"
#include "skin/input/timers/timer_gate.h"

namespace {

// The offset gains 5 a tick from -90. With a part_rect.width of 200 the sweep shows 59 positions,
// -90 to 200, and the tick that would reach 205 starts it again.
constexpr std::int32_t sweep_step = 5;
constexpr std::int32_t sweep_restart = -90;
constexpr std::int32_t marquee_step = 5;

// part_rect.x holds the marquee's offset along the button's outline. It rests while a hover fade
// runs, since the hover timer is then painting the same button, and while the hot button is held
// down.
void step_marquee(SkinWindow& window, std::int32_t index, SkinItem& button) {
    if (!button.focus_region || button.hover_fade != 0)
        return;
    if (index == window.hot_item && window.left_down != 0)
        return;
    if (button.state == 3)
        return;
    if (++button.anim_step != 1)
        return;
    button.anim_step = 0;
    // A lap is the length of the outline, and the subtraction keeps the excess so the marquee does
    // not jump: a 100 by 30 button has a lap of 260, so 258 goes to 263 and on to 3.
    const std::int32_t lap = 2 * button.hit_rect.width + 2 * button.hit_rect.height;
    button.part_rect.x += marquee_step;
    if (button.part_rect.x > lap)
        button.part_rect.x -= lap;
    paint_button_focus(window.window_graphics, window.button_hover_image, button, 0);
}

// The arrow is chosen by the point of the press, kept in edit_state.caret, not by where the
// pointer is now. A press that lies on neither arrow is left to the thumb drag in the pointer
// movement code.
void repeat_arrow(SkinWindow& window, std::int32_t index, SkinItem& bar) {
    if (window.left_down == 0)
        return;
    const std::int32_t px = bar.edit_state.caret.index, py = bar.edit_state.caret.height;
    if (bar.list_mode) {
        // The thumb of such a bar is not moved here; its change handler is only told which arrow
        // is held, under the ListScrollBar kind.
        const ScrollBarPart arrow =
            point_in_rect(bar.part_rect, px, py) ? ScrollBarPart::FirstArrow : ScrollBarPart::SecondArrow;
        call_item_handler(bar.events.change, static_cast<std::int32_t>(ItemKind::ListScrollBar),
                          ItemEvent::DoubleClick, index, 0, 0, 0, static_cast<std::intptr_t>(arrow), 0);
        return;
    }
    const std::int32_t old_value = scroll_bar_thumb_value(bar);
    const std::int32_t position = bar.style == 1 ? bar.inner_rect.y : bar.inner_rect.x;
    std::int32_t target = 0;
    ScrollBarPart arrow = ScrollBarPart::None;
    if (point_in_rect(bar.part_rect, px, py)) {
        // opacity serves as the length of one step: with 10, a thumb at 40 is sent to 30 or 50.
        target = position - bar.opacity;
        arrow = ScrollBarPart::FirstArrow;
    } else if (point_in_rect(bar.anim_rect, px, py)) {
        target = position + bar.opacity;
        arrow = ScrollBarPart::SecondArrow;
    } else {
        return;
    }
    if (set_scroll_bar_value(bar, target) == 0)
        return;
    ScrollBarPaint paint;
    paint.use_composed = true; // only the thumb moved
    paint.hot = true;
    paint.pressed = window.left_down != 0;
    paint.present = true;
    // The bar's draw routine may have moved or deleted its record.
    SkinItem* now = paint_scroll_bar(window.window_graphics, window.buffer_graphics, bar, paint);
    if (!now)
        return;
    const std::int32_t new_value = scroll_bar_thumb_value(*now);
    // A step can move the thumb without changing the value, and then nothing is reported. A change
    // that report_owned_bar_value takes does not reach the bar's own handler.
    if (new_value == old_value || report_owned_bar_value(window, index, *now, 0, 0, new_value, arrow))
        return;
    call_item_handler(now->events.change, static_cast<std::int32_t>(now->kind), ItemEvent::ValueChanged,
                      index, 0, 0, new_value, static_cast<std::intptr_t>(arrow), 0);
}

} // namespace

LRESULT SkinWindow::on_repeat_timer(HWND, UINT, WPARAM, LPARAM) {
    if (!window_timer_open(*this, 2))
        return 0;
    if (window_graphics.empty())
        window_graphics.create_from_hwnd(hwnd);
    for (std::int32_t i = 1; i <= item_count(); ++i) {
        SkinItem* item = item_at(i);
        if (!item || item->kind != ItemKind::ProgressBar || item->visible == 0 || item->spinner_on == 0)
            continue;
        item->anim_rect.x += sweep_step;
        if (item->anim_rect.x > item->part_rect.width)
            item->anim_rect.x = sweep_restart;
        paint_progress_spinner(window_graphics, buffer_graphics, *item, item->anim_rect.x);
    }
    SkinItem* focused = item_at(focused_item);
    if (!focused)
        return 0;
    if (focused->kind == ItemKind::Button)
        step_marquee(*this, focused_item, *focused);
    else if (focused->kind == ItemKind::ScrollBar)
        repeat_arrow(*this, focused_item, *focused);
    return 0;
}
