#include "skin/core/render/layered_canvas.h"

#include "gdip/gdip_brush.h"
#include "gdip/gdip_graphics.h"
#include "skin/core/startup/gdiplus_session.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class LayeredCanvasTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { session = gdiplus_start(); }
    static void TearDownTestSuite() { gdiplus_stop(session); }
    void SetUp() override {
        ASSERT_NE(session, 0u);
        window = CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 50, 60, 10, 10,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(window);
        init_layered_canvas(canvas);
    }
    void TearDown() override {
        canvas.release();
        canvas.destroy();
        DestroyWindow(window);
    }
    SIZE window_size() const {
        RECT r{};
        GetWindowRect(window, &r);
        return {r.right - r.left, r.bottom - r.top};
    }
    void fill(Gdiplus::ARGB colour) {
        GdipGraphics graphics;
        ASSERT_TRUE(graphics.create_from_hdc(canvas.memory_dc()));
        GdipSolidBrush brush;
        ASSERT_TRUE(brush.create_solid_fill(colour));
        graphics.fill_rectangle_i(brush, 0, 0, 1000, 1000);
    }

    static ULONG_PTR session;
    HWND window = nullptr;
    LayeredCanvas canvas;
};
ULONG_PTR LayeredCanvasTest::session = 0;

TEST_F(LayeredCanvasTest, InitReservesAPageAndDestroyFreesIt) {
    EXPECT_TRUE(canvas.has_thunk_page());
    EXPECT_EQ(canvas.memory_dc(), nullptr);
    canvas.destroy();
    EXPECT_FALSE(canvas.has_thunk_page());
}

// A push keeps the stored size and alpha unless it gives new ones; the window takes the stored size.
TEST_F(LayeredCanvasTest, PushesKeepTheLastSizeAndAlpha) {
    ASSERT_TRUE(canvas.create(window, 340, 195));
    canvas.update_layered();
    EXPECT_EQ(canvas.push_size().cx, 340);
    EXPECT_EQ(canvas.push_size().cy, 195);
    EXPECT_EQ(canvas.constant_alpha(), 255);
    EXPECT_EQ(window_size().cx, 340);
    EXPECT_EQ(window_size().cy, 195);

    canvas.update_layered({std::nullopt, std::nullopt, std::uint8_t{17}});
    EXPECT_EQ(canvas.constant_alpha(), 17);
    canvas.update_layered();
    EXPECT_EQ(canvas.constant_alpha(), 17);

    canvas.update_layered({std::nullopt, SIZE{300, 155}, std::nullopt});
    canvas.update_layered();
    EXPECT_EQ(canvas.push_size().cx, 300);
    EXPECT_EQ(window_size().cx, 300);
    EXPECT_EQ(window_size().cy, 155);

    // A position moves the window; none leaves it.
    canvas.update_layered({POINT{120, 130}, std::nullopt, std::nullopt});
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 130);
    canvas.update_layered();
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 120);
}

TEST_F(LayeredCanvasTest, ClearsToTransparentBlackWithFillRectBounds) {
    ASSERT_TRUE(canvas.create(window, 40, 30));
    fill(0xFFFF0000);
    EXPECT_EQ(canvas.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(canvas.pixel(39, 29), 0xFFFF0000u);

    canvas.clear_rect(RECT{10, 10, 20, 20});
    EXPECT_EQ(canvas.pixel(10, 10), 0u);
    EXPECT_EQ(canvas.pixel(19, 19), 0u);
    EXPECT_EQ(canvas.pixel(20, 20), 0xFFFF0000u); // right and bottom are exclusive
    EXPECT_EQ(canvas.pixel(9, 10), 0xFFFF0000u);
    EXPECT_EQ(canvas.pixel(10, 9), 0xFFFF0000u);

    canvas.clear();
    for (int y = 0; y < 30; y += 7)
        for (int x = 0; x < 40; x += 3)
            ASSERT_EQ(canvas.pixel(x, y), 0u) << x << "," << y;
}

// The DIB is bottom-up: the canvas's first row is the DIB's last.
TEST_F(LayeredCanvasTest, RowsAreBottomUp) {
    ASSERT_TRUE(canvas.create(window, 8, 4));
    canvas.clear();
    GdipGraphics graphics;
    ASSERT_TRUE(graphics.create_from_hdc(canvas.memory_dc()));
    GdipSolidBrush brush;
    ASSERT_TRUE(brush.create_solid_fill(0xFF00FF00));
    graphics.fill_rectangle_i(brush, 0, 0, 8, 1);
    graphics.delete_graphics();
    GdiFlush();
    EXPECT_EQ(canvas.pixels()[3 * 8], 0xFF00FF00u);
    EXPECT_EQ(canvas.pixels()[0], 0u);
}

TEST_F(LayeredCanvasTest, ReleaseDeletesEachObjectOnce) {
    ASSERT_TRUE(canvas.create(window, 16, 16));
    const HBITMAP dib = canvas.dib_bitmap();
    ASSERT_EQ(GetObjectType(dib), static_cast<DWORD>(OBJ_BITMAP));
    canvas.release();
    EXPECT_EQ(canvas.memory_dc(), nullptr);
    EXPECT_EQ(canvas.dib_bitmap(), nullptr);
    // Deleted, so it was deselected first (a selected bitmap cannot be deleted).
    EXPECT_EQ(GetObjectType(dib), 0u);
    canvas.release();
    EXPECT_EQ(canvas.pixel(0, 0), 0u);
    canvas.clear(); // nothing to fill: no crash
}

// A copy shares the handles but never the page, and releasing it leaves the original's objects alive.
TEST_F(LayeredCanvasTest, CopySharesHandlesNotThePage) {
    ASSERT_TRUE(canvas.create(window, 16, 16));
    LayeredCanvas copy;
    canvas.copy_to(copy);
    EXPECT_EQ(copy.memory_dc(), canvas.memory_dc());
    EXPECT_FALSE(copy.has_thunk_page());
    copy.release();
    EXPECT_EQ(GetObjectType(canvas.dib_bitmap()), static_cast<DWORD>(OBJ_BITMAP));
}

} // namespace

namespace {

// What the screen shows where the window stands, as 32-bit pixels counted from its top left. The
// window is put on top first; another test's window passing over it is waited out by the caller.
std::vector<std::uint32_t> window_pixels(HWND window, int w, int h) {
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RECT place{};
    GetWindowRect(window, &place);
    HDC window_dc = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(window_dc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, w, h, window_dc, place.left, place.top, SRCCOPY);
    GdiFlush();
    std::vector<std::uint32_t> out(static_cast<std::uint32_t*>(bits),
                                   static_cast<std::uint32_t*>(bits) + w * h);
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, window_dc);
    for (std::uint32_t& p : out)
        p &= 0xFFFFFF; // the window's colour; what alpha a read leaves is the driver's
    return out;
}

// Lets the window system handle what the pushes and the showing asked of it.
void settle() {
    const DWORD start = GetTickCount();
    MSG message;
    while (GetTickCount() - start < 100) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        Sleep(5);
    }
}

} // namespace

// A push of a dirty rectangle puts on the window exactly what a full push of the same canvas puts
// there inside the rectangle, and leaves the rest as the earlier push left it.
TEST_F(LayeredCanvasTest, DirtyAreaPushShowsTheCanvasInsideTheAreaOnly) {
    constexpr int W = 64, H = 48;
    const RECT dirty{10, 8, 30, 20};
    HWND full_window =
        CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "STATIC", "", WS_POPUP, 900, 700,
                        W, H, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(full_window);
    LayeredCanvas full;
    init_layered_canvas(full);
    ASSERT_TRUE(canvas.create(window, W, H));
    ASSERT_TRUE(full.create(full_window, W, H));
    auto paint = [](LayeredCanvas& c, std::uint32_t base) {
        GdiFlush();
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                c.bits()[(H - 1 - y) * W + x] = 0xFF000000u | base | static_cast<std::uint32_t>(x * 4) << 8 |
                                                static_cast<std::uint32_t>(y * 5);
    };
    ShowWindow(window, SW_SHOWNOACTIVATE);
    ShowWindow(full_window, SW_SHOWNOACTIVATE);
    paint(canvas, 0x200000);
    canvas.update_layered({POINT{900, 600}, std::nullopt, std::nullopt});
    // The first picture, as a full push of it shows it.
    std::vector<std::uint32_t> before;
    auto same_as_canvas = [&](const std::vector<std::uint32_t>& shown, LayeredCanvas& c) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (shown[static_cast<std::size_t>(y) * W + x] != (c.pixel(x, y) & 0xFFFFFF))
                    return false;
        return true;
    };
    for (int look = 0; look < 50 && !same_as_canvas(before = window_pixels(window, W, H), canvas); ++look)
        settle();
    ASSERT_TRUE(same_as_canvas(before, canvas)) << "a full push shows the canvas as it is";

    // The whole canvas changes; only the dirty rectangle is pushed.
    paint(canvas, 0xC00000);
    canvas.update_layered_area(dirty);
    paint(full, 0xC00000);
    full.update_layered();
    std::vector<std::uint32_t> reference;
    for (int look = 0; look < 50 && !same_as_canvas(reference = window_pixels(full_window, W, H), full);
         ++look)
        settle();
    ASSERT_TRUE(same_as_canvas(reference, full));
    ASSERT_NE(before[0], reference[0]) << "the two pictures must tell apart";

    std::vector<std::uint32_t> after;
    auto as_expected = [&](const std::vector<std::uint32_t>& shown) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool in = x >= dirty.left && x < dirty.right && y >= dirty.top && y < dirty.bottom;
                const std::size_t i = static_cast<std::size_t>(y) * W + x;
                if (shown[i] != (in ? reference[i] : before[i]))
                    return false;
            }
        return true;
    };
    for (int look = 0; look < 50 && !as_expected(after = window_pixels(window, W, H)); ++look)
        settle();
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const bool in = x >= dirty.left && x < dirty.right && y >= dirty.top && y < dirty.bottom;
            const std::size_t i = static_cast<std::size_t>(y) * W + x;
            ASSERT_EQ(after[i], in ? reference[i] : before[i])
                << x << "," << y << (in ? " inside" : " outside");
        }
    }
    full.release();
    full.destroy();
    DestroyWindow(full_window);
}
