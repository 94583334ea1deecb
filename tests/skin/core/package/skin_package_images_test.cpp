/*
 * Checks how a skin package hands out stored pictures: as whole bitmaps, or as strips cut into
 * separately encoded cells. The pictures are drawn here pixel by pixel in solid colours and
 * encoded, so a single pixel tells which part of a strip a result came from. COM and GDI+ are
 * started once for the suite and have to outlast every bitmap the tests make, while each test gets
 * a new, open package. The picture loaders that work on bare bytes are tested alongside.
 */
#include "gdip/gdip_graphics.h"
#include "skin/core/startup/gdiplus_session.h"
#include "skin/core/render/picture_loader.h"
#include "skin/core/package/skin_package.h"

#include <gtest/gtest.h>

#include <olectl.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A strip of coloured columns: each (width, colour) in turn, encoded as format.
Bytes strip(const std::vector<std::pair<int, Gdiplus::ARGB>>& columns, int height,
            const char* format = kImageFormatPng) {
    int width = 0;
    for (const auto& column : columns)
        width += column.first;
    GdipBitmap bitmap;
    EXPECT_TRUE(bitmap.create_bitmap(width, height, PixelFormat32bppARGB));
    int x = 0;
    // x runs on from one column to the next. Widths 10, 1 and 10 give a 21-pixel strip with the
    // colours at 0 to 9, 10, and 11 to 20.
    for (const auto& [w, colour] : columns) {
        for (int i = 0; i < w; ++i, ++x)
            for (int y = 0; y < height; ++y)
                bitmap.bitmap_set_pixel(x, y, colour);
    }
    return bitmap.save_to_bytes(std::string(format));
}

GdipBitmap decoded(const Bytes& bytes) {
    GdipBitmap bitmap;
    EXPECT_TRUE(bitmap.load_from_bytes(bytes));
    return bitmap;
}

constexpr Gdiplus::ARGB red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;

class PackageImagesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        CoInitialize(nullptr);
        session = gdiplus_start();
    }
    static void TearDownTestSuite() {
        // Stopped in the reverse order of the start, after the last test has released its bitmaps;
        // GDI+ objects must not outlive the session.
        gdiplus_stop(session);
        CoUninitialize();
    }
    void SetUp() override {
        // A failed ASSERT in SetUp skips the test body, so no test draws without a GDI+ session.
        ASSERT_NE(session, 0u);
        ASSERT_TRUE(package.create());
    }
    SkinPackage package;
    static ULONG_PTR session;
};
ULONG_PTR PackageImagesTest::session = 0;

TEST_F(PackageImagesTest, PicturesComeBackAsArgbBitmaps) {
    const int png = package.add(std::string("png"), strip({{3, red}}, 2));
    const int bmp = package.add(std::string("bmp"), strip({{2, green}}, 4, kImageFormatBmp));
    const int junk = package.add(std::string("junk"), Bytes{'n', 'o', 't'});
    for (const auto& [id, width, height, colour] :
         {std::tuple{png, 3u, 2u, red}, std::tuple{bmp, 2u, 4u, green}}) {
        GdipBitmap image = package.get_image(id);
        ASSERT_FALSE(image.empty()) << id;
        EXPECT_EQ(image.get_image_width(), width);
        EXPECT_EQ(image.get_image_height(), height);
        // The BMP record is held to the same format as the PNG: callers get 32-bit ARGB whatever
        // the stored encoding.
        EXPECT_EQ(image.get_image_pixel_format(), PixelFormat32bppARGB);
        EXPECT_EQ(image.bitmap_get_pixel(1, 1), colour);
    }
    // Checked before the picture is fetched again by name, while exactly one read has been made.
    EXPECT_EQ(package.read_count(png), 1);
    EXPECT_TRUE(package.get_image(junk).empty());
    EXPECT_FALSE(package.get_image_by_name("png").empty());
    EXPECT_TRUE(package.get_image_by_name("missing").empty());
    EXPECT_EQ(package.last_error(), PackageError::NoSuchRecord);
    // 999 is a valid id with no record behind it, hence NoSuchRecord; id 0 gives IdOutOfRange in
    // CellsRefusals.
    EXPECT_TRUE(package.get_image(999).empty());
    EXPECT_EQ(package.last_error(), PackageError::NoSuchRecord);
    EXPECT_TRUE(load_picture_from_bytes(Bytes{}).empty());
}

TEST_F(PackageImagesTest, OlePictureLoaderKeepsItsOwnCopy) {
    short type = 0;
    // The encoded bytes are a temporary that is gone after this statement, so the checks below
    // would fail on a bitmap that still depended on them. The caller owns the handle and deletes
    // it.
    HANDLE bitmap = ole_load_picture_bytes(strip({{4, blue}}, 3, kImageFormatBmp), type);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(type, PICTYPE_BITMAP);
    BITMAP info{};
    EXPECT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 3);
    DeleteObject(bitmap);
    EXPECT_EQ(ole_load_picture_bytes(Bytes{'x', 'y', 'z'}, type), nullptr);
    // The type still held PICTYPE_BITMAP from the first call, so this shows that a failed load
    // resets it.
    EXPECT_EQ(type, PICTYPE_NONE);
}

TEST_F(PackageImagesTest, StripsCutIntoCells) {
    // Two 10-pixel cells with a one-pixel gap between them.
    const int id = package.add(std::string("imagelist_Strip"), strip({{10, red}, {1, blue}, {10, green}}, 6));
    std::vector<Bytes> cells;
    ImageCellArgs args;
    args.widths = {10, 10};
    args.gap = true;
    ASSERT_TRUE(package.get_image_cells(id, args, cells));
    ASSERT_EQ(cells.size(), 2u);
    GdipBitmap first = decoded(cells[0]);
    GdipBitmap second = decoded(cells[1]);
    EXPECT_EQ(first.get_image_width(), 10u);
    EXPECT_EQ(first.get_image_height(), 6u);
    EXPECT_EQ(first.bitmap_get_pixel(5, 3), red);
    // With the gap, the second cell starts at column 10 + 1 = 11, the first green one. Pixel 9 is
    // column 20, the last of the strip.
    EXPECT_EQ(second.bitmap_get_pixel(0, 3), green);
    EXPECT_EQ(second.bitmap_get_pixel(9, 3), green);

    // Without the gap the second cell starts on the gap's column.
    args.gap = false;
    ASSERT_TRUE(package.get_image_cells_by_name("imagelist_Strip", args, cells));
    EXPECT_EQ(decoded(cells[1]).bitmap_get_pixel(0, 3), blue);

    // A cell size of its own scales each cell.
    args.cell_width = 20;
    args.cell_height = 3;
    ASSERT_TRUE(package.get_image_cells(id, args, cells));
    GdipBitmap scaled = decoded(cells[0]);
    EXPECT_EQ(scaled.get_image_width(), 20u);
    EXPECT_EQ(scaled.get_image_height(), 3u);
    // The cell is a single colour, so scaling from 10x6 to 20x3 cannot blend in another one and
    // the exact comparison holds.
    EXPECT_EQ(scaled.bitmap_get_pixel(10, 1), red);
}

TEST_F(PackageImagesTest, CellsRefusals) {
    const int image = package.add(std::string("image"), strip({{4, red}}, 4));
    const int junk = package.add(std::string("junk"), Bytes{1, 2, 3});
    // Starts with a leftover cell, to show that a refused call empties the list and does not leave
    // old results in it.
    std::vector<Bytes> cells{Bytes{9}};
    ImageCellArgs none;
    EXPECT_FALSE(package.get_image_cells(image, none, cells));
    EXPECT_TRUE(cells.empty());
    ImageCellArgs one;
    one.widths = {4};
    EXPECT_FALSE(package.get_image_cells(junk, one, cells));
    EXPECT_FALSE(package.get_image_cells(0, one, cells));
    EXPECT_EQ(package.last_error(), PackageError::IdOutOfRange);
    EXPECT_FALSE(package.get_image_cells_by_name("missing", one, cells));
    // A cell of no width cannot be made: it stays empty, the others are cut.
    ImageCellArgs with_empty;
    with_empty.widths = {0, 4};
    ASSERT_TRUE(package.get_image_cells(image, with_empty, cells));
    // The empty cell keeps its place, so the index of a cell still matches the index of its width.
    EXPECT_TRUE(cells[0].empty());
    EXPECT_FALSE(cells[1].empty());
}

} // namespace
