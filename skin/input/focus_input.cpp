// Focus of items: the focus events, moving the focus by program, and the focused edit's look when the
// window gains or loses the keyboard focus.
#include "skin/input/focus_input.h"

#include "skin/controls/edit/edit_drawing.h"
#include "skin/core/window/window_args.h"
#include "skin/input/item_events.h"

namespace {

// kind and payload decide whether a focus event may reach the item at all.
std::int32_t deliver_focus_event(SkinWindow& window, std::int32_t index, ItemEvent event, std::int32_t x,
                                 std::int32_t y, bool relative) {
    if (index == 0)
        return 0;
    const SkinItem* item = window.item_at(index);
    if (!item || item->disabled != 0 || item->visible == 0)
        return 0;
    const std::uintptr_t routine =
        event == ItemEvent::GotFocus ? item->events.got_focus : item->events.lost_focus;
    if (static_cast<std::int32_t>(routine) <= 0xFFFF)
        return 1;
    if (item->kind == ItemKind::FrameBody || item->kind == ItemKind::MovingItem)
        return 0;
    if (!is_caption_button(*item) && payload_class(*item) == 0)
        return 0;
    report_item_event_to(window, index, event, routine, ReportArgs{x, y, relative, true});
    return 1;
}

} // namespace

std::int32_t SkinWindow::on_item_focus(std::int32_t index, std::int32_t x, std::int32_t y) {
    return deliver_focus_event(*this, index, ItemEvent::GotFocus, x, y, true);
}

std::int32_t SkinWindow::on_item_blur(std::int32_t index, std::int32_t x, std::int32_t y) {
    // The point goes as given: (-1, -1) from the window, the click point when a click moved the focus.
    return deliver_focus_event(*this, index, ItemEvent::LostFocus, x, y, false);
}

std::int32_t SkinWindow::focus_item(std::optional<std::int32_t> index) {
    if (!index || *index == focused_item)
        return focused_item;

    if (SkinItem* old = item_at(focused_item)) {
        if (old->kind == ItemKind::Button) {
            if (old->focus_region)
                DeleteObject(old->focus_region);
            old->focus_region = nullptr;
        } else if (old->kind == ItemKind::Edit) {
            HideCaret(hwnd);
            old->state = 1;
            redraw_edit(window_graphics, buffer_graphics, *old, 1);
            DestroyCaret();
        }
    }
    if (*index == 0) {
        focused_item = 0;
        return focused_item;
    }
    SkinItem* item = item_at(*index);
    if (!item)
        return focused_item;
    if (item->kind == ItemKind::Button) {
        if (item->focus_region)
            DeleteObject(item->focus_region);
        make_focus_region(*item);
    } else if (item->kind == ItemKind::Edit) {
        // A click one pixel inside the text places the caret exactly as the user's click would.
        const std::int32_t x = item->inner_rect.x + 1, y = item->inner_rect.y + 1;
        on_left_button_down(x, y);
        left_down = 1;
        on_left_button_up(x, y);
        return focused_item;
    }
    focused_item = *index;
    need_timer(SkinTimer::Repeat); // a focused button's marquee
    return focused_item;
}

bool on_window_focus_gained(SkinWindow& window) {
    const std::int32_t index = window.focused_item;
    if (index == 0)
        return false;
    window.on_item_focus(index, -1, -1);
    SkinItem* item = window.item_at(index);
    if (item && item->kind == ItemKind::Edit) {
        HideCaret(window.hwnd);
        redraw_edit(window.window_graphics, window.buffer_graphics, *item, 2);
        window.show_edit_caret(index);
    }
    return true;
}

void on_window_focus_lost(SkinWindow& window) {
    const std::int32_t index = window.focused_item;
    if (index == 0)
        return;
    window.on_item_blur(index, -1, -1);
    SkinItem* item = window.item_at(index);
    if (item && item->kind == ItemKind::Edit) {
        HideCaret(window.hwnd);
        redraw_edit(window.window_graphics, window.buffer_graphics, *item, 1);
        ShowCaret(window.hwnd);
    }
}
