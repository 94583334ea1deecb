/*
 * Turns a caption press into a system move in two stages: press records the origin and captures
 * the mouse, then track waits until the pointer has gone far enough. pending_ ties them together;
 * track and cancel do nothing without it.
 */
#include "skin/core/window/caption_drag.h"

#include "skin/core/startup/cursor_table.h"

#include <cstdlib>

// One axis is enough, and the limit itself is still inside: with a metric of 4, a distance of 4
// stays and 5 leaves.
bool left_drag_rectangle(POINT origin, POINT point) {
    return std::abs(point.x - origin.x) > GetSystemMetrics(SM_CXDRAG) ||
           std::abs(point.y - origin.y) > GetSystemMetrics(SM_CYDRAG);
}

void CaptionDrag::press(HWND window, POINT screen_point) {
    pending_ = true;
    origin_ = screen_point;
    SetCapture(window);
}

bool CaptionDrag::track(HWND window, POINT screen_point, bool button_held) {
    if (!pending_)
        return false;
    if (!button_held) { // the release went elsewhere
        cancel(window);
        return false;
    }
    if (!left_drag_rectangle(origin_, screen_point))
        return false;
    // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED at once and a
    // cancel called from there must find nothing pending.
    pending_ = false;
    if (GetCapture() == window)
        ReleaseCapture();
    // Catches up the distance already travelled: left edge 100, press at 150, pointer at 156 gives
    // 106.
    RECT rect;
    if (GetWindowRect(window, &rect))
        SetWindowPos(window, nullptr, rect.left + screen_point.x - origin_.x,
                     rect.top + screen_point.y - origin_.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    if (HCURSOR move = cursor_for(CursorRole::Move))
        SetCursor(move);
    SendMessageA(window, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, 0);
    return true;
}

void CaptionDrag::cancel(HWND window) {
    if (!pending_)
        return;
    pending_ = false;
    if (GetCapture() == window)
        ReleaseCapture();
}
