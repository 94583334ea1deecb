/*
 * Runs the bitmap wrapper against GDI+ itself: loading from bytes, files and GDI handles, saving,
 * rotating, pixel access, frames, palettes and encoder parameters. A 3 x 2 PNG with alpha and a 16
 * x 8 JPEG serve as known input, and one shared helper checks the PNG's pixels after a load,
 * clone, move or save. Tests create their own bitmaps, but the last GDI+ status is shared, so it
 * has to be read before another call can replace it. Some tests skip themselves where the
 * installed library lacks a feature.
 */
#include "gdip/gdip_bitmap.h"
#include "tests/gdip/gdiplus_session.h"
#include "tests/gdip/picture_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace Gdiplus;

namespace {

const std::vector<uint8_t> kPngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// The wrapper passes GUIDs as text with braces and upper-case letters, 38 characters in all. The
// tests compare these strings exactly, so the letter case matters.
constexpr char kFrameDimensionPage[] = "{7462DC86-6180-4C7E-8E3F-EE7333A7A483}";
constexpr char kEncoderQuality[] = "{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}";

// The size test has to come first, because std::equal would otherwise read past the end of a
// result shorter than the prefix.
bool starts_with(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Alpha is compared like the three colours, and a difference equal to the tolerance still passes.
// The casts to int keep a negative difference small: 0x10 - 0x20 is -16, where unsigned arithmetic
// would wrap to a huge number.
bool near_colour(ARGB got, ARGB want, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) >
            tolerance)
            return false;
    return true;
}

// Checks the known pixels of the PNG fixture (a fully transparent pixel may keep any colour).
void expect_png_fixture_pixels(const GdipBitmap& b) {
    // A failed ASSERT leaves only this helper, not the test that called it. It keeps the pixel
    // reads below from running on a picture of the wrong size.
    ASSERT_EQ(b.get_image_width(), 3u);
    ASSERT_EQ(b.get_image_height(), 2u);
    EXPECT_EQ(b.bitmap_get_pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(b.bitmap_get_pixel(1, 0), 0x8000FF00u);
    EXPECT_EQ(b.bitmap_get_pixel(2, 0) >> 24, 0u);
    EXPECT_EQ(b.bitmap_get_pixel(0, 1), 0xFFFFFFFFu);
    EXPECT_EQ(b.bitmap_get_pixel(1, 1), 0xFF000000u);
    EXPECT_EQ(b.bitmap_get_pixel(2, 1), 0xC80A141Eu);
}

// GetTempPathA returns a folder that ends in a backslash, so the name can be appended directly.
std::string temp_path(const char* name) {
    char dir[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

TEST(GdipBitmap, NewBitmapIs32BitArgbAndTransparent) {
    GdipBitmap b;
    ASSERT_TRUE(b.create_bitmap(10, 20));
    EXPECT_EQ(b.get_image_pixel_format(), PixelFormat32bppARGB);
    // The same format as a plain number, 0x26200A, whose second byte 0x20 is the 32 bits per
    // pixel.
    EXPECT_EQ(b.get_image_pixel_format(), 2498570);
    EXPECT_EQ(b.get_image_width(), 10u);
    EXPECT_EQ(b.get_image_height(), 20u);
    EXPECT_EQ(b.get_image_type(), ImageTypeBitmap);
    // The far corner of a 10 x 20 bitmap, which is also the last valid coordinate. Zero means
    // transparent black.
    EXPECT_EQ(b.bitmap_get_pixel(9, 19), 0u);
    const SizeF size = b.get_image_dimension();
    EXPECT_FLOAT_EQ(size.Width, 10);
    EXPECT_FLOAT_EQ(size.Height, 20);
    RectF bounds;
    // Starts as a unit the call should not return, so UnitPixel below shows that the output was
    // really written.
    Unit unit = UnitWorld;
    EXPECT_EQ(b.get_image_bounds(bounds, unit), Ok);
    EXPECT_FLOAT_EQ(bounds.Width, 10);
    EXPECT_EQ(unit, UnitPixel);

    GdipBitmap rgb;
    ASSERT_TRUE(rgb.create_bitmap(4, 4, PixelFormat24bppRGB));
    EXPECT_EQ(rgb.get_image_pixel_format(), PixelFormat24bppRGB);
}

TEST(GdipBitmap, EmptyBitmapReadsAsZeroAndDisposesNothing) {
    GdipBitmap b;
    EXPECT_EQ(b.get_image_width(), 0u);
    EXPECT_NE(last_gdip_status(), Ok);
    // The failed width read has left an error status. Disposing an empty bitmap must return false
    // without replacing it, so the status is kept here for comparison.
    const GpStatus earlier = last_gdip_status();
    EXPECT_FALSE(b.dispose_image());
    EXPECT_EQ(last_gdip_status(), earlier);
    EXPECT_TRUE(b.save_to_bytes(kImageFormatPng).empty());
}

TEST(GdipBitmap, PngWithAlphaLoadsFromBytes) {
    GdipBitmap b;
    ASSERT_TRUE(b.load_from_bytes(kPng3x2Alpha));
    expect_png_fixture_pixels(b);
    EXPECT_EQ(b.get_image_raw_format(), kImageFormatPng);
    // The wrapper holds on to the source stream along with the image, because GDI+ may go back to
    // the stream for as long as the image lives.
    EXPECT_EQ(b.load_stream().stream_bytes(), kPng3x2Alpha);

    EXPECT_TRUE(b.dispose_image());
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.load_stream().stream(), nullptr) << "the stream goes with the image";
    EXPECT_FALSE(b.dispose_image());
}

TEST(GdipBitmap, JpegLoadsFromBytes) {
    GdipBitmap b;
    ASSERT_TRUE(b.load_from_bytes(kJpeg16x8));
    ASSERT_EQ(b.get_image_width(), 16u);
    ASSERT_EQ(b.get_image_height(), 8u);
    EXPECT_EQ(b.get_image_raw_format(), kImageFormatJpeg);
    // JPEG is lossy, so the colours are compared with a tolerance of 24 per channel. The two
    // sample points lie well inside the red and blue areas, away from the edge where compression
    // mixes them.
    EXPECT_TRUE(near_colour(b.bitmap_get_pixel(3, 4), 0xFFFF0000, 24))
        << std::hex << b.bitmap_get_pixel(3, 4);
    EXPECT_TRUE(near_colour(b.bitmap_get_pixel(12, 4), 0xFF0000FF, 24))
        << std::hex << b.bitmap_get_pixel(12, 4);
}

TEST(GdipBitmap, DamagedPicturesFailCleanly) {
    const auto cut = [](const std::vector<uint8_t>& bytes, size_t n) {
        return std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::min(n, bytes.size()));
    };
    std::vector<uint8_t> bad_crc = kPng3x2Alpha;
    // Offset 16 follows from the PNG layout: 8 signature bytes, 4 for the chunk length and 4 for
    // the chunk type.
    bad_crc[16] ^= 0xFF; // the width inside IHDR, under its CRC
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"one byte", {0x89}},
        {"png signature only", kPngSignature},
        {"png header cut", cut(kPng3x2Alpha, 20)},
        {"jpeg header cut", cut(kJpeg16x8, 12)},
        {"garbage", std::vector<uint8_t>(64, 0x5A)},
        {"png with a broken header", bad_crc},
    };
    // Every damaged input has to end in the same state: false returned, an error status, no image
    // and no stream left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GdipBitmap b;
        EXPECT_FALSE(b.load_from_bytes(c.bytes));
        EXPECT_NE(last_gdip_status(), Ok);
        EXPECT_TRUE(b.empty());
        EXPECT_EQ(b.load_stream().stream(), nullptr);
    }
}

TEST(GdipBitmap, LoadingOverALiveImageReplacesItSafely) {
    GdipBitmap b;
    ASSERT_TRUE(b.load_from_bytes(kPng3x2Alpha));
    GdipBitmap clone;
    ASSERT_TRUE(b.clone_image(clone));

    ASSERT_TRUE(b.load_from_bytes(kJpeg16x8));
    EXPECT_EQ(b.get_image_width(), 16u);
    // The clone never depended on the first load's bytes being freed.
    expect_png_fixture_pixels(clone);

    // A failed load does not bring back the earlier picture: the JPEG is gone and the bitmap is
    // empty.
    EXPECT_FALSE(b.load_from_bytes({1, 2, 3}));
    EXPECT_TRUE(b.empty());
}

TEST(GdipBitmap, MovingKeepsTheImageAndItsBytesTogether) {
    GdipBitmap a;
    ASSERT_TRUE(a.load_from_bytes(kPng3x2Alpha));
    // The image and the stream it was loaded from must move together. A stream left behind would
    // be released with the old object while the image might still need it.
    GdipBitmap b(std::move(a));
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.load_stream().stream(), nullptr);
    expect_png_fixture_pixels(b);

    GdipBitmap c;
    ASSERT_TRUE(c.create_bitmap(2, 2));
    // Unlike the construction above, the target already holds a bitmap here, so the assignment has
    // to replace that as well as take over the new image and its stream.
    c = std::move(b);
    expect_png_fixture_pixels(c);
}

TEST(GdipBitmap, PngSavedToBytesReloadsToTheSamePixels) {
    GdipBitmap b;
    ASSERT_TRUE(b.load_from_bytes(kPng3x2Alpha));
    // PNG is lossless, so the reloaded picture can be held to the exact pixel values, with no
    // tolerance.
    const std::vector<uint8_t> png = b.save_to_bytes(kImageFormatPng);
    EXPECT_TRUE(starts_with(png, kPngSignature));
    // Without a format the image's own format is used: PNG again.
    EXPECT_TRUE(starts_with(b.save_to_bytes(), kPngSignature));

    GdipBitmap again;
    ASSERT_TRUE(again.load_from_bytes(png));
    expect_png_fixture_pixels(again);
}

TEST(GdipBitmap, UnknownFormatSavesNothing) {
    GdipBitmap b;
    ASSERT_TRUE(b.create_bitmap(4, 4));
    // A new bitmap's own format (memory bitmap) has no encoder either.
    EXPECT_TRUE(b.save_to_bytes().empty());
    // The three texts are a plain word, an empty string and a GUID in lower-case letters. None may
    // find an encoder.
    for (const char* format : {"abc", "", "{b96b3caf-0728-11d3-9d7b-0000f81ef32e}"}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(find_encoder_clsid(format), "");
        EXPECT_TRUE(b.save_to_bytes(format).empty());
        const std::string path = temp_path("quillon_unknown_format.png");
        // A file left by an earlier run would make the existence check below fail, so it is
        // removed first. The check then shows that a refused format creates no file at all.
        DeleteFileA(path.c_str());
        EXPECT_FALSE(b.save_to_file(path, format));
        EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

TEST(GdipBitmap, SaveToFileAndLoadBack) {
    GdipBitmap b;
    ASSERT_TRUE(b.load_from_bytes(kPng3x2Alpha));
    const std::string path = temp_path("quillon 位图.png"); // an ANSI (CP936) path
    ASSERT_TRUE(b.save_to_file(path));                      // PNG when no format is given
    GdipBitmap from_file;
    ASSERT_TRUE(from_file.create_bitmap_from_file(path));
    EXPECT_EQ(from_file.get_image_raw_format(), kImageFormatPng);
    expect_png_fixture_pixels(from_file);
    // GDI+ keeps a file open while an image loaded from it lives. Without this call the save to
    // the same path below would fail.
    from_file.dispose_image();

    const std::vector<uint8_t> utf16 = ansi_to_utf16(path.c_str());
    // The path still ends in .png while BMP is requested. The format comes from the argument and,
    // when loading, from the content, so the extension plays no part.
    ASSERT_TRUE(b.save_to_file_w(utf16, kImageFormatBmp));
    GdipBitmap bmp;
    ASSERT_TRUE(bmp.create_bitmap_from_file_w(utf16));
    EXPECT_EQ(bmp.get_image_raw_format(), kImageFormatBmp);
    EXPECT_EQ(bmp.get_image_width(), 3u);
    // This image has to let go of the file before it can be deleted.
    bmp.dispose_image();
    DeleteFileA(path.c_str());
}

TEST(GdipEncoders, ListHasPngAndJpeg) {
    std::vector<ImageCodecRecord> encoders;
    const int count = list_image_encoders(encoders);
    ASSERT_GT(count, 0);
    ASSERT_EQ(encoders.size(), static_cast<size_t>(count));
    // Matches are collected over the whole list, so the order of the encoders does not matter, but
    // format and MIME type must agree within a single record.
    bool png = false, jpeg = false;
    for (const ImageCodecRecord& e : encoders) {
        EXPECT_EQ(e.clsid.size(), 38u);
        // The signature patterns are stored back to back: two signatures of four bytes would take
        // eight.
        EXPECT_EQ(e.sig_pattern.size(), size_t{e.sig_count} * e.sig_size);
        png |= e.format_id == kImageFormatPng && e.mime_type == "image/png";
        jpeg |= e.format_id == kImageFormatJpeg && e.mime_type == "image/jpeg";
    }
    EXPECT_TRUE(png);
    EXPECT_TRUE(jpeg);
    EXPECT_FALSE(find_encoder_clsid(kImageFormatPng).empty());
}

TEST(GdipEncoders, ParameterListFlattensWithinWhatWasGiven) {
    // Values are raw little-endian bytes. {80, 0, 0, 0} is one 32-bit 80, while {1, 0, 2, 0} below
    // is two 16-bit numbers, 1 and 2.
    EncoderParam quality{kEncoderQuality, 1, EncoderParameterValueTypeLong, {80, 0, 0, 0}};
    EncoderParam other{kEncoderQuality, 2, EncoderParameterValueTypeShort, {1, 0, 2, 0}};
    const auto count_of = [](const std::vector<uint8_t>& block) {
        uint32_t n = 0;
        std::memcpy(&n, block.data(), 4);
        return n;
    };

    // A count below the elements given: that count, followed by every element.
    EncoderParamList list{1, {quality, other}};
    auto block = flatten_encoder_params(list);
    ASSERT_TRUE(block);
    EXPECT_EQ(count_of(*block), 1u);
    // The block is a 4-byte count followed by 28-byte records: 16 for the GUID, 4 each for the
    // number of values and the type, and 4 for the pointer. That makes 60 bytes here, and it holds
    // for a 32-bit build only.
    ASSERT_EQ(block->size(), 4u + 2 * 28);
    EncoderParameter second{};
    // The second record starts at byte 32, after the count and the first record.
    std::memcpy(&second, block->data() + 4 + 28, 28);
    EXPECT_EQ(second.NumberOfValues, 2u);
    // The record points into the list's own value bytes and holds no copy. The list must therefore
    // stay alive and unchanged for as long as the block is in use.
    EXPECT_EQ(second.Value, list.params[1].values.data());
    EXPECT_EQ(guid_to_text(second.Guid), kEncoderQuality);

    // A count above them is cut to them: GDI+ never reads a parameter that is not there.
    list.count = 5;
    block = flatten_encoder_params(list);
    ASSERT_TRUE(block);
    EXPECT_EQ(count_of(*block), 2u);

    // Values shorter than their count needs: refused.
    EncoderParamList short_values{1, {{kEncoderQuality, 3, EncoderParameterValueTypeLong, {80, 0, 0, 0}}}};
    // Three 32-bit values need 12 bytes and only 4 are given.
    EXPECT_FALSE(flatten_encoder_params(short_values));
    EncoderParamList unknown_type{1, {{kEncoderQuality, 1, 99, {1, 2, 3, 4}}}};
    // Type 99 has no known element size, so the length its values need cannot be worked out.
    EXPECT_FALSE(flatten_encoder_params(unknown_type));

    // And the round trip through GDI+'s layout.
    const EncoderParamList back = read_encoder_params(block->data(), block->size());
    // The block still holds the two records from before the refused lists. Reading it follows the
    // pointers back into the list, which is why that list must still exist here.
    ASSERT_EQ(back.count, 2u);
    EXPECT_EQ(back.params[0].values, quality.values);
    EXPECT_EQ(back.params[1].values, other.values);
}

TEST(GdipEncoders, JpegSavesWithParameters) {
    GdipBitmap b;
    ASSERT_TRUE(b.load_from_bytes(kJpeg16x8));
    const EncoderParamList quality{1, {{kEncoderQuality, 1, EncoderParameterValueTypeLong, {90, 0, 0, 0}}}};
    const std::vector<uint8_t> jpeg = b.save_to_bytes(kImageFormatJpeg, &quality);
    ASSERT_TRUE(starts_with(jpeg, {0xFF, 0xD8, 0xFF}));
    GdipBitmap again;
    ASSERT_TRUE(again.load_from_bytes(jpeg));
    EXPECT_EQ(again.get_image_width(), 16u);
    // The tolerance is 32 here, against 24 for the first load, because the picture has now been
    // compressed twice.
    EXPECT_TRUE(near_colour(again.bitmap_get_pixel(3, 4), 0xFFFF0000, 32));

    // A list whose values are shorter than they claim is refused before GDI+ sees it.
    const EncoderParamList broken{1, {{kEncoderQuality, 4, EncoderParameterValueTypeLong, {5}}}};
    // Four 32-bit values need 16 bytes and the list has one.
    EXPECT_TRUE(b.save_to_bytes(kImageFormatJpeg, &broken).empty());
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
    EXPECT_FALSE(b.save_to_file(temp_path("quillon_broken.jpg"), kImageFormatJpeg, &broken));

    EncoderParamList listed;
    // The result is kept in a variable so that the skip check can look at the status before a
    // false result is treated as a failure.
    const bool got = b.get_encoder_parameter_list(kImageFormatJpeg, listed);
    SKIP_IF_NOT_IMPLEMENTED(last_gdip_status());
    ASSERT_TRUE(got);
    EXPECT_EQ(listed.params.size(), listed.count);
}

TEST(GdipBitmap, RotatedBoundsAreOnePixelShort) {
    // The expected size is the box around a turned rectangle of w - 1 by h - 1: width 100 * |cos|
    // + 50 * |sin| and height 100 * |sin| + 50 * |cos|. At 30 degrees that is 86.603 + 25 =
    // 111.603 by 50 + 43.301 = 93.301. Absolute values make -30 give the same box, and a single
    // pixel gives 0 x 0.
    const struct {
        float w, h;
        int angle;
        float want_w, want_h;
    } cases[] = {
        {101, 51, 0, 100, 50},
        {101, 51, 90, 50, 100},
        {101, 51, 180, 100, 50},
        {101, 51, 270, 50, 100},
        {101, 51, 45, 106.066f, 106.066f},
        {101, 51, 30, 111.603f, 93.301f},
        {101, 51, -30, 111.603f, 93.301f},
        {1, 1, 37, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        // Starting at -1 shows that the function writes its outputs even when the right answer is
        // 0.
        float w = -1, h = -1;
        GdipBitmap::rotated_bounds(c.w, c.h, c.angle, w, h);
        EXPECT_NEAR(w, c.want_w, 1e-3);
        EXPECT_NEAR(h, c.want_h, 1e-3);
    }
}

TEST(GdipBitmap, RotateToNewBitmap) {
    // 100 x 50, red in the top-left quarter.
    GdipBitmap src;
    ASSERT_TRUE(src.create_bitmap(100, 50));
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 50; ++x)
            src.bitmap_set_pixel(x, y, 0xFFFF0000);

    GdipBitmap same;
    ASSERT_TRUE(src.rotate_to_new_bitmap(0, same));
    // Even an angle of 0 goes through the one-pixel-short bounds, so 100 x 50 becomes 99 x 49.
    EXPECT_EQ(same.get_image_width(), 99u);
    EXPECT_EQ(same.get_image_height(), 49u);
    EXPECT_EQ(same.get_image_pixel_format(), PixelFormat32bppARGB);

    // A quarter turn clockwise puts the red quarter top right, over the given background elsewhere.
    GdipBitmap turned;
    ASSERT_TRUE(
        src.rotate_to_new_bitmap(90, turned, {0xFF0000FF, InterpolationModeNearestNeighbor, std::nullopt}));
    ASSERT_EQ(turned.get_image_width(), 49u);
    ASSERT_EQ(turned.get_image_height(), 99u);
    EXPECT_EQ(turned.bitmap_get_pixel(40, 10), 0xFFFF0000u);
    // This pixel comes from about (10, 41) in the source, which is transparent, so its full alpha
    // comes from the background colour.
    EXPECT_EQ(turned.bitmap_get_pixel(8, 10) >> 24, 0xFFu);
    EXPECT_NE(turned.bitmap_get_pixel(8, 10), 0xFFFF0000u);

    GdipBitmap sized;
    ASSERT_TRUE(src.rotate_to_new_bitmap(45, sized, {std::nullopt, std::nullopt, SizeF(30.7f, 20.2f)}));
    // A requested size is cut to whole pixels, not rounded: 30.7 gives 30.
    EXPECT_EQ(sized.get_image_width(), 30u);
    EXPECT_EQ(sized.get_image_height(), 20u);

    // Too small to hold a pixel: no bitmap.
    GdipBitmap tiny, none;
    ASSERT_TRUE(tiny.create_bitmap(1, 1));
    // By the same bounds a 1 x 1 picture comes out as 0 x 0, and the target is left empty.
    EXPECT_FALSE(tiny.rotate_to_new_bitmap(0, none));
    EXPECT_TRUE(none.empty());
}

TEST(GdipBitmap, PixelsAreasAndLocks) {
    GdipBitmap b;
    ASSERT_TRUE(b.create_bitmap(8, 6));
    ASSERT_TRUE(b.bitmap_set_pixel(5, 4, 0xFF102030));
    EXPECT_EQ(b.bitmap_get_pixel(5, 4), 0xFF102030u);

    GdipBitmap area;
    ASSERT_TRUE(b.clone_bitmap_area_i(Rect(4, 3, 3, 2), PixelFormat32bppARGB, area));
    EXPECT_EQ(area.get_image_width(), 3u);
    // The area starts at (4, 3), so the source pixel (5, 4) lands on (1, 1) in the copy.
    EXPECT_EQ(area.bitmap_get_pixel(1, 1), 0xFF102030u);
    GdipBitmap area_f;
    ASSERT_TRUE(b.clone_bitmap_area(RectF(5, 4, 1, 1), PixelFormat32bppARGB, area_f));
    EXPECT_EQ(area_f.bitmap_get_pixel(0, 0), 0xFF102030u);

    // An area outside the bitmap: false, and the target keeps what it had.
    void* before = area.native_handle();
    // The area begins on the last pixel of the 8 x 6 bitmap and runs past both edges, since 7 + 5
    // = 12 and 5 + 5 = 10.
    EXPECT_FALSE(b.clone_bitmap_area_i(Rect(7, 5, 5, 5), PixelFormat32bppARGB, area));
    EXPECT_EQ(area.native_handle(), before);

    BitmapData data{};
    ASSERT_TRUE(b.bitmap_lock_bits(Rect(0, 0, 8, 6), ImageLockModeWrite, PixelFormat32bppARGB, data));
    // Scan0 points at the first row, so index 1 is the pixel (1, 0). GDI+ may lend a temporary
    // buffer, so the change is only certain to be in the bitmap after the unlock.
    static_cast<uint32_t*>(data.Scan0)[1] = 0x80FFFFFF;
    ASSERT_TRUE(b.bitmap_unlock_bits(data));
    EXPECT_EQ(b.bitmap_get_pixel(1, 0), 0x80FFFFFFu);

    ASSERT_TRUE(b.bitmap_set_resolution(120, 60));
    EXPECT_FLOAT_EQ(b.get_image_horizontal_resolution(), 120);
    EXPECT_FLOAT_EQ(b.get_image_vertical_resolution(), 60);

    // Mirrored left to right, as the message box does.
    ASSERT_TRUE(b.image_rotate_flip(RotateNoneFlipX));
    // In a bitmap 8 pixels wide, x becomes 7 - x: the pixel set at 5 is now at 2, and the one at 1
    // is now at 6.
    EXPECT_EQ(b.bitmap_get_pixel(2, 4), 0xFF102030u);
    EXPECT_EQ(b.bitmap_get_pixel(6, 0), 0x80FFFFFFu);
}

TEST(GdipBitmap, GdiHandlesRoundTrip) {
    GdipBitmap b;
    ASSERT_TRUE(b.load_from_bytes(kPng3x2Alpha));
    // The caller owns the handles these functions return and has to release them: DeleteObject for
    // the bitmap, DestroyIcon for the icon below.
    HBITMAP hbitmap = b.create_hbitmap_from_bitmap(0xFF000000);
    ASSERT_NE(hbitmap, nullptr);
    GdipBitmap from_hbitmap;
    ASSERT_TRUE(from_hbitmap.create_bitmap_from_hbitmap(hbitmap));
    EXPECT_EQ(from_hbitmap.get_image_width(), 3u);
    // An opaque pixel is checked because blending over the background colour cannot change it.
    EXPECT_EQ(from_hbitmap.bitmap_get_pixel(0, 0), 0xFFFF0000u);
    DeleteObject(hbitmap);

    HICON icon = b.create_hicon_from_bitmap();
    ASSERT_NE(icon, nullptr);
    GdipBitmap from_icon;
    ASSERT_TRUE(from_icon.create_bitmap_from_hicon(icon));
    EXPECT_EQ(from_icon.get_image_width(), 3u);
    DestroyIcon(icon);

    GdipBitmap empty;
    EXPECT_EQ(empty.create_hicon_from_bitmap(), nullptr);
    EXPECT_EQ(empty.create_hbitmap_from_bitmap(), nullptr);
}

TEST(GdipBitmap, FramesThumbnailAndProperties) {
    GdipBitmap b;
    ASSERT_TRUE(b.load_from_bytes(kPng3x2Alpha));
    // A still picture counts as one frame of the page dimension, which makes 0 the only index that
    // can be selected below.
    EXPECT_EQ(b.image_get_frame_count(kFrameDimensionPage), 1u);
    std::vector<std::string> dimensions;
    EXPECT_EQ(b.image_get_frame_dimensions_list(dimensions), 1u);
    ASSERT_EQ(dimensions.size(), 1u);
    EXPECT_EQ(dimensions[0], kFrameDimensionPage);
    EXPECT_TRUE(b.image_select_active_frame(kFrameDimensionPage, 0));

    GdipBitmap thumb;
    ASSERT_TRUE(b.get_image_thumbnail(6, 4, thumb));
    EXPECT_EQ(thumb.get_image_width(), 6u);
    EXPECT_EQ(thumb.get_image_height(), 4u);

    // No frame delays in a still picture: false, the array untouched.
    std::vector<int32_t> delays = {7};
    EXPECT_FALSE(b.get_frame_delays(delays));
    EXPECT_EQ(delays, std::vector<int32_t>{7});

    std::vector<PROPID> ids = {1, 2};
    // The vector starts with two unrelated ids. Whatever the picture holds, the result must
    // replace them, so its size has to equal the returned count.
    const UINT count = b.get_property_id_list(ids);
    EXPECT_EQ(ids.size(), count);
}

TEST(GdipBitmap, PropertyItemsKeepWithinTheirValue) {
    GdipBitmap b;
    ASSERT_TRUE(b.create_bitmap(2, 2));
    // A length larger than the value: only the value is passed, and the record says so.
    ImagePropertyItem item{PropertyTagImageDescription, 100, PropertyTagTypeASCII, {'h', 'i', 0}};
    const bool set = b.set_property_item(item);
    // The length in the caller's own record is corrected from 100 to the 3 bytes present. This is
    // checked before the skip because it must hold even where GDI+ does not implement property
    // items.
    EXPECT_EQ(item.length, 3u);
    EXPECT_EQ(item.id, PropertyTagImageDescription);
    SKIP_IF_NOT_IMPLEMENTED(last_gdip_status());
    ASSERT_TRUE(set);

    ImagePropertyItem back;
    if (!b.get_property_item(PropertyTagImageDescription, back) && last_gdip_status() == PropertyNotFound)
        GTEST_SKIP() << "this gdiplus.dll accepts property items without storing them (Wine 8)";
    // The length includes the terminating NUL of "hi".
    EXPECT_EQ(back.length, 3u);
    EXPECT_EQ(back.value, item.value);
    EXPECT_TRUE(b.remove_property_item(PropertyTagImageDescription));
    EXPECT_FALSE(b.get_property_item(PropertyTagImageDescription, back));
}

TEST(GdipBitmap, PalettesKeepWithinTheirColours) {
    GdipBitmap b;
    ASSERT_TRUE(b.create_bitmap(4, 4, PixelFormat8bppIndexed));
    // A count larger than the colours given: only the colours are set.
    ImagePalette palette{0, 300, {0xFF000000, 0xFFFFFFFF, 0xFFFF0000}};
    // The record is updated as well as read: its count goes from 300 to the 3 colours given.
    // Otherwise GDI+ would read 297 entries past the end of the vector.
    ASSERT_TRUE(b.set_image_palette(palette));
    EXPECT_EQ(palette.count, 3u);
    ImagePalette back;
    ASSERT_TRUE(b.get_image_palette(back));
    ASSERT_EQ(back.count, 3u);
    EXPECT_EQ(back.colors, palette.colors);
}

TEST(GdipBitmap, ScanlineDibAndResourceSources) {
    // GDI+ uses the caller's memory directly for a bitmap made from scan lines, so this array has
    // to outlive scan0. A row is 2 pixels of 4 bytes, hence the stride of 8, and pixel (1, 1) is
    // the last element.
    uint32_t pixels[2 * 2] = {0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC};
    GdipBitmap scan0;
    ASSERT_TRUE(
        scan0.create_bitmap_from_scan0(2, 2, 8, PixelFormat32bppARGB, reinterpret_cast<BYTE*>(pixels)));
    EXPECT_EQ(scan0.bitmap_get_pixel(1, 1), 0xFFAABBCCu);

    // Clearing the structure also sets the compression field to BI_RGB, which is zero, so only the
    // size and layout fields need filling in.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = -2; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    GdipBitmap dib;
    ASSERT_TRUE(dib.create_bitmap_from_gdi_dib(&info, pixels));
    EXPECT_EQ(dib.get_image_width(), 2u);

    GdipBitmap resource;
    EXPECT_FALSE(resource.create_bitmap_from_resource(GetModuleHandleW(nullptr), L"NO_SUCH_BITMAP"));
    EXPECT_TRUE(resource.empty());
}

} // namespace
