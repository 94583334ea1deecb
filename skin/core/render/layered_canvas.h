#pragma once
// A 32-bit drawing surface for one layered window: a memory device context with a bottom-up 32-bit DIB
// section selected into it, a black brush that clears it to transparent, and the size and constant alpha
// of the last push. Painters draw into memory_dc() (premultiplied alpha); update_layered() hands the
// surface to UpdateLayeredWindow with per-pixel and constant alpha.
//
// The message box owns one; the window core's animated show and hide builds a local one.
#include "skin/core/window/thunk_page.h"

#include <windows.h>

#include <cstdint>
#include <optional>

// Packed into a BLENDFUNCTION on every push.
struct CanvasBlendRecord {
    std::uint32_t operation = AC_SRC_OVER;
    std::uint32_t flags = 0;
    std::uint32_t constant_alpha = 255;
    std::uint32_t alpha_format = AC_SRC_ALPHA;
};

struct CanvasPushArgs {
    std::optional<POINT> position;     // none: the window keeps its place
    std::optional<SIZE> size;          // none: the stored size of the last push that gave one
    std::optional<std::uint8_t> alpha; // none: the last alpha given
};

class LayeredCanvas {
  public:
    LayeredCanvas() = default;
    ~LayeredCanvas() { destroy(); }
    LayeredCanvas(const LayeredCanvas&) = delete;
    LayeredCanvas& operator=(const LayeredCanvas&) = delete;

    // Reserves the canvas's thunk page (nothing when it is refused). No GDI object is made yet.
    friend void init_layered_canvas(LayeredCanvas& canvas);

    // Frees the thunk page. The GDI objects are the owner's to release first (release()).
    void destroy();
    // A canvas sharing this one's window and GDI handles (not its thunk page): a copy that would free
    // the same page twice is never made.
    void copy_to(LayeredCanvas& out) const;

    // Records the window and size, makes the memory device context, the DIB and the brush; returns the
    // device context (null when it could not be made). Objects of an earlier create are not released.
    HDC create(HWND window, std::int32_t width, std::int32_t height);
    HDC memory_dc() const { return memory_dc_; }
    // Deletes the brush, the DIB and the device context that exist; a second call deletes nothing.
    void release();
    // Fills [left, right) x [top, bottom) with transparent black.
    void clear_rect(const RECT& area);
    void clear();
    // Pushes the canvas to the window; always 0.
    int update_layered(const CanvasPushArgs& args = {});
    // Pushes the canvas where only dirty (canvas coordinates) changed since the last push: the window
    // keeps its place, size and alpha, and the window system copies and composes only that part.
    int update_layered_area(const RECT& dirty);

    // The pixels of the DIB, bottom-up rows of premultiplied BGRA; null before create.
    const std::uint32_t* pixels() const { return pixels_; }
    // The same pixels to draw into directly (GdiFlush first when GDI drew since).
    std::uint32_t* bits() { return pixels_; }
    // The pixel at (x, y) counted from the top left; 0 outside the canvas.
    std::uint32_t pixel(std::int32_t x, std::int32_t y) const;
    HWND window() const { return hwnd_; }
    SIZE push_size() const { return push_size_; }
    // What the last push handed to the window system as changed, in canvas coordinates: the whole
    // window for update_layered, the dirty rectangle for update_layered_area.
    const RECT& pushed_area() const { return pushed_area_; }
    std::uint8_t constant_alpha() const { return static_cast<std::uint8_t>(blend_.constant_alpha); }
    const RECT& canvas_rect() const { return canvas_rect_; }
    bool has_thunk_page() const { return static_cast<bool>(thunk_page_); }
    HBITMAP dib_bitmap() const { return dib_bitmap_; }

  private:
    bool window_at_push_size() const;
    ThunkPage thunk_page_;
    HWND hwnd_ = nullptr;
    HDC memory_dc_ = nullptr;
    HBITMAP dib_bitmap_ = nullptr;
    HGDIOBJ old_bitmap_ = nullptr; // the DC's own bitmap, selected back before the DIB is deleted
    HBRUSH clear_brush_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
    POINT source_point_{0, 0};
    SIZE push_size_{0, 0};
    CanvasBlendRecord blend_;
    RECT canvas_rect_{0, 0, 0, 0};
    RECT pushed_area_{0, 0, 0, 0};
    bool shares_handles_ = false; // a copy: release() leaves the handles to the original
};

void init_layered_canvas(LayeredCanvas& canvas);
