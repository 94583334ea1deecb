/*
 * Checks the matrix wrapper against results worked out by hand, reading them back as six elements
 * or by sending points through the matrix. The elements are m11, m12, m21, m22, dx, dy and points
 * are row vectors, so x' = x m11 + y m21 + dx and y' = x m12 + y m22 + dy. Much of it concerns
 * order: prepended steps act on a point before the existing transform, appended ones after it. The
 * last test needs no matrix and drives transform_about_point with scripted statuses.
 */
#include "gdip/gdip_matrix.h"
#include "tests/gdip/drawing_test_support.h"
#include "tests/gdip/gdiplus_session.h"

#include <gtest/gtest.h>

#include <string>

using namespace Gdiplus;

namespace {

// The wrapper transforms a list in place, so the point goes into a list of one and is read back
// from there; the matrix itself does not change.
PointF map(const GdipMatrix& m, PointF p) {
    std::vector<PointF> points{p};
    EXPECT_TRUE(m.transform_matrix_points(points));
    return points[0];
}

std::vector<float> elements(const GdipMatrix& m) {
    std::vector<float> out;
    EXPECT_TRUE(m.get_matrix_elements(out));
    return out;
}

TEST(GdipMatrix, ElementsAndOffsets) {
    GdipMatrix m;
    ASSERT_TRUE(m.create_matrix2(1, 0, 0, 1, 5, 7));
    // The offsets are the fifth and sixth elements, and a non-zero offset alone is enough to make
    // the matrix differ from the identity.
    EXPECT_FLOAT_EQ(m.get_offset_x(), 5.0f);
    EXPECT_FLOAT_EQ(m.get_offset_y(), 7.0f);
    EXPECT_FALSE(m.is_matrix_identity());

    ASSERT_TRUE(m.set_matrix_elements(2, 3, 4, 5, 6, 8));
    EXPECT_TRUE(floats_near(elements(m), {2, 3, 4, 5, 6, 8}));
    ASSERT_TRUE(m.reset_to_identity());
    EXPECT_TRUE(m.is_matrix_identity());
    EXPECT_TRUE(floats_near(elements(m), {1, 0, 0, 1, 0, 0}));
}

TEST(GdipMatrix, EmptyMatrixReadsAsZerosAndFails) {
    GdipMatrix empty;
    // The list starts with two nines to show that a failed read replaces old contents with six
    // zeros, leaving neither the old values nor the old length.
    std::vector<float> out{9, 9};
    EXPECT_FALSE(empty.get_matrix_elements(out));
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
    EXPECT_EQ(out, std::vector<float>(6, 0.0f));
    EXPECT_FLOAT_EQ(empty.get_offset_x(), 0.0f);
    EXPECT_FALSE(empty.delete_matrix());
}

TEST(GdipMatrix, RectangleOntoThreePoints) {
    GdipMatrix m, mi;
    // The three points are where the top left, top right and bottom left corners go. The width of
    // 10 becomes 20, so m11 is 2; the height stays 10, so m22 is 1; the top left corner gives the
    // offset (5, 5).
    ASSERT_TRUE(m.create_matrix3(RectF(0, 0, 10, 10), {PointF(5, 5), PointF(25, 5), PointF(5, 15)}));
    EXPECT_TRUE(floats_near(elements(m), {2, 0, 0, 1, 5, 5}));
    ASSERT_TRUE(mi.create_matrix3_i(Rect(0, 0, 10, 10), {Point(5, 5), Point(25, 5), Point(5, 15)}));
    EXPECT_TRUE(m.is_matrix_equal(mi));
}

TEST(GdipMatrix, InvertAgreesWithHandComputedInverse) {
    GdipMatrix m;
    // The inverse scales by 1/2 and 1/4, and its offset has to undo the old one after scaling: -6
    // / 2 = -3 and -8 / 4 = -2.
    ASSERT_TRUE(m.create_matrix2(2, 0, 0, 4, 6, 8));
    EXPECT_TRUE(m.is_matrix_invertible());
    ASSERT_TRUE(m.invert_matrix());
    EXPECT_TRUE(floats_near(elements(m), {0.5f, 0, 0, 0.25f, -3, -2}));

    GdipMatrix singular;
    // The determinant is 1 x 4 - 2 x 2 = 0, so no inverse exists. The failed call must leave the
    // elements as they were.
    ASSERT_TRUE(singular.create_matrix2(1, 2, 2, 4, 0, 0));
    EXPECT_FALSE(singular.is_matrix_invertible());
    EXPECT_FALSE(singular.invert_matrix());
    EXPECT_NE(last_gdip_status(), Ok);
    EXPECT_TRUE(floats_near(elements(singular), {1, 2, 2, 4, 0, 0}));
}

TEST(GdipMatrix, MultiplyAgreesWithHandComputedProducts) {
    // Row-vector matrices: A x B = (2 1 / 4 3 / 16 25), B x A = (3 4 / 1 2 / 75 106).
    const struct {
        // Append gives A x B and prepend B x A; without an order the result must equal prepend.
        // The offsets show the difference: A's (5, 6) through B is (6 + 10, 5 + 20) = (16, 25),
        // while B's (10, 20) through A is (10 + 60 + 5, 20 + 80 + 6) = (75, 106).
        std::optional<MatrixOrder> order;
        std::vector<float> want;
    } cases[] = {
        {MatrixOrderAppend, {2, 1, 4, 3, 16, 25}},
        {MatrixOrderPrepend, {3, 4, 1, 2, 75, 106}},
        {std::nullopt, {3, 4, 1, 2, 75, 106}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order ? static_cast<int>(*c.order) : -1);
        GdipMatrix a, b;
        ASSERT_TRUE(a.create_matrix2(1, 2, 3, 4, 5, 6));
        ASSERT_TRUE(b.create_matrix2(0, 1, 1, 0, 10, 20));
        ASSERT_TRUE(a.multiply_matrix(b, c.order));
        EXPECT_TRUE(floats_near(elements(a), c.want));
    }
}

TEST(GdipMatrix, PointAndVectorTransforms) {
    GdipMatrix m;
    ASSERT_TRUE(m.create_matrix2(2, 0, 0, 3, 10, 20));
    // By hand: (1, 1) becomes (2 + 10, 3 + 20), and (-2, 4) becomes (-4 + 10, 12 + 20).
    std::vector<PointF> points{PointF(1, 1), PointF(-2, 4)};
    ASSERT_TRUE(m.transform_matrix_points(points));
    EXPECT_TRUE(points_near(points[0], PointF(12, 23)));
    EXPECT_TRUE(points_near(points[1], PointF(6, 32)));

    std::vector<PointF> vectors{PointF(1, 1)};
    ASSERT_TRUE(m.vector_transform_matrix_points(vectors));
    EXPECT_TRUE(points_near(vectors[0], PointF(2, 3))) << "vectors ignore the offset";

    // The integer forms must agree with the float ones. Two lists are needed because each call
    // overwrites its input.
    std::vector<Point> ints{Point(1, 1)}, int_vectors{Point(1, 1)};
    ASSERT_TRUE(m.transform_matrix_points_i(ints));
    EXPECT_EQ(ints[0].X, 12);
    EXPECT_EQ(ints[0].Y, 23);
    ASSERT_TRUE(m.vector_transform_matrix_points_i(int_vectors));
    EXPECT_EQ(int_vectors[0].X, 2);
    EXPECT_EQ(int_vectors[0].Y, 3);

    // An empty list counts as an invalid argument and not as a successful call with nothing to do.
    std::vector<PointF> none;
    EXPECT_FALSE(m.transform_matrix_points(none));
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
}

TEST(GdipMatrix, TranslateScaleRotateShear) {
    GdipMatrix m;
    ASSERT_TRUE(m.create_matrix());
    ASSERT_TRUE(m.translate_matrix(3, 4));
    // Appended, the scale acts after the move: (1, 1) goes to (4, 5) and then to (8, 10).
    // Prepended, it would have given (5, 6).
    ASSERT_TRUE(m.scale_matrix(2, 2, MatrixOrderAppend));
    EXPECT_TRUE(points_near(map(m, PointF(1, 1)), PointF(8, 10)));
    ASSERT_TRUE(m.reset_to_identity());
    // A positive angle turns the x axis towards the y axis, so (1, 0) lands on (0, 1).
    ASSERT_TRUE(m.rotate_matrix(90));
    EXPECT_TRUE(points_near(map(m, PointF(1, 0)), PointF(0, 1)));
    ASSERT_TRUE(m.reset_to_identity());
    // A horizontal shear of 1 adds y to x, which takes (0, 2) to (2, 2).
    ASSERT_TRUE(m.shear_matrix(1, 0));
    EXPECT_TRUE(points_near(map(m, PointF(0, 2)), PointF(2, 2)));
}

// The _at forms transform about their point: from the identity the point stays put in both orders.
TEST(GdipMatrix, AtFormsKeepTheirPointFixedInBothOrders) {
    const std::optional<MatrixOrder> orders[] = {std::nullopt, MatrixOrderPrepend, MatrixOrderAppend};
    for (const auto& order : orders) {
        SCOPED_TRACE(order ? static_cast<int>(*order) : -1);
        GdipMatrix rotate, scale;
        ASSERT_TRUE(rotate.create_matrix());
        ASSERT_TRUE(rotate.rotate_matrix_at(90, PointF(10, 0), order));
        EXPECT_TRUE(points_near(map(rotate, PointF(10, 0)), PointF(10, 0)));
        // A fixed centre alone would also pass if nothing had turned. The point one unit to the
        // right must move to one unit along y from the centre.
        EXPECT_TRUE(points_near(map(rotate, PointF(11, 0)), PointF(10, 1)));

        ASSERT_TRUE(scale.create_matrix());
        ASSERT_TRUE(scale.scale_matrix_at(2, 3, PointF(4, 5), order));
        EXPECT_TRUE(points_near(map(scale, PointF(4, 5)), PointF(4, 5)));
        // (5, 6) lies (1, 1) from the centre (4, 5); scaled by 2 and 3 that distance becomes (2,
        // 3), giving (6, 8).
        EXPECT_TRUE(points_near(map(scale, PointF(5, 6)), PointF(6, 8)));
    }
}

// On top of an existing transform the order decides which side the turn about the point applies on.
TEST(GdipMatrix, AtFormsComposeByOrder) {
    GdipMatrix prepended, appended;
    ASSERT_TRUE(prepended.create_matrix2(1, 0, 0, 1, 100, 0));
    ASSERT_TRUE(appended.create_matrix2(1, 0, 0, 1, 100, 0));
    ASSERT_TRUE(prepended.rotate_matrix_at(90, PointF(10, 0), MatrixOrderPrepend));
    ASSERT_TRUE(appended.rotate_matrix_at(90, PointF(10, 0), MatrixOrderAppend));
    // Prepend: turn about (10, 0) first, then shift by 100.
    EXPECT_TRUE(points_near(map(prepended, PointF(10, 0)), PointF(110, 0)));
    // (11, 0) turns to (10, 1) and is then shifted to (110, 1).
    EXPECT_TRUE(points_near(map(prepended, PointF(11, 0)), PointF(110, 1)));
    // Append: shift first; what lands on (10, 0) stays there.
    EXPECT_TRUE(points_near(map(appended, PointF(-90, 0)), PointF(10, 0)));
    // (-89, 0) is shifted to (11, 0) and then turns to (10, 1).
    EXPECT_TRUE(points_near(map(appended, PointF(-89, 0)), PointF(10, 1)));
}

TEST(GdipMatrix, CloneIsIndependent) {
    GdipMatrix m, copy;
    ASSERT_TRUE(m.create_matrix2(1, 0, 0, 1, 5, 7));
    ASSERT_TRUE(m.clone_matrix(copy));
    EXPECT_NE(copy.native_handle(), m.native_handle());
    EXPECT_TRUE(copy.is_matrix_equal(m));
    // Changing and then deleting the original shows that the clone has its own native matrix: its
    // offset still reads 5.
    ASSERT_TRUE(m.translate_matrix(1, 1));
    EXPECT_FALSE(copy.is_matrix_equal(m));
    EXPECT_TRUE(m.delete_matrix());
    EXPECT_FLOAT_EQ(copy.get_offset_x(), 5.0f);
}

// The checked _at pattern: which steps run and what is reported when one fails.
TEST(TransformAboutPointChecked, AFailingStepIsReportedAndTheFirstMoveUndone) {
    // One row per outcome. The three statuses are what the first translation, the middle step and
    // the second translation return; want_calls records the calls made, T for a translation and X
    // for the middle step.
    struct Case {
        const char* name;
        GpStatus first, middle, last;
        const char* want_calls;
        bool want_ok;
        GpStatus want_status;
    } cases[] = {
        {"all succeed", Ok, Ok, Ok, "TXT", true, Ok},
        {"middle fails", Ok, NotImplemented, Ok, "TXT", false, NotImplemented},
        {"first fails", OutOfMemory, Ok, Ok, "T", false, OutOfMemory},
        {"last fails", Ok, Ok, OutOfMemory, "TXT", false, OutOfMemory},
    };
    // If the first move fails there is nothing to undo, so the trace stops at T. If the middle
    // step fails the second translation still runs to take the first one back, and the status
    // reported is the middle step's, not the Ok of that later translation.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string calls;
        int translations = 0;
        // Starting from Ok keeps a status left by an earlier row or test from satisfying the check
        // below.
        set_last_gdip_status(Ok);
        const bool ok = transform_about_point(
            PointF(1, 2), std::nullopt,
            [&](float, float, MatrixOrder) {
                calls += 'T';
                // Both translations come through this one callback, so the counter tells them
                // apart: the first call returns c.first, the next c.last.
                return translations++ == 0 ? c.first : c.last;
            },
            [&](MatrixOrder) {
                calls += 'X';
                return c.middle;
            });
        EXPECT_EQ(ok, c.want_ok);
        EXPECT_EQ(calls, c.want_calls);
        EXPECT_EQ(last_gdip_status(), c.want_status);
    }
}

} // namespace
