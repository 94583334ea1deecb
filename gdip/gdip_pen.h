#pragma once
// GdipPen: a GDI+ pen for lines, outlines and path widening. An empty pen passed as an argument passes
// no pen. Widths, offsets and limits are floats; an omitted matrix order is MatrixOrderPrepend.

#include "gdip/gdip_brush.h"
#include "gdip/gdip_matrix.h"
#include "gdip/base/gdip_native_kinds.h"
#include "gdip/base/gdip_object.h"

#include <optional>
#include <vector>

// The unit set_pen_unit passes for a number: truncated toward zero; none for NaN or a number outside
// the 32-bit range.
std::optional<Gdiplus::Unit> pen_unit_of(float unit);

class GdipPen : public GdipOwned<Gdiplus::GpPen, Gdiplus::DllExports::GdipDeletePen> {
  public:
    using Order = GdipMatrix::Order;

    bool delete_pen() { return delete_native(); }
    // Unit omitted: UnitWorld.
    bool create_pen1(Gdiplus::ARGB colour, float width, std::optional<Gdiplus::Unit> unit = std::nullopt);
    bool create_pen2(const GdipBrush& brush, float width, std::optional<Gdiplus::Unit> unit = std::nullopt);
    bool clone_pen(GdipPen& out) const;

    float get_pen_width() const;
    bool set_pen_width(float width);
    Gdiplus::Unit get_pen_unit() const;
    // The unit arrives as a number and is truncated toward zero (pen_unit_of); one that is no integer at
    // all (NaN, out of range) is refused with InvalidParameter. NotImplemented where gdiplus.dll only
    // stubs it.
    bool set_pen_unit(float unit);

    bool set_pen_line_cap(Gdiplus::LineCap start, Gdiplus::LineCap end, Gdiplus::DashCap dash);
    bool set_pen_line_cap_2(Gdiplus::LineCap start, Gdiplus::LineCap end, Gdiplus::DashCap dash);
    bool set_pen_start_cap(Gdiplus::LineCap cap);
    bool set_pen_end_cap(Gdiplus::LineCap cap);
    bool set_pen_dash_cap(Gdiplus::DashCap cap);
    Gdiplus::LineCap get_pen_start_cap() const;
    Gdiplus::LineCap get_pen_end_cap() const;
    Gdiplus::DashCap get_pen_dash_cap() const;
    Gdiplus::DashCap get_pen_dash_cap_2() const;
    bool set_pen_line_join(Gdiplus::LineJoin join);
    Gdiplus::LineJoin get_pen_line_join() const;
    bool set_pen_custom_start_cap(const GdipCustomLineCapObject& cap);
    // out receives a copy of the pen's cap, which it then owns.
    bool get_pen_custom_start_cap(GdipCustomLineCapObject& out) const;
    bool set_pen_custom_end_cap(const GdipCustomLineCapObject& cap);
    bool get_pen_custom_end_cap(GdipCustomLineCapObject& out) const;
    bool set_pen_miter_limit(float limit);
    float get_pen_miter_limit() const;
    bool set_pen_mode(Gdiplus::PenAlignment alignment);
    Gdiplus::PenAlignment get_pen_mode() const;

    bool set_pen_transform(const GdipMatrix& matrix);
    // Copies the pen's transform into matrix; an empty matrix gets a new native matrix first.
    bool get_pen_transform(GdipMatrix& matrix) const;
    bool reset_pen_transform();
    bool multiply_pen_transform(const GdipMatrix& matrix, Order order = std::nullopt);
    bool rotate_pen_transform(float degrees, Order order = std::nullopt);
    bool rotate_pen_transform_at(float degrees, const Gdiplus::PointF& at, Order order = std::nullopt);
    bool scale_pen_transform(float sx, float sy, Order order = std::nullopt);
    bool scale_pen_transform_at(float sx, float sy, const Gdiplus::PointF& at, Order order = std::nullopt);
    bool translate_pen_transform(float dx, float dy, Order order = std::nullopt);

    Gdiplus::ARGB get_pen_color() const;
    bool set_pen_color(Gdiplus::ARGB colour);
    bool set_pen_brush_fill(const GdipBrush& brush);
    // out receives a copy of the pen's brush, which it then owns.
    bool get_pen_brush_fill(GdipBrush& out) const;
    Gdiplus::PenType get_pen_fill_type() const;

    bool set_pen_dash_style(Gdiplus::DashStyle style);
    Gdiplus::DashStyle get_pen_dash_style() const;
    float get_pen_dash_offset() const;
    bool set_pen_dash_offset(float offset);
    // Sizes out to the pen's count and fills it; returns the count.
    INT get_pen_dash_array(std::vector<float>& out) const;
    bool set_pen_dash_array(const std::vector<float>& dashes);
    bool set_pen_compound_array(const std::vector<float>& compound);
    INT get_pen_compound_array(std::vector<float>& out) const;
};
