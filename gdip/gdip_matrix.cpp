/*
 * Wraps the GDI+ matrix calls: creating or cloning supplies a native matrix, which the other
 * methods change in place, read, or apply to points. The status of a direct call goes through
 * store_gdip_status, and its result is the bool the method returns. Where an order can be given,
 * leaving it out means prepend, so the new step acts on a point before what the matrix already
 * does. Rotating or scaling about a point combines translations with the plain operation through
 * transform_about_point.
 */
#include "gdip/gdip_matrix.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {
// The order changes the result: on a matrix that translates by (10, 0), a prepended scale by 2
// sends x = 1 to 2 and then 12, an appended one to 11 and then 22.
MatrixOrder order_or_prepend(GdipMatrix::Order order) {
    return order.value_or(MatrixOrderPrepend);
}

// Starts from zeros, so a read that fails before writing gives offsets of 0; only the stored
// status tells that from a real 0.
std::array<float, 6> elements_of(const GdipMatrix& matrix) {
    std::array<float, 6> elements{};
    store_gdip_status(GdipGetMatrixElements(matrix.native(), elements.data()));
    return elements;
}
} // namespace

bool GdipMatrix::create_matrix() {
    return create_with(GdipCreateMatrix);
}

bool GdipMatrix::create_matrix2(float m11, float m12, float m21, float m22, float dx, float dy) {
    return create_with(GdipCreateMatrix2, m11, m12, m21, m22, dx, dy);
}

// GDI+ gets no count and reads three points, which the array type guarantees. Rectangle (0, 0, 10,
// 10) onto (5, 5), (25, 5), (5, 15) gives m11 = 2, m22 = 1, dx = 5, dy = 5.
bool GdipMatrix::create_matrix3(const RectF& rect, const std::array<PointF, 3>& destination) {
    return create_with(GdipCreateMatrix3, &rect, destination.data());
}

bool GdipMatrix::create_matrix3_i(const Rect& rect, const std::array<Point, 3>& destination) {
    return create_with(GdipCreateMatrix3I, &rect, destination.data());
}

bool GdipMatrix::clone_matrix(GdipMatrix& out) const {
    return clone_into(out, GdipCloneMatrix, native());
}

bool GdipMatrix::set_matrix_elements(float m11, float m12, float m21, float m22, float dx, float dy) {
    return store_gdip_status(GdipSetMatrixElements(native(), m11, m12, m21, m22, dx, dy));
}

bool GdipMatrix::get_matrix_elements(std::vector<float>& out) const {
    // Must come before the call, which writes six floats without being told the buffer's length.
    out.assign(6, 0.0f);
    return store_gdip_status(GdipGetMatrixElements(native(), out.data()));
}

float GdipMatrix::get_offset_x() const {
    return elements_of(*this)[4];
}

float GdipMatrix::get_offset_y() const {
    return elements_of(*this)[5];
}

bool GdipMatrix::reset_to_identity() {
    return set_matrix_elements(1, 0, 0, 1, 0, 0);
}

bool GdipMatrix::multiply_matrix(const GdipMatrix& other, Order order) {
    return store_gdip_status(GdipMultiplyMatrix(native(), other.native(), order_or_prepend(order)));
}

bool GdipMatrix::translate_matrix(float dx, float dy, Order order) {
    return store_gdip_status(GdipTranslateMatrix(native(), dx, dy, order_or_prepend(order)));
}

bool GdipMatrix::rotate_matrix(float degrees, Order order) {
    return store_gdip_status(GdipRotateMatrix(native(), degrees, order_or_prepend(order)));
}

bool GdipMatrix::rotate_matrix_at(float degrees, const PointF& at, Order order) {
    return transform_about_point(
        at, order,
        [&](float dx, float dy, MatrixOrder o) { return GdipTranslateMatrix(native(), dx, dy, o); },
        [&](MatrixOrder o) { return GdipRotateMatrix(native(), degrees, o); });
}

// A matrix without an inverse, such as a scale by 0, makes the call fail; is_matrix_invertible
// tells beforehand.
bool GdipMatrix::invert_matrix() {
    return store_gdip_status(GdipInvertMatrix(native()));
}

bool GdipMatrix::scale_matrix(float sx, float sy, Order order) {
    return store_gdip_status(GdipScaleMatrix(native(), sx, sy, order_or_prepend(order)));
}

bool GdipMatrix::scale_matrix_at(float sx, float sy, const PointF& at, Order order) {
    return transform_about_point(
        at, order,
        [&](float dx, float dy, MatrixOrder o) { return GdipTranslateMatrix(native(), dx, dy, o); },
        [&](MatrixOrder o) { return GdipScaleMatrix(native(), sx, sy, o); });
}

bool GdipMatrix::shear_matrix(float shear_x, float shear_y, Order order) {
    return store_gdip_status(GdipShearMatrix(native(), shear_x, shear_y, order_or_prepend(order)));
}

bool GdipMatrix::transform_matrix_points(std::vector<PointF>& points) const {
    return store_gdip_status(
        GdipTransformMatrixPoints(native(), points.data(), static_cast<INT>(points.size())));
}

bool GdipMatrix::transform_matrix_points_i(std::vector<Point>& points) const {
    return store_gdip_status(
        GdipTransformMatrixPointsI(native(), points.data(), static_cast<INT>(points.size())));
}

// Ignores dx and dy, as suits directions and distances: under a translation by (10, 0) the vector
// (1, 0) stays (1, 0), while transform_matrix_points gives (11, 0).
bool GdipMatrix::vector_transform_matrix_points(std::vector<PointF>& points) const {
    return store_gdip_status(
        GdipVectorTransformMatrixPoints(native(), points.data(), static_cast<INT>(points.size())));
}

bool GdipMatrix::vector_transform_matrix_points_i(std::vector<Point>& points) const {
    return store_gdip_status(
        GdipVectorTransformMatrixPointsI(native(), points.data(), static_cast<INT>(points.size())));
}

// The BOOL is the answer GDI+ writes out, not the success of the call as in the methods returning
// bool.
BOOL GdipMatrix::is_matrix_invertible() const {
    return read_value(GdipIsMatrixInvertible, native());
}

BOOL GdipMatrix::is_matrix_identity() const {
    return read_value(GdipIsMatrixIdentity, native());
}

BOOL GdipMatrix::is_matrix_equal(const GdipMatrix& other) const {
    return read_value(GdipIsMatrixEqual, native(), other.native());
}
