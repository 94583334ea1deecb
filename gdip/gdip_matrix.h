#pragma once
// GdipMatrix: a GDI+ 3 x 2 affine matrix (elements m11, m12, m21, m22, dx, dy), the argument of every
// transform operation of the other wrappers. An empty GdipMatrix passed as an argument passes no matrix.

#include "gdip/base/gdip_object.h"

#include <array>
#include <optional>
#include <vector>

class GdipMatrix : public GdipOwned<Gdiplus::GpMatrix, Gdiplus::DllExports::GdipDeleteMatrix> {
  public:
    using Order = std::optional<Gdiplus::MatrixOrder>; // omitted: MatrixOrderPrepend

    bool delete_matrix() { return delete_native(); }
    bool create_matrix();
    bool create_matrix2(float m11, float m12, float m21, float m22, float dx, float dy);
    // The rectangle maps onto the parallelogram of the upper-left, upper-right and lower-left points.
    bool create_matrix3(const Gdiplus::RectF& rect, const std::array<Gdiplus::PointF, 3>& destination);
    bool create_matrix3_i(const Gdiplus::Rect& rect, const std::array<Gdiplus::Point, 3>& destination);
    bool clone_matrix(GdipMatrix& out) const;

    bool set_matrix_elements(float m11, float m12, float m21, float m22, float dx, float dy);
    // Six floats, zero when the call fails.
    bool get_matrix_elements(std::vector<float>& out) const;
    float get_offset_x() const;
    float get_offset_y() const;
    bool reset_to_identity();

    bool multiply_matrix(const GdipMatrix& other, Order order = std::nullopt);
    bool translate_matrix(float dx, float dy, Order order = std::nullopt);
    bool rotate_matrix(float degrees, Order order = std::nullopt);
    bool rotate_matrix_at(float degrees, const Gdiplus::PointF& at, Order order = std::nullopt);
    bool invert_matrix();
    bool scale_matrix(float sx, float sy, Order order = std::nullopt);
    bool scale_matrix_at(float sx, float sy, const Gdiplus::PointF& at, Order order = std::nullopt);
    bool shear_matrix(float shear_x, float shear_y, Order order = std::nullopt);

    // The points are transformed in place.
    bool transform_matrix_points(std::vector<Gdiplus::PointF>& points) const;
    bool transform_matrix_points_i(std::vector<Gdiplus::Point>& points) const;
    bool vector_transform_matrix_points(std::vector<Gdiplus::PointF>& points) const;
    bool vector_transform_matrix_points_i(std::vector<Gdiplus::Point>& points) const;

    BOOL is_matrix_invertible() const;
    BOOL is_matrix_identity() const;
    BOOL is_matrix_equal(const GdipMatrix& other) const;
};
