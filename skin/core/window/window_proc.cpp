// The window procedure of a skinned window: the user hooks around it, then one flat switch that hands
// each message to the operation that owns it. Whatever a branch does not consume goes on to the
// window's old procedure.
#include "skin/controls/paint/item_text.h"
#include "skin/core/window/shell_calls.h"
#include "skin/core/startup/globals.h"
#include "skin/core/window/window_args.h"
#include "skin/input/focus_input.h"
#include "skin/input/pointer_entry.h"

#include <shellapi.h>

#include <cstring>
#include <optional>

namespace {

static_assert(sizeof(TrayIconRecord) == sizeof(NOTIFYICONDATAA), "the record mirrors NOTIFYICONDATAA");

// A notification icon that was never added has no window in its record: nothing to tell the shell.
void notify_tray(SkinWindow& window, DWORD command) {
    if (!window.tray_icon.hwnd)
        return;
    NOTIFYICONDATAA data;
    std::memcpy(&data, &window.tray_icon, sizeof data);
    shell_notify_icon(command, &data);
}

bool is_live(const SkinWindow& window) {
    return window.timer_ids[2] != 0;
}

// The timer operation for a tick of one of the three window timers; null for any other timer.
using TimerOperation = LRESULT (SkinWindow::*)(HWND, UINT, WPARAM, LPARAM);
TimerOperation timer_operation(const SkinWindow& window, WPARAM id) {
    static constexpr TimerOperation operations[] = {&SkinWindow::on_hover_timer, &SkinWindow::on_step_timer,
                                                    &SkinWindow::on_repeat_timer};
    for (std::size_t k = 0; k < window.timer_ids.size(); ++k)
        if (window.timer_ids[k] != 0 && window.timer_ids[k] == id)
            return operations[k];
    return nullptr;
}

void on_title_text(SkinWindow& window, LPARAM lparam) {
    SkinItem* title = window.item_at(3);
    if (!is_live(window) || !title || !title->visible)
        return;
    const char* text = reinterpret_cast<const char*>(lparam);
    title->text.text = text ? text : "";
    redraw_label(window.window_graphics, window.buffer_graphics, window.buffer_bitmap, *title, 0, 0, 1);
}

// Discards the back buffer and renders it anew.
void rebuild_back_buffer(SkinWindow& window) {
    window.render_window(1, 0);
    window.render_window(0, 0);
}

LRESULT on_redraw_rect(SkinWindow& window, WPARAM wparam, LPARAM lparam) {
    if (wparam == 0 && lparam == 0)
        return window.invalidate_area(ItemRect{});
    const ItemRect area{static_cast<std::int32_t>(low_word(wparam)),
                        static_cast<std::int32_t>(high_word(wparam)),
                        static_cast<std::int32_t>(low_word(static_cast<std::uintptr_t>(lparam))),
                        static_cast<std::int32_t>(high_word(static_cast<std::uintptr_t>(lparam)))};
    return window.invalidate_area(area, true);
}

std::int32_t x_of(LPARAM lparam) {
    return static_cast<std::int32_t>(low_word(static_cast<std::uintptr_t>(lparam)));
}
std::int32_t y_of(LPARAM lparam) {
    return static_cast<std::int32_t>(high_word(static_cast<std::uintptr_t>(lparam)));
}

POINT screen_point(HWND hwnd, std::int32_t x, std::int32_t y) {
    POINT point{x, y};
    ClientToScreen(hwnd, &point);
    return point;
}

// A press that no item took on the caption (or anywhere, when asked) may become a system move by the
// caption, unless the window is locked in place: it starts once the pointer leaves the drag rectangle.
std::int32_t on_left_button_down(SkinWindow& window, HWND hwnd, LPARAM lparam) {
    HWND had_focus = GetFocus();
    window.focus_window();
    const std::int32_t x = x_of(lparam), y = y_of(lparam);
    const std::int32_t taken = window.on_left_button_down(x, y);
    if (taken == 1) {
        SetCapture(hwnd);
        window.left_down = 1;
        return taken;
    }
    // No item took the press: a child window that had the keyboard keeps it.
    if (had_focus && had_focus != hwnd && IsChild(hwnd, had_focus))
        SetFocus(had_focus);
    if (taken != 0 || window.lock_position)
        return taken;
    const SkinItem* caption = window.item_at(1);
    if (window.drag_anywhere || (caption && point_in_rect(caption->inner_rect, x, y)))
        window.caption_drag.press(hwnd, screen_point(hwnd, x, y));
    return taken;
}

void on_left_double_click(SkinWindow& window, HWND hwnd, LPARAM lparam) {
    if (window.on_left_double_click(x_of(lparam), y_of(lparam)) != 0 || !window.can_maximise)
        return;
    SkinItem* maximise = window.item_at(5);
    const bool zoom = !IsZoomed(hwnd);
    if (maximise)
        maximise->checked = zoom ? 1 : 0;
    ShowWindowAsync(hwnd, zoom ? SW_MAXIMIZE : SW_SHOWNORMAL);
}

void on_mouse_wheel(SkinWindow& window, HWND hwnd, WPARAM wparam, LPARAM lparam) {
    RECT rect;
    if (window.focused_item == 0 || !GetWindowRect(hwnd, &rect))
        return;
    const auto notches = static_cast<std::int16_t>(high_word(wparam)) / 120;
    const auto keys = static_cast<std::int16_t>(low_word(wparam));
    window.on_mouse_wheel(window.focused_item, x_of(lparam) - rect.left, y_of(lparam) - rect.top, notches,
                          keys);
}

std::optional<LRESULT> on_drop_files(SkinWindow& window, HWND hwnd, WPARAM wparam) {
    auto drop = reinterpret_cast<HDROP>(wparam);
    RECT rect;
    POINT point;
    if (!GetWindowRect(hwnd, &rect) || !shell_drag_query_point(drop, &point))
        return std::nullopt;
    const UINT count = shell_drag_query_file(drop, 0xFFFFFFFF, nullptr, 0);
    if (count == 0)
        shell_drag_finish(drop);
    else
        window.on_drop_files(point.x, point.y, drop, count);
    return 0;
}

// The mouse, key, focus and drop messages of a live window go to the input handlers.
// result receives what the mouse-move and button-down handlers answered, for the post-hook.
std::optional<LRESULT> route_input(SkinWindow& window, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                   LRESULT& result) {
    switch (message) {
    case WM_MOUSEMOVE: {
        // Signed: a pointer captured left of or above the window reports negative coordinates.
        const std::int32_t x = static_cast<std::int16_t>(x_of(lparam));
        const std::int32_t y = static_cast<std::int16_t>(y_of(lparam));
        if (window.caption_drag.pending())
            window.caption_drag.track(hwnd, screen_point(hwnd, x, y), (wparam & MK_LBUTTON) != 0);
        window.track_mouse();
        result = window.on_mouse_move(x, y);
        if (result == 2)
            window.left_down = 0;
        return std::nullopt;
    }
    case WM_MOUSELEAVE:
        window.set_item_cursor(0, 0);
        window.on_item_leave(window.width, window.height);
        if (GetFocus() != hwnd)
            window.left_down = 0;
        return std::nullopt;
    case WM_MOUSEHOVER:
        if (window.on_mouse_hover(x_of(lparam), y_of(lparam)) != 0 ||
            call_handler4(window.on_hover_handler, hwnd, WM_MOUSEHOVER, wparam, lparam) != 0)
            return 0;
        return std::nullopt;
    case WM_LBUTTONDOWN:
        result = on_left_button_down(window, hwnd, lparam);
        return std::nullopt;
    case WM_LBUTTONUP:
        window.caption_drag.cancel(hwnd); // a plain click on the caption: no move
        if (GetCapture() == hwnd)
            ReleaseCapture();
        window.on_left_button_up(x_of(lparam), y_of(lparam));
        return std::nullopt;
    case WM_LBUTTONDBLCLK:
        on_left_double_click(window, hwnd, lparam);
        return std::nullopt;
    case WM_RBUTTONDOWN:
        window.focus_window();
        result = window.on_right_button_down(x_of(lparam), y_of(lparam));
        if (result == 1)
            window.right_down = 1;
        return std::nullopt;
    case WM_RBUTTONUP:
        window.on_right_button_up(x_of(lparam), y_of(lparam));
        return std::nullopt;
    case WM_RBUTTONDBLCLK:
        window.on_right_double_click(x_of(lparam), y_of(lparam));
        return std::nullopt;
    case WM_MOUSEWHEEL:
        on_mouse_wheel(window, hwnd, wparam, lparam);
        return std::nullopt;
    case WM_SETFOCUS:
        if (on_window_focus_gained(window))
            return 1;
        return std::nullopt;
    case WM_KILLFOCUS:
        on_window_focus_lost(window);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Returns a value when the message is answered here; none passes it on. wparam may be changed for the
// old procedure.
std::optional<LRESULT> route_message(SkinWindow& window, HWND hwnd, UINT message, WPARAM& wparam,
                                     LPARAM lparam, LRESULT& result) {
    switch (message) {
    case WM_NCCALCSIZE:
        if (wparam == 1)
            return 0; // the whole window rectangle stays client area
        return std::nullopt;
    case WM_NCHITTEST:
        return HTCLIENT; // moving and sizing are the component's own
    case WM_NCPAINT:
        return 0;
    case WM_NCACTIVATE:
        return 1;
    case WM_SETCURSOR:
        if (low_word(static_cast<std::uintptr_t>(lparam)) == 0xFFFEu) // HTERROR
            return std::nullopt;
        return 1; // the cursor stays as the component set it
    case WM_TIMER:
        if (TimerOperation operation = timer_operation(window, wparam)) {
            (window.*operation)(hwnd, message, wparam, lparam);
            return 0;
        }
        return std::nullopt;
    case WM_ERASEBKGND:
        window.on_erase_background(hwnd, reinterpret_cast<HDC>(wparam));
        return 1;
    case WM_PAINT:
        window.on_paint(hwnd);
        return 0;
    case WM_SIZE:
        window.on_size(hwnd, message, static_cast<std::int32_t>(wparam),
                       static_cast<std::int32_t>(low_word(static_cast<std::uintptr_t>(lparam))),
                       static_cast<std::int32_t>(high_word(static_cast<std::uintptr_t>(lparam))));
        return std::nullopt;
    case WM_IME_COMPOSITION:
        window.place_ime_window(hwnd);
        return std::nullopt;
    case WM_SETTEXT:
        on_title_text(window, lparam);
        return std::nullopt; // the system's window text changes as well
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
        if (lparam)
            window.on_window_pos(hwnd, message, reinterpret_cast<WINDOWPOS*>(lparam));
        return std::nullopt;
    case WM_SHOWWINDOW:
        call_handler4(window.on_show_handler, hwnd, WM_SHOWWINDOW, wparam, lparam);
        return std::nullopt;
    case WM_CAPTURECHANGED:
        window.caption_drag.cancel(hwnd);
        return std::nullopt;
    case WM_CLOSE:
        if (wparam == component_close_request) {
            wparam = 0;
        } else if (call_handler4(window.on_close_handler, hwnd, WM_CLOSE, wparam, lparam) == 1) {
            return 1;
        }
        if (IsWindow(window.owner) && window.owner_disabled)
            EnableWindow(window.owner, TRUE);
        return std::nullopt;
    case WM_DESTROY: {
        WNDPROC old_procedure = window.old_window_proc;
        window.on_destroy();
        notify_tray(window, NIM_DELETE);
        if (IsWindow(window.owner))
            SetFocus(window.owner);
        if (call_handler4(window.on_destroy_handler, hwnd, WM_DESTROY, wparam, lparam) == 1)
            return 1;
        window.on_destroy_handler = 0; // told once
        if (!old_procedure)
            return DefWindowProcA(hwnd, message, wparam, lparam);
        return CallWindowProcA(old_procedure, hwnd, message, wparam, lparam);
    }
    case WM_ENABLE:
        // Enabled again after a modal box or dialog had the input: the pointer moved meanwhile without
        // this window being told. (An activation alone needs nothing: the pointer's tracking still ran.)
        if (wparam != 0 && is_live(window))
            hover_from_cursor(window);
        return std::nullopt;
    case static_cast<UINT>(SkinMessage::TrayCallback):
        call_handler4(window.tray_handler, hwnd, message, wparam, lparam);
        return std::nullopt;
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_MOUSEHOVER:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return is_live(window) ? route_input(window, hwnd, message, wparam, lparam, result) : std::nullopt;
    case WM_CHAR:
        if (window.focused_item != 0 && is_live(window) && window.left_down == 0 &&
            window.on_char(window.focused_item, static_cast<std::uint32_t>(wparam), 0) == 1)
            return 1;
        return std::nullopt;
    case WM_IME_CHAR: {
        // Single-byte characters come again as WM_CHAR.
        const auto character = static_cast<std::uint32_t>(wparam);
        if (window.focused_item == 0 || !is_live(window) || window.left_down != 0 ||
            low_word(character) <= 0x7F)
            return std::nullopt;
        // Lead byte, then trail byte, in the two low bytes.
        const std::uint32_t text_order = ((character >> 8) & 0xFF) | ((character & 0xFF) << 8);
        window.on_char(window.focused_item, text_order, 1);
        return 1;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (call_handler4(window.on_key_down_handler, hwnd, WM_KEYDOWN, wparam, lparam) == 0 &&
            is_live(window) && window.focused_item != 0 && window.left_down == 0)
            window.on_key_down(window.focused_item, wparam, lparam);
        return std::nullopt;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (call_handler4(window.on_key_up_handler, hwnd, WM_KEYUP, wparam, lparam) == 0 && is_live(window) &&
            window.focused_item != 0 && window.left_down == 0)
            window.on_key_up(window.focused_item, wparam, lparam);
        return std::nullopt;
    case WM_DROPFILES:
        return on_drop_files(window, hwnd, wparam);
    case WM_DISPLAYCHANGE:
        rebuild_back_buffer(window);
        return std::nullopt;
    case static_cast<UINT>(SkinMessage::RedrawRect):
        return on_redraw_rect(window, wparam, lparam);
    case static_cast<UINT>(SkinMessage::Rebuild):
        rebuild_back_buffer(window);
        return 1;
    default:
        break;
    }
    if (taskbar_created_message != 0 && message == taskbar_created_message) {
        // The shell restarted: the notification icon is put back.
        notify_tray(window, NIM_DELETE);
        window.tray_icon.flags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
        notify_tray(window, NIM_ADD);
    }
    return std::nullopt;
}

} // namespace

LRESULT SkinWindow::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const LRESULT result = dispatch_message(window, message, wparam, lparam);
    // What the message started gets its timer; a tick whose work is done stops its timer.
    if (message != WM_NCDESTROY && message != WM_DESTROY)
        wake_timers();
    return result;
}

LRESULT SkinWindow::dispatch_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT result = 0;
    if (call_handler5(pre_message_hook, window, message, wparam, lparam, &result) == 1)
        return result;
    if (std::optional<LRESULT> answered = route_message(*this, window, message, wparam, lparam, result))
        return *answered;
    if (call_handler5(post_message_hook, window, message, wparam, lparam, &result) == 1)
        return result;
    if (!old_window_proc)
        return DefWindowProcA(window, message, wparam, lparam);
    return CallWindowProcA(old_window_proc, window, message, wparam, lparam);
}
