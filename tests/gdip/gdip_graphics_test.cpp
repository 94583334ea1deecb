/*
 * Draws into small off-screen bitmaps through the graphics wrapper and reads single pixels back to
 * see what GDI+ really did. Canvas pairs a bitmap with the graphics bound to it, and its at()
 * flushes pending drawing before each read. Other tests look at numbers instead of pixels:
 * transformed points, clip bounds, text measurements and settings read back. Fresh canvases start
 * as transparent black, so a pixel of 0 means that nothing was drawn there. Failures are checked
 * through the return value and last_gdip_status, which has to be read before another call replaces
 * it.
 */
#include "gdip/gdip_graphics.h"
#include "tests/gdip/gdiplus_session.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

// Alpha is the top byte, and 0xFF there makes the colours opaque, so they replace what lies below
// and can be compared exactly.
constexpr ARGB kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// An off-screen 32-bit ARGB canvas with a graphics bound to it.
struct Canvas {
    // Members are destroyed in reverse order, so the graphics goes before the bitmap it draws on.
    // Swapping the two declarations would reverse that.
    GdipBitmap bitmap;
    GdipGraphics graphics;
    // Google Test's ASSERT macros return from the function and cannot be used in a constructor, so
    // a failure here is recorded but does not stop the test.
    Canvas(INT w, INT h) {
        EXPECT_TRUE(bitmap.create_bitmap(w, h));
        EXPECT_TRUE(graphics.get_image_graphics_context(bitmap));
    }
    // The synchronous flush makes GDI+ finish queued drawing first; without it the bitmap could
    // still hold older pixels.
    ARGB at(INT x, INT y) {
        graphics.flush(FlushIntentionSync);
        return bitmap.bitmap_get_pixel(x, y);
    }
};

// A w x h picture: left half red, right half blue.
GdipBitmap two_colour_picture(INT w, INT h) {
    // The split is at w / 2: for a width of 40, columns 0 to 19 are red and 20 to 39 blue.
    GdipBitmap b;
    EXPECT_TRUE(b.create_bitmap(w, h));
    for (INT y = 0; y < h; ++y)
        for (INT x = 0; x < w; ++x)
            b.bitmap_set_pixel(x, y, x < w / 2 ? kRed : kBlue);
    return b;
}

// Gives the name of the first installed family, or an empty string if the collection cannot be
// opened or lists none. The family is deleted here because its wrapper would leave the native
// object alive.
std::string installed_family_name() {
    GdipFontCollection installed;
    std::vector<GdipFontFamily> families;
    if (!installed.new_installed_font_collection() ||
        installed.get_font_collection_family_list(1, families) != 1)
        return {};
    std::string name = families[0].get_family_name();
    families[0].delete_font_family();
    return name;
}

TEST(GdipGraphics, CreateAndDelete) {
    GdipBitmap b;
    ASSERT_TRUE(b.create_bitmap(4, 4));
    GdipGraphics g;
    // Deleting reports whether there was a graphics to delete: false before creation, true once,
    // then false again because the first delete emptied the wrapper.
    EXPECT_FALSE(g.delete_graphics());
    ASSERT_TRUE(g.get_image_graphics_context(b));
    EXPECT_TRUE(g.delete_graphics());
    EXPECT_FALSE(g.delete_graphics());

    // This bitmap was never created, so there is nothing to bind to and the wrapper must stay
    // empty.
    GdipBitmap none;
    EXPECT_FALSE(g.get_image_graphics_context(none));
    EXPECT_TRUE(g.empty());
}

TEST(GdipGraphics, ClearWithoutAColourIsTransparentBlack) {
    Canvas c(6, 6);
    // Painting green first shows that the later 0 comes from the clear and not from the untouched
    // canvas.
    ASSERT_TRUE(c.graphics.graphics_clear(kGreen));
    EXPECT_EQ(c.at(3, 3), kGreen);
    ASSERT_TRUE(c.graphics.graphics_clear());
    EXPECT_EQ(c.at(3, 3), 0u);
}

TEST(GdipGraphics, DrawImageRectScalesTheWholeImage) {
    // 40 x 20 into (5, 5, 80, 40): twice the size, the colour boundary moves from x 20 to x 45.
    const GdipBitmap picture = two_colour_picture(40, 20);
    Canvas c(100, 60);
    // Nearest neighbour picks source pixels without blending, so the result holds only pure red
    // and blue and can be compared exactly.
    ASSERT_TRUE(c.graphics.set_interpolation_mode(InterpolationModeNearestNeighbor));
    ASSERT_TRUE(c.graphics.draw_image_rect(picture, 5, 5, 80, 40));
    // The target spans x 5 to 85 and y 5 to 45. The samples sit one or two pixels off each edge
    // and off the colour boundary, so the rounding of an edge does not decide the result. Column
    // 43 comes from source column (43 - 5) / 2 = 19, still red, and column 47 from 21, already
    // blue.
    EXPECT_EQ(c.at(4, 20), 0u);
    EXPECT_EQ(c.at(6, 6), kRed);
    EXPECT_EQ(c.at(43, 40), kRed);
    EXPECT_EQ(c.at(47, 40), kBlue);
    EXPECT_EQ(c.at(83, 43), kBlue);
    EXPECT_EQ(c.at(86, 20), 0u);
    EXPECT_EQ(c.at(50, 46), 0u);

    // The integer twin does the same.
    Canvas d(100, 60);
    d.graphics.set_interpolation_mode(InterpolationModeNearestNeighbor);
    ASSERT_TRUE(d.graphics.draw_image_rect_i(picture, 5, 5, 80, 40));
    EXPECT_EQ(d.at(43, 40), kRed);
    EXPECT_EQ(d.at(47, 40), kBlue);
}

TEST(GdipGraphics, DrawImageRectRectTakesTheSourceArea) {
    const GdipBitmap picture = two_colour_picture(40, 20);
    Canvas c(30, 30);
    // Source edges must not blend with their neighbours, or the single-colour areas below would
    // come out mixed. The four draws land on separate parts of the canvas, so each checked pixel
    // belongs to one call.
    c.graphics.set_interpolation_mode(InterpolationModeNearestNeighbor);
    // Only the blue half, stretched over 20 x 10.
    ASSERT_TRUE(c.graphics.draw_image_rect_rect(picture, 0, 0, 20, 10, 20, 0, 20, 20));
    EXPECT_EQ(c.at(1, 1), kBlue);
    EXPECT_EQ(c.at(18, 8), kBlue);
    EXPECT_EQ(c.at(21, 5), 0u);
    // Takes the source square at (0, 0), which lies wholly in the red half, to (0, 20).
    ASSERT_TRUE(c.graphics.draw_image_rect_rect_i(picture, 0, 20, 10, 10, 0, 0, 10, 10));
    EXPECT_EQ(c.at(5, 25), kRed);
    // This form takes the native image handle instead of the wrapper. Source columns 30 to 39 are
    // blue.
    ASSERT_TRUE(c.graphics.draw_native_image_rect_rect_i(picture.native(), 20, 20, 10, 10, 30, 0, 10, 10));
    EXPECT_EQ(c.at(25, 25), kBlue);
    // Here only a target point is given, so the 5 x 5 source area keeps its size and covers
    // columns 10 to 14 and rows 20 to 24.
    ASSERT_TRUE(c.graphics.draw_image_point_rect_i(picture, 10, 20, 0, 0, 5, 5));
    EXPECT_EQ(c.at(12, 22), kRed);
}

TEST(GdipGraphics, EmptyImageAttributesMeanNone) {
    GdipBitmap picture;
    ASSERT_TRUE(picture.create_bitmap(4, 4));
    Canvas src(1, 1);
    GdipGraphics g;
    ASSERT_TRUE(g.get_image_graphics_context(picture));
    ASSERT_TRUE(g.graphics_clear(0xFF336699));
    // The picture serves as a source below, so the graphics that painted it is released first.
    g.delete_graphics();

    // This wrapper holds no native attributes. Drawing with it must give the same pixels as
    // passing no attributes at all.
    GdipImageAttributes never_created;
    GdipImageAttributes halved;
    ASSERT_TRUE(halved.create_image_attributes());
    // The 5 x 5 colour matrix is stored row by row, so entry (row, column) is at row * 5 + column.
    // The diagonal is therefore 0, 6, 12, 18 and 24, and index 18 scales alpha.
    std::vector<float> matrix(25, 0.0f);
    matrix[0] = matrix[6] = matrix[12] = matrix[24] = 1.0f;
    matrix[18] = 0.5f; // alpha halved
    ASSERT_TRUE(halved.set_image_attributes_color_matrix(matrix));

    Canvas c(12, 4);
    // The same picture is drawn three times side by side, four columns each: with empty
    // attributes, with none, and with halved alpha.
    ASSERT_TRUE(c.graphics.draw_image_rect_rect(picture, 0, 0, 4, 4, 0, 0, 4, 4, UnitPixel, &never_created));
    ASSERT_TRUE(c.graphics.draw_image_rect_rect(picture, 4, 0, 4, 4, 0, 0, 4, 4));
    ASSERT_TRUE(c.graphics.draw_image_rect_rect(picture, 8, 0, 4, 4, 0, 0, 4, 4, UnitPixel, &halved));
    EXPECT_EQ(c.at(1, 1), 0xFF336699u);
    EXPECT_EQ(c.at(5, 1), 0xFF336699u);
    // Half of 0xFF is 127.5, so the alpha byte is compared with 0x80 and a tolerance of 2 for
    // rounding.
    EXPECT_NEAR(static_cast<int>(c.at(9, 1) >> 24), 0x80, 2) << "the created attributes do apply";
}

TEST(GdipGraphics, CachedBitmapPositionIsTruncatedTowardZero) {
    GdipBitmap dot;
    ASSERT_TRUE(dot.create_bitmap(2, 6));
    for (INT y = 0; y < 6; ++y)
        dot.bitmap_set_pixel(0, y, kRed), dot.bitmap_set_pixel(1, y, kRed);
    Canvas c(20, 10);
    GdipCachedBitmap cached;
    // A cached bitmap is prepared for a particular graphics, so it is created from the one it will
    // be drawn on.
    ASSERT_TRUE(cached.create_cached_bitmap(dot, c.graphics));
    // The fractions are chosen to tell the conversions apart: rounding would give (11, -4) and
    // flooring (10, -4).
    ASSERT_TRUE(c.graphics.draw_cached_bitmap(cached, 10.9f, -3.7f));
    // Drawn at (10, -3): columns 10 and 11, rows 0 to 2.
    EXPECT_EQ(c.at(9, 0), 0u);
    // Column 10 red and column 12 blank rule out x = 11. Six rows starting at -4 would end at row
    // 1, so red in row 2 confirms -3.
    EXPECT_EQ(c.at(10, 0), kRed);
    EXPECT_EQ(c.at(11, 2), kRed);
    EXPECT_EQ(c.at(12, 0), 0u);
    EXPECT_EQ(c.at(10, 3), 0u);
}

TEST(GdipGraphics, TransformsAboutAPointKeepItFixed) {
    Canvas c(40, 40);
    ASSERT_TRUE(c.graphics.translate_world_transform(3, 1));
    // By default the scaling is applied before the translation already set. Point (10, 10) stays
    // put under the scaling and then moves by (3, 1) to (13, 11); (11, 10) first becomes (12, 10),
    // then (15, 11).
    ASSERT_TRUE(c.graphics.scale_world_transform_at(2, 2, PointF(10, 10)));
    std::vector<PointF> points = {{10, 10}, {11, 10}};
    ASSERT_TRUE(c.graphics.transform_points(CoordinateSpaceDevice, CoordinateSpaceWorld, points));
    EXPECT_FLOAT_EQ(points[0].X, 13);
    EXPECT_FLOAT_EQ(points[0].Y, 11);
    EXPECT_FLOAT_EQ(points[1].X, 15) << "one unit away becomes two";

    ASSERT_TRUE(c.graphics.reset_world_transform());
    // The y axis points down, so 90 degrees turns the offset (1, 0) into (0, 1), taking (6, 5) to
    // (5, 6). The checks allow a small tolerance because the rotation goes through rounded sines
    // and cosines.
    ASSERT_TRUE(c.graphics.rotate_world_transform_at(90, PointF(5, 5), MatrixOrderAppend));
    points = {{5, 5}, {6, 5}};
    ASSERT_TRUE(c.graphics.transform_points(CoordinateSpaceDevice, CoordinateSpaceWorld, points));
    EXPECT_NEAR(points[0].X, 5, 1e-4);
    EXPECT_NEAR(points[0].Y, 5, 1e-4);
    EXPECT_NEAR(points[1].X, 5, 1e-4);
    EXPECT_NEAR(points[1].Y, 6, 1e-4);

    // And what a transform does to drawing: a 2 x 2 fill at (10, 10) scaled by 2 about (10, 10).
    ASSERT_TRUE(c.graphics.reset_world_transform());
    ASSERT_TRUE(c.graphics.scale_world_transform_at(2, 2, PointF(10, 10)));
    GdipSolidBrush red;
    ASSERT_TRUE(red.create_solid_fill(kRed));
    ASSERT_TRUE(c.graphics.fill_rectangle(red, 10, 10, 2, 2));
    // The fill covers 10 to 12 in world units, which becomes 10 to 14 on the device. Pixels 10 to
    // 13 are painted and 14 is the first one outside.
    EXPECT_EQ(c.at(10, 10), kRed);
    EXPECT_EQ(c.at(13, 13), kRed);
    EXPECT_EQ(c.at(9, 9), 0u);
    EXPECT_EQ(c.at(14, 14), 0u);
}

TEST(GdipGraphics, WorldTransformThroughAMatrix) {
    Canvas c(10, 10);
    GdipMatrix m, out;
    // The first four elements are the identity and the last two the offset, so this matrix moves
    // points by (4, 2).
    ASSERT_TRUE(m.create_matrix2(1, 0, 0, 1, 4, 2));
    ASSERT_TRUE(c.graphics.set_world_transform(m));
    // The matrix must exist before get_world_transform can fill it.
    ASSERT_TRUE(out.create_matrix());
    ASSERT_TRUE(c.graphics.get_world_transform(out));
    // The origin maps to the offset itself, which makes the expected result easy to read.
    std::vector<PointF> p = {{0, 0}};
    ASSERT_TRUE(out.transform_matrix_points(p));
    EXPECT_FLOAT_EQ(p[0].X, 4);
    EXPECT_FLOAT_EQ(p[0].Y, 2);
    // Multiplying by the same translation once more doubles it, so the origin now lands at x = 4 +
    // 4 = 8.
    ASSERT_TRUE(c.graphics.multiply_world_transform(m, MatrixOrderAppend));
    std::vector<Point> q = {{0, 0}};
    ASSERT_TRUE(c.graphics.transform_points_i(CoordinateSpaceDevice, CoordinateSpaceWorld, q));
    EXPECT_EQ(q[0].X, 8);
}

TEST(GdipGraphics, ClipReplacesByDefault) {
    Canvas c(20, 20);
    GdipSolidBrush green;
    ASSERT_TRUE(green.create_solid_fill(kGreen));
    // Two clip rectangles without a mode: the second replaces the first.
    ASSERT_TRUE(c.graphics.set_clip_rect(0, 0, 5, 5));
    ASSERT_TRUE(c.graphics.set_clip_rect(10, 10, 5, 5));
    EXPECT_FALSE(c.graphics.is_visible_point(2, 2));
    EXPECT_TRUE(c.graphics.is_visible_point(12, 12));
    const RectF bounds = c.graphics.get_clip_bounds();
    EXPECT_FLOAT_EQ(bounds.X, 10);
    EXPECT_FLOAT_EQ(bounds.Width, 5);
    // The fill asks for the whole canvas, so only the clip can keep (2, 2) empty.
    ASSERT_TRUE(c.graphics.fill_rectangle(green, 0, 0, 20, 20));
    EXPECT_EQ(c.at(2, 2), 0u);
    EXPECT_EQ(c.at(12, 12), kGreen);

    // Clearing stays within the clip too.
    ASSERT_TRUE(c.graphics.graphics_clear(kBlue));
    EXPECT_EQ(c.at(12, 12), kBlue);
    EXPECT_EQ(c.at(2, 2), 0u);

    // An explicit mode combines instead; a GDI region clips the same way.
    ASSERT_TRUE(c.graphics.set_clip_rect_i(0, 0, 5, 5, CombineModeUnion));
    // The union adds the new square to the current clip, so both (2, 2) and the earlier square at
    // (10, 10) are visible.
    EXPECT_TRUE(c.graphics.is_visible_point_i(2, 2));
    EXPECT_TRUE(c.graphics.is_visible_rect_i(10, 10, 2, 2));
    HRGN rgn = CreateRectRgn(15, 0, 20, 5);
    ASSERT_TRUE(c.graphics.set_clip_hrgn(rgn));
    // The region handle is deleted at once, and the checks after it show that the clip does not
    // depend on it.
    DeleteObject(rgn);
    // Given no mode, the region replaces the clip too, so the square at the origin is gone.
    EXPECT_FALSE(c.graphics.is_visible_point(2, 2));
    EXPECT_TRUE(c.graphics.is_visible_point(17, 2));
    EXPECT_EQ(c.graphics.get_clip_bounds_i().X, 15);

    ASSERT_TRUE(c.graphics.reset_clip());
    EXPECT_TRUE(c.graphics.is_visible_point(2, 2));
    EXPECT_FALSE(c.graphics.is_clip_empty());
    // A reset clip has no limits of its own; the visible bounds are cut to the 20 x 20 canvas.
    const Rect visible = c.graphics.get_visible_clip_bounds_i();
    EXPECT_EQ(visible.Width, 20);
    EXPECT_EQ(visible.Height, 20);
}

TEST(GdipGraphics, ClipFromRegionsAndBack) {
    Canvas c(20, 20);
    GdipRegion region, clip;
    ASSERT_TRUE(region.create_region_rect(RectF(2, 3, 4, 5)));
    ASSERT_TRUE(c.graphics.set_clip_region(region));
    // The region that receives the clip must be created first, since get_clip fills an existing
    // one.
    ASSERT_TRUE(clip.create_region());
    ASSERT_TRUE(c.graphics.get_clip(clip));
    const RectF bounds = clip.get_region_bounds(c.graphics);
    EXPECT_FLOAT_EQ(bounds.X, 2);
    EXPECT_FLOAT_EQ(bounds.Height, 5);
    // Clip moves add up: the left edge goes from 2 to 3, then to 4 with the integer form.
    ASSERT_TRUE(c.graphics.translate_clip(1, 1));
    EXPECT_FLOAT_EQ(c.graphics.get_clip_bounds().X, 3);
    ASSERT_TRUE(c.graphics.translate_clip_i(1, 0));
    EXPECT_FLOAT_EQ(c.graphics.get_clip_bounds().X, 4);
}

TEST(GdipGraphics, MeasureCharacterRanges) {
    Canvas c(200, 60);
    GdipFont font;
    ASSERT_TRUE(font.create_from_family_name(installed_family_name(), 16, FontStyleRegular, UnitPixel));
    GdipStringFormat format;
    ASSERT_TRUE(format.create_string_format());
    // Each range is a first character and a length, so in "ab cd" they select "ab" and "cd" and
    // skip the space at index 2.
    ASSERT_TRUE(format.set_string_format_measurable_character_ranges({{0, 2}, {3, 2}}));
    const RectF layout(0, 0, 200, 60);

    // No regions asked for: refused without a call, out untouched.
    std::vector<GdipRegion> out(1);
    ASSERT_TRUE(out[0].create_region());
    // Presetting Ok ensures that the InvalidParameter read next was set by the refused call and is
    // not left from an earlier one.
    set_last_gdip_status(Ok);
    EXPECT_FALSE(c.graphics.measure_character_ranges("ab cd", font, layout, &format, 0, out));
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
    EXPECT_FALSE(
        c.graphics.measure_character_ranges_w(ansi_to_utf16("ab cd"), font, layout, &format, -1, out));
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(out[0].empty());

    // Two ranges, two regions: the second lies right of the first.
    ASSERT_TRUE(c.graphics.measure_character_ranges("ab cd", font, layout, &format, 2, out));
    ASSERT_EQ(out.size(), 2u);
    const RectF first = out[0].get_region_bounds(c.graphics);
    const RectF second = out[1].get_region_bounds(c.graphics);
    EXPECT_GT(first.Width, 0);
    EXPECT_GT(second.Width, 0);
    // The comparison allows equality, so the regions may touch but not overlap.
    EXPECT_GE(second.X, first.X + first.Width);

    // This vector starts empty, while the one before held a single region; both end up with one
    // region per requested range.
    std::vector<GdipRegion> wide;
    ASSERT_TRUE(
        c.graphics.measure_character_ranges_w(ansi_to_utf16("ab cd"), font, layout, &format, 2, wide));
    ASSERT_EQ(wide.size(), 2u);
    EXPECT_FLOAT_EQ(wide[1].get_region_bounds(c.graphics).X, second.X);
}

TEST(GdipGraphics, TextDrawsAndMeasures) {
    Canvas c(120, 40);
    GdipFont font;
    ASSERT_TRUE(font.create_from_family_name(installed_family_name(), 20, FontStyleBold, UnitPixel));
    GdipSolidBrush black;
    ASSERT_TRUE(black.create_solid_fill(0xFF000000));

    RectF narrow, wide;
    // The measured box is returned through the last argument. Sizes depend on the installed font,
    // so the test compares widths instead of expecting fixed numbers.
    ASSERT_TRUE(c.graphics.measure_string("i", font, RectF(0, 0, 120, 40), nullptr, narrow));
    ASSERT_TRUE(c.graphics.measure_string("中文WWW", font, RectF(0, 0, 120, 40), nullptr, wide));
    EXPECT_GT(narrow.Width, 0);
    EXPECT_GT(wide.Width, narrow.Width);
    // The same text, converted to UTF-16 beforehand, must measure as wide as the form that takes
    // the narrow string.
    RectF wide_w;
    ASSERT_TRUE(
        c.graphics.measure_string_w(ansi_to_utf16("中文WWW"), font, RectF(0, 0, 120, 40), nullptr, wide_w));
    EXPECT_FLOAT_EQ(wide_w.Width, wide.Width);

    ASSERT_TRUE(c.graphics.draw_string("WW", font, black, RectF(0, 0, 120, 40)));
    // The canvas starts transparent, so any pixel with a non-zero alpha was touched by the text.
    // The limit of 20 is low because the number of inked pixels varies with the font.
    int inked = 0;
    for (INT y = 0; y < 40; ++y)
        for (INT x = 0; x < 60; ++x)
            inked += (c.at(x, y) >> 24) != 0;
    EXPECT_GT(inked, 20);

    LOGFONTW logfont{};
    // The graphics is passed along because the conversion to a LOGFONT depends on its resolution
    // and units.
    ASSERT_TRUE(font.get_log_font_w(&c.graphics, &logfont));
    EXPECT_GE(logfont.lfWeight, FW_BOLD);
    EXPECT_GT(font.get_font_height(&c.graphics), 0);
}

TEST(GdipGraphics, DriverStringNeedsAPositionPerCharacter) {
    Canvas c(60, 30);
    GdipFont font;
    ASSERT_TRUE(font.create_from_family_name(installed_family_name(), 16, FontStyleRegular, UnitPixel));
    GdipSolidBrush black;
    ASSERT_TRUE(black.create_solid_fill(0xFF000000));
    // Three characters with two positions are refused, since GDI+ reads one position for each
    // character.
    EXPECT_FALSE(c.graphics.draw_driver_string("abc", font, black, {{1, 20}, {10, 20}}));
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
    // The result is stored because the status has to be looked at first: if this GDI+ does not
    // implement the call, the test is skipped before the result is judged.
    const bool drawn = c.graphics.draw_driver_string("abc", font, black, {{1, 20}, {10, 20}, {20, 20}});
    SKIP_IF_NOT_IMPLEMENTED(last_gdip_status());
    EXPECT_TRUE(drawn);
}

TEST(GdipGraphics, ImagePointsDrawIntoAParallelogram) {
    const GdipBitmap picture = two_colour_picture(10, 10);
    Canvas c(30, 30);
    c.graphics.set_interpolation_mode(InterpolationModeNearestNeighbor);
    // Mirrored: upper-left corner at the right.
    ASSERT_TRUE(c.graphics.draw_image_points_i(picture, 10, 0, 0, 0, 10, 10));
    // The points are the upper-left, upper-right and lower-left corners. With the upper-left at x
    // = 10 and the upper-right at x = 0, source columns run from right to left, so red appears on
    // the right.
    EXPECT_EQ(c.at(8, 5), kRed);
    EXPECT_EQ(c.at(1, 5), kBlue);

    // The array form never hands GDI+ more points than the array holds.
    const std::vector<Point> three = {{20, 20}, {30, 20}, {20, 30}};
    ASSERT_TRUE(c.graphics.draw_image_points_i_array(picture, three, 3));
    EXPECT_EQ(c.at(21, 25), kRed);
    // Two points with a count of 3 would make GDI+ read past the end of the array, so the call
    // must be refused.
    EXPECT_FALSE(c.graphics.draw_image_points_i_array(picture, {{0, 0}, {5, 0}}, 3));
    // This form takes the three corners as separate coordinates, unmirrored this time, so blue is
    // on the right again.
    ASSERT_TRUE(c.graphics.draw_image_points(picture, 0, 20, 10, 20, 0, 30));
    EXPECT_EQ(c.at(8, 25), kBlue);
}

TEST(GdipGraphics, DeviceContextOfABitmapGraphics) {
    Canvas c(10, 10);
    // While the DC is handed out, GDI+ treats the graphics as busy. The GDI drawing must therefore
    // be finished and the DC released before at() uses the graphics again.
    HDC dc = c.graphics.get_dc();
    ASSERT_NE(dc, nullptr);
    // FillRect leaves out the right and bottom edges, so rows and columns 2 to 4 are filled.
    RECT r = {2, 2, 5, 5};
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ASSERT_TRUE(c.graphics.release_dc(dc));
    // Alpha is masked off because GDI does not maintain it. A COLORREF keeps blue in its high
    // byte, while ARGB keeps it in the low one, hence 0x0000FF.
    EXPECT_EQ(c.at(3, 3) & 0xFFFFFF, 0x0000FFu);

    GdipGraphics empty;
    EXPECT_EQ(empty.get_dc(), nullptr);
}

TEST(GdipGraphics, GraphicsOnADeviceContext) {
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    // A negative height makes the 8 x 8 bitmap top-down, so its first row in memory is the top
    // one. At 32 bits per pixel the rows need no padding.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, -8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, dib);
    {
        // The scope destroys the graphics while the DC and its bitmap are still in place.
        GdipGraphics g;
        ASSERT_TRUE(g.create_from_hdc(dc));
        ASSERT_TRUE(g.graphics_clear(kGreen));
        g.flush(FlushIntentionSync);
    }
    // Index 9 is 1 * 8 + 1, the pixel at column 1 of row 1. The unused high byte is masked off.
    EXPECT_EQ(static_cast<uint32_t*>(bits)[9] & 0xFFFFFF, 0x00FF00u);
    {
        GdipGraphics g2;
        ASSERT_TRUE(g2.create_from_hdc(dc, nullptr)); // with a (null) device handle
        EXPECT_GT(g2.get_dpi_x(), 0);
    }
    // The bitmap is selected out of the DC before it is deleted, and the DC goes last.
    SelectObject(dc, old);
    DeleteObject(dib);
    DeleteDC(dc);
}

TEST(GdipGraphics, SettingsRoundTrip) {
    Canvas c(4, 4);
    // Setters are followed directly by their getter. Nothing is drawn, so this tests that values
    // are kept, not what they do to the output.
    GdipGraphics& g = c.graphics;
    ASSERT_TRUE(g.set_interpolation_mode(InterpolationModeNearestNeighbor));
    EXPECT_EQ(g.get_interpolation_mode(), InterpolationModeNearestNeighbor);
    ASSERT_TRUE(g.set_smoothing_mode(SmoothingModeAntiAlias));
    EXPECT_EQ(g.get_smoothing_mode(), SmoothingModeAntiAlias);
    ASSERT_TRUE(g.set_compositing_mode(CompositingModeSourceCopy));
    EXPECT_EQ(g.get_compositing_mode(), CompositingModeSourceCopy);
    ASSERT_TRUE(g.set_compositing_quality(CompositingQualityHighQuality));
    EXPECT_EQ(g.get_compositing_quality(), CompositingQualityHighQuality);
    ASSERT_TRUE(g.set_pixel_offset_mode(PixelOffsetModeHalf));
    EXPECT_EQ(g.get_pixel_offset_mode(), PixelOffsetModeHalf);
    ASSERT_TRUE(g.set_text_rendering_hint(TextRenderingHintAntiAlias));
    EXPECT_EQ(g.get_text_rendering_hint(), TextRenderingHintAntiAlias);
    ASSERT_TRUE(g.set_text_contrast(5));
    EXPECT_EQ(g.get_text_contrast(), 5u);
    ASSERT_TRUE(g.set_page_unit(UnitPixel));
    EXPECT_EQ(g.get_page_unit(), UnitPixel);
    ASSERT_TRUE(g.set_page_scale(2));
    EXPECT_FLOAT_EQ(g.get_page_scale(), 2);
    ASSERT_TRUE(g.set_rendering_origin(3, 4));
    INT x = 0, y = 0;
    ASSERT_TRUE(g.get_rendering_origin(x, y));
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    ARGB colour = 0xFF123456;
    // The variable is also compared with the literal afterwards, so a change to both it and the
    // result cannot go unnoticed.
    EXPECT_EQ(g.get_nearest_color(colour), colour);
    EXPECT_EQ(colour, 0xFF123456u) << "a 32-bit target has every colour";

    // A failed getter reads as 0.
    GdipGraphics empty;
    // A scale of 0 alone does not say what happened; the status shows that the call failed.
    EXPECT_EQ(empty.get_page_scale(), 0);
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
}

TEST(GdipGraphics, StatesAndContainers) {
    Canvas c(10, 10);
    GdipGraphics& g = c.graphics;
    // This call returns an id instead of a success flag, so success is read from the status.
    const GraphicsState state = g.save_graphics();
    ASSERT_EQ(last_gdip_status(), Ok);
    ASSERT_TRUE(g.translate_world_transform(5, 0));
    // Restoring drops the translation made after the save, so the origin maps to x = 0 again and
    // not to 5.
    ASSERT_TRUE(g.restore_graphics(state));
    std::vector<PointF> p = {{0, 0}};
    g.transform_points(CoordinateSpaceDevice, CoordinateSpaceWorld, p);
    EXPECT_FLOAT_EQ(p[0].X, 0);

    // Rectangles in world units (the default) are refused by GDI+; pixels work.
    const GraphicsContainer inner = g.begin_container(RectF(2, 0, 10, 10), RectF(0, 0, 10, 10), UnitPixel);
    ASSERT_EQ(last_gdip_status(), Ok);
    // transform_points overwrites its input, so the point is set back to the origin before it is
    // used again.
    p = {{0, 0}};
    g.transform_points(CoordinateSpaceDevice, CoordinateSpaceWorld, p);
    // Source and target rectangle have the same size, so the container only shifts by the target's
    // x of 2, without scaling.
    EXPECT_FLOAT_EQ(p[0].X, 2);
    ASSERT_TRUE(g.end_container(inner));
    // This form takes no rectangles; the test checks only that it opens and closes.
    const GraphicsContainer plain = g.begin_container2();
    ASSERT_EQ(last_gdip_status(), Ok);
    ASSERT_TRUE(g.end_container(plain));
}

TEST(GdipGraphics, ShapesAndFills) {
    Canvas c(40, 40);
    GdipGraphics& g = c.graphics;
    GdipPen pen;
    ASSERT_TRUE(pen.create_pen1(kRed, 1));
    GdipSolidBrush blue;
    ASSERT_TRUE(blue.create_solid_fill(kBlue));

    // The shapes are placed on separate parts of the canvas, so each pixel checked below answers
    // for one call.
    ASSERT_TRUE(g.draw_line_i(pen, 0, 0, 39, 0));
    EXPECT_EQ(c.at(20, 0), kRed);
    ASSERT_TRUE(g.fill_rectangles_i(blue, {{0, 10, 5, 5}, {30, 10, 5, 5}}));
    EXPECT_EQ(c.at(2, 12), kBlue);
    EXPECT_EQ(c.at(32, 12), kBlue);
    // This lies between the two rectangles and would be painted if they were merged into one.
    EXPECT_EQ(c.at(15, 12), 0u);
    // The polygon lists only its four corners; filling closes it from the last back to the first.
    ASSERT_TRUE(g.fill_polygon_i(blue, {{10, 20}, {20, 20}, {20, 30}, {10, 30}}));
    EXPECT_EQ(c.at(15, 25), kBlue);
    ASSERT_TRUE(g.fill_ellipse(blue, 25, 25, 10, 10));
    EXPECT_EQ(c.at(30, 30), kBlue);
    ASSERT_TRUE(g.draw_rectangle_i(pen, 1, 20, 6, 6));
    // On the left edge any non-zero colour passes, and three pixels further in the canvas must
    // still be empty, which shows that only the outline was drawn.
    EXPECT_NE(c.at(1, 23), 0u);
    EXPECT_EQ(c.at(4, 23), 0u);

    GdipPath path;
    ASSERT_TRUE(path.create_path());
    ASSERT_TRUE(path.add_path_rectangle(22, 2, 4, 4));
    ASSERT_TRUE(g.fill_path(blue, path));
    EXPECT_EQ(c.at(24, 4), kBlue);
    GdipRegion region;
    ASSERT_TRUE(region.create_region_rect_i(Rect(36, 36, 3, 3)));
    ASSERT_TRUE(g.fill_region(blue, region));
    EXPECT_EQ(c.at(37, 37), kBlue);

    // Point arrays pass their own count; an empty one is refused by GDI+, not read.
    EXPECT_FALSE(g.draw_lines(pen, {}));
    EXPECT_TRUE(g.draw_curve(pen, {{0, 39}, {20, 35}, {39, 39}}));
}

} // namespace

namespace {

// The data pointer must refer to an int, which counts the calls. Returning TRUE lets the
// enumeration continue.
BOOL CALLBACK count_records(Gdiplus::EmfPlusRecordType, UINT, UINT, const BYTE*, void* data) {
    ++*static_cast<int*>(data);
    return TRUE;
}

TEST(GdipGraphics, MetafileEnumerationNeverAborts) {
    // Some of these are only aborting stubs in some gdiplus.dll builds; the wrappers then report
    // NotImplemented. A bitmap is no metafile, so every real implementation refuses it.
    GdipBitmap not_a_metafile;
    ASSERT_TRUE(not_a_metafile.create_bitmap(4, 4));
    Canvas c(4, 4);
    int records = 0;
    // The counter's address travels with the callback, so a record played by any of the calls
    // below would raise it.
    const MetafileEnumeration e{count_records, &records, nullptr};
    // Three points give the upper-left, upper-right and lower-left corners of the target.
    const std::vector<PointF> points = {{0, 0}, {4, 0}, {0, 4}};
    const std::vector<Point> points_i = {{0, 0}, {4, 0}, {0, 4}};
    const RectF src(0, 0, 4, 4);
    const Rect src_i(0, 0, 4, 4);
    const bool results[] = {
        c.graphics.enumerate_metafile_dest_point(not_a_metafile, PointF(0, 0), e),
        c.graphics.enumerate_metafile_dest_point_i(not_a_metafile, Point(0, 0), e),
        c.graphics.enumerate_metafile_dest_points(not_a_metafile, points, e),
        c.graphics.enumerate_metafile_dest_points_i(not_a_metafile, points_i, e),
        c.graphics.enumerate_metafile_dest_rect(not_a_metafile, src, e),
        c.graphics.enumerate_metafile_dest_rect_i(not_a_metafile, src_i, e),
        c.graphics.enumerate_metafile_src_rect_dest_point(not_a_metafile, PointF(0, 0), src, UnitPixel, e),
        c.graphics.enumerate_metafile_src_rect_dest_point_i(not_a_metafile, Point(0, 0), src_i, UnitPixel, e),
        c.graphics.enumerate_metafile_src_rect_dest_points(not_a_metafile, points, src, UnitPixel, e),
        c.graphics.enumerate_metafile_src_rect_dest_points_i(not_a_metafile, points_i, src_i, UnitPixel, e),
        c.graphics.enumerate_metafile_src_rect_dest_rect(not_a_metafile, src, src, UnitPixel, e),
        c.graphics.enumerate_metafile_src_rect_dest_rect_i(not_a_metafile, src_i, src_i, UnitPixel, e),
    };
    // The index in the message names the failing call by its place in the array. Even entries are
    // the floating-point forms and odd ones their integer twins, so 7 is the integer form with a
    // source rectangle and a target point.
    for (size_t i = 0; i < std::size(results); ++i)
        EXPECT_FALSE(results[i]) << i;
    // A refused enumeration must not have reached the callback at all.
    EXPECT_EQ(records, 0);
}

} // namespace
