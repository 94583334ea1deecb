// The embedded pictures decode through the GDI+ wrappers with the sizes the program lays out for, the
// icons keep their alpha, and all stay small.
#include "embedded/picture_add_icon.h"
#include "embedded/picture_default_background.h"
#include "embedded/picture_main_window_background.h"
#include "embedded/picture_remove_icon.h"
#include "gdip/gdip_bitmap.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Gdiplus;

namespace {

// GDI+ has to be running before a picture is decoded. GoogleTest calls SetUp before the first test
// and TearDown after the last, and a failed startup in SetUp keeps the tests from running.
class GdiplusSession : public ::testing::Environment {
  public:
    void SetUp() override {
        GdiplusStartupInput input;
        ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
    }
    void TearDown() override { GdiplusShutdown(token_); }

  private:
    ULONG_PTR token_ = 0;
};
// Registering hands the object to GoogleTest, which deletes it; the constant exists so that the
// call runs before main.
const auto* const g_session = ::testing::AddGlobalTestEnvironment(new GdiplusSession);

// GDI+ names a decoded picture's source format by GUID. These are its JPEG and PNG ids, compared
// as text, so braces and upper case matter.
constexpr char kJpeg[] = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
constexpr char kPng[] = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";

// Skips the eight-byte head; the length word at offset 4 does not count that head.
std::vector<uint8_t> bytes_of(const uint8_t* array) {
    uint32_t length;
    std::memcpy(&length, array + 4, sizeof length);
    return std::vector<uint8_t>(array + 8, array + 8 + length);
}

struct PictureCase {
    const char* name;
    const uint8_t* array;
    const char* format;
    UINT width, height;
    size_t max_bytes;
};

TEST(Pictures, DecodeWithTheirSizesAndStaySmall) {
    const PictureCase cases[] = {
        {"main window background", picture_main_window_background, kJpeg, 230, 414, 16 * 1024},
        {"default background", picture_default_background, kJpeg, 1021, 770, 96 * 1024},
        {"add icon", picture_add_icon, kPng, 24, 24, 4 * 1024},
        {"remove icon", picture_remove_icon, kPng, 24, 24, 4 * 1024},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = bytes_of(c.array);
        EXPECT_LE(bytes.size(), c.max_bytes);
        GdipBitmap picture;
        ASSERT_TRUE(picture.load_from_bytes(bytes)) << "status " << last_gdip_status();
        EXPECT_EQ(picture.get_image_raw_format(), c.format);
        EXPECT_EQ(picture.get_image_width(), c.width);
        EXPECT_EQ(picture.get_image_height(), c.height);
    }
}

TEST(Pictures, IconsAreOpaqueInsideAndClearAroundTheFolder) {
    for (const uint8_t* array : {picture_add_icon, picture_remove_icon}) {
        GdipBitmap icon;
        ASSERT_TRUE(icon.load_from_bytes(bytes_of(array)));
        EXPECT_TRUE(icon.get_image_pixel_format() & PixelFormatAlpha);
        // Alpha is the top byte of an ARGB value, so the shift leaves 0 for clear and 255 for
        // opaque. x 23 is the last column of the 24-pixel icon.
        EXPECT_EQ(icon.bitmap_get_pixel(0, 0) >> 24, 0u) << "top-left corner";
        EXPECT_EQ(icon.bitmap_get_pixel(23, 0) >> 24, 0u) << "top-right corner";
        EXPECT_EQ(icon.bitmap_get_pixel(8, 13) >> 24, 255u) << "folder front";
        EXPECT_EQ(icon.bitmap_get_pixel(18, 18), 0xFFFFFFFFu) << "white sign on the badge";
    }
    // The add badge is green, the remove badge red (a pixel of the badge beside its sign).
    GdipBitmap add, remove;
    ASSERT_TRUE(add.load_from_bytes(bytes_of(picture_add_icon)));
    ASSERT_TRUE(remove.load_from_bytes(bytes_of(picture_remove_icon)));
    const ARGB a = add.bitmap_get_pixel(14, 15), r = remove.bitmap_get_pixel(14, 15);
    // Green sits at bit 8 and red at bit 16: 0xFF20A040 gives green 0xA0 and red 0x20, which
    // passes as an add badge. Comparing the channels leaves the exact shade free.
    EXPECT_GT((a >> 8) & 0xFF, (a >> 16) & 0xFF) << std::hex << a;
    EXPECT_GT((r >> 16) & 0xFF, (r >> 8) & 0xFF) << std::hex << r;
}

} // namespace
