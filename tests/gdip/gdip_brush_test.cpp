/*
 * Checks the brush wrappers and the cached bitmap against real GDI+ results, by reading properties
 * back and by painting a small canvas and sampling its pixels. Each test builds its own objects,
 * so no wrapper is shared between tests. An object has to be given its native handle by a create
 * or clone call before its other calls can succeed, and several tests use an object without one to
 * pin down the failure result. The last GDI+ status is shared state that later calls may replace,
 * so it is read straight after the call it belongs to.
 */
#include "gdip/gdip_brush.h"
#include "gdip/gdip_cached_bitmap.h"
#include "tests/gdip/drawing_canvas.h"
#include "tests/gdip/drawing_test_support.h"
#include "tests/gdip/gdiplus_session.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

// All three have alpha 0xFF, so a solid fill replaces what is beneath it and a pixel can be
// compared for exact equality.
constexpr ARGB kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

TEST(GdipSolidBrush, ColourRoundTripsAndFills) {
    GdipSolidBrush brush;
    // The alpha of 0x80 makes the round trip cover transparency too. This colour is only read
    // back, never painted.
    ASSERT_TRUE(brush.create_solid_fill(0x80112233));
    EXPECT_EQ(brush.get_solid_fill_color(), 0x80112233u);
    EXPECT_EQ(brush.get_brush_type(), BrushTypeSolidColor);
    ASSERT_TRUE(brush.set_solid_fill_color(kGreen));
    EXPECT_EQ(brush.get_solid_fill_color(), kGreen);

    DrawingCanvas canvas(4, 4);
    ASSERT_TRUE(canvas.graphics.fill_rectangle(brush, 0, 0, 4, 4));
    EXPECT_EQ(canvas.at(2, 2), kGreen);
}

TEST(GdipBrush, CloneIntoEitherLevelHoldsTheCopy) {
    GdipSolidBrush brush;
    ASSERT_TRUE(brush.create_solid_fill(kBlue));
    GdipSolidBrush solid_copy;
    GdipBrush any_copy;
    // The target's type selects the overload: one keeps the solid brush calls, the other offers
    // only what every brush has.
    ASSERT_TRUE(brush.clone_brush(solid_copy));
    ASSERT_TRUE(brush.clone_brush(any_copy));
    // Different handles show that each clone owns a native brush of its own, so deleting one
    // cannot affect another.
    EXPECT_NE(solid_copy.native_handle(), brush.native_handle());
    EXPECT_NE(any_copy.native_handle(), solid_copy.native_handle());
    EXPECT_EQ(solid_copy.get_solid_fill_color(), kBlue);
    EXPECT_EQ(any_copy.get_brush_type(), BrushTypeSolidColor);
    EXPECT_TRUE(brush.delete_brush());
    // The first delete gives up the handle, so a second has nothing to delete and returns false.
    EXPECT_FALSE(brush.delete_brush());
    EXPECT_EQ(solid_copy.get_solid_fill_color(), kBlue);

    GdipSolidBrush empty;
    EXPECT_FALSE(empty.clone_brush(solid_copy));
    EXPECT_EQ(solid_copy.get_solid_fill_color(), kBlue) << "a failed clone leaves the target as it was";
}

// A 100 px row filled by a gradient over its first 50 px: the wrap mode decides the second half.
TEST(GdipLinearGradientBrush, FillsWithItsEndColoursAndWrapsByMode) {
    const struct {
        std::optional<WrapMode> wrap; // none: create_line_brush, which tiles
        // Pixel 50 is the seam, so 51 and 98 are sampled just inside the second half. Pixel 51
        // lies 1/50 into the repeat: tiling starts again near red, while flipping runs backwards
        // from blue.
        ARGB at_51, at_98;
    } cases[] = {
        {std::nullopt, kRed, kBlue},
        {WrapModeTile, kRed, kBlue},
        {WrapModeTileFlipX, kBlue, kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wrap ? static_cast<int>(*c.wrap) : -1);
        GdipLinearGradientBrush brush;
        ASSERT_TRUE(c.wrap ? brush.create_line_brush_wrap(PointF(0, 0), PointF(50, 0), kRed, kBlue, *c.wrap)
                           : brush.create_line_brush(PointF(0, 0), PointF(50, 0), kRed, kBlue));
        EXPECT_EQ(brush.get_line_wrap_mode(), c.wrap.value_or(WrapModeTile));
        DrawingCanvas canvas(100, 2);
        ASSERT_TRUE(canvas.graphics.fill_rectangle(brush, 0, 0, 100, 2));
        EXPECT_TRUE(colour_near(canvas.at(0, 1), kRed, 12));
        EXPECT_TRUE(colour_near(canvas.at(49, 1), kBlue, 12));
        EXPECT_TRUE(colour_near(canvas.at(51, 1), c.at_51, 12));
        // Pixel 98 lies 48/50 = 96% through the repeat, about 10 of 255 short of the pure end
        // colour, hence the tolerance of 12.
        EXPECT_TRUE(colour_near(canvas.at(98, 1), c.at_98, 12));
    }
}

TEST(GdipLinearGradientBrush, CreatesFromPointsAndRectangles) {
    GdipLinearGradientBrush by_points, by_rect, by_rect_i, by_angle, by_angle_i;
    ASSERT_TRUE(by_points.create_line_brush_i(Point(0, 0), Point(20, 10), kRed, kBlue));
    ASSERT_TRUE(by_rect.create_line_brush_from_rect(RectF(1, 2, 30, 40), kRed, kBlue));
    ASSERT_TRUE(
        by_rect_i.create_line_brush_from_rect_i(Rect(1, 2, 30, 40), kRed, kBlue, LinearGradientModeVertical));
    ASSERT_TRUE(by_angle.create_line_brush_from_rect_with_angle(RectF(0, 0, 10, 10), kRed, kBlue, 45));
    ASSERT_TRUE(
        by_angle_i.create_line_brush_from_rect_with_angle_i(Rect(0, 0, 10, 10), kRed, kBlue, 45, true));
    EXPECT_EQ(by_points.get_brush_type(), BrushTypeLinearGradient);

    const RectF r = by_rect.get_line_rect();
    EXPECT_FLOAT_EQ(r.X, 1);
    EXPECT_FLOAT_EQ(r.Y, 2);
    EXPECT_FLOAT_EQ(r.Width, 30);
    EXPECT_FLOAT_EQ(r.Height, 40);
    const Rect ri = by_rect_i.get_line_rect_i();
    EXPECT_EQ(ri.Width, 30);
    EXPECT_EQ(ri.Height, 40);

    ARGB c1 = 0, c2 = 0;
    ASSERT_TRUE(by_rect.get_line_colors(c1, c2));
    EXPECT_EQ(c1, kRed);
    EXPECT_EQ(c2, kBlue);
    // The new pair differs from the old in both places, so a stale colour cannot pass the check
    // below.
    ASSERT_TRUE(by_rect.set_line_colors(kGreen, kRed));
    ASSERT_TRUE(by_rect.get_line_colors(c1, c2));
    EXPECT_EQ(c1, kGreen);
    EXPECT_EQ(c2, kRed);

    ASSERT_TRUE(by_rect.set_line_gamma_correction(true));
    EXPECT_TRUE(by_rect.get_line_gamma_correction());
    ASSERT_TRUE(by_rect.set_line_wrap_mode(WrapModeTileFlipXY));
    EXPECT_EQ(by_rect.get_line_wrap_mode(), WrapModeTileFlipXY);

    GdipLinearGradientBrush empty;
    EXPECT_EQ(empty.get_line_rect().Width, 0);
    EXPECT_FALSE(empty.get_line_colors(c1, c2));
    // c1 held kGreen before the failed call, so zero proves that failure clears the output.
    EXPECT_EQ(c1, 0u);
}

TEST(GdipLinearGradientBrush, PresetBlendAppliesItsMiddleColour) {
    GdipLinearGradientBrush brush;
    ASSERT_TRUE(brush.create_line_brush(PointF(0, 0), PointF(100, 0), kRed, kBlue));
    // Green is neither end colour: a plain red to blue gradient would give purple at pixel 50, so
    // the fill below fails if the preset is ignored.
    ASSERT_TRUE(brush.set_line_preset_blend({kRed, kGreen, kBlue}, {0, 0.5f, 1}));
    std::vector<ARGB> colours;
    std::vector<float> positions;
    EXPECT_EQ(brush.get_line_preset_blend(colours, positions), 3);
    EXPECT_EQ(colours, (std::vector<ARGB>{kRed, kGreen, kBlue}));
    EXPECT_TRUE(floats_near(positions, {0, 0.5f, 1}));

    DrawingCanvas canvas(100, 2);
    ASSERT_TRUE(canvas.graphics.fill_rectangle(brush, 0, 0, 100, 2));
    EXPECT_TRUE(colour_near(canvas.at(0, 0), kRed, 12));
    EXPECT_TRUE(colour_near(canvas.at(50, 0), kGreen, 12));
    EXPECT_TRUE(colour_near(canvas.at(99, 0), kBlue, 12));
}

// One array gives the count, the other the data: a shorter second array must never be read past.
TEST(GdipLinearGradientBrush, BlendArraysOfDifferentLengthsAreRefused) {
    GdipLinearGradientBrush brush;
    ASSERT_TRUE(brush.create_line_brush(PointF(0, 0), PointF(100, 0), kRed, kBlue));
    // Valid blends are stored first, so that the refused calls have something they could damage.
    ASSERT_TRUE(brush.set_line_blend({0, 0.3f, 1}, {0, 0.5f, 1}));
    ASSERT_TRUE(brush.set_line_preset_blend({kRed, kGreen, kBlue}, {0, 0.5f, 1}));

    // Four factors against two positions: a count of 4 would read two elements past the end of the
    // positions.
    EXPECT_FALSE(brush.set_line_blend({0, 0.2f, 0.6f, 1}, {0, 1}));
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
    // The opposite mismatch is refused as well, although taking the count from the shorter array
    // would stay in bounds.
    EXPECT_FALSE(brush.set_line_blend({0, 1}, {0, 0.2f, 0.6f, 1}));
    EXPECT_FALSE(brush.set_line_preset_blend({kRed, kGreen, kBlue, kRed}, {0, 1}));
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
    EXPECT_FALSE(brush.set_line_preset_blend({kRed, kBlue}, {0, 0.5f, 1}));

    std::vector<float> factors, positions;
    EXPECT_EQ(brush.get_line_blend(factors, positions), 3) << "the refused calls left the blend alone";
    EXPECT_TRUE(floats_near(factors, {0, 0.3f, 1}));
    EXPECT_TRUE(floats_near(positions, {0, 0.5f, 1}));
    std::vector<ARGB> colours;
    EXPECT_EQ(brush.get_line_preset_blend(colours, positions), 3);
}

TEST(GdipLinearGradientBrush, DefaultBlendReadsAtTheReportedCount) {
    GdipLinearGradientBrush brush;
    ASSERT_TRUE(brush.create_line_brush(PointF(0, 0), PointF(10, 0), kRed, kBlue));
    // One vector starts too long and the other empty, so the read has to both shrink and grow its
    // outputs to the count.
    std::vector<float> factors{9, 9, 9, 9, 9}, positions;
    const INT count = brush.get_line_blend(factors, positions);
    EXPECT_EQ(count, brush.get_line_blend_count());
    EXPECT_EQ(factors.size(), static_cast<size_t>(count));
    EXPECT_EQ(positions.size(), static_cast<size_t>(count));

    ASSERT_TRUE(brush.set_line_linear_blend(0.5f, 1));
    EXPECT_EQ(brush.get_line_blend(factors, positions), brush.get_line_blend_count());
    ASSERT_TRUE(brush.set_line_sigma_blend(0.5f, 1));
    // A sigma blend is a bell-shaped curve held as many sampled points, so two entries could not
    // describe it.
    EXPECT_GT(brush.get_line_blend_count(), 2);
}

TEST(GdipLinearGradientBrush, LineTransforms) {
    GdipLinearGradientBrush brush;
    ASSERT_TRUE(brush.create_line_brush(PointF(0, 0), PointF(10, 0), kRed, kBlue));
    GdipMatrix m;
    ASSERT_TRUE(brush.get_line_transform(m)) << "an empty matrix gets one of its own";
    ASSERT_FALSE(m.empty());

    ASSERT_TRUE(brush.translate_line_transform(3, 4));
    // Append applies the scale after the translation: (0, 0) moves to (3, 4), then doubles to (6,
    // 8). Prepending would leave (3, 4).
    ASSERT_TRUE(brush.scale_line_transform(2, 2, MatrixOrderAppend));
    ASSERT_TRUE(brush.get_line_transform(m));
    std::vector<PointF> points{PointF(0, 0)};
    ASSERT_TRUE(m.transform_matrix_points(points));
    EXPECT_TRUE(points_near(points[0], PointF(6, 8)));

    // Without the reset, the translation and scale above would be combined with the next one.
    ASSERT_TRUE(brush.reset_line_transform());
    // The centre (4, 5) stays fixed. The point (5, 6) is (1, 1) away from it, which scales to (2,
    // 3) and lands on (6, 8).
    ASSERT_TRUE(brush.scale_line_transform_at(2, 3, PointF(4, 5)));
    ASSERT_TRUE(brush.get_line_transform(m));
    points = {PointF(4, 5), PointF(5, 6)};
    ASSERT_TRUE(m.transform_matrix_points(points));
    EXPECT_TRUE(points_near(points[0], PointF(4, 5)));
    EXPECT_TRUE(points_near(points[1], PointF(6, 8)));

    GdipMatrix shift;
    ASSERT_TRUE(shift.create_matrix2(1, 0, 0, 1, 7, 0));
    // Setting replaces the transform, dropping the offset of 4 - 2 * 4 = -4 left by the scaling.
    // Appending the same shift then gives 7 + 7 = 14.
    ASSERT_TRUE(brush.set_line_transform(shift));
    ASSERT_TRUE(brush.multiply_line_transform(shift, MatrixOrderAppend));
    ASSERT_TRUE(brush.get_line_transform(m));
    EXPECT_FLOAT_EQ(m.get_offset_x(), 14);
}

// Where GDI+ cannot rotate (Wine: NotImplemented) the _at form says so and leaves the transform alone.
TEST(GdipLinearGradientBrush, RotateAtKeepsItsPointOrReportsTheFailure) {
    GdipLinearGradientBrush brush;
    ASSERT_TRUE(brush.create_line_brush(PointF(0, 0), PointF(10, 0), kRed, kBlue));
    const bool rotated = brush.rotate_line_transform_at(90, PointF(10, 0), MatrixOrderAppend);
    // Saved now because reading the transform below is another GDI+ call that may change the
    // status.
    const GpStatus status = last_gdip_status();
    GdipMatrix m;
    ASSERT_TRUE(brush.get_line_transform(m));
    if (rotated) {
        std::vector<PointF> points{PointF(10, 0), PointF(11, 0)};
        ASSERT_TRUE(m.transform_matrix_points(points));
        EXPECT_TRUE(points_near(points[0], PointF(10, 0)));
        // (11, 0) is (1, 0) from the centre. With y pointing down, 90 degrees turns that into (0,
        // 1), giving (10, 1).
        EXPECT_TRUE(points_near(points[1], PointF(10, 1)));
    } else {
        EXPECT_EQ(status, NotImplemented);
        // Identity shows that no partial step of the failed rotation stayed in the brush.
        EXPECT_TRUE(m.is_matrix_identity());
    }
    // The plain rotation is its own call, checked whatever the _at form could do.
    GdipLinearGradientBrush plain;
    ASSERT_TRUE(plain.create_line_brush(PointF(0, 0), PointF(10, 0), kRed, kBlue));
    const bool turned = plain.rotate_line_transform(90);
    // This has to come before the assertion on the result, or a GDI+ without rotation would count
    // as a failure.
    SKIP_IF_NOT_IMPLEMENTED(last_gdip_status());
    ASSERT_TRUE(turned);
    GdipMatrix turn;
    ASSERT_TRUE(plain.get_line_transform(turn));
    std::vector<PointF> points{PointF(1, 0)};
    ASSERT_TRUE(turn.transform_matrix_points(points));
    EXPECT_TRUE(points_near(points[0], PointF(0, 1)));
}

TEST(GdipCachedBitmap, DrawsTheBitmapItWasMadeFrom) {
    GdipBitmap source;
    ASSERT_TRUE(source.create_bitmap(3, 3));
    ASSERT_TRUE(source.bitmap_set_pixel(1, 1, kGreen));
    DrawingCanvas canvas(8, 8);
    GdipCachedBitmap cached;
    // A cached bitmap is prepared for the device of one graphics object, so the same one is used
    // to create and to draw it.
    ASSERT_TRUE(cached.create_cached_bitmap(source, canvas.graphics));
    ASSERT_TRUE(canvas.graphics.draw_cached_bitmap(cached, 4, 2));
    // Source pixel (1, 1) drawn at (4, 2) lands on (5, 3).
    EXPECT_EQ(canvas.at(5, 3), kGreen);
    // This pixel would be green had the offset been ignored.
    EXPECT_EQ(canvas.at(1, 1), 0u);
    EXPECT_TRUE(cached.delete_cached_bitmap());
    EXPECT_FALSE(cached.delete_cached_bitmap());

    GdipBitmap no_image;
    // The source has no native image, so creation fails and the wrapper emptied above stays empty.
    EXPECT_FALSE(cached.create_cached_bitmap(no_image, canvas.graphics));
    EXPECT_TRUE(cached.empty());
}

} // namespace
