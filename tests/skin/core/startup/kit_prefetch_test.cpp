// Start-up work done ahead on a worker: whatever skin_kit_init takes from it, the kit ends up as a start
// without it would leave it.
#include "skin/core/startup/kit_prefetch.h"

#include "gdip/gdip_graphics.h"
#include "skin/core/loader/lzma_module.h"
#include "skin/core/render/picture_loader.h"
#include "skin/core/startup/gdiplus_session.h"
#include "skin/core/startup/skin_kit.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture of two colours side by side, encoded.
Bytes picture(int width, int height, Gdiplus::ARGB left, Gdiplus::ARGB right,
              const char* format = kImageFormatPng) {
    GdipBitmap bitmap;
    EXPECT_TRUE(bitmap.create_bitmap(width, height, PixelFormat32bppARGB));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.bitmap_set_pixel(x, y, x < width / 2 ? left : right);
    return bitmap.save_to_bytes(std::string(format));
}

std::vector<Gdiplus::ARGB> pixels(const GdipBitmap& bitmap) {
    std::vector<Gdiplus::ARGB> out;
    for (UINT y = 0; y < bitmap.get_image_height(); ++y)
        for (UINT x = 0; x < bitmap.get_image_width(); ++x)
            out.push_back(bitmap.bitmap_get_pixel(static_cast<INT>(x), static_cast<INT>(y)));
    return out;
}

class KitPrefetchTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        session = gdiplus_start();
        load_lzma_module();
    }
    static void TearDownTestSuite() { gdiplus_stop(session); }
    void SetUp() override { ASSERT_EQ(kit_initialised, 0); }
    void TearDown() override {
        if (kit_initialised)
            skin_kit_shutdown();
        take_kit_prefetch(); // nothing left for the next test
    }

    // What a start without work done ahead leaves.
    struct Outcome {
        int result = -1;
        std::string font;
        Gdiplus::ARGB average = 0;
        std::vector<Gdiplus::ARGB> background, icon;
    };
    static Outcome start(const Bytes& background, const Bytes& icon) {
        Outcome o;
        o.result = skin_kit_init(background);
        if (o.result != 0)
            return o;
        o.font = ui_font_name;
        o.average = theme_colours.average;
        o.background = pixels(default_background);
        o.icon = pixels(load_picture_from_bytes(icon));
        skin_kit_shutdown();
        return o;
    }

    static ULONG_PTR session;
};
ULONG_PTR KitPrefetchTest::session = 0;

TEST_F(KitPrefetchTest, TakenWorkGivesWhatAStartWithoutItGives) {
    const Bytes background = picture(64, 48, 0xFF102030, 0xFFE0D0C0, kImageFormatJpeg);
    const Bytes icon = picture(24, 24, 0x80FF0000, 0xFF00FF00);
    const Outcome plain = start(background, icon);
    ASSERT_EQ(plain.result, 0);
    ASSERT_FALSE(plain.icon.empty());

    skin_kit_prefetch(background, {icon});
    ASSERT_EQ(skin_kit_init(background), 0);
    EXPECT_FALSE(take_kit_prefetch()) << "the kit took it";
    EXPECT_EQ(ui_font_name, plain.font);
    EXPECT_EQ(theme_colours.average, plain.average);
    EXPECT_EQ(pixels(default_background), plain.background);

    // Every request gets its own picture: releasing one leaves the next intact.
    GdipBitmap first = load_picture_from_bytes(icon);
    GdipBitmap second = load_picture_from_bytes(icon);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first.native_handle(), second.native_handle());
    EXPECT_EQ(pixels(first), plain.icon);
    first.dispose_image();
    EXPECT_EQ(pixels(second), plain.icon);
    EXPECT_EQ(pixels(load_picture_from_bytes(icon)), plain.icon);
}

TEST_F(KitPrefetchTest, WorkForOtherOrDamagedBytesChangesNothing) {
    const Bytes background = picture(64, 48, 0xFF000000, 0xFF000000);
    const Bytes other = picture(64, 48, 0xFFFFFFFF, 0xFFFFFFFF);
    const Bytes icon = picture(16, 16, 0xFF0000FF, 0xFF0000FF);
    const Bytes damaged{'n', 'o', 'p', 'e'};

    // A background other than the one prepared is decoded from what init is given.
    skin_kit_prefetch(other, {icon});
    ASSERT_EQ(skin_kit_init(background), 0);
    EXPECT_EQ(theme_colours.average, 0xFF000000u);
    skin_kit_shutdown();

    // A damaged background is refused whether it was prepared or not, and nothing stays in the way.
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "prepared" : "not prepared");
        if (ahead)
            skin_kit_prefetch(damaged, {damaged});
        EXPECT_EQ(skin_kit_init(damaged), static_cast<int>(SkinKitResult::BackgroundUnusable));
        EXPECT_EQ(kit_initialised, 0);
        EXPECT_EQ(gdiplus_token, 0u);
        ASSERT_EQ(skin_kit_init(background), 0);
        EXPECT_TRUE(load_picture_from_bytes(damaged).empty());
        skin_kit_shutdown();
    }

    // A prepared picture that is none comes back empty, as its decode does.
    skin_kit_prefetch(background, {damaged, icon});
    ASSERT_EQ(skin_kit_init(background), 0);
    EXPECT_TRUE(load_picture_from_bytes(damaged).empty());
    EXPECT_EQ(load_picture_from_bytes(icon).bitmap_get_pixel(3, 3), 0xFF0000FFu);
}

} // namespace
