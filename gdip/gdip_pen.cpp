/*
 * Forwards pen operations to the flat GDI+ functions, acting on the handle that native() returns.
 * Setters pass the call's status to store_gdip_status and return its result, scalar getters go
 * through read_value, and calls that yield a new native object go through create_with or
 * clone_into. The logic beyond forwarding lies in the number-to-unit conversion, the two-call
 * array readers and the transform defaults. A pen has to be created, or cloned into, before the
 * other calls have a native pen to work on.
 */
#include "gdip/gdip_pen.h"

#include <cmath>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {
// Prepend makes the new operation act before the transform already in the pen. With a scale of 2
// in place, a prepended translation of 3 moves x by 6; appended, it would move x by 3.
MatrixOrder order_or_prepend(GdipPen::Order order) {
    return order.value_or(MatrixOrderPrepend);
}

// Pens fill the dash and compound arrays alike: count, then exactly that many floats.
template <class CountFn, class ReadFn>
INT read_floats(GpPen* pen, CountFn count_fn, ReadFn read_fn, std::vector<float>& out) {
    INT count = 0;
    // The count is checked before it is used as a size, because a negative INT cast to size_t
    // would become a huge length. On this path the caller's old values are dropped and no read is
    // made.
    if (!store_gdip_status(count_fn(pen, &count)) || count < 0) {
        out.clear();
        return 0;
    }
    // The vector needs its full size before the read, since GDI+ writes through data() and cannot
    // grow it. A count of 4 gives four zeros to overwrite.
    out.assign(static_cast<size_t>(count), 0.0f);
    // The status stored last is that of this read, while the returned count comes from the first
    // call.
    store_gdip_status(read_fn(pen, out.data(), count));
    return count;
}
} // namespace

// With UnitWorld the width follows the world transform of the graphics drawn on: width 2 under a
// scale of 3 comes out 6 wide.
bool GdipPen::create_pen1(ARGB colour, float width, std::optional<Unit> unit) {
    return create_with(GdipCreatePen1, colour, width, unit.value_or(UnitWorld));
}

bool GdipPen::create_pen2(const GdipBrush& brush, float width, std::optional<Unit> unit) {
    return create_with(GdipCreatePen2, brush.native(), width, unit.value_or(UnitWorld));
}

bool GdipPen::clone_pen(GdipPen& out) const {
    return clone_into(out, GdipClonePen, native());
}

float GdipPen::get_pen_width() const {
    return read_value(GdipGetPenWidth, native());
}

bool GdipPen::set_pen_width(float width) {
    return store_gdip_status(GdipSetPenWidth(native(), width));
}

Unit GdipPen::get_pen_unit() const {
    return read_value(GdipGetPenUnit, native());
}

std::optional<Unit> pen_unit_of(float unit) {
    // Truncation comes before the range test, so 2.9 becomes 2 and -0.5 becomes zero.
    const float whole = std::trunc(unit);
    // Both bounds are powers of two that a float holds exactly. The largest int, 2147483647, is
    // not, so the upper test is a strict comparison with the next value up. NaN fails both
    // comparisons and the negation sends it here too; casting such values to int would be
    // undefined.
    if (!(whole >= -2147483648.0f && whole < 2147483648.0f))
        return std::nullopt;
    // Only the range is checked, not whether the number names a unit: 99.7 goes on as 99 and GDI+
    // has to judge it.
    return static_cast<Unit>(static_cast<int>(whole));
}

bool GdipPen::set_pen_unit(float unit) {
    const std::optional<Unit> whole = pen_unit_of(unit);
    if (!whole) {
        // No native call is made on this path, so the status is set by hand; otherwise the caller
        // would read the one left by an earlier call.
        set_last_gdip_status(InvalidParameter);
        return false;
    }
    // Wine exports GdipSetPenUnit only as a stub that ends the process: looked up at run time, it reports
    // NotImplemented there instead.
    return store_gdip_status(
        call_gdiplus_function<decltype(&GdipSetPenUnit)>("GdipSetPenUnit", native(), *whole));
}

bool GdipPen::set_pen_line_cap(LineCap start, LineCap end, DashCap dash) {
    return store_gdip_status(GdipSetPenLineCap197819(native(), start, end, dash));
}

bool GdipPen::set_pen_line_cap_2(LineCap start, LineCap end, DashCap dash) {
    return set_pen_line_cap(start, end, dash);
}

bool GdipPen::set_pen_start_cap(LineCap cap) {
    return store_gdip_status(GdipSetPenStartCap(native(), cap));
}

bool GdipPen::set_pen_end_cap(LineCap cap) {
    return store_gdip_status(GdipSetPenEndCap(native(), cap));
}

bool GdipPen::set_pen_dash_cap(DashCap cap) {
    return store_gdip_status(GdipSetPenDashCap197819(native(), cap));
}

LineCap GdipPen::get_pen_start_cap() const {
    return read_value(GdipGetPenStartCap, native());
}

LineCap GdipPen::get_pen_end_cap() const {
    return read_value(GdipGetPenEndCap, native());
}

DashCap GdipPen::get_pen_dash_cap() const {
    return read_value(GdipGetPenDashCap197819, native());
}

DashCap GdipPen::get_pen_dash_cap_2() const {
    return get_pen_dash_cap();
}

bool GdipPen::set_pen_line_join(LineJoin join) {
    return store_gdip_status(GdipSetPenLineJoin(native(), join));
}

LineJoin GdipPen::get_pen_line_join() const {
    return read_value(GdipGetPenLineJoin, native());
}

bool GdipPen::set_pen_custom_start_cap(const GdipCustomLineCapObject& cap) {
    return store_gdip_status(GdipSetPenCustomStartCap(native(), cap.native()));
}

bool GdipPen::get_pen_custom_start_cap(GdipCustomLineCapObject& out) const {
    return clone_into(out, GdipGetPenCustomStartCap, native());
}

bool GdipPen::set_pen_custom_end_cap(const GdipCustomLineCapObject& cap) {
    return store_gdip_status(GdipSetPenCustomEndCap(native(), cap.native()));
}

bool GdipPen::get_pen_custom_end_cap(GdipCustomLineCapObject& out) const {
    return clone_into(out, GdipGetPenCustomEndCap, native());
}

bool GdipPen::set_pen_miter_limit(float limit) {
    return store_gdip_status(GdipSetPenMiterLimit(native(), limit));
}

float GdipPen::get_pen_miter_limit() const {
    return read_value(GdipGetPenMiterLimit, native());
}

bool GdipPen::set_pen_mode(PenAlignment alignment) {
    return store_gdip_status(GdipSetPenMode(native(), alignment));
}

PenAlignment GdipPen::get_pen_mode() const {
    return read_value(GdipGetPenMode, native());
}

bool GdipPen::set_pen_transform(const GdipMatrix& matrix) {
    return store_gdip_status(GdipSetPenTransform(native(), matrix.native()));
}

bool GdipPen::get_pen_transform(GdipMatrix& matrix) const {
    // GdipGetPenTransform writes into an existing matrix and does not create one. If creation
    // fails, the pen is not queried; a matrix that already has a native object keeps it and has
    // its values overwritten.
    if (matrix.empty() && !matrix.create_matrix())
        return false;
    return store_gdip_status(GdipGetPenTransform(native(), matrix.native()));
}

bool GdipPen::reset_pen_transform() {
    return store_gdip_status(GdipResetPenTransform(native()));
}

bool GdipPen::multiply_pen_transform(const GdipMatrix& matrix, Order order) {
    return store_gdip_status(GdipMultiplyPenTransform(native(), matrix.native(), order_or_prepend(order)));
}

bool GdipPen::rotate_pen_transform(float degrees, Order order) {
    return store_gdip_status(GdipRotatePenTransform(native(), degrees, order_or_prepend(order)));
}

// Turning about a point equals moving it to the origin, rotating and moving it back, so the point
// itself stays put. The lambdas supply the translate and rotate steps on this pen, and
// transform_about_point drives them. The order is handed over still optional, without
// order_or_prepend.
bool GdipPen::rotate_pen_transform_at(float degrees, const PointF& at, Order order) {
    return transform_about_point(
        at, order,
        [&](float dx, float dy, MatrixOrder o) { return GdipTranslatePenTransform(native(), dx, dy, o); },
        [&](MatrixOrder o) { return GdipRotatePenTransform(native(), degrees, o); });
}

bool GdipPen::scale_pen_transform(float sx, float sy, Order order) {
    return store_gdip_status(GdipScalePenTransform(native(), sx, sy, order_or_prepend(order)));
}

// Same scheme as rotate_pen_transform_at with a scale as the inner step. Scaling by 2 about x = 10
// takes 13 to 3, then 6, then 16, while 10 stays at 10.
bool GdipPen::scale_pen_transform_at(float sx, float sy, const PointF& at, Order order) {
    return transform_about_point(
        at, order,
        [&](float dx, float dy, MatrixOrder o) { return GdipTranslatePenTransform(native(), dx, dy, o); },
        [&](MatrixOrder o) { return GdipScalePenTransform(native(), sx, sy, o); });
}

bool GdipPen::translate_pen_transform(float dx, float dy, Order order) {
    return store_gdip_status(GdipTranslatePenTransform(native(), dx, dy, order_or_prepend(order)));
}

ARGB GdipPen::get_pen_color() const {
    return read_value(GdipGetPenColor, native());
}

bool GdipPen::set_pen_color(ARGB colour) {
    return store_gdip_status(GdipSetPenColor(native(), colour));
}

bool GdipPen::set_pen_brush_fill(const GdipBrush& brush) {
    return store_gdip_status(GdipSetPenBrushFill(native(), brush.native()));
}

bool GdipPen::get_pen_brush_fill(GdipBrush& out) const {
    return clone_into(out, GdipGetPenBrushFill, native());
}

PenType GdipPen::get_pen_fill_type() const {
    return read_value(GdipGetPenFillType, native());
}

bool GdipPen::set_pen_dash_style(DashStyle style) {
    return store_gdip_status(GdipSetPenDashStyle(native(), style));
}

DashStyle GdipPen::get_pen_dash_style() const {
    return read_value(GdipGetPenDashStyle, native());
}

float GdipPen::get_pen_dash_offset() const {
    return read_value(GdipGetPenDashOffset, native());
}

bool GdipPen::set_pen_dash_offset(float offset) {
    return store_gdip_status(GdipSetPenDashOffset(native(), offset));
}

INT GdipPen::get_pen_dash_array(std::vector<float>& out) const {
    return read_floats(native(), GdipGetPenDashCount, GdipGetPenDashArray, out);
}

// GDI+ measures dashes and gaps in pen widths: {3, 1} on a pen of width 2 draws 6 and skips 2. An
// empty vector is passed on as count 0, for GDI+ to judge.
bool GdipPen::set_pen_dash_array(const std::vector<float>& dashes) {
    return store_gdip_status(GdipSetPenDashArray(native(), dashes.data(), static_cast<INT>(dashes.size())));
}

bool GdipPen::set_pen_compound_array(const std::vector<float>& compound) {
    return store_gdip_status(
        GdipSetPenCompoundArray(native(), compound.data(), static_cast<INT>(compound.size())));
}

INT GdipPen::get_pen_compound_array(std::vector<float>& out) const {
    return read_floats(native(), GdipGetPenCompoundCount, GdipGetPenCompoundArray, out);
}
