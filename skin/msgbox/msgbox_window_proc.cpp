/*
 * Routes the box's window messages and turns mouse input into item state. The hit tests do not
 * paint: they set hover_fade, positive to fade in and negative to fade out, and run_ticks steps it
 * toward 0 and redraws. hover_index and focus_index carry an item from one message to the next, 0
 * meaning none. Mouse, key and focus handling acts on items only while tick_timer_id is non-zero;
 * the first accepted close clears it.
 */
#include "skin/msgbox/message_box_window.h"

#include "skin/core/startup/cursor_table.h"
#include "skin/core/window/clipboard.h"
#include "skin/core/window/window_args.h"
#include "skin/controls/animation/check_hover_painters.h"
#include "skin/msgbox/msgbox_painters.h"

namespace {

// Strictly inside: the border itself does not count.
bool strictly_inside(const ItemRect& r, std::int32_t px, std::int32_t py) {
    // With x 10 and width 20, 11 to 29 hit while 10 and 30 miss.
    return px > r.x && px < r.x + r.width && py > r.y && py < r.y + r.height;
}

void set_cursor(CursorRole role) {
    if (HCURSOR cursor = cursor_for(role))
        SetCursor(cursor);
}

bool is_button(const SkinItem& entry) {
    return entry.kind == ItemKind::Button;
}

bool is_close_item(const SkinItem& entry) {
    return static_cast<std::int32_t>(entry.kind) == 1;
}

// Where items overlap, the lowest index wins; indexes start at 1, so 0 can mean no hit.
std::int32_t first_hit(MessageBoxWindow& box, std::int32_t px, std::int32_t py) {
    for (std::int32_t i = 1; i <= box.item_count; ++i) {
        const SkinItem* entry = box.item(i);
        if (entry && entry->visible && strictly_inside(entry->hit_rect, px, py))
            return i;
    }
    return 0;
}

} // namespace

// The catch-up has to come first: once input starts a fade, only_the_light_moves turns false and
// catch_up_slow_ticks would skip the ticks already due.
LRESULT MessageBoxWindow::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    catch_up_slow_ticks(); // what fell due before the input changes anything
    const LRESULT result = route_message(window, message, wparam, lparam);
    pace_tick_timer(); // input may have started a fade, the flash or the check transition
    return result;
}

LRESULT MessageBoxWindow::route_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // The casts keep the sign: a point just left of the client area arrives as 0xFFFF and must
    // read as -1, not 65535.
    const auto px = static_cast<std::int32_t>(static_cast<std::int16_t>(LOWORD(lparam)));
    const auto py = static_cast<std::int32_t>(static_cast<std::int16_t>(HIWORD(lparam)));
    switch (message) {
    case WM_NCCALCSIZE:
        if (wparam == 1)
            return 1;
        break;
    // For the hit test 1 is HTCLIENT, so the whole window gets ordinary mouse messages; for the
    // other two it keeps default frame drawing out.
    case WM_NCHITTEST:
    case WM_NCPAINT:
    case WM_NCACTIVATE:
        return 1;
    case WM_MOUSEMOVE:
        if (caption_drag.pending()) {
            POINT screen{px, py};
            ClientToScreen(window, &screen);
            caption_drag.track(window, screen, (wparam & MK_LBUTTON) != 0);
        }
        return tick_timer_id ? track_mouse(px, py) : 0;
    // Returning 1 keeps DefWindowProcA from putting the class cursor back over the one the hit
    // tests set.
    case WM_SETCURSOR:
        if (LOWORD(lparam) == static_cast<WORD>(HTERROR))
            break;
        return 1;
    case WM_MOUSELEAVE:
        set_cursor(CursorRole::Normal);
        if (tick_timer_id) {
            for (SkinItem& entry : items)
                if (entry.hover_fade || entry.opacity)
                    entry.hover_fade = -100;
            hover_index = 0;
        }
        break;
    case WM_LBUTTONDOWN:
        if (tick_timer_id) {
            pressed = hit_test_mouse_down(px, py);
            if (pressed)
                return 0;
            // A move by the caption once the pointer leaves the drag rectangle.
            POINT screen{px, py};
            ClientToScreen(window, &screen);
            caption_drag.press(window, screen);
        }
        break;
    case WM_CAPTURECHANGED:
        caption_drag.cancel(window);
        break;
    case WM_LBUTTONUP:
        caption_drag.cancel(window);
        if (tick_timer_id && pressed) {
            hit_test_mouse_up(px, py);
            return 0;
        }
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (tick_timer_id)
            focus_repaint(message == WM_SETFOCUS);
        break;
    case WM_SIZE:
        // The show and hide frames resize the window on purpose; only a size change from elsewhere
        // is undone.
        if (animation_frame)
            break;
        width = LOWORD(lparam);
        height = HIWORD(lparam);
        // The members take the fixed size before the resize, so a WM_SIZE it causes matches and
        // ends here.
        if (fixed_width && fixed_height && (width != fixed_width || height != fixed_height)) {
            width = fixed_width;
            height = fixed_height;
            resize_window(fixed_width, fixed_height, true);
        }
        break;
    case WM_CHAR:
        if (wparam == 13 || wparam == 32) {
            // With the check box focused the key is swallowed: it neither closes nor toggles.
            const SkinItem* focused = item(focus_index);
            if (tick_timer_id && focused && (is_button(*focused) || is_close_item(*focused)))
                PostMessageA(window, WM_CLOSE, 0, 0);
            return 1;
        }
        if (wparam == 3) {
            copy_to_clipboard();
            if (raise_event(MsgBoxEvent::BeforeBeep) == 0)
                MessageBeep(MB_OK);
        }
        break;
    case WM_WINDOWPOSCHANGING: {
        const auto* position = reinterpret_cast<const WINDOWPOS*>(lparam);
        // A pure z-order change without activation starts the flash, unless one is running.
        // flash_step must be 0, as run_ticks increments it before reading flash_table[flash_step -
        // 1].
        if (owner && position && position->flags == (SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE)) {
            if (!flash_active) {
                flash_active = 1;
                flash_step = 0;
            }
            return 1;
        }
        break;
    }
    case WM_CLOSE:
        // Closing takes two passes, and the event can veto either. The first stops whichever tick
        // timer runs, so slow_ticks is read before it is cleared, and starts timer 2; the pass
        // carrying msgbox_final_close lets DefWindowProcA destroy the window. A plain close in
        // between just sets timer 2 again.
        if (raise_event(MsgBoxEvent::CloseRequested) != 0)
            return 0;
        if (wparam == msgbox_final_close) {
            enable_owner(); // done by the hide unless an event routine vetoed a close meanwhile
            return DefWindowProcA(window, WM_CLOSE, 0, lparam);
        }
        if (tick_timer_id) {
            stop_tick_timer(slow_ticks ? msgbox_slow_tick_timer : tick_timer_id);
            tick_timer_id = 0;
            slow_ticks = false;
            tick_phasing = false;
        }
        SetTimer(window, 2, static_cast<UINT>(timer_period), animation_timer_thunk);
        return 0;
    case WM_DESTROY:
        on_wm_destroy();
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// Rebuilds the whole canvas, with the overlay only on gaining focus. If the event routine skips
// the push, whole_push_owed records that the screen is behind the canvas.
void MessageBoxWindow::focus_repaint(bool with_overlay) {
    canvas.clear();
    canvas_graphics.draw_image_rect_rect_i(background_bitmap, 0, 0, width, height, 0, 0, width, height);
    if (with_overlay)
        canvas_graphics.draw_image_rect_rect_i(overlay_bitmap, 0, 0, width, height, 0, 0, width, height);
    if (SkinItem* focused = item(focus_index); focused && focused->visible && is_button(*focused)) {
        canvas.clear_rect(item_bounds(*focused));
        canvas_graphics.draw_image_rect_rect_i(background_bitmap, focused->hit_rect.x, focused->hit_rect.y,
                                               focused->hit_rect.width, focused->hit_rect.height,
                                               focused->hit_rect.x, focused->hit_rect.y,
                                               focused->hit_rect.width, focused->hit_rect.height);
        paint_button_focus(canvas_graphics, button_hover_image, *focused, 0);
    }
    if (raise_event(MsgBoxEvent::FocusChanged) == 0)
        push(std::nullopt, std::nullopt);
    else
        whole_push_owed = true;
}

// Moves hover and focus to the item under the point. The offset of 7 is the same in all three hit
// tests, so hover, press and release agree on the item.
std::int32_t MessageBoxWindow::hit_test_mouse_down(std::int32_t px, std::int32_t py) {
    const std::int32_t i = first_hit(*this, px + 7, py + 7);
    if (!i)
        return 0;
    set_cursor(CursorRole::Link);
    // Set before the 100 below, which overwrites it when the hovered item is the one pressed.
    if (SkinItem* hovered = item(hover_index))
        hovered->hover_fade = -100;
    if (focus_index && focus_index != i) {
        SkinItem& focused = *item(focus_index);
        // From -20 one fade step reaches 0, giving a single redraw at opacity 0.
        if (is_button(focused))
            focused.hover_fade = -20;
        if (focused.focus_region) {
            DeleteObject(focused.focus_region);
            focused.focus_region = nullptr;
        }
    }
    hover_index = i;
    SkinItem& hit = *item(i);
    // Compared before focus_index changes below, so a second press on the focused button keeps its
    // region.
    if (is_button(hit) && focus_index != i) {
        if (hit.focus_region)
            DeleteObject(hit.focus_region);
        hit.focus_region = nullptr;
        make_focus_region(hit);
    }
    hit.hover_fade = 100;
    focus_index = i;
    return 1;
}

void MessageBoxWindow::hit_test_mouse_up(std::int32_t px, std::int32_t py) {
    if (!pressed)
        return;
    pressed = 0;
    if (!hover_index)
        return;
    const std::int32_t i = first_hit(*this, px + 7, py + 7);
    if (!i)
        return;
    set_cursor(CursorRole::Link);
    SkinItem& hit = *item(i);
    if (i == check_box_index) {
        // The return keeps the box open; run_ticks plays the transition and clears animating after
        // step 9.
        hit.hover_fade = 100;
        hit.checked = hit.checked ? 0 : 1;
        hit.animating = 1;
        return;
    }
    // Posted, not sent, so the close runs after this handler has finished with the item.
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
    hit.hover_fade = -100;
}

std::int32_t MessageBoxWindow::hit_test_hover(std::int32_t px, std::int32_t py) {
    const std::int32_t i = first_hit(*this, px + 7, py + 7);
    if (i) {
        set_cursor(CursorRole::Link);
        // Only a change of item starts a fade; otherwise each mouse move would set it back to 100.
        if (hover_index != i) {
            if (SkinItem* old = item(hover_index))
                old->hover_fade = -100;
            hover_index = i;
            item(i)->hover_fade = 100;
        }
        // Catches other items left fully lit with no fade running.
        for (std::int32_t k = 1; k <= item_count; ++k)
            if (k != i && item(k)->hover_fade == 0 && item(k)->opacity == 100)
                item(k)->hover_fade = -100;
        return 1;
    }
    set_cursor(CursorRole::Normal);
    if (SkinItem* old = item(hover_index)) {
        old->hover_fade = -100;
        hover_index = 0;
    } else {
        for (SkinItem& entry : items)
            if (entry.hover_fade == 0 && entry.opacity == 100)
                entry.hover_fade = -100;
    }
    return 2;
}

// A leave request is used up by one WM_MOUSELEAVE, so each move renews it. Sliding off the items
// drops the press, so a later release no longer acts on one.
std::int32_t MessageBoxWindow::track_mouse(std::int32_t px, std::int32_t py) {
    TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
    TrackMouseEvent(&track);
    const std::int32_t hit = hit_test_hover(px, py);
    if (hit == 2)
        pressed = 0;
    return hit;
}

void MessageBoxWindow::copy_to_clipboard() {
    set_clipboard_text(hwnd, box_text());
}
