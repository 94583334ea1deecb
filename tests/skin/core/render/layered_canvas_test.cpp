#include "skin/core/render/layered_canvas.h"

#include "gdip/gdip_brush.h"
#include "gdip/gdip_graphics.h"
#include "skin/core/startup/gdiplus_session.h"

#include <gtest/gtest.h>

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
