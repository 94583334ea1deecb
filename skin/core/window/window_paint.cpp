// Sizing border, size, position and paint of a window without a system frame: the component answers
// them itself, and painting only copies its ready back buffer to the screen.
#include "skin/core/startup/cursor_table.h"
#include "skin/core/window/window_args.h"

#include <cmath>

namespace {

// Answers size, position, paint and sizing-border messages from state kept in the window object.
// on_size lays out the caption items for the new width, stores the size and renders the back
// buffer again; on_paint and on_erase_background then copy that buffer through copy_buffer_to. The
// border hit test works from the same stored width and height, so it is right once on_size has
// run. on_window_pos runs the show and hide animations under position_guard, which turns away
// position messages that arrive meanwhile.
constexpr std::int32_t border = 8;

struct SizingZone {
    std::int32_t x, y, width, height;
    std::int32_t code;
    CursorRole cursor;
};

// Reads the checked flag of item 5, not the system's state, and a window without that item counts
// as not maximised. on_size refreshes the flag from IsZoomed, and a double click on the caption
// sets it ahead of the change.
bool is_maximised(SkinWindow& window) {
    const SkinItem* maximise = window.item_at(5);
    return maximise && maximise->checked;
}

void recreate_window_graphics(SkinWindow& window) {
    if (!window.window_graphics.empty())
        window.window_graphics.delete_graphics();
    window.window_graphics.create_from_hwnd(window.hwnd);
}

void set_frame_paint_suppressed(SkinWindow& window, std::int32_t value) {
    for (std::int32_t i = 1; i <= frame_item_count; ++i)
        if (SkinItem* item = window.item_at(i))
            item->paint_suppressed = value;
}

// Draws the back buffer's area (x, y, w, h) into dc at the same place through a memory context of w x h,
// so that the buffer reaches the screen in one bit-block copy.
void copy_buffer_to(const SkinWindow& window, HDC dc, std::int32_t x, std::int32_t y, std::int32_t w,
                    std::int32_t h) {
    if (window.buffer_bitmap.empty() || w <= 0 || h <= 0)
        return;
    // A buffer made over a device bitmap is copied as it stands: no GDI+ pass per paint.
    if (HBITMAP pixels = window.buffer_bitmap.device_bitmap()) {
        HDC memory = CreateCompatibleDC(dc);
        // The bitmap belongs to the back buffer, so it is selected out again afterwards and not
        // deleted here.
        HGDIOBJ previous = SelectObject(memory, pixels);
        BitBlt(dc, x, y, w, h, memory, x, y, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
        return;
    }
    HDC memory = CreateCompatibleDC(nullptr);
    // Made compatible with dc, since a fresh memory context holds a monochrome bitmap and would
    // give another. It is addressed from x, y like the target, and reaches far enough because
    // on_paint passes the right and bottom edges as w and h: for a paint area from column 10 to
    // 110 it is 110 wide, and columns 10 to 109 reach the screen.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    {
        // The block ends the GDI+ object's life before GDI copies from the memory context and
        // deletes it.
        GdipGraphics graphics;
        graphics.create_from_hdc(memory);
        graphics.draw_image_rect_rect_i(window.buffer_bitmap, x, y, w, h, x, y, w, h);
    }
    BitBlt(dc, x, y, w, h, memory, x, y, SRCCOPY);
    // GDI does not delete a bitmap that is still selected into a context, so the old one goes back
    // first.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

} // namespace

// Returns 0 for no hit, otherwise the zone's code, with the matching cursor already set. The
// window procedure answers WM_SETCURSOR itself, so that cursor stays.
std::int32_t SkinWindow::hit_test_sizing_border(std::int32_t x, std::int32_t y) {
    if (!resizable || is_maximised(*this))
        return 0;
    const std::int32_t w = width;
    const std::int32_t h = height;
    // Each code is SC_SIZE, 0xF000, plus the WMSZ direction. The edges leave out the corners: in a
    // 200 by 100 window the right edge starts at 192, 8 and measures 8 by 84, so the zones do not
    // overlap.
    const SizingZone zones[] = {
        {0, 0, border, border, 0xF004, CursorRole::Diagonal1},
        {w - border, 0, border, border, 0xF005, CursorRole::Diagonal2},
        {0, h - border, border, border, 0xF007, CursorRole::Diagonal2},
        {w - border, h - border, border, border, 0xF008, CursorRole::Diagonal1},
        {0, border, border, h - 2 * border, 0xF001, CursorRole::Horizontal},
        {w - border, border, border, h - 2 * border, 0xF002, CursorRole::Horizontal},
        {border, 0, w - 2 * border, border, 0xF003, CursorRole::Vertical},
        {border, h - border, w - 2 * border, border, 0xF006, CursorRole::Vertical},
    };
    for (const SizingZone& zone : zones) {
        if (point_in_box(zone.x, zone.y, zone.width, zone.height, x, y)) {
            SetCursor(cursor_for(zone.cursor));
            return zone.code;
        }
    }
    return 0;
}

void SkinWindow::on_size(HWND, UINT, std::int32_t size_type, std::int32_t new_width,
                         std::int32_t new_height) {
    // A minimised window keeps its layout, stored size and back buffer for the return.
    if (size_type == SIZE_MINIMIZED) {
        recreate_window_graphics(*this);
        return;
    }
    if (size_type == SIZE_RESTORED && min_width != 0 && min_height != 0 &&
        (new_width != min_width || new_height != min_height)) {
        // Resizing sends WM_SIZE again, and that nested call does the layout, so this pass stops
        // here. It ends there because the sizes then match.
        set_window_size(min_width, min_height);
        return;
    }

    const std::int32_t close = caption_button_widths[0];
    const std::int32_t maximise = caption_button_widths[1];
    // With a new width of 800 and button widths of 40, 30 and 30, left_of_buttons is 700 when
    // can_minimise is set; otherwise only the close button counts and it is 760.
    const std::int32_t minimise = caption_button_widths[2];
    const std::int32_t left_of_buttons =
        can_minimise ? new_width - close - maximise - minimise : new_width - close;
    for (std::int32_t i = 1; i <= frame_item_count; ++i) {
        SkinItem* item = item_at(i);
        if (!item)
            continue;
        if (item->visible) {
            std::int32_t offset = item->inner_rect.x;
            switch (static_cast<std::int32_t>(item->kind)) {
            case static_cast<std::int32_t>(CaptionButton::CloseAlone):
            case static_cast<std::int32_t>(CaptionButton::Close):
                item->hit_rect.x = new_width - close + offset;
                item->inner_rect.x = 0;
                break;
            case static_cast<std::int32_t>(CaptionButton::Minimise):
                item->hit_rect.x = new_width - close - maximise - minimise + offset;
                item->inner_rect.x = 0;
                break;
            case static_cast<std::int32_t>(CaptionButton::Maximise):
                // This is where the flag that is_maximised reads follows the system, whichever way
                // the window was zoomed.
                item->checked = IsZoomed(hwnd) ? 1 : 0;
                item->hit_rect.x = new_width - close - maximise + offset;
                item->inner_rect.x = 0;
                break;
            case static_cast<std::int32_t>(ItemKind::Label):
                item->inner_rect.width = left_of_buttons - (caption_inset ? 30 : 5);
                break;
            default:
                break;
            }
        }
        // Stands outside the visibility test, so a hidden body follows the width too. Its hit area
        // stops where the caption buttons begin.
        if (item->kind == ItemKind::FrameBody) {
            item->inner_rect.width = new_width;
            item->hit_rect.width = left_of_buttons;
        }
    }

    // A difference of one pixel leaves the stored size and the buffer as they are; 800 to 802
    // renders again.
    if (std::fabs(double(width) - double(new_width)) > 1.0 ||
        std::fabs(double(height) - double(new_height)) > 1.0) {
        // The flag has to span both render calls and be cleared right after them.
        set_frame_paint_suppressed(*this, 1);
        width = new_width;
        height = new_height;
        render_window(1, 1);
        render_window(0, 0);
        set_frame_paint_suppressed(*this, 0);
    }
    recreate_window_graphics(*this);
}

void SkinWindow::on_window_pos(HWND window, UINT message, WINDOWPOS* position) {
    const WINDOWPOS record = *position;
    if (is_maximised(*this))
        return;
    // A hide is animated before it happens, while the window can still be seen; a show is animated
    // after it, once the window is visible. Between them, the second branch prepares the window
    // just before it appears.
    if (message == WM_WINDOWPOSCHANGING && (record.flags & SWP_HIDEWINDOW)) {
        // The exchange stands last in the condition: taken earlier, the guard would stay at 1 when
        // another test failed, and no later animation would run.
        if (IsWindowVisible(window) && InterlockedCompareExchange(&position_guard, 1, 0) == 0) {
            clear_window_ex_style(window, WS_EX_LAYERED);
            animate_show_hide(false);
            position_guard = 0;
        }
    } else if (message == WM_WINDOWPOSCHANGING && (record.flags & SWP_SHOWWINDOW)) {
        if (!IsWindowVisible(window) && show_effect != 0 &&
            InterlockedCompareExchange(&position_guard, 1, 0) == 0) {
            // Clearing the bit before setting it drops any earlier alpha, so the window appears
            // with nothing drawn until its attributes are set.
            clear_window_ex_style(window, WS_EX_LAYERED);
            add_window_ex_style(window, WS_EX_LAYERED);
            position_guard = 0;
        }
    } else if (message == WM_WINDOWPOSCHANGED && (record.flags & SWP_SHOWWINDOW)) {
        if (IsWindowVisible(window) && InterlockedCompareExchange(&position_guard, 1, 0) == 0) {
            animate_show_hide(true);
            position_guard = 0;
        }
    }
}

void SkinWindow::on_paint(HWND window) {
    // The region is set without a redraw of its own: asking for one here would repaint the whole
    // window, through the erase handler, on every paint, suspended or not.
    apply_window_region(false);
    PAINTSTRUCT paint{};
    // BeginPaint may send WM_ERASEBKGND, so on_erase_background can run before the empty-buffer
    // check below.
    HDC dc = BeginPaint(window, &paint);
    if (buffer_bitmap.empty())
        render_window(0, 0);
    // A suspended window copies nothing, yet BeginPaint and EndPaint still run: without them the
    // area would stay invalid and WM_PAINT would keep coming.
    if (dc && !suspended) {
        // The right and bottom edges serve as the extent: the copy covers at least the paint area and
        // the paint context clips it.
        copy_buffer_to(*this, dc, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right,
                       paint.rcPaint.bottom);
    }
    EndPaint(window, &paint);
    recreate_window_graphics(*this);
}

void SkinWindow::on_erase_background(HWND window, HDC dc) {
    // If window_size leaves these at zero, copy_buffer_to returns at once.
    std::int32_t w = 0;
    std::int32_t h = 0;
    window_size(window, w, h);
    copy_buffer_to(*this, dc, 0, 0, w, h);
}
