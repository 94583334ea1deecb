/*
 * Forwards solid and linear gradient brush work to the flat GDI+ functions. A create call has to
 * come first, since the other operations act on the native brush it leaves in the wrapper; solid()
 * and line() only cast that one pointer to the kind the GDI+ function expects. Setters report
 * success as a bool, while simple getters return the value itself. Blend arrays pass a length
 * check on the way in and a count-then-fill read on the way out. Transform edits change the
 * transform kept in the brush, not that of a graphics.
 */
#include "gdip/gdip_brush.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {
// Prepending applies the new step before the transform already there. With a translation by 10 in
// place, prepending a scale of 2 sends x = 3 to 3 * 2 + 10 = 16; appending it gives (3 + 10) * 2 =
// 26.
MatrixOrder order_or_prepend(GdipMatrix::Order order) {
    return order.value_or(MatrixOrderPrepend);
}

// GDI+ is not called on this path, so the status is set by hand; otherwise a caller that sees
// false would read the status of some earlier call.
bool refuse_mismatch() {
    set_last_gdip_status(InvalidParameter);
    return false;
}

// The two-array readers: size both to the count GDI+ reports, then let it fill them.
template <class First, class CountFn, class ReadFn>
INT read_pairs(GpLineGradient* brush, CountFn count_fn, ReadFn read_fn, std::vector<First>& first,
               std::vector<float>& positions) {
    INT count = 0;
    // A negative count is treated like a failed call, because the cast to size_t below would turn
    // it into a huge size.
    if (!store_gdip_status(count_fn(brush, &count)) || count < 0) {
        first.clear();
        positions.clear();
        return 0;
    }
    // GDI+ writes through the raw data pointers, so both arrays must already hold count elements.
    // A count of 3 gives three zeroed entries in each, whatever the caller's arrays held before.
    first.assign(static_cast<size_t>(count), First{});
    positions.assign(static_cast<size_t>(count), 0.0f);
    // The count is returned even if this second call fails, so the stored status is what tells
    // whether the arrays were filled.
    store_gdip_status(read_fn(brush, first.data(), positions.data(), count));
    return count;
}
} // namespace

// The clone has the same kind as this brush, so out should be a wrapper of that kind: the casts in
// solid() and line() do not check what they are given.
bool GdipBrush::clone_brush(GdipBrush& out) const {
    return clone_into(out, GdipCloneBrush, native());
}

BrushType GdipBrush::get_brush_type() const {
    return read_value(GdipGetBrushType, native());
}

bool GdipSolidBrush::create_solid_fill(ARGB colour) {
    return create_with(GdipCreateSolidFill, colour);
}

bool GdipSolidBrush::set_solid_fill_color(ARGB colour) {
    return store_gdip_status(GdipSetSolidFillColor(solid(), colour));
}

ARGB GdipSolidBrush::get_solid_fill_color() const {
    return read_value(GdipGetSolidFillColor, solid());
}

bool GdipLinearGradientBrush::create_line_brush(const PointF& p1, const PointF& p2, ARGB colour1,
                                                ARGB colour2) {
    return create_with(GdipCreateLineBrush, &p1, &p2, colour1, colour2, WrapModeTile);
}

bool GdipLinearGradientBrush::create_line_brush_wrap(const PointF& p1, const PointF& p2, ARGB colour1,
                                                     ARGB colour2, WrapMode wrap) {
    return create_with(GdipCreateLineBrush, &p1, &p2, colour1, colour2, wrap);
}

bool GdipLinearGradientBrush::create_line_brush_i(const Point& p1, const Point& p2, ARGB colour1,
                                                  ARGB colour2) {
    return create_with(GdipCreateLineBrushI, &p1, &p2, colour1, colour2, WrapModeTile);
}

// Without a mode the gradient runs from colour1 at the left edge of the rectangle to colour2 at
// the right edge.
bool GdipLinearGradientBrush::create_line_brush_from_rect(const RectF& rect, ARGB colour1, ARGB colour2,
                                                          std::optional<LinearGradientMode> mode) {
    return create_with(GdipCreateLineBrushFromRect, &rect, colour1, colour2,
                       mode.value_or(LinearGradientModeHorizontal), WrapModeTile);
}

bool GdipLinearGradientBrush::create_line_brush_from_rect_i(const Rect& rect, ARGB colour1, ARGB colour2,
                                                            std::optional<LinearGradientMode> mode) {
    return create_with(GdipCreateLineBrushFromRectI, &rect, colour1, colour2,
                       mode.value_or(LinearGradientModeHorizontal), WrapModeTile);
}

// The angle is in degrees, clockwise from the x axis. Unless angle_scalable is true, it is used as
// given and not adjusted to the proportions of the rectangle.
bool GdipLinearGradientBrush::create_line_brush_from_rect_with_angle(const RectF& rect, ARGB colour1,
                                                                     ARGB colour2, float angle,
                                                                     std::optional<bool> angle_scalable) {
    return create_with(GdipCreateLineBrushFromRectWithAngle, &rect, colour1, colour2, angle,
                       BOOL{angle_scalable.value_or(false)}, WrapModeTile);
}

bool GdipLinearGradientBrush::create_line_brush_from_rect_with_angle_i(const Rect& rect, ARGB colour1,
                                                                       ARGB colour2, float angle,
                                                                       std::optional<bool> angle_scalable) {
    return create_with(GdipCreateLineBrushFromRectWithAngleI, &rect, colour1, colour2, angle,
                       BOOL{angle_scalable.value_or(false)}, WrapModeTile);
}

bool GdipLinearGradientBrush::get_line_colors(ARGB& colour1, ARGB& colour2) const {
    // GDI+ fills one array of two colours. It starts zeroed because both outputs are assigned even
    // when the call fails.
    ARGB colours[2] = {};
    const bool ok = store_gdip_status(GdipGetLineColors(line(), colours));
    colour1 = colours[0];
    colour2 = colours[1];
    return ok;
}

bool GdipLinearGradientBrush::set_line_colors(ARGB colour1, ARGB colour2) {
    return store_gdip_status(GdipSetLineColors(line(), colour1, colour2));
}

RectF GdipLinearGradientBrush::get_line_rect() const {
    RectF rect(0, 0, 0, 0);
    // The rectangle is cleared again on failure, so the caller gets an empty one even if the call
    // had written part of it.
    if (!store_gdip_status(GdipGetLineRect(line(), &rect)))
        rect = RectF(0, 0, 0, 0);
    return rect;
}

Rect GdipLinearGradientBrush::get_line_rect_i() const {
    Rect rect(0, 0, 0, 0);
    if (!store_gdip_status(GdipGetLineRectI(line(), &rect)))
        rect = Rect(0, 0, 0, 0);
    return rect;
}

bool GdipLinearGradientBrush::set_line_gamma_correction(bool on) {
    return store_gdip_status(GdipSetLineGammaCorrection(line(), on ? TRUE : FALSE));
}

BOOL GdipLinearGradientBrush::get_line_gamma_correction() const {
    return read_value(GdipGetLineGammaCorrection, line());
}

// The length check is what lets the size of factors stand for both arrays. Two empty arrays pass
// it and reach GDI+ with a count of 0, so the result is then whatever status GDI+ returns.
bool GdipLinearGradientBrush::set_line_blend(const std::vector<float>& factors,
                                             const std::vector<float>& positions) {
    if (factors.size() != positions.size())
        return refuse_mismatch();
    return store_gdip_status(
        GdipSetLineBlend(line(), factors.data(), positions.data(), static_cast<INT>(factors.size())));
}

INT GdipLinearGradientBrush::get_line_blend_count() const {
    return read_value(GdipGetLineBlendCount, line());
}

// The count is asked for anew on each read, so the caller need not call get_line_blend_count or
// size the arrays first.
INT GdipLinearGradientBrush::get_line_blend(std::vector<float>& factors,
                                            std::vector<float>& positions) const {
    return read_pairs(line(), GdipGetLineBlendCount, GdipGetLineBlend, factors, positions);
}

// Follows the same path as set_line_blend, with colours in place of factors: unequal lengths stop
// here and leave the brush as it was.
bool GdipLinearGradientBrush::set_line_preset_blend(const std::vector<ARGB>& colours,
                                                    const std::vector<float>& positions) {
    if (colours.size() != positions.size())
        return refuse_mismatch();
    return store_gdip_status(
        GdipSetLinePresetBlend(line(), colours.data(), positions.data(), static_cast<INT>(colours.size())));
}

INT GdipLinearGradientBrush::get_line_preset_blend_count() const {
    return read_value(GdipGetLinePresetBlendCount, line());
}

INT GdipLinearGradientBrush::get_line_preset_blend(std::vector<ARGB>& colours,
                                                   std::vector<float>& positions) const {
    return read_pairs(line(), GdipGetLinePresetBlendCount, GdipGetLinePresetBlend, colours, positions);
}

// Like set_line_linear_blend, but the colours change along a bell-shaped curve instead of a
// straight ramp.
bool GdipLinearGradientBrush::set_line_sigma_blend(float focus, float scale) {
    return store_gdip_status(GdipSetLineSigmaBlend(line(), focus, scale));
}

// With focus 0.5 and scale 1 the gradient goes from colour1 to colour2 at the middle and back
// again, so a quarter of the way along it is an even mix of the two.
bool GdipLinearGradientBrush::set_line_linear_blend(float focus, float scale) {
    return store_gdip_status(GdipSetLineLinearBlend(line(), focus, scale));
}

WrapMode GdipLinearGradientBrush::get_line_wrap_mode() const {
    return read_value(GdipGetLineWrapMode, line());
}

bool GdipLinearGradientBrush::set_line_wrap_mode(WrapMode wrap) {
    return store_gdip_status(GdipSetLineWrapMode(line(), wrap));
}

bool GdipLinearGradientBrush::get_line_transform(GdipMatrix& matrix) const {
    // GDI+ copies into an existing matrix and does not make one, so an empty wrapper needs its
    // native matrix first. If that fails, the brush is not asked at all. A matrix that already
    // exists is overwritten.
    if (matrix.empty() && !matrix.create_matrix())
        return false;
    return store_gdip_status(GdipGetLineTransform(line(), matrix.native()));
}

bool GdipLinearGradientBrush::set_line_transform(const GdipMatrix& matrix) {
    return store_gdip_status(GdipSetLineTransform(line(), matrix.native()));
}

bool GdipLinearGradientBrush::reset_line_transform() {
    return store_gdip_status(GdipResetLineTransform(line()));
}

bool GdipLinearGradientBrush::multiply_line_transform(const GdipMatrix& matrix, Order order) {
    return store_gdip_status(GdipMultiplyLineTransform(line(), matrix.native(), order_or_prepend(order)));
}

bool GdipLinearGradientBrush::translate_line_transform(float dx, float dy, Order order) {
    return store_gdip_status(GdipTranslateLineTransform(line(), dx, dy, order_or_prepend(order)));
}

bool GdipLinearGradientBrush::scale_line_transform(float sx, float sy, Order order) {
    return store_gdip_status(GdipScaleLineTransform(line(), sx, sy, order_or_prepend(order)));
}

// Scaling about a point needs translations around the scale itself, so both steps are handed to
// transform_about_point as callbacks that return the raw GDI+ status. The order is passed on
// unresolved, and each callback uses the order the helper gives it.
bool GdipLinearGradientBrush::scale_line_transform_at(float sx, float sy, const PointF& at, Order order) {
    return transform_about_point(
        at, order,
        [&](float dx, float dy, MatrixOrder o) { return GdipTranslateLineTransform(line(), dx, dy, o); },
        [&](MatrixOrder o) { return GdipScaleLineTransform(line(), sx, sy, o); });
}

bool GdipLinearGradientBrush::rotate_line_transform(float degrees, Order order) {
    return store_gdip_status(GdipRotateLineTransform(line(), degrees, order_or_prepend(order)));
}

// Works as scale_line_transform_at does, with a rotation as the middle step.
bool GdipLinearGradientBrush::rotate_line_transform_at(float degrees, const PointF& at, Order order) {
    return transform_about_point(
        at, order,
        [&](float dx, float dy, MatrixOrder o) { return GdipTranslateLineTransform(line(), dx, dy, o); },
        [&](MatrixOrder o) { return GdipRotateLineTransform(line(), degrees, o); });
}
