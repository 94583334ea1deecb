// The animation frames drawn straight into the canvas must look as GDI+ draws them: the same picture
// put through GDI+ and through CanvasPicture at the sizes, offsets and turns the animations use.
#include "skin/core/render/canvas_picture.h"

#include "gdip/gdip_brush.h"
#include "gdip/gdip_graphics.h"
#include "skin/core/startup/gdiplus_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kPictureW = 150, kPictureH = 90;

// The direct draw follows GDI+'s mapping, filter and rounding: the same pixels, not merely close ones.
constexpr int kTolerance = 0;

struct Frame {
    const char* name;
    std::vector<POINT> corners; // upper left, upper right, lower left
};

POINT pt(LONG x, LONG y) {
    return POINT{x, y};
}
Frame rect(const char* name, LONG x, LONG y, LONG w, LONG h) {
    return {name, {pt(x, y), pt(x + w, y), pt(x, y + h)}};
}

class CanvasPictureTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { session = gdiplus_start(); }
    static void TearDownTestSuite() { gdiplus_stop(session); }
    void SetUp() override {
        ASSERT_NE(session, 0u);
        window = CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 0, 0, 10, 10,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(window);
        init_layered_canvas(by_gdiplus);
        init_layered_canvas(direct);
        make_picture();
    }
    void TearDown() override {
        for (LayeredCanvas* c : {&by_gdiplus, &direct}) {
            c->release();
            c->destroy();
        }
        DestroyWindow(window);
    }

    // An opaque gradient with a hard-edged block, a glow of falling alpha round it and see-through
    // corners: the kinds of pixel a box's frame and face hold.
    void make_picture() {
        ASSERT_TRUE(picture.create_bitmap(kPictureW, kPictureH, PixelFormat32bppARGB));
        for (int y = 0; y < kPictureH; ++y) {
            for (int x = 0; x < kPictureW; ++x) {
                const int edge = std::min(std::min(x, y), std::min(kPictureW - 1 - x, kPictureH - 1 - y));
                Gdiplus::ARGB alpha = edge >= 8 ? 255 : static_cast<Gdiplus::ARGB>(edge * 30 + 10);
                if (x + y < 4)
                    alpha = 0;
                Gdiplus::ARGB colour = (alpha << 24) |
                                       (static_cast<Gdiplus::ARGB>(x * 255 / kPictureW) << 16) |
                                       (static_cast<Gdiplus::ARGB>(y * 255 / kPictureH) << 8) | 0x40;
                if (x >= 40 && x < 70 && y >= 30 && y < 50)
                    colour = 0xFFF0F0F0;
                picture.bitmap_set_pixel(x, y, colour);
            }
        }
    }

    void draw_both(const Frame& frame, int canvas_w, int canvas_h, bool canvas_has_content) {
        ASSERT_TRUE(by_gdiplus.create(window, canvas_w, canvas_h));
        ASSERT_TRUE(direct.create(window, canvas_w, canvas_h));
        for (LayeredCanvas* c : {&by_gdiplus, &direct}) {
            c->clear();
            if (canvas_has_content) {
                // Half-transparent blue under the picture, premultiplied.
                GdiFlush();
                for (int i = 0; i < canvas_w * canvas_h; ++i)
                    c->bits()[i] = 0x80000060;
            }
        }
        GdipGraphics graphics;
        ASSERT_TRUE(graphics.create_from_hdc(by_gdiplus.memory_dc()));
        const auto& p = frame.corners;
        if (p[1].y == p[0].y && p[2].x == p[0].x) {
            graphics.draw_image_rect_i(picture, p[0].x, p[0].y, p[1].x - p[0].x, p[2].y - p[0].y);
        } else {
            std::vector<Gdiplus::Point> points;
            for (const POINT& c : p)
                points.emplace_back(c.x, c.y);
            graphics.draw_image_points_i_array(picture, points, 3);
        }
        graphics.flush(Gdiplus::FlushIntentionSync);
        graphics.delete_graphics();

        CanvasPicture prepared;
        ASSERT_TRUE(prepared.load(picture));
        prepared.draw_points(direct, p[0], p[1], p[2]);
    }

    // The largest channel difference, where it is, and how many pixels differ at all.
    std::string compare(int canvas_w, int canvas_h, int& worst) {
        worst = 0;
        int differing = 0, wx = 0, wy = 0;
        for (int y = 0; y < canvas_h; ++y) {
            for (int x = 0; x < canvas_w; ++x) {
                const std::uint32_t a = by_gdiplus.pixel(x, y), b = direct.pixel(x, y);
                int d = 0;
                for (int shift = 0; shift < 32; shift += 8)
                    d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                             static_cast<int>((b >> shift) & 0xFF)));
                if (d)
                    ++differing;
                if (d > worst)
                    worst = d, wx = x, wy = y;
            }
        }
        char text[160];
        std::snprintf(text, sizeof text, "worst %d at (%d, %d): GDI+ %08X, direct %08X; %d pixels differ",
                      worst, wx, wy, by_gdiplus.pixel(wx, wy), direct.pixel(wx, wy), differing);
        return text;
    }

    static ULONG_PTR session;
    HWND window = nullptr;
    GdipBitmap picture;
    LayeredCanvas by_gdiplus, direct;
};
ULONG_PTR CanvasPictureTest::session = 0;

// The zoom's picture from 20 px under to 47 px over full size (centred, so a negative offset too), the
// slides' unscaled offsets and the turn's parallelograms narrowing, edge-on and mirrored.
TEST_F(CanvasPictureTest, FramesMatchWhatGdiplusDraws) {
    const int cw = kPictureW + 40, ch = kPictureH + 40;
    const std::vector<Frame> frames = {
        rect("zoom, 20 px under", 30, 30, kPictureW - 20, kPictureH - 20),
        rect("zoom, 28 px over", 6, 6, kPictureW + 28, kPictureH + 28),
        rect("zoom, 2 px under", 21, 21, kPictureW - 2, kPictureH - 2),
        rect("zoom hide, 47 px over the area", -3, -3, kPictureW + 47, kPictureH + 47),
        rect("zoom hide, 50 px under", 45, 45, kPictureW - 50, kPictureH - 50),
        rect("one to one", 0, 0, kPictureW, kPictureH),
        rect("slide down 16", 0, 16, kPictureW, kPictureH),
        rect("slide right 36", 36, 0, kPictureW, kPictureH),
        {"turn, frame 1", {pt(10, 10), pt(140, 26), pt(10, 100)}},
        {"turn, narrowing", {pt(60, 3), pt(90, 33), pt(60, 93)}},
        {"turn, mirrored", {pt(90, 30), pt(60, 6), pt(90, 120)}},
    };
    for (bool content : {false, true}) {
        for (const Frame& frame : frames) {
            SCOPED_TRACE(std::string(frame.name) + (content ? ", over content" : ", on a clear canvas"));
            ASSERT_NO_FATAL_FAILURE(draw_both(frame, cw, ch, content));
            int worst = 0;
            const std::string report = compare(cw, ch, worst);
            EXPECT_LE(worst, kTolerance) << report;
            by_gdiplus.release();
            direct.release();
        }
    }
}

TEST_F(CanvasPictureTest, AnEmptyPictureDrawsNothing) {
    CanvasPicture none;
    GdipBitmap empty;
    EXPECT_FALSE(none.load(empty));
    ASSERT_TRUE(direct.create(window, 20, 20));
    direct.clear();
    none.draw(direct, 0, 0, 20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(direct.pixel(x, y), 0u);
}

} // namespace
