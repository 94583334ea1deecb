// A whole skinned window rendered with the built-in skin: frame, caption band, title text and close
// button land in the back buffer, over the layer of background and frame.
#include "skin/core/loader/lzma_module.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/core/window/skin_window.h"

#include <gtest/gtest.h>

namespace {

constexpr int width = 671;
constexpr int height = 350;

class RenderKitTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        load_lzma_module();
        ASSERT_EQ(skin_kit_init(), 0);
    }
    static void TearDownTestSuite() { skin_kit_shutdown(); }

    void SetUp() override {
        hwnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, width, height, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(hwnd, nullptr);
        skin_window_init(window);
        window.hwnd = hwnd;
        window.width = width;
        window.height = height;
        // The frame items as skinning lays them out for a titled window with a lone close button.
        SkinItem& band = *window.item_at(1);
        band.kind = ItemKind::FrameBody;
        band.inner_rect = {1, 0, width - 3, 30};
        band.visible = 1;
        SkinItem& title = *window.item_at(3);
        title.kind = ItemKind::Label;
        title.inner_rect = {5, 5, width - 48, 20};
        title.part_rect = title.inner_rect;
        title.hit_rect = title.inner_rect;
        title.text.text = "Quillon v2.5";
        title.text.font_size = 14;
        title.text.text_colour = theme_colours.contrast;
        title.text.effect_colour = theme_colours.inverse;
        title.visible = 1;
        SkinItem& close = *window.item_at(4);
        close.kind = static_cast<ItemKind>(1);
        close.hit_rect = {width - 48, 0, 48, 22};
        close.state = 1;
        close.opacity = 100;
        close.visible = 1;
        window.item_at(7)->kind = ItemKind::MovingItem;
    }
    void TearDown() override {
        for (UINT_PTR id : window.timer_ids)
            if (id)
                KillTimer(hwnd, id);
        window.hwnd = nullptr;
        DestroyWindow(hwnd);
    }

    GdipBitmap rendered() {
        window.render_window(1, 1);
        window.render_window(0, 1);
        GdipBitmap copy;
        window.buffer_bitmap.clone_image(copy);
        return copy;
    }
    static int differing(const GdipBitmap& a, const GdipBitmap& b, int x, int y, int w, int h) {
        int count = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (a.bitmap_get_pixel(i, j) != b.bitmap_get_pixel(i, j))
                    ++count;
        return count;
    }

    HWND hwnd = nullptr;
    SkinWindow window;
};

TEST_F(RenderKitTest, TitleTextAndCloseButtonShowWhenVisible) {
    SkinItem& title = *window.item_at(3);
    SkinItem& close = *window.item_at(4);
    title.visible = 0;
    close.visible = 0;
    const GdipBitmap bare = rendered();
    title.visible = 1;
    const GdipBitmap titled = rendered();
    close.visible = 1;
    const GdipBitmap full = rendered();

    // The glyphs change part of the title area, and nothing else moves.
    const int text_pixels = differing(bare, titled, 5, 5, 120, 20);
    EXPECT_GT(text_pixels, 60);
    EXPECT_LT(text_pixels, 120 * 20 / 2);
    EXPECT_EQ(differing(bare, titled, 200, 40, 300, 200), 0);
    EXPECT_EQ(differing(bare, titled, width - 48, 0, 48, 22), 0);
    // The close button covers its cell.
    EXPECT_GT(differing(titled, full, width - 48, 0, 48, 22), 48 * 22 / 4);
    EXPECT_EQ(differing(titled, full, 5, 5, 120, 20), 0);
    // The frame border is opaque skin art at the edges.
    EXPECT_EQ(full.bitmap_get_pixel(0, 100) >> 24, 0xFFu);
    EXPECT_EQ(full.bitmap_get_pixel(width - 1, 100) >> 24, 0xFFu);
}

} // namespace
