/*
 * Keeps a memory bitmap and pushes it to a layered window through UpdateLayeredWindow. create()
 * makes the GDI objects that clearing, drawing and both kinds of push share, and release() takes
 * them down in an order GDI accepts. The thunk page has its own lifetime, from init_layered_canvas
 * to destroy(). A push remembers its size and alpha, so a caller passes only what changes. A
 * canvas filled by copy_to borrows the handles and must not be used after the original releases
 * them.
 */
#include "skin/core/render/layered_canvas.h"

void init_layered_canvas(LayeredCanvas& canvas) {
    canvas.thunk_page_ = ThunkPage::allocate(layered_canvas_owner_id);
}

void LayeredCanvas::destroy() {
    thunk_page_.reset();
}

// Handles already in out are overwritten without being freed, so out should own none. Size and
// blend are copied by value: a later push through one canvas does not change what the other
// remembers.
void LayeredCanvas::copy_to(LayeredCanvas& out) const {
    out.hwnd_ = hwnd_;
    out.memory_dc_ = memory_dc_;
    out.dib_bitmap_ = dib_bitmap_;
    out.old_bitmap_ = old_bitmap_;
    out.clear_brush_ = clear_brush_;
    out.pixels_ = pixels_;
    out.source_point_ = source_point_;
    out.push_size_ = push_size_;
    out.blend_ = blend_;
    out.canvas_rect_ = canvas_rect_;
    out.pushed_area_ = pushed_area_;
    out.shares_handles_ = true;
}

HDC LayeredCanvas::create(HWND window, std::int32_t width, std::int32_t height) {
    hwnd_ = window;
    source_point_ = {0, 0};
    push_size_ = {width, height};
    blend_ = CanvasBlendRecord{};
    canvas_rect_ = {0, 0, width, height};
    pushed_area_ = {0, 0, 0, 0};
    shares_handles_ = false;

    // The window's DC is only the model for the memory DC, so it goes back at once.
    HDC window_dc = GetDC(window);
    memory_dc_ = CreateCompatibleDC(window_dc);
    ReleaseDC(window, window_dc);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // At 32 bits a row needs no padding: 300 x 200 gives 240000 bytes.
    info.bmiHeader.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
    void* bits = nullptr;
    dib_bitmap_ = CreateDIBSection(memory_dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels_ = static_cast<std::uint32_t*>(bits);
    // The DC's first bitmap is kept so that release() can put it back.
    if (memory_dc_ && dib_bitmap_)
        old_bitmap_ = SelectObject(memory_dc_, dib_bitmap_);
    clear_brush_ = CreateSolidBrush(RGB(0, 0, 0));
    return memory_dc_;
}

void LayeredCanvas::release() {
    if (shares_handles_) {
        memory_dc_ = nullptr;
        dib_bitmap_ = nullptr;
        clear_brush_ = nullptr;
        pixels_ = nullptr;
        return;
    }
    if (clear_brush_) {
        DeleteObject(clear_brush_);
        clear_brush_ = nullptr;
    }
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    if (memory_dc_ && old_bitmap_)
        SelectObject(memory_dc_, old_bitmap_);
    old_bitmap_ = nullptr;
    if (dib_bitmap_) {
        DeleteObject(dib_bitmap_);
        dib_bitmap_ = nullptr;
    }
    pixels_ = nullptr;
    if (memory_dc_) {
        DeleteDC(memory_dc_);
        memory_dc_ = nullptr;
    }
}

void LayeredCanvas::clear_rect(const RECT& area) {
    if (memory_dc_ && clear_brush_)
        FillRect(memory_dc_, &area, clear_brush_);
}

void LayeredCanvas::clear() {
    clear_rect(canvas_rect_);
}

// A window already at the pushed size is given no size and no screen DC: each costs trips to the window
// server, and pushes come up to seventy times a second.
bool LayeredCanvas::window_at_push_size() const {
    RECT window{};
    return GetWindowRect(hwnd_, &window) && window.right - window.left == push_size_.cx &&
           window.bottom - window.top == push_size_.cy;
}

int LayeredCanvas::update_layered(const CanvasPushArgs& args) {
    // Stored before the size check below, so that a new size is compared with the window's current
    // one and sent when they differ.
    if (args.size)
        push_size_ = *args.size;
    if (args.alpha)
        blend_.constant_alpha = *args.alpha;
    const bool same_size = window_at_push_size();
    HDC window_dc = same_size ? nullptr : GetDC(hwnd_);
    // The zero point is only a filler: without a position the call gets a null pointer and the
    // window stays put.
    POINT position = args.position.value_or(POINT{0, 0});
    BLENDFUNCTION blend{static_cast<BYTE>(blend_.operation), static_cast<BYTE>(blend_.flags),
                        static_cast<BYTE>(blend_.constant_alpha), static_cast<BYTE>(blend_.alpha_format)};
    UpdateLayeredWindow(hwnd_, window_dc, args.position ? &position : nullptr,
                        same_size ? nullptr : &push_size_, memory_dc_, &source_point_, 0, &blend, ULW_ALPHA);
    if (window_dc)
        ReleaseDC(hwnd_, window_dc);
    pushed_area_ = {0, 0, push_size_.cx, push_size_.cy};
    return 0;
}

int LayeredCanvas::update_layered_area(const RECT& dirty) {
    BLENDFUNCTION blend{static_cast<BYTE>(blend_.operation), static_cast<BYTE>(blend_.flags),
                        static_cast<BYTE>(blend_.constant_alpha), static_cast<BYTE>(blend_.alpha_format)};
    const bool same_size = window_at_push_size();
    HDC window_dc = same_size ? nullptr : GetDC(hwnd_);
    // The zeroed struct leaves pptDst null, which is what keeps the window in its place.
    UPDATELAYEREDWINDOWINFO info{};
    info.cbSize = sizeof info;
    info.hdcDst = window_dc;
    info.psize = same_size ? nullptr : &push_size_;
    info.hdcSrc = memory_dc_;
    info.pptSrc = &source_point_;
    info.pblend = &blend;
    info.dwFlags = ULW_ALPHA;
    info.prcDirty = &dirty;
    UpdateLayeredWindowIndirect(hwnd_, &info);
    if (window_dc)
        ReleaseDC(hwnd_, window_dc);
    pushed_area_ = dirty;
    return 0;
}

std::uint32_t LayeredCanvas::pixel(std::int32_t x, std::int32_t y) const {
    if (!pixels_ || x < 0 || y < 0 || x >= canvas_rect_.right || y >= canvas_rect_.bottom)
        return 0;
    // GDI may batch its drawing, so pending calls are finished before the memory is read.
    GdiFlush();
    // Rows count from the bottom: in a 100 x 50 canvas (3, 0) lies in row 49, at index 49 * 100 +
    // 3 = 4903.
    return pixels_[static_cast<std::size_t>(canvas_rect_.bottom - 1 - y) * canvas_rect_.right + x];
}
