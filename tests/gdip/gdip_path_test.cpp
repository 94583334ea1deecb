/*
 * Checks GdipPath against the running GDI+ library, from rounded rectangles and paths built from
 * arrays to outlines of text. A test starts from an empty wrapper, gives it a native path, adds
 * figures, and then judges the outcome by the stored points, the type bytes, the bounds or hit
 * tests at chosen points. Where a call must be refused, the test reads last_gdip_status before
 * another wrapper call can replace it. Calls that the platform may not implement are skipped by
 * that same status. The text tests share a fixture that supplies a font family and the string
 * formats.
 */
#include "gdip/gdip_font.h"
#include "gdip/gdip_path.h"
#include "gdip/gdip_pen.h"
#include "tests/gdip/drawing_canvas.h"
#include "tests/gdip/drawing_test_support.h"
#include "tests/gdip/gdiplus_session.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

// One hit test: a point in path coordinates and whether the filled path should contain it.
struct Probe {
    float x, y;
    bool inside;
};

// Runs every probe even after one fails, because the check is not fatal, and the trace names the
// point that went wrong. The native answer is an integer BOOL, so it is compared with FALSE before
// it meets a bool.
void expect_probes(const GdipPath& path, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        EXPECT_EQ(path.is_visible_path_point(p.x, p.y) != FALSE, p.inside);
    }
}

// A fatal assertion can't be used in a function that returns a value, so a failed read is recorded
// and the vector is returned as the call left it.
std::vector<PointF> points_of(const GdipPath& path) {
    std::vector<PointF> points;
    EXPECT_TRUE(path.get_path_points(points));
    return points;
}

// Builds the path in the order the wrapper needs: create_path first, since add_round_rect refuses
// a wrapper without a native path. As in points_of, failures are recorded without stopping the
// caller.
GdipPath round_rect(float x, float y, float w, float h, int percent) {
    GdipPath path;
    EXPECT_TRUE(path.create_path());
    EXPECT_TRUE(path.add_round_rect(x, y, w, h, percent));
    return path;
}

// (0, 0, 100, 50) at 20 %: corner boxes of 20 x 10, quarter ellipses with radii 10 and 5.
TEST(GdipPathRoundRect, MatchesFourCornerArcsJoinedBySides) {
    const GdipPath path = round_rect(0, 0, 100, 50, 20);
    const std::vector<PointF> points = points_of(path);
    ASSERT_FALSE(points.empty());
    // The upper-right box is 20 x 10 at (80, 0), and 270 degrees is the top of its ellipse, so x
    // is 80 + 20 / 2 = 90 and y is 0.
    EXPECT_TRUE(points_near(points.front(), PointF(90, 0))) << "starts at 270 degrees of the upper-right box";
    std::vector<uint8_t> types;
    ASSERT_TRUE(path.get_path_types(types));
    // The close flag shares its byte with the point type, so it is masked out before comparing.
    EXPECT_EQ(types.back() & PathPointTypeCloseSubpath, PathPointTypeCloseSubpath);

    // Rounding the corners must not shrink the bounds: the arcs touch the sides, and their control
    // points lie on the sides too, so the box is still the full 100 x 50.
    const RectF bounds = path.get_path_world_bounds();
    EXPECT_NEAR(bounds.X, 0, 0.01);
    EXPECT_NEAR(bounds.Y, 0, 0.01);
    EXPECT_NEAR(bounds.Width, 100, 0.01);
    EXPECT_NEAR(bounds.Height, 50, 0.01);

    // A point in a corner box is outside when its scaled distance from the ellipse's centre is
    // above 1. For (1, 1) and centre (10, 5) that is 0.81 + 0.64 = 1.45. For (97, 1) and centre
    // (90, 5) it is 0.49 + 0.64 = 1.13, a closer call that would catch radii that are too small.
    expect_probes(path, {
                            {50, 25, true},
                            {0.5f, 25, true}, // left side, between the two left arcs
                            {50, 0.5f, true}, // top side
                            {1, 1, false},    // cut off by the upper-left arc
                            {99, 49, false},  // and the lower-right one
                            {10, 5, true},    // centre of the upper-left corner ellipse
                            {5, 5, true},     // inside that ellipse: (5 - 10)^2 / 10^2 < 1
                            {97, 1, false},   // outside the upper-right one
                        });
}

TEST(GdipPathRoundRect, PercentIsHeldBetweenOneAndAHundred) {
    const struct { int percent, same_as; } cases[] = {{0, 1}, {-5, 1}, {150, 100}, {1000, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        const std::vector<PointF> got = points_of(round_rect(0, 0, 200, 120, c.percent));
        const std::vector<PointF> want = points_of(round_rect(0, 0, 200, 120, c.same_as));
        // Fatal, because the loop below indexes both vectors by the length of the first.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(points_near(got[i], want[i]));
    }
    // At 100 % the corners make an ellipse; at 1 % (2 x 1 boxes) it is almost the rectangle.
    expect_probes(round_rect(0, 0, 100, 50, 100), {{50, 25, true}, {5, 5, false}, {50, 1, true}});
    // The same point (5, 5) that the ellipse cuts off is inside here, so the two limits can't have
    // been swapped.
    expect_probes(round_rect(0, 0, 100, 50, 1), {{5, 5, true}, {1, 1, true}, {99, 49, true}});
}

TEST(GdipPathRoundRect, CornerBoxIsTruncatedToWholePixels) {
    // 33 x 10 % = 3.3, truncated to 3: the first arc's box is (30, 0, 3, 3), starting at (31.5, 0).
    const std::vector<PointF> points = points_of(round_rect(0, 0, 33, 33, 10));
    ASSERT_FALSE(points.empty());
    EXPECT_TRUE(points_near(points.front(), PointF(31.5f, 0)));
    // Only the box size is truncated, not the position: 5 + 33 - 3 = 35 is the left edge of the
    // arc's box, half of 3 is added, and the start is (36.5, 7).
    const std::vector<PointF> shifted = points_of(round_rect(5, 7, 33, 33, 10));
    EXPECT_TRUE(points_near(shifted.front(), PointF(36.5f, 7)));
}

// A default-constructed wrapper has no native path. The call must come back with false and a
// status, not create a path by itself.
TEST(GdipPathRoundRect, EmptyPathReportsTheFailure) {
    GdipPath empty;
    EXPECT_FALSE(empty.add_round_rect(0, 0, 10, 10, 20));
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
}

// One type byte per point; the count comes from one array, so the other must be as long.
TEST(GdipPath, CreateFromPointsAndTypesRefusesMismatchedArrays) {
    // A right triangle below the diagonal from (0, 0) to (10, 10), with y growing downwards. The
    // integer copy must behave in the same way through create_path2_i.
    const std::vector<PointF> points{PointF(0, 0), PointF(10, 0), PointF(10, 10)};
    const std::vector<Point> int_points{Point(0, 0), Point(10, 0), Point(10, 10)};
    const std::vector<uint8_t> types{PathPointTypeStart, PathPointTypeLine,
                                     PathPointTypeLine | PathPointTypeCloseSubpath};
    const std::vector<uint8_t> short_types{PathPointTypeStart, PathPointTypeLine};
    // Three bytes too many. The short array would be read past its end if the count came from the
    // points, and this one would do the same to the points if the count came from the types.
    const std::vector<uint8_t> long_types{0, 1, 1, 1, 1, 1};

    for (const auto* t : {&short_types, &long_types}) {
        // New wrappers for each case, so that empty() shows that the refused call itself left
        // nothing behind.
        GdipPath path, path_i;
        EXPECT_FALSE(path.create_path2(points, *t));
        EXPECT_EQ(last_gdip_status(), InvalidParameter);
        EXPECT_TRUE(path.empty());
        EXPECT_FALSE(path_i.create_path2_i(int_points, *t));
        EXPECT_EQ(last_gdip_status(), InvalidParameter);
        EXPECT_TRUE(path_i.empty());
    }

    // Matching arrays work. One path names its fill mode and the other leaves it out, which must
    // give the alternate mode.
    GdipPath path, path_i;
    ASSERT_TRUE(path.create_path2(points, types, FillModeWinding));
    ASSERT_TRUE(path_i.create_path2_i(int_points, types));
    EXPECT_EQ(path.get_path_fill_mode(), FillModeWinding);
    EXPECT_EQ(path_i.get_path_fill_mode(), FillModeAlternate);
    EXPECT_EQ(path.get_point_count(), 3);
    std::vector<uint8_t> got_types;
    ASSERT_TRUE(path_i.get_path_types(got_types));
    EXPECT_EQ(got_types, types);
    // The inside of the triangle is where y is less than x, so (8, 2) is in and its mirror image
    // (2, 8) is out.
    expect_probes(path, {{8, 2, true}, {2, 8, false}});
}

TEST(GdipPath, DataTypesAndPointsOfARectangle) {
    GdipPath empty;
    ASSERT_TRUE(empty.create_path());
    PathDataRecord record;
    // A false result does not by itself mean an error here. A path without points also gives
    // false, but with status Ok, so callers must look at the status to tell the two apart.
    EXPECT_FALSE(empty.get_path_data(record));
    EXPECT_EQ(last_gdip_status(), Ok) << "nothing failed: there is nothing to read";
    EXPECT_EQ(record.count, 0);
    // Starts with a stale byte, so the test shows that the array is cleared and not merely left
    // alone.
    std::vector<uint8_t> types{1};
    EXPECT_FALSE(empty.get_path_types(types));
    EXPECT_TRUE(types.empty());

    GdipPath path;
    ASSERT_TRUE(path.create_path());
    ASSERT_TRUE(path.add_path_rectangle_i(1, 2, 10, 20));
    ASSERT_TRUE(path.get_path_data(record));
    ASSERT_EQ(record.count, 4);
    // 0 starts the figure, 1 is a line, and 0x81 is a line with the close flag 0x80 on the last
    // point. Closing adds no fifth point.
    EXPECT_EQ(record.types, (std::vector<uint8_t>{0, 1, 1, 0x81}));
    // The corners run from (1, 2) to (11, 2), (11, 22) and (1, 22), so index 2 is the corner
    // opposite the start.
    EXPECT_TRUE(points_near(record.points[0], PointF(1, 2)));
    EXPECT_TRUE(points_near(record.points[2], PointF(11, 22)));

    std::vector<Point> int_points;
    ASSERT_TRUE(path.get_path_points_i(int_points));
    ASSERT_EQ(int_points.size(), 4u);
    EXPECT_EQ(int_points[1].X, 11);
    // A given count sizes the array and goes to GDI+ as it is.
    std::vector<PointF> room;
    // The path has four points, yet asking for six succeeds and the vector keeps six elements. A
    // caller that passes its own count can't take the vector's size as the number of points.
    EXPECT_TRUE(path.get_path_points(room, 6));
    EXPECT_EQ(room.size(), 6u);
    EXPECT_FALSE(path.get_path_points(room, -1));
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
    // At eight bytes a point this would need about 16 GB. The failed allocation must come back as
    // a status, not as an exception.
    EXPECT_FALSE(path.get_path_points(room, 0x7FFFFFFF));
    EXPECT_EQ(last_gdip_status(), OutOfMemory);
    // The vector held six elements before the two failed calls, so being empty now means that it
    // was cleared.
    EXPECT_TRUE(room.empty());
    EXPECT_TRUE(points_near(path.get_path_last_point(), PointF(1, 22)));
}

// Four points have three segments between them, so the offset must not be negative, there must be
// at least one segment, and offset plus segments must not exceed 3. That lets 1 + 2 through and
// stops 2 + 2, although 2 is a valid offset.
TEST(GdipPath, CurveSegmentsMustLieInsideThePoints) {
    const std::vector<PointF> points{PointF(0, 0), PointF(10, 5), PointF(20, 0), PointF(30, 5)};
    const std::vector<Point> int_points{Point(0, 0), Point(10, 5), Point(20, 0), Point(30, 5)};
    const struct {
        INT offset, segments;
        bool ok;
    } cases[] = {{0, 3, true}, {1, 2, true}, {0, 4, false}, {2, 2, false}, {-1, 1, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << "+" << c.segments);
        GdipPath path, path_i;
        ASSERT_TRUE(path.create_path());
        ASSERT_TRUE(path_i.create_path());
        EXPECT_EQ(path.add_path_curve3(points, c.offset, c.segments, 0.5f), c.ok);
        EXPECT_EQ(path_i.add_path_curve3_i(int_points, c.offset, c.segments, 0.5f), c.ok);
        if (!c.ok) {
            // The status belongs to the integer call, the later of the two. The other overload is
            // checked by its result and by the point count.
            EXPECT_EQ(last_gdip_status(), InvalidParameter);
            EXPECT_EQ(path.get_point_count(), 0);
        }
    }
}

// Runs the adding methods, float and integer, on one growing path and then uses that mixed path
// for the operations on whole paths.
TEST(GdipPath, FiguresAndShapesAddPoints) {
    const std::vector<PointF> tri{PointF(0, 0), PointF(10, 0), PointF(5, 8)};
    const std::vector<Point> tri_i{Point(0, 0), Point(10, 0), Point(5, 8)};
    // A chain of Bezier curves takes one start point and three more for each curve, so four points
    // make exactly one.
    const std::vector<PointF> bez{PointF(0, 0), PointF(1, 1), PointF(2, 1), PointF(3, 0)};
    const std::vector<Point> bez_i{Point(0, 0), Point(1, 1), Point(2, 1), Point(3, 0)};
    GdipPath path;
    ASSERT_TRUE(path.create_path());
    // The lambdas hold the path and the point arrays by reference, so they must be run before
    // these locals go out of scope. The name in each pair is only for the failure trace.
    const std::vector<std::pair<const char*, std::function<bool()>>> adds = {
        {"line", [&] { return path.add_path_line(0, 0, 1, 1); }},
        {"line_i", [&] { return path.add_path_line_i(0, 0, 1, 1); }},
        {"line2", [&] { return path.add_path_line2(tri); }},
        {"line2_i", [&] { return path.add_path_line2_i(tri_i); }},
        {"arc", [&] { return path.add_path_arc(0, 0, 10, 10, 0, 90); }},
        {"arc_i", [&] { return path.add_path_arc_i(0, 0, 10, 10, 0, 90); }},
        {"bezier", [&] { return path.add_path_bezier(0, 0, 1, 1, 2, 1, 3, 0); }},
        {"bezier_i", [&] { return path.add_path_bezier_i(0, 0, 1, 1, 2, 1, 3, 0); }},
        {"beziers", [&] { return path.add_path_beziers(bez); }},
        {"beziers_i", [&] { return path.add_path_beziers_i(bez_i); }},
        {"curve", [&] { return path.add_path_curve(tri); }},
        {"curve2", [&] { return path.add_path_curve2(tri, 0.3f); }},
        {"curve_i", [&] { return path.add_path_curve_i(tri_i); }},
        {"curve2_i", [&] { return path.add_path_curve2_i(tri_i, 0.3f); }},
        {"closed_curve", [&] { return path.add_path_closed_curve(tri); }},
        {"closed_curve2", [&] { return path.add_path_closed_curve2(tri, 0.3f); }},
        {"closed_curve_i", [&] { return path.add_path_closed_curve_i(tri_i); }},
        {"closed_curve2_i", [&] { return path.add_path_closed_curve2_i(tri_i, 0.3f); }},
        {"rectangle", [&] { return path.add_path_rectangle(0, 0, 4, 4); }},
        {"rectangles",
         [&] {
             return path.add_path_rectangles({RectF(0, 0, 1, 1), RectF(2, 2, 1, 1)});
         }},
        {"rectangle_i", [&] { return path.add_path_rectangle_i(0, 0, 4, 4); }},
        {"rectangles_i", [&] { return path.add_path_rectangles_i({Rect(0, 0, 1, 1)}); }},
        {"ellipse", [&] { return path.add_path_ellipse(0, 0, 4, 4); }},
        {"ellipse_i", [&] { return path.add_path_ellipse_i(0, 0, 4, 4); }},
        {"pie", [&] { return path.add_path_pie(0, 0, 4, 4, 0, 90); }},
        {"pie_i", [&] { return path.add_path_pie_i(0, 0, 4, 4, 0, 90); }},
        {"polygon", [&] { return path.add_path_polygon(tri); }},
        {"polygon_i", [&] { return path.add_path_polygon_i(tri_i); }},
    };
    for (const auto& [name, add] : adds) {
        SCOPED_TRACE(name);
        const INT before = path.get_point_count();
        // Without a new figure, an open line or arc from the previous entry would be joined to the
        // next shape.
        EXPECT_TRUE(path.start_path_figure());
        EXPECT_TRUE(add());
        // Only growth is checked, since the number of points differs by shape and the path already
        // holds those of the earlier entries.
        EXPECT_GT(path.get_point_count(), before);
    }
    EXPECT_TRUE(path.close_path_figures());
    EXPECT_TRUE(path.set_path_marker());
    EXPECT_TRUE(path.clear_path_markers());
    // Read before the path is reversed, because afterwards this point is the first one.
    const PointF last = path.get_path_last_point();
    ASSERT_TRUE(path.reverse_path());
    EXPECT_TRUE(points_near(points_of(path).front(), last));

    GdipPath copy, joined;
    ASSERT_TRUE(path.clone_path(copy));
    EXPECT_EQ(copy.get_point_count(), path.get_point_count());
    // The clone went into an empty wrapper, but adding to a path needs a native path first, so
    // this one is created.
    ASSERT_TRUE(joined.create_path());
    ASSERT_TRUE(joined.add_path_path(copy));
    // Asks for the second copy to be connected. That must add no points of its own, so the total
    // is exactly twice the copy's count.
    ASSERT_TRUE(joined.add_path_path(copy, true));
    EXPECT_EQ(joined.get_point_count(), 2 * copy.get_point_count());
    // Reset removes the points but keeps the native path, which is why the fill mode can still be
    // set afterwards.
    ASSERT_TRUE(joined.reset_path());
    EXPECT_EQ(joined.get_point_count(), 0);
    ASSERT_TRUE(joined.set_path_fill_mode(FillModeWinding));
    EXPECT_EQ(joined.get_path_fill_mode(), FillModeWinding);
}

TEST(GdipPath, BoundsFlattenWidenAndTransform) {
    GdipPath path;
    ASSERT_TRUE(path.create_path());
    ASSERT_TRUE(path.add_path_rectangle(10, 20, 30, 40));
    // Neither wrapper is ever created. Pointers to them must count as no matrix and no pen, so the
    // bounds below are those of the bare rectangle.
    const GdipMatrix no_matrix;
    const GdipPen no_pen;
    const Rect plain = path.get_path_world_bounds_i(&no_matrix, &no_pen);
    EXPECT_EQ(plain.X, 10);
    EXPECT_EQ(plain.Y, 20);
    EXPECT_EQ(plain.Width, 30);
    EXPECT_EQ(plain.Height, 40);
    GdipPen wide;
    // A pen 10 wide reaches 5 past each side, so at least 30 + 10 = 40 is expected. The test asks
    // for more than 35 because GDI+ decides how much it pads.
    ASSERT_TRUE(wide.create_pen1(0xFF000000, 10));
    EXPECT_GT(path.get_path_world_bounds(nullptr, &wide).Width, 35);

    GdipMatrix shift;
    ASSERT_TRUE(shift.create_matrix2(1, 0, 0, 1, 5, 0));
    // Passing the matrix only changes the answer, not the path. If it moved the path, the bounds
    // after transform_path would start at 20 and not at 10 + 5 = 15.
    EXPECT_NEAR(path.get_path_world_bounds(&shift).X, 15, 0.01);
    ASSERT_TRUE(path.transform_path(shift));
    EXPECT_NEAR(path.get_path_world_bounds().X, 15, 0.01);

    GdipPath ellipse;
    ASSERT_TRUE(ellipse.create_path());
    ASSERT_TRUE(ellipse.add_path_ellipse(0, 0, 100, 60));
    // The point type is in the low bits of each byte, so the mask drops flags such as the close
    // flag before the comparison.
    auto has_beziers = [](const GdipPath& p) {
        std::vector<uint8_t> types;
        EXPECT_TRUE(p.get_path_types(types));
        for (uint8_t t : types)
            if ((t & PathPointTypePathTypeMask) == PathPointTypeBezier)
                return true;
        return false;
    };
    // Makes sure there are curves to begin with; otherwise their absence after flattening would
    // prove nothing.
    ASSERT_TRUE(has_beziers(ellipse));
    ASSERT_TRUE(ellipse.flatten_path());
    EXPECT_FALSE(has_beziers(ellipse));
    EXPECT_GT(ellipse.get_point_count(), 8);

    GdipPath line;
    ASSERT_TRUE(line.create_path());
    ASSERT_TRUE(line.add_path_line(0, 10, 50, 10));
    // A bare line encloses no area, so a fill hit test could not find it. Widening turns it into
    // the outline of a stroke 10 wide, from y = 5 to y = 15, which holds 13 but not 17.
    ASSERT_TRUE(line.widen_path(wide));
    EXPECT_TRUE(line.is_visible_path_point(25, 13));
    EXPECT_FALSE(line.is_visible_path_point(25, 17));
}

TEST(GdipPath, OutlineHitTests) {
    GdipPath path;
    ASSERT_TRUE(path.create_path());
    ASSERT_TRUE(path.add_path_rectangle(0, 0, 40, 40));
    GdipPen pen;
    ASSERT_TRUE(pen.create_pen1(0xFF000000, 4));
    // The stroke is 4 wide and reaches 2 to each side of an edge. Points on the left and right
    // edges hit it, and the centre, 20 away from every edge, does not, though the fill contains
    // it.
    EXPECT_TRUE(path.is_outline_visible_path_point(0, 20, pen));
    EXPECT_FALSE(path.is_outline_visible_path_point(20, 20, pen));
    EXPECT_TRUE(path.is_outline_visible_path_point_i(40, 20, pen));
    EXPECT_TRUE(path.is_visible_path_point_i(20, 20));
    DrawingCanvas canvas(50, 50);
    // The optional graphics object must not change the answer for a point that lies within the 50
    // x 50 canvas.
    EXPECT_TRUE(path.is_visible_path_point(20, 20, &canvas.graphics));
}

TEST(GdipPath, WindingOutline) {
    GdipPath path;
    ASSERT_TRUE(path.create_path());
    ASSERT_TRUE(path.add_path_rectangle(0, 0, 10, 10));
    ASSERT_TRUE(path.add_path_rectangle(5, 5, 10, 10));
    // The result is kept and the status looked at first, so a missing implementation skips the
    // test and does not fail it.
    const bool outlined = path.winding_mode_outline();
    SKIP_IF_NOT_IMPLEMENTED(last_gdip_status());
    ASSERT_TRUE(outlined);
    // (7, 7) lies in both squares. The alternate fill mode would leave the overlap out, while an
    // outline made in winding mode includes it.
    EXPECT_TRUE(path.is_visible_path_point(7, 7));
}

TEST(GdipPath, Warp) {
    GdipPath warped;
    ASSERT_TRUE(warped.create_path());
    ASSERT_TRUE(warped.add_path_rectangle(0, 0, 10, 10));
    // Three destination points make a parallelogram: upper left, upper right and lower left, with
    // the fourth corner following from them. The 10 x 10 source is mapped onto 20 x 20, so the
    // width doubles.
    const bool ok = warped.warp_path({PointF(0, 0), PointF(20, 0), PointF(0, 20)}, RectF(0, 0, 10, 10),
                                     {nullptr, WarpModeBilinear, 0.5f});
    SKIP_IF_NOT_IMPLEMENTED(last_gdip_status());
    ASSERT_TRUE(ok);
    EXPECT_NEAR(warped.get_path_world_bounds().Width, 20, 0.5);
}

// Takes whatever family the system lists first, so the text tests need no particular font. Gives
// an empty string if there is none. The name is copied before the family it came from is deleted.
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

// A fatal failure in SetUp keeps the test body from running, so the tests can use the family and
// the centred format without checking them again.
class GdipPathText : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(family_.create_font_family_from_name(installed_family_name()));
        ASSERT_TRUE(centred_.create_string_format());
        ASSERT_TRUE(centred_.set_string_format_align(StringAlignmentCenter));
        ASSERT_TRUE(centred_.set_string_format_line_align(StringAlignmentCenter));
    }
    // Also runs when SetUp has failed, so it may be called for a family that was never created.
    // The result is ignored for that reason.
    void TearDown() override { family_.delete_font_family(); }

    GdipFontFamily family_;
    GdipStringFormat centred_;
    // Never created: it stands for having no format, and tests pass it where one is required.
    const GdipStringFormat no_format_;
};

TEST_F(GdipPathText, StringOutlinesLieInTheirLayout) {
    // Two pairs: narrow and wide text with a float layout, then the same with an integer layout
    // and bold style. The members of a pair must give the same number of points.
    GdipPath path, path_w, path_i, path_i_w;
    for (GdipPath* p : {&path, &path_w, &path_i, &path_i_w})
        ASSERT_TRUE(p->create_path());
    const RectF layout(10, 10, 200, 40);
    ASSERT_TRUE(path.add_path_string("Quillon", family_, 12, layout, std::nullopt, no_format_));
    ASSERT_TRUE(
        path_w.add_path_string_w(ansi_to_utf16("Quillon"), family_, 12, layout, std::nullopt, no_format_));
    ASSERT_TRUE(
        path_i.add_path_string_i("添加", family_, 12, Rect(10, 10, 200, 40), FontStyleBold, no_format_));
    ASSERT_TRUE(path_i_w.add_path_string_i_w(ansi_to_utf16("添加"), family_, 12, Rect(10, 10, 200, 40),
                                             FontStyleBold, no_format_));
    EXPECT_EQ(path.get_point_count(), path_w.get_point_count());
    EXPECT_EQ(path_i.get_point_count(), path_i_w.get_point_count());
    // Without this, two outlines that both came out empty would count as equal.
    EXPECT_GT(path_i.get_point_count(), 0);
    const RectF bounds = path.get_path_world_bounds();
    // The layout runs from 10 to 210 across, and the glyph outlines must stay within it.
    EXPECT_GE(bounds.X, 10);
    EXPECT_GE(bounds.Y, 10);
    EXPECT_LE(bounds.X + bounds.Width, 210);
    EXPECT_LE(bounds.Height, 20) << "an em size of 12 gives text about 12 units high";
}

// A centred string's outline is centred in its layout box, both ways.
TEST_F(GdipPathText, CentredStringIsCentred) {
    GdipPath path;
    ASSERT_TRUE(path.create_path());
    const RectF layout(0, 0, 300, 100);
    ASSERT_TRUE(path.add_path_string("Centre", family_, 20, layout, std::nullopt, centred_));
    const RectF b = path.get_path_world_bounds();
    // An empty outline has no middle to measure, so stop here.
    ASSERT_GT(b.Width, 0);
    // The middle of the box is (150, 50). The vertical tolerance is wider because the line is
    // centred by its full height, with room for descenders that this word does not have.
    EXPECT_NEAR(b.X + b.Width / 2, 150, 4);
    EXPECT_NEAR(b.Y + b.Height / 2, 50, 6);
}

// Measured and drawn, a centred string sits in the middle of its layout box. (Wine's GdipMeasureString
// leaves the box at the layout's corner whatever the alignment, and its character ranges follow only
// the horizontal one; the ranges and the drawn pixels show the centring.)
TEST_F(GdipPathText, CentredStringMeasuresAndDrawsCentred) {
    GdipFont font;
    ASSERT_TRUE(font.create_font(family_, 20, FontStyleRegular, UnitPixel));
    DrawingCanvas canvas(300, 100);
    const RectF layout(0, 0, 300, 100);
    RectF near_box{}, centre_box{};
    ASSERT_TRUE(canvas.graphics.measure_string("Centre", font, layout, &no_format_, near_box));
    ASSERT_TRUE(canvas.graphics.measure_string("Centre", font, layout, &centred_, centre_box));
    // Alignment may move the text but must not change its measured width.
    EXPECT_NEAR(centre_box.Width, near_box.Width, 0.5);
    EXPECT_NEAR(near_box.X, 0, 0.5);

    // Must be set before measuring, as the format carries the ranges. (0, 6) covers all six
    // letters of the word. The change stays in this test, since each test gets its own fixture
    // object.
    ASSERT_TRUE(centred_.set_string_format_measurable_character_ranges({CharacterRange(0, 6)}));
    std::vector<GdipRegion> ranges;
    ASSERT_TRUE(canvas.graphics.measure_character_ranges("Centre", font, layout, &centred_, 1, ranges));
    const RectF range = ranges.at(0).get_region_bounds(canvas.graphics);
    ASSERT_GT(range.Width, 0);
    EXPECT_NEAR(range.X + range.Width / 2, 150, 4) << "GDI+ centres the padded box, not the glyphs";

    GdipSolidBrush black;
    ASSERT_TRUE(black.create_solid_fill(0xFF000000));
    ASSERT_TRUE(canvas.graphics.draw_string("Centre", font, black, layout, &centred_));
    // The extremes start reversed, so if nothing is drawn right stays below left and the assertion
    // after the loop fails. A pixel counts when its top byte, the alpha, is not zero, which
    // includes the faint edges of smoothed glyphs.
    int left = 300, right = -1, top = 100, bottom = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            if (canvas.at(x, y) >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left);
    // Dividing by 2.0 keeps the half when the sum is odd.
    EXPECT_NEAR((left + right) / 2.0, 150, 4);
    EXPECT_NEAR((top + bottom) / 2.0, 50, 6);
}

} // namespace
