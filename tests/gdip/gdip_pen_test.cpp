/*
 * Checks GdipPen by setting properties and reading them back from GDI+, then covers brushes,
 * transforms, custom caps, copies and the conversion of numbers to units. A pen needs create_pen1
 * or create_pen2 before its setters work. Getters that fill an array or another wrapper replace
 * what it held, and several tests put stale values there to prove it.
 */
#include "gdip/gdip_custom_line_cap.h"
#include "gdip/gdip_path.h"
#include "gdip/gdip_pen.h"
#include "tests/gdip/drawing_test_support.h"
#include "tests/gdip/gdiplus_session.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

TEST(GdipPen, CreateTakesColourWidthAndUnit) {
    GdipPen world, pixels;
    // The unit is left out here and must come back as UnitWorld; the second pen names its own.
    ASSERT_TRUE(world.create_pen1(0xFF102030, 1));
    EXPECT_EQ(world.get_pen_unit(), UnitWorld);
    EXPECT_FLOAT_EQ(world.get_pen_width(), 1);
    EXPECT_EQ(world.get_pen_color(), 0xFF102030u);
    EXPECT_EQ(world.get_pen_fill_type(), PenTypeSolidColor);

    ASSERT_TRUE(pixels.create_pen1(0x80FFFFFF, 2.5f, UnitPixel));
    EXPECT_EQ(pixels.get_pen_unit(), UnitPixel);
    ASSERT_TRUE(pixels.set_pen_width(4));
    EXPECT_FLOAT_EQ(pixels.get_pen_width(), 4);
    ASSERT_TRUE(pixels.set_pen_color(0xFF00FF00));
    EXPECT_EQ(pixels.get_pen_color(), 0xFF00FF00u);
}

TEST(GdipPen, CapsJoinsAndDashesRoundTrip) {
    GdipPen pen, twin;
    ASSERT_TRUE(pen.create_pen1(0xFF000000, 3));
    // The two pens differ only in which of the two setters gives them their caps, and they must
    // end up alike.
    ASSERT_TRUE(twin.create_pen1(0xFF000000, 3));
    ASSERT_TRUE(pen.set_pen_line_cap(LineCapRound, LineCapTriangle, DashCapRound));
    ASSERT_TRUE(twin.set_pen_line_cap_2(LineCapRound, LineCapTriangle, DashCapRound));
    for (const GdipPen* p : {&pen, &twin}) {
        EXPECT_EQ(p->get_pen_start_cap(), LineCapRound);
        EXPECT_EQ(p->get_pen_end_cap(), LineCapTriangle);
        EXPECT_EQ(p->get_pen_dash_cap(), DashCapRound);
        EXPECT_EQ(p->get_pen_dash_cap_2(), DashCapRound);
    }
    // The new caps all differ from those set above, so a setter that does nothing would be
    // noticed.
    ASSERT_TRUE(pen.set_pen_start_cap(LineCapSquare));
    ASSERT_TRUE(pen.set_pen_end_cap(LineCapArrowAnchor));
    ASSERT_TRUE(pen.set_pen_dash_cap(DashCapTriangle));
    EXPECT_EQ(pen.get_pen_start_cap(), LineCapSquare);
    EXPECT_EQ(pen.get_pen_end_cap(), LineCapArrowAnchor);
    EXPECT_EQ(pen.get_pen_dash_cap_2(), DashCapTriangle);

    ASSERT_TRUE(pen.set_pen_line_join(LineJoinBevel));
    EXPECT_EQ(pen.get_pen_line_join(), LineJoinBevel);
    ASSERT_TRUE(pen.set_pen_miter_limit(7));
    EXPECT_FLOAT_EQ(pen.get_pen_miter_limit(), 7);
    ASSERT_TRUE(pen.set_pen_mode(PenAlignmentInset));
    EXPECT_EQ(pen.get_pen_mode(), PenAlignmentInset);

    ASSERT_TRUE(pen.set_pen_dash_style(DashStyleDashDot));
    EXPECT_EQ(pen.get_pen_dash_style(), DashStyleDashDot);
    ASSERT_TRUE(pen.set_pen_dash_offset(1.5f));
    EXPECT_FLOAT_EQ(pen.get_pen_dash_offset(), 1.5f);
    // Giving a dash pattern changes the style by itself: it was DashStyleDashDot just before and
    // reads DashStyleCustom afterwards. Setting a preset style and then an array therefore loses
    // the preset.
    ASSERT_TRUE(pen.set_pen_dash_array({2, 1, 4, 1}));
    EXPECT_EQ(pen.get_pen_dash_style(), DashStyleCustom);
    std::vector<float> dashes;
    EXPECT_EQ(pen.get_pen_dash_array(dashes), 4);
    EXPECT_EQ(dashes, (std::vector<float>{2, 1, 4, 1}));
}

// What a solid pen reports as its dash count is left open. The rule is that the vector is resized
// to that count, whatever it held before.
TEST(GdipPen, SolidPenDashArrayHasTheReportedLength) {
    GdipPen pen;
    ASSERT_TRUE(pen.create_pen1(0xFF000000, 1));
    std::vector<float> dashes{1, 2, 3};
    const INT count = pen.get_pen_dash_array(dashes);
    EXPECT_GE(count, 0);
    EXPECT_EQ(dashes.size(), static_cast<size_t>(count));
}

TEST(GdipPen, CompoundArrayRoundTrips) {
    GdipPen pen;
    ASSERT_TRUE(pen.create_pen1(0xFF000000, 6));
    // The numbers are fractions of the pen's width in rising order. At width 6 they give one
    // stripe from 0 to 1.5 and another from 4.5 to 6, with a gap between.
    ASSERT_TRUE(pen.set_pen_compound_array({0, 0.25f, 0.75f, 1}));
    std::vector<float> compound;
    EXPECT_EQ(pen.get_pen_compound_array(compound), 4);
    EXPECT_EQ(compound, (std::vector<float>{0, 0.25f, 0.75f, 1}));
}

TEST(GdipPen, BrushFillComesBackAsACopy) {
    GdipSolidBrush brush;
    ASSERT_TRUE(brush.create_solid_fill(0xFF336699));
    GdipPen pen;
    ASSERT_TRUE(pen.create_pen2(brush, 2));
    EXPECT_EQ(pen.get_pen_unit(), UnitWorld);
    EXPECT_EQ(pen.get_pen_color(), 0xFF336699u);

    GdipSolidBrush fill;
    ASSERT_TRUE(pen.get_pen_brush_fill(fill));
    // The pen hands out a brush of its own, so the caller gets a different native object with the
    // same colour.
    EXPECT_NE(fill.native_handle(), brush.native_handle());
    EXPECT_EQ(fill.get_solid_fill_color(), 0xFF336699u);

    GdipLinearGradientBrush gradient;
    ASSERT_TRUE(gradient.create_line_brush(PointF(0, 0), PointF(10, 0), 0xFF000000, 0xFFFFFFFF));
    // Replacing the brush also changes the fill type that the pen reports.
    ASSERT_TRUE(pen.set_pen_brush_fill(gradient));
    EXPECT_EQ(pen.get_pen_fill_type(), PenTypeLinearGradient);
}

TEST(GdipPen, TransformsAboutAPointAndIntoAnEmptyMatrix) {
    GdipPen pen;
    ASSERT_TRUE(pen.create_pen1(0xFF000000, 1));
    // Turning about (10, 0) leaves that point in place. The point one unit to its right goes to
    // one unit below it, (10, 1), as y grows downwards.
    ASSERT_TRUE(pen.rotate_pen_transform_at(90, PointF(10, 0)));
    GdipMatrix transform; // empty: gets a native matrix of its own
    ASSERT_TRUE(pen.get_pen_transform(transform));
    ASSERT_FALSE(transform.empty());
    std::vector<PointF> points{PointF(10, 0), PointF(11, 0)};
    ASSERT_TRUE(transform.transform_matrix_points(points));
    EXPECT_TRUE(points_near(points[0], PointF(10, 0)));
    EXPECT_TRUE(points_near(points[1], PointF(10, 1)));

    // Without the reset the scaling would be added to the rotation. Doubling about (5, 5) then
    // keeps that point and moves (6, 5) to (7, 5).
    ASSERT_TRUE(pen.reset_pen_transform());
    ASSERT_TRUE(pen.scale_pen_transform_at(2, 2, PointF(5, 5), MatrixOrderAppend));
    ASSERT_TRUE(pen.get_pen_transform(transform));
    points = {PointF(5, 5), PointF(6, 5)};
    ASSERT_TRUE(transform.transform_matrix_points(points));
    EXPECT_TRUE(points_near(points[0], PointF(5, 5)));
    EXPECT_TRUE(points_near(points[1], PointF(7, 5)));

    GdipMatrix shift;
    ASSERT_TRUE(shift.create_matrix2(1, 0, 0, 1, 3, 4));
    // Set, multiplied by itself and then moved by (1, 1): x is 3 + 3 + 1 = 7 and y is 4 + 4 + 1 =
    // 9. All three are pure shifts, so their order does not matter here.
    ASSERT_TRUE(pen.set_pen_transform(shift));
    ASSERT_TRUE(pen.multiply_pen_transform(shift));
    ASSERT_TRUE(pen.translate_pen_transform(1, 1));
    ASSERT_TRUE(pen.get_pen_transform(transform));
    EXPECT_FLOAT_EQ(transform.get_offset_x(), 7);
    EXPECT_FLOAT_EQ(transform.get_offset_y(), 9);
}

TEST(GdipPen, CustomCapsTravelInCapObjects) {
    GdipPath stroke, none;
    ASSERT_TRUE(stroke.create_path());
    ASSERT_TRUE(stroke.add_path_line(-1, 0, 1, 0));
    GdipCustomLineCap cap;
    // The first path is an empty wrapper, which stands for no fill, so the cap is made from the
    // stroke alone.
    ASSERT_TRUE(cap.create_custom_line_cap(none, stroke, LineCapFlat));

    GdipPen pen;
    ASSERT_TRUE(pen.create_pen1(0xFF000000, 2));
    ASSERT_TRUE(pen.set_pen_custom_start_cap(cap));
    ASSERT_TRUE(pen.set_pen_custom_end_cap(cap));
    EXPECT_EQ(pen.get_pen_start_cap(), LineCapCustom);
    EXPECT_EQ(pen.get_pen_end_cap(), LineCapCustom);
    GdipCustomLineCap start, end;
    ASSERT_TRUE(pen.get_pen_custom_start_cap(start));
    ASSERT_TRUE(pen.get_pen_custom_end_cap(end));
    EXPECT_FALSE(start.empty());
    // The cap read back is a native object apart from the one that was set, so each wrapper has
    // its own to delete.
    EXPECT_NE(start.native_handle(), cap.native_handle());
    EXPECT_TRUE(end.delete_custom_line_cap());
}

TEST(GdipPen, CloneDeleteAndEmptyPens) {
    GdipPen pen, copy, empty;
    ASSERT_TRUE(pen.create_pen1(0xFF123456, 5));
    ASSERT_TRUE(pen.clone_pen(copy));
    EXPECT_TRUE(pen.delete_pen());
    // The first delete leaves the wrapper empty, so the second has nothing to delete and says so.
    // The copy made before keeps its width.
    EXPECT_FALSE(pen.delete_pen());
    EXPECT_FLOAT_EQ(copy.get_pen_width(), 5);

    EXPECT_FALSE(empty.set_pen_width(2));
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
    // A getter on an empty pen gives zero, which looks like a real width; only the status shows
    // the difference.
    EXPECT_FLOAT_EQ(empty.get_pen_width(), 0);
    std::vector<float> dashes{1};
    EXPECT_EQ(empty.get_pen_dash_array(dashes), 0);
    EXPECT_TRUE(dashes.empty());
}

// The wrapper's own part, without the call that Wine lacks.
TEST(GdipPen, PenUnitNumbersAreTruncatedTowardZero) {
    // The fraction is dropped, so 2.9 gives 2 and -0.9 gives 0. Whether the result is a known unit
    // is not checked, which is why -1 comes through. There is no value for NaN or for numbers
    // outside the 32-bit range, where a plain cast would be undefined. 2147483648 is one past the
    // top, while its negative is the lowest value and still fits.
    const struct {
        float number;
        std::optional<Unit> unit;
    } cases[] = {
        {2.0f, UnitPixel},
        {2.9f, UnitPixel},
        {3.9f, UnitPoint},
        {0.5f, UnitWorld},
        {-0.9f, UnitWorld},
        {6.0f, UnitMillimeter},
        {-1.5f, static_cast<Unit>(-1)},
        {NAN, std::nullopt},
        {1e20f, std::nullopt},
        {-1e20f, std::nullopt},
        {2147483648.0f, std::nullopt},
        {-2147483648.0f, static_cast<Unit>(INT32_MIN)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pen_unit_of(c.number), c.unit) << c.number;
}

TEST(GdipPen, SetPenUnitTruncatesTowardZero) {
    GdipPen pen;
    ASSERT_TRUE(pen.create_pen1(0xFF000000, 1));
    const bool set = pen.set_pen_unit(2.0f);
    SKIP_IF_NOT_IMPLEMENTED(last_gdip_status()); // Wine: an aborting stub, resolved at run time
    ASSERT_TRUE(set);
    EXPECT_EQ(pen.get_pen_unit(), UnitPixel);
    // Rounding would give 4, a different unit; truncating gives 3, which is UnitPoint.
    ASSERT_TRUE(pen.set_pen_unit(3.9f));
    EXPECT_EQ(pen.get_pen_unit(), UnitPoint);
    ASSERT_TRUE(pen.set_pen_unit(2.9f));
    EXPECT_EQ(pen.get_pen_unit(), UnitPixel);
}

TEST(GdipPen, SetPenUnitRefusesWhatIsNoWholeNumber) {
    GdipPen pen;
    ASSERT_TRUE(pen.create_pen1(0xFF000000, 1, UnitPixel));
    for (float bad : {NAN, 1e20f, -1e20f}) {
        EXPECT_FALSE(pen.set_pen_unit(bad));
        EXPECT_EQ(last_gdip_status(), InvalidParameter);
    }
    // The pen was created with a unit other than the default, so this shows that the refused calls
    // left it alone and did not reset it.
    EXPECT_EQ(pen.get_pen_unit(), UnitPixel);
}

} // namespace
