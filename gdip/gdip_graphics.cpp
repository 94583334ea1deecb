/*
 * Wraps the flat GDI+ API around one native graphics handle, covering its creation, settings,
 * transforms, drawing, text, images, metafile playback, clipping and saved state. One of the
 * create methods has to obtain the handle first, since the other calls pass it on through
 * native(). Setters and drawing calls hand GDI+'s status to store_gdip_status, which turns it into
 * the bool they return, while most single-value getters go through read_value. Settings, transform
 * and clip live in the native object, so a change made by one method affects what later drawing
 * calls produce. Names ending in _i take integer coordinates and names ending in _w take text as
 * UTF-16 bytes; each pair otherwise works alike.
 */
#include "gdip/gdip_graphics.h"

#include <algorithm>
#include <cmath>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {
// Narrows size_t to the signed 32-bit count that GDI+ array calls take, so a vector must hold no
// more than INT_MAX elements. An empty vector gives 0 and goes on to GDI+ like other counts,
// leaving the verdict on too few points to GDI+.
template <class T> INT count_of(const std::vector<T>& items) {
    return static_cast<INT>(items.size());
}
// The texts are cut at their first terminator, so this is lstrlenW of what GDI+ receives.
INT text_length(const std::wstring& text) {
    // Counts UTF-16 code units, not visible characters: a letter outside the basic plane is a
    // surrogate pair and counts as 2.
    return static_cast<INT>(text.size());
}
} // namespace

// ---- creation and device context ----

bool GdipGraphics::delete_graphics() {
    // Should run before the device context the graphics was made on is released, because the
    // native object still draws through it.
    return delete_native();
}

// Returns nothing and drops GdipFlush's status, so the recorded status stays that of an earlier
// call. The intention decides whether GDI+ merely starts the pending drawing or also waits for it
// to finish.
void GdipGraphics::flush(FlushIntention intention) {
    GdipFlush(native(), intention);
}

// Any nonzero use_icm picks the colour-managed variant. Both functions have the same signature,
// which is what lets one conditional choose between them; create_with supplies the output handle
// they expect after the window.
bool GdipGraphics::create_from_hwnd(HWND window, BOOL use_icm) {
    return create_with(use_icm ? GdipCreateFromHWNDICM : GdipCreateFromHWND, window);
}

// The test is whether device was given, not what it holds: an optional containing a null handle
// still takes the GdipCreateFromHDC2 path, and only std::nullopt takes the plain one.
bool GdipGraphics::create_from_hdc(HDC dc, std::optional<HANDLE> device) {
    return device ? create_with(GdipCreateFromHDC2, dc, *device) : create_with(GdipCreateFromHDC, dc);
}

// Later drawing goes into the image's own pixels or metafile records, so the image has to stay
// alive as long as this graphics is in use.
bool GdipGraphics::get_image_graphics_context(const GdipImage& image) {
    return create_with(GdipGetImageGraphicsContext, image.native());
}

// GDI+ holds the graphics busy until release_dc gets this handle back, and drawing or settings
// calls made in between fail with ObjectBusy. Pair the two calls closely and do the plain GDI work
// between them.
HDC GdipGraphics::get_dc() const {
    return read_value(GdipGetDC, native());
}

// Takes the handle that get_dc returned. Until this succeeds the graphics cannot be used for
// further GDI+ work.
bool GdipGraphics::release_dc(HDC dc) const {
    return store_gdip_status(GdipReleaseDC(native(), dc));
}

// ---- rendering settings ----

bool GdipGraphics::get_rendering_origin(INT& x, INT& y) const {
    // Two outputs do not fit read_value, which returns one, so this getter fills references and
    // returns the success flag instead.
    return store_gdip_status(GdipGetRenderingOrigin(native(), &x, &y));
}

// Shifts the origin that hatch patterns and dithering are aligned to, not where shapes land. To
// keep a hatch steady while its content scrolls, the origin has to move along with the content.
bool GdipGraphics::set_rendering_origin(INT x, INT y) {
    return store_gdip_status(GdipSetRenderingOrigin(native(), x, y));
}

// GdipGetCompositingMode takes the handle and an output pointer; read_value supplies the second
// and returns what was written. The other getters built this way rely on the output being the
// function's last parameter.
CompositingMode GdipGraphics::get_compositing_mode() const {
    return read_value(GdipGetCompositingMode, native());
}

// Decides how alpha is used by later drawing. Half-transparent white over opaque black gives mid
// grey when blended with source-over, while source-copy stores the half-transparent white itself
// and discards the black.
bool GdipGraphics::set_compositing_mode(CompositingMode mode) {
    return store_gdip_status(GdipSetCompositingMode(native(), mode));
}

CompositingQuality GdipGraphics::get_compositing_quality() const {
    return read_value(GdipGetCompositingQuality, native());
}

bool GdipGraphics::set_compositing_quality(CompositingQuality quality) {
    return store_gdip_status(GdipSetCompositingQuality(native(), quality));
}

// Governs the edges of text; the smoothing mode covers lines, curves and filled shapes instead, so
// changing one leaves the other kind of output as it was.
bool GdipGraphics::set_text_rendering_hint(TextRenderingHint hint) {
    return store_gdip_status(GdipSetTextRenderingHint(native(), hint));
}

TextRenderingHint GdipGraphics::get_text_rendering_hint() const {
    return read_value(GdipGetTextRenderingHint, native());
}

// Has an effect on antialiased and ClearType text, so its result depends on the hint set through
// set_text_rendering_hint.
bool GdipGraphics::set_text_contrast(UINT contrast) {
    return store_gdip_status(GdipSetTextContrast(native(), contrast));
}

UINT GdipGraphics::get_text_contrast() const {
    return read_value(GdipGetTextContrast, native());
}

// Matters when an image is scaled, rotated or skewed, which includes the rectangle and three-point
// image calls further down as well as a scaling world transform.
bool GdipGraphics::set_interpolation_mode(InterpolationMode mode) {
    return store_gdip_status(GdipSetInterpolationMode(native(), mode));
}

InterpolationMode GdipGraphics::get_interpolation_mode() const {
    return read_value(GdipGetInterpolationMode, native());
}

bool GdipGraphics::set_smoothing_mode(SmoothingMode mode) {
    return store_gdip_status(GdipSetSmoothingMode(native(), mode));
}

SmoothingMode GdipGraphics::get_smoothing_mode() const {
    return read_value(GdipGetSmoothingMode, native());
}

// Chooses whether pixel centres or pixel corners sit on whole coordinates. A change moves
// antialiased edges and scaled images by half a pixel, so calls that must line up need the same
// mode.
bool GdipGraphics::set_pixel_offset_mode(PixelOffsetMode mode) {
    return store_gdip_status(GdipSetPixelOffsetMode(native(), mode));
}

PixelOffsetMode GdipGraphics::get_pixel_offset_mode() const {
    return read_value(GdipGetPixelOffsetMode, native());
}

// ---- world transform ----

bool GdipGraphics::set_world_transform(const GdipMatrix& matrix) {
    // Replaces the current transform outright; the multiply, translate, scale and rotate calls
    // below combine with it instead.
    return store_gdip_status(GdipSetWorldTransform(native(), matrix.native()));
}

// The matrix is passed by its existing handle, so it must already have been created: GDI+ writes
// the elements into it and makes no new matrix.
bool GdipGraphics::get_world_transform(GdipMatrix& matrix) const {
    return store_gdip_status(GdipGetWorldTransform(native(), matrix.native()));
}

bool GdipGraphics::reset_world_transform() {
    return store_gdip_status(GdipResetWorldTransform(native()));
}

// Prepend makes the new matrix act on points before the existing transform, append after it. The
// two give different results unless the matrices happen to commute.
bool GdipGraphics::multiply_world_transform(const GdipMatrix& matrix, Order order) {
    return store_gdip_status(GdipMultiplyWorldTransform(native(), matrix.native(), order));
}

bool GdipGraphics::translate_world_transform(float dx, float dy, Order order) {
    return store_gdip_status(GdipTranslateWorldTransform(native(), dx, dy, order));
}

// Order matters once a translation is present. With a shift of 10 already set and a scale of 2, x
// = 1 becomes 2 * 1 + 10 = 12 when prepended, but (1 + 10) * 2 = 22 when appended.
bool GdipGraphics::scale_world_transform(float sx, float sy, Order order) {
    return store_gdip_status(GdipScaleWorldTransform(native(), sx, sy, order));
}

// Hands transform_about_point the two steps it needs, a shift and the scale, and each step passes
// on the order it is given. Scaling by 2 about x = 10 has to act as x' = 2x - 10, which leaves 10
// in place and sends 15 to 20. The lambdas capture sx and sy by reference, so they must run before
// this method returns.
bool GdipGraphics::scale_world_transform_at(float sx, float sy, const PointF& at,
                                            std::optional<Order> order) {
    return transform_about_point(
        at, order,
        [&](float dx, float dy, Order o) { return GdipTranslateWorldTransform(native(), dx, dy, o); },
        [&](Order o) { return GdipScaleWorldTransform(native(), sx, sy, o); });
}

// The angle is in degrees and, with y pointing down, turns clockwise on screen: 90 takes (1, 0) to
// (0, 1), which lies below the origin.
bool GdipGraphics::rotate_world_transform(float angle, Order order) {
    return store_gdip_status(GdipRotateWorldTransform(native(), angle, order));
}

// Built like scale_world_transform_at, with the rotation in place of the scale, so that the given
// point can serve as the pivot instead of the origin. A half turn about (10, 0), for instance,
// should send (15, 0) to (5, 0).
bool GdipGraphics::rotate_world_transform_at(float angle, const PointF& at, std::optional<Order> order) {
    return transform_about_point(
        at, order,
        [&](float dx, float dy, Order o) { return GdipTranslateWorldTransform(native(), dx, dy, o); },
        [&](Order o) { return GdipRotateWorldTransform(native(), angle, o); });
}

// Sets what one page unit measures on the device. This step comes after the world transform, so it
// also stretches pen widths given in world units.
bool GdipGraphics::set_page_unit(Unit unit) {
    return store_gdip_status(GdipSetPageUnit(native(), unit));
}

Unit GdipGraphics::get_page_unit() const {
    return read_value(GdipGetPageUnit, native());
}

// Multiplies the page unit. With inches on a 96 dpi surface one unit covers 96 pixels, and a page
// scale of 2 makes that 192.
bool GdipGraphics::set_page_scale(float scale) {
    return store_gdip_status(GdipSetPageScale(native(), scale));
}

float GdipGraphics::get_page_scale() const {
    return read_value(GdipGetPageScale, native());
}

float GdipGraphics::get_dpi_x() const {
    return read_value(GdipGetDpiX, native());
}

float GdipGraphics::get_dpi_y() const {
    return read_value(GdipGetDpiY, native());
}

// Converts in place, so the caller's points are overwritten and a copy is needed if the originals
// still matter. The target space comes before the source space, and swapping them runs the
// conversion backwards.
bool GdipGraphics::transform_points(CoordinateSpace to, CoordinateSpace from,
                                    std::vector<PointF>& points) const {
    return store_gdip_status(GdipTransformPoints(native(), to, from, points.data(), count_of(points)));
}

// Integer form of the in-place conversion; results are stored as whole numbers, so a round trip
// through another space may not give back the starting points.
bool GdipGraphics::transform_points_i(CoordinateSpace to, CoordinateSpace from,
                                      std::vector<Point>& points) const {
    return store_gdip_status(GdipTransformPointsI(native(), to, from, points.data(), count_of(points)));
}

// Uses color both as the request and as the result: GDI+ overwrites the caller's variable and the
// same value is returned. A failure shows in the recorded status and not in the return value.
ARGB GdipGraphics::get_nearest_color(ARGB& color) const {
    store_gdip_status(GdipGetNearestColor(native(), &color));
    return color;
}

// ---- lines, curves and shapes ----

bool GdipGraphics::draw_line(const GdipPen& pen, float x1, float y1, float x2, float y2) {
    return store_gdip_status(GdipDrawLine(native(), pen.native(), x1, y1, x2, y2));
}

bool GdipGraphics::draw_line_i(const GdipPen& pen, INT x1, INT y1, INT x2, INT y2) {
    return store_gdip_status(GdipDrawLineI(native(), pen.native(), x1, y1, x2, y2));
}

// Consecutive points are joined and the ends stay open, so 4 points give 3 segments. draw_polygon
// adds the closing segment.
bool GdipGraphics::draw_lines(const GdipPen& pen, const std::vector<PointF>& points) {
    return store_gdip_status(GdipDrawLines(native(), pen.native(), points.data(), count_of(points)));
}

bool GdipGraphics::draw_lines_i(const GdipPen& pen, const std::vector<Point>& points) {
    return store_gdip_status(GdipDrawLinesI(native(), pen.native(), points.data(), count_of(points)));
}

// x, y, w and h bound the whole ellipse, not just the visible arc. start and sweep are degrees,
// clockwise from the positive x axis: 0 and 90 draw the lower right quarter.
bool GdipGraphics::draw_arc(const GdipPen& pen, float x, float y, float w, float h, float start,
                            float sweep) {
    return store_gdip_status(GdipDrawArc(native(), pen.native(), x, y, w, h, start, sweep));
}

// The box is integer here, but the two angles remain floats.
bool GdipGraphics::draw_arc_i(const GdipPen& pen, INT x, INT y, INT w, INT h, float start, float sweep) {
    return store_gdip_status(GdipDrawArcI(native(), pen.native(), x, y, w, h, start, sweep));
}

// Points 1 and 4 are the ends of the curve; 2 and 3 are control points that pull it and in general
// do not lie on it.
bool GdipGraphics::draw_bezier(const GdipPen& pen, float x1, float y1, float x2, float y2, float x3, float y3,
                               float x4, float y4) {
    return store_gdip_status(GdipDrawBezier(native(), pen.native(), x1, y1, x2, y2, x3, y3, x4, y4));
}

bool GdipGraphics::draw_bezier_i(const GdipPen& pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4,
                                 INT y4) {
    return store_gdip_status(GdipDrawBezierI(native(), pen.native(), x1, y1, x2, y2, x3, y3, x4, y4));
}

// Joined curves share an end point, so the first takes 4 points and each further one 3 more: 4, 7,
// 10 and so on. GDI+ rejects counts that do not fit this pattern.
bool GdipGraphics::draw_beziers(const GdipPen& pen, const std::vector<PointF>& points) {
    return store_gdip_status(GdipDrawBeziers(native(), pen.native(), points.data(), count_of(points)));
}

bool GdipGraphics::draw_beziers_i(const GdipPen& pen, const std::vector<Point>& points) {
    return store_gdip_status(GdipDrawBeziersI(native(), pen.native(), points.data(), count_of(points)));
}

// The pen is centred on the outline, so the drawn figure reaches about half a pen width outside x,
// y, w and h. The fill calls have no such overhang.
bool GdipGraphics::draw_rectangle(const GdipPen& pen, float x, float y, float w, float h) {
    return store_gdip_status(GdipDrawRectangle(native(), pen.native(), x, y, w, h));
}

bool GdipGraphics::draw_rectangle_i(const GdipPen& pen, INT x, INT y, INT w, INT h) {
    return store_gdip_status(GdipDrawRectangleI(native(), pen.native(), x, y, w, h));
}

bool GdipGraphics::draw_rectangles(const GdipPen& pen, const std::vector<RectF>& rects) {
    return store_gdip_status(GdipDrawRectangles(native(), pen.native(), rects.data(), count_of(rects)));
}

bool GdipGraphics::draw_rectangles_i(const GdipPen& pen, const std::vector<Rect>& rects) {
    return store_gdip_status(GdipDrawRectanglesI(native(), pen.native(), rects.data(), count_of(rects)));
}

bool GdipGraphics::draw_ellipse(const GdipPen& pen, float x, float y, float w, float h) {
    return store_gdip_status(GdipDrawEllipse(native(), pen.native(), x, y, w, h));
}

bool GdipGraphics::draw_ellipse_i(const GdipPen& pen, INT x, INT y, INT w, INT h) {
    return store_gdip_status(GdipDrawEllipseI(native(), pen.native(), x, y, w, h));
}

// Takes the same box and angles as draw_arc but also draws the two radii from the centre to the
// ends of the arc.
bool GdipGraphics::draw_pie(const GdipPen& pen, float x, float y, float w, float h, float start,
                            float sweep) {
    return store_gdip_status(GdipDrawPie(native(), pen.native(), x, y, w, h, start, sweep));
}

bool GdipGraphics::draw_pie_i(const GdipPen& pen, INT x, INT y, INT w, INT h, float start, float sweep) {
    return store_gdip_status(GdipDrawPieI(native(), pen.native(), x, y, w, h, start, sweep));
}

bool GdipGraphics::draw_polygon(const GdipPen& pen, const std::vector<PointF>& points) {
    return store_gdip_status(GdipDrawPolygon(native(), pen.native(), points.data(), count_of(points)));
}

bool GdipGraphics::draw_polygon_i(const GdipPen& pen, const std::vector<Point>& points) {
    return store_gdip_status(GdipDrawPolygonI(native(), pen.native(), points.data(), count_of(points)));
}

bool GdipGraphics::draw_path(const GdipPen& pen, const GdipPath& path) {
    return store_gdip_status(GdipDrawPath(native(), pen.native(), path.native()));
}

// Passes no tension, so GDI+ applies its default of 0.5. The curve runs through the given points
// themselves, unlike the control points of a Bezier.
bool GdipGraphics::draw_curve(const GdipPen& pen, const std::vector<PointF>& points) {
    return store_gdip_status(GdipDrawCurve(native(), pen.native(), points.data(), count_of(points)));
}

bool GdipGraphics::draw_curve_i(const GdipPen& pen, const std::vector<Point>& points) {
    return store_gdip_status(GdipDrawCurveI(native(), pen.native(), points.data(), count_of(points)));
}

// Tension sets how tightly the curve bends: 0 gives straight lines between the points, and larger
// values give rounder bows.
bool GdipGraphics::draw_curve2(const GdipPen& pen, const std::vector<PointF>& points, float tension) {
    return store_gdip_status(
        GdipDrawCurve2(native(), pen.native(), points.data(), count_of(points), tension));
}

bool GdipGraphics::draw_curve2_i(const GdipPen& pen, const std::vector<Point>& points, float tension) {
    return store_gdip_status(
        GdipDrawCurve2I(native(), pen.native(), points.data(), count_of(points), tension));
}

// Draws part of the curve while points outside that part still shape it. With 5 points, offset 1
// and 2 segments the stroke runs from points[1] to points[3], so offset + segments must not exceed
// the number of points minus one.
bool GdipGraphics::draw_curve3(const GdipPen& pen, const std::vector<PointF>& points, INT offset,
                               INT segments, float tension) {
    return store_gdip_status(
        GdipDrawCurve3(native(), pen.native(), points.data(), count_of(points), offset, segments, tension));
}

bool GdipGraphics::draw_curve3_i(const GdipPen& pen, const std::vector<Point>& points, INT offset,
                                 INT segments, float tension) {
    return store_gdip_status(
        GdipDrawCurve3I(native(), pen.native(), points.data(), count_of(points), offset, segments, tension));
}

// Adds a segment from the last point back to the first, so the starting point should not be
// repeated at the end.
bool GdipGraphics::draw_closed_curve(const GdipPen& pen, const std::vector<PointF>& points) {
    return store_gdip_status(GdipDrawClosedCurve(native(), pen.native(), points.data(), count_of(points)));
}

bool GdipGraphics::draw_closed_curve_i(const GdipPen& pen, const std::vector<Point>& points) {
    return store_gdip_status(GdipDrawClosedCurveI(native(), pen.native(), points.data(), count_of(points)));
}

bool GdipGraphics::draw_closed_curve2(const GdipPen& pen, const std::vector<PointF>& points, float tension) {
    return store_gdip_status(
        GdipDrawClosedCurve2(native(), pen.native(), points.data(), count_of(points), tension));
}

bool GdipGraphics::draw_closed_curve2_i(const GdipPen& pen, const std::vector<Point>& points, float tension) {
    return store_gdip_status(
        GdipDrawClosedCurve2I(native(), pen.native(), points.data(), count_of(points), tension));
}

// ---- clearing and filling ----

bool GdipGraphics::graphics_clear(ARGB color) {
    // Takes the colour directly, without a brush, with alpha in the top byte: 0xFF0000FF is opaque
    // blue, while 0x000000FF leaves the surface fully transparent where it has an alpha channel.
    // The current clip still limits the area.
    return store_gdip_status(GdipGraphicsClear(native(), color));
}

bool GdipGraphics::fill_rectangle(const GdipBrush& brush, float x, float y, float w, float h) {
    return store_gdip_status(GdipFillRectangle(native(), brush.native(), x, y, w, h));
}

// Unpacks the rectangle and reuses the four-number overload, so both share one GDI+ call and one
// way of reporting status.
bool GdipGraphics::fill_rectangle_rect(const GdipBrush& brush, const RectF& rect) {
    return fill_rectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
}

bool GdipGraphics::fill_rectangle_i(const GdipBrush& brush, INT x, INT y, INT w, INT h) {
    return store_gdip_status(GdipFillRectangleI(native(), brush.native(), x, y, w, h));
}

bool GdipGraphics::fill_rectangles(const GdipBrush& brush, const std::vector<RectF>& rects) {
    return store_gdip_status(GdipFillRectangles(native(), brush.native(), rects.data(), count_of(rects)));
}

bool GdipGraphics::fill_rectangles_i(const GdipBrush& brush, const std::vector<Rect>& rects) {
    return store_gdip_status(GdipFillRectanglesI(native(), brush.native(), rects.data(), count_of(rects)));
}

// The mode decides what counts as inside where edges cross. For a five-pointed star drawn in one
// stroke, alternate leaves the middle pentagon empty and winding fills it. An open outline is
// closed for the fill.
bool GdipGraphics::fill_polygon(const GdipBrush& brush, const std::vector<PointF>& points, FillMode mode) {
    return store_gdip_status(
        GdipFillPolygon(native(), brush.native(), points.data(), count_of(points), mode));
}

bool GdipGraphics::fill_polygon_i(const GdipBrush& brush, const std::vector<Point>& points, FillMode mode) {
    return store_gdip_status(
        GdipFillPolygonI(native(), brush.native(), points.data(), count_of(points), mode));
}

bool GdipGraphics::fill_ellipse(const GdipBrush& brush, float x, float y, float w, float h) {
    return store_gdip_status(GdipFillEllipse(native(), brush.native(), x, y, w, h));
}

bool GdipGraphics::fill_ellipse_i(const GdipBrush& brush, INT x, INT y, INT w, INT h) {
    return store_gdip_status(GdipFillEllipseI(native(), brush.native(), x, y, w, h));
}

bool GdipGraphics::fill_pie(const GdipBrush& brush, float x, float y, float w, float h, float start,
                            float sweep) {
    return store_gdip_status(GdipFillPie(native(), brush.native(), x, y, w, h, start, sweep));
}

bool GdipGraphics::fill_pie_i(const GdipBrush& brush, INT x, INT y, INT w, INT h, float start, float sweep) {
    return store_gdip_status(GdipFillPieI(native(), brush.native(), x, y, w, h, start, sweep));
}

bool GdipGraphics::fill_path(const GdipBrush& brush, const GdipPath& path) {
    return store_gdip_status(GdipFillPath(native(), brush.native(), path.native()));
}

// Without tension or mode arguments GDI+ uses its defaults, 0.5 and alternate. Use
// fill_closed_curve2 when the fill must match an outline drawn with another tension, or the two
// edges will not coincide.
bool GdipGraphics::fill_closed_curve(const GdipBrush& brush, const std::vector<PointF>& points) {
    return store_gdip_status(GdipFillClosedCurve(native(), brush.native(), points.data(), count_of(points)));
}

bool GdipGraphics::fill_closed_curve2(const GdipBrush& brush, const std::vector<PointF>& points,
                                      float tension, FillMode mode) {
    return store_gdip_status(
        GdipFillClosedCurve2(native(), brush.native(), points.data(), count_of(points), tension, mode));
}

bool GdipGraphics::fill_closed_curve_i(const GdipBrush& brush, const std::vector<Point>& points) {
    return store_gdip_status(GdipFillClosedCurveI(native(), brush.native(), points.data(), count_of(points)));
}

bool GdipGraphics::fill_closed_curve2_i(const GdipBrush& brush, const std::vector<Point>& points,
                                        float tension, FillMode mode) {
    return store_gdip_status(
        GdipFillClosedCurve2I(native(), brush.native(), points.data(), count_of(points), tension, mode));
}

// The region is geometry in world coordinates, so the current transform applies to it as it does
// to a path.
bool GdipGraphics::fill_region(const GdipBrush& brush, const GdipRegion& region) {
    return store_gdip_status(GdipFillRegion(native(), brush.native(), region.native()));
}

// ---- text ----

bool GdipGraphics::draw_string(const std::string& text, const GdipFont& font, const GdipBrush& brush,
                               const RectF& layout, const GdipStringFormat* format) {
    // Kept in a local because both the pointer and the length are taken from it. The length is
    // that of the converted text: a double-byte ANSI character is two bytes in text but a single
    // unit here.
    const std::wstring utf16 = utf16_from_ansi(text);
    return store_gdip_status(GdipDrawString(native(), utf16.c_str(), text_length(utf16), font.native(),
                                            &layout, native_of(format), brush.native()));
}

bool GdipGraphics::draw_string_w(const std::vector<uint8_t>& text, const GdipFont& font,
                                 const GdipBrush& brush, const RectF& layout,
                                 const GdipStringFormat* format) {
    // Two bytes make one unit, low byte first. The bytes 41 00 42 00 00 00 43 00 come out as "AB"
    // with length 2, since what follows the terminator is dropped.
    const std::wstring utf16 = utf16_from_bytes(text);
    return store_gdip_status(GdipDrawString(native(), utf16.c_str(), text_length(utf16), font.native(),
                                            &layout, native_of(format), brush.native()));
}

bool GdipGraphics::measure_string(const std::string& text, const GdipFont& font, const RectF& layout,
                                  const GdipStringFormat* format, RectF& bounds) const {
    // Must use the same font, layout, format and graphics settings as the later draw_string for
    // bounds to match what is drawn.
    const std::wstring utf16 = utf16_from_ansi(text);
    // The two null pointers decline the counts of fitted characters and filled lines, so a caller
    // cannot learn from this method whether the text was cut off by the layout.
    return store_gdip_status(GdipMeasureString(native(), utf16.c_str(), text_length(utf16), font.native(),
                                               &layout, native_of(format), &bounds, nullptr, nullptr));
}

bool GdipGraphics::measure_string_w(const std::vector<uint8_t>& text, const GdipFont& font,
                                    const RectF& layout, const GdipStringFormat* format,
                                    RectF& bounds) const {
    const std::wstring utf16 = utf16_from_bytes(text);
    return store_gdip_status(GdipMeasureString(native(), utf16.c_str(), text_length(utf16), font.native(),
                                               &layout, native_of(format), &bounds, nullptr, nullptr));
}

// Shared core of both measure_character_ranges overloads. The ranges themselves are set on format
// beforehand, and region_count should equal their number, because GDI+ fills one region per range.
// out is replaced only on success; each failing path leaves its earlier contents alone.
bool GdipGraphics::measure_ranges(const std::wstring& text, const GdipFont& font, const RectF& layout,
                                  const GdipStringFormat* format, INT region_count,
                                  std::vector<GdipRegion>& out) const {
    // Has to come before the cast to size_t, which would turn -1 into an enormous vector size.
    // Setting the status by hand lets the caller see the same kind of error as from a GDI+ call.
    if (region_count <= 0) {
        set_last_gdip_status(InvalidParameter);
        return false;
    }
    // Owned from the start, so a failure part way deletes what was made.
    std::vector<GdipRegion> regions(static_cast<size_t>(region_count));
    // GDI+ expects a plain array of handles, while the GdipRegion objects keep ownership. These
    // pointers are borrowed and hold as long as regions does.
    std::vector<GpRegion*> natives;
    for (GdipRegion& region : regions) {
        // GDI+ fills regions that already exist and creates none itself, so each slot needs a real
        // region before the measuring call.
        if (!region.create_region())
            return false;
        natives.push_back(region.native());
    }
    // Unlike the measure and draw calls above, this function takes the layout by reference rather
    // than by pointer.
    if (!store_gdip_status(GdipMeasureCharacterRanges(native(), text.c_str(), text_length(text),
                                                      font.native(), layout, native_of(format), region_count,
                                                      natives.data())))
        return false;
    // Moves the owners instead of copying the regions, and what out held before is released
    // through its own elements.
    out = std::move(regions);
    return true;
}

// Converts and forwards. The temporary wide string lives until measure_ranges returns, so the
// pointer GDI+ reads stays valid.
bool GdipGraphics::measure_character_ranges(const std::string& text, const GdipFont& font,
                                            const RectF& layout, const GdipStringFormat* format,
                                            INT region_count, std::vector<GdipRegion>& out) const {
    return measure_ranges(utf16_from_ansi(text), font, layout, format, region_count, out);
}

bool GdipGraphics::measure_character_ranges_w(const std::vector<uint8_t>& text, const GdipFont& font,
                                              const RectF& layout, const GdipStringFormat* format,
                                              INT region_count, std::vector<GdipRegion>& out) const {
    return measure_ranges(utf16_from_bytes(text), font, layout, format, region_count, out);
}

// Draws with explicit positions and without the layout work of draw_string, so there is no
// wrapping, alignment or format. Unless flags ask for a character map lookup, GDI+ reads the
// 16-bit values as glyph indices of the font and not as characters.
bool GdipGraphics::driver_string(const std::wstring& text, const GdipFont& font, const GdipBrush& brush,
                                 const std::vector<PointF>& positions, INT flags, const GdipMatrix* matrix) {
    // GDI+ reads one position per character unless the advance is realized from the first one.
    const size_t needed = (flags & DriverStringOptionsRealizedAdvance) ? 1 : text.size();
    // Keeps GDI+ from reading past the vector. "abc" needs 3 positions, or 1 with realized
    // advance; surplus positions are accepted. Empty text needs none without that flag and still
    // one with it.
    if (positions.size() < needed) {
        set_last_gdip_status(InvalidParameter);
        return false;
    }
    // The cast is sound because wchar_t is 16 bits wide on Windows, the same as UINT16. The
    // positions carry no count of their own, which is why the check above is needed.
    return store_gdip_status(GdipDrawDriverString(native(), reinterpret_cast<const UINT16*>(text.c_str()),
                                                  text_length(text), font.native(), brush.native(),
                                                  positions.data(), flags, native_of(matrix)));
}

// Positions are matched to the converted text, so supply one per UTF-16 unit and not one per input
// byte where the ANSI code page uses double-byte characters.
bool GdipGraphics::draw_driver_string(const std::string& text, const GdipFont& font, const GdipBrush& brush,
                                      const std::vector<PointF>& positions, INT flags,
                                      const GdipMatrix* matrix) {
    return driver_string(utf16_from_ansi(text), font, brush, positions, flags, matrix);
}

bool GdipGraphics::draw_driver_string_w(const std::vector<uint8_t>& text, const GdipFont& font,
                                        const GdipBrush& brush, const std::vector<PointF>& positions,
                                        INT flags, const GdipMatrix* matrix) {
    return driver_string(utf16_from_bytes(text), font, brush, positions, flags, matrix);
}

// ---- images ----

bool GdipGraphics::draw_image(const GdipImage& image, float x, float y) {
    // Gives no size, so GDI+ derives it from the image's physical dimensions: an image stored at a
    // resolution other than the surface's comes out larger or smaller than its pixel count. Use a
    // rectangle overload to fix the size.
    return store_gdip_status(GdipDrawImage(native(), image.native(), x, y));
}

bool GdipGraphics::draw_image_i(const GdipImage& image, INT x, INT y) {
    return store_gdip_status(GdipDrawImageI(native(), image.native(), x, y));
}

bool GdipGraphics::draw_cached_bitmap(const GdipCachedBitmap& cached, float x, float y) {
    return store_gdip_status(GdipDrawCachedBitmap(native(), cached.native(), static_cast<INT>(std::trunc(x)),
                                                  static_cast<INT>(std::trunc(y))));
}

// Scales the complete image into the target box by using its full size as the source: a 200 by 100
// bitmap drawn at 50 by 50 has source (0, 0, 200, 100) and is squeezed unevenly. The size is in
// pixels, so unit has to be UnitPixel for the source to mean the whole image.
bool GdipGraphics::draw_image_rect(const GdipBitmap& image, float x, float y, float w, float h, Unit unit) {
    const float iw = static_cast<float>(image.get_image_width());
    const float ih = static_cast<float>(image.get_image_height());
    return draw_image_rect_rect(image, x, y, w, h, 0, 0, iw, ih, unit, nullptr);
}

bool GdipGraphics::draw_image_rect_i(const GdipBitmap& image, INT x, INT y, INT w, INT h, Unit unit) {
    const INT iw = static_cast<INT>(image.get_image_width());
    const INT ih = static_cast<INT>(image.get_image_height());
    return draw_image_rect_rect_i(image, x, y, w, h, 0, 0, iw, ih, unit, nullptr);
}

// Version for a bare GDI+ handle, which is borrowed and not deleted. The statuses of the two size
// queries are not recorded; the sizes start at 0, and the returned result is that of the drawing
// call.
bool GdipGraphics::draw_native_image_rect_i(GpImage* image, INT x, INT y, INT w, INT h, Unit unit) {
    UINT iw = 0, ih = 0;
    GdipGetImageWidth(image, &iw);
    GdipGetImageHeight(image, &ih);
    return draw_native_image_rect_rect_i(image, x, y, w, h, 0, 0, static_cast<INT>(iw), static_cast<INT>(ih),
                                         unit, nullptr);
}

// The points are where the upper left, upper right and lower left corners go; GDI+ works out the
// fourth as p2 + p3 - p1. With (0, 0), (100, 0) and (20, 50) it is (120, 50), which slants the
// image.
bool GdipGraphics::draw_image_points(const GdipImage& image, float x1, float y1, float x2, float y2, float x3,
                                     float y3) {
    const PointF points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    return store_gdip_status(GdipDrawImagePoints(native(), image.native(), points, 3));
}

// Caps the count at what the vector holds so that GDI+ cannot read past its end: a count of 5 with
// 3 points passes 3, and a count of 2 with 4 points passes 2.
bool GdipGraphics::draw_image_points_i_array(const GdipImage& image, const std::vector<Point>& points,
                                             INT count) {
    const INT given = std::min(count, count_of(points));
    return store_gdip_status(GdipDrawImagePointsI(native(), image.native(), points.data(), given));
}

bool GdipGraphics::draw_image_points_i(const GdipImage& image, INT x1, INT y1, INT x2, INT y2, INT x3,
                                       INT y3) {
    const Point points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    return store_gdip_status(GdipDrawImagePointsI(native(), image.native(), points, 3));
}

// Picks a part of the image but takes no target size, so the part keeps its natural size. The unit
// describes the source rectangle, not x and y.
bool GdipGraphics::draw_image_point_rect(const GdipImage& image, float x, float y, float sx, float sy,
                                         float sw, float sh, Unit unit) {
    return store_gdip_status(GdipDrawImagePointRect(native(), image.native(), x, y, sx, sy, sw, sh, unit));
}

bool GdipGraphics::draw_image_point_rect_i(const GdipImage& image, INT x, INT y, INT sx, INT sy, INT sw,
                                           INT sh, Unit unit) {
    return store_gdip_status(GdipDrawImagePointRectI(native(), image.native(), x, y, sx, sy, sw, sh, unit));
}

// Unwraps the image and goes through the handle version, which keeps wrapped and bare images on
// one path.
bool GdipGraphics::draw_image_rect_rect(const GdipImage& image, float x, float y, float w, float h, float sx,
                                        float sy, float sw, float sh, Unit unit,
                                        const GdipImageAttributes* attributes) {
    return draw_native_image_rect_rect(image.native(), x, y, w, h, sx, sy, sw, sh, unit, attributes);
}

// End of the path for the floating-point rectangle calls. The target box is in world coordinates
// and the source box in unit; differing sizes scale the image, so a 10 by 10 source on a 40 by 20
// target grows 4 times across and 2 times down. The last two arguments are the abort callback and
// its data, left null so that drawing runs to its end.
bool GdipGraphics::draw_native_image_rect_rect(GpImage* image, float x, float y, float w, float h, float sx,
                                               float sy, float sw, float sh, Unit unit,
                                               const GdipImageAttributes* attributes) {
    return store_gdip_status(GdipDrawImageRectRect(native(), image, x, y, w, h, sx, sy, sw, sh, unit,
                                                   native_of(attributes), nullptr, nullptr));
}

bool GdipGraphics::draw_image_rect_rect_i(const GdipImage& image, INT x, INT y, INT w, INT h, INT sx, INT sy,
                                          INT sw, INT sh, Unit unit, const GdipImageAttributes* attributes) {
    return draw_native_image_rect_rect_i(image.native(), x, y, w, h, sx, sy, sw, sh, unit, attributes);
}

// Integer counterpart, reached from draw_image_rect_i, draw_native_image_rect_i and
// draw_image_rect_rect_i. attributes may be null, as the first two pass it.
bool GdipGraphics::draw_native_image_rect_rect_i(GpImage* image, INT x, INT y, INT w, INT h, INT sx, INT sy,
                                                 INT sw, INT sh, Unit unit,
                                                 const GdipImageAttributes* attributes) {
    return store_gdip_status(GdipDrawImageRectRectI(native(), image, x, y, w, h, sx, sy, sw, sh, unit,
                                                    native_of(attributes), nullptr, nullptr));
}

// Combines the parallelogram of draw_image_points with a source part and optional colour
// adjustments. Just the three corners are supplied, hence the fixed count of 3.
bool GdipGraphics::draw_image_points_rect(const GdipImage& image, float x1, float y1, float x2, float y2,
                                          float x3, float y3, float sx, float sy, float sw, float sh,
                                          Unit unit, const GdipImageAttributes* attributes) {
    const PointF points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    return store_gdip_status(GdipDrawImagePointsRect(native(), image.native(), points, 3, sx, sy, sw, sh,
                                                     unit, native_of(attributes), nullptr, nullptr));
}

bool GdipGraphics::draw_image_points_rect_i(const GdipImage& image, INT x1, INT y1, INT x2, INT y2, INT x3,
                                            INT y3, INT sx, INT sy, INT sw, INT sh, Unit unit,
                                            const GdipImageAttributes* attributes) {
    const Point points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    return store_gdip_status(GdipDrawImagePointsRectI(native(), image.native(), points, 3, sx, sy, sw, sh,
                                                      unit, native_of(attributes), nullptr, nullptr));
}

// ---- metafile enumeration ----

namespace {
// A plain downcast with no runtime check: the caller must pass an image that really holds a
// metafile. The enumeration methods below get their handle through it.
GpMetafile* metafile_of(const GdipImage& image) {
    return static_cast<GpMetafile*>(image.native());
}
} // namespace

// GDI+ calls e.callback once per metafile record with e.callback_data, and stops early when the
// callback returns FALSE. Nothing appears unless the callback plays the records itself, so this
// serves to filter or change them on the way.
bool GdipGraphics::enumerate_metafile_dest_point(const GdipImage& metafile, const PointF& dest,
                                                 const MetafileEnumeration& e) {
    // The function is reached by its name, and decltype contributes just the type, without calling
    // it. Name and type must therefore stay in step: the compiler cannot notice a string that
    // names a different function.
    return store_gdip_status(call_gdiplus_function<decltype(&GdipEnumerateMetafileDestPoint)>(
        "GdipEnumerateMetafileDestPoint", native(), metafile_of(metafile), dest, e.callback, e.callback_data,
        native_of(e.attributes)));
}

bool GdipGraphics::enumerate_metafile_dest_point_i(const GdipImage& metafile, const Point& dest,
                                                   const MetafileEnumeration& e) {
    return store_gdip_status(call_gdiplus_function<decltype(&GdipEnumerateMetafileDestPointI)>(
        "GdipEnumerateMetafileDestPointI", native(), metafile_of(metafile), dest, e.callback, e.callback_data,
        native_of(e.attributes)));
}

// Takes the corners as draw_image_points does: three points for upper left, upper right and lower
// left, mapping the picture onto a parallelogram.
bool GdipGraphics::enumerate_metafile_dest_points(const GdipImage& metafile, const std::vector<PointF>& dest,
                                                  const MetafileEnumeration& e) {
    return store_gdip_status(call_gdiplus_function<decltype(&GdipEnumerateMetafileDestPoints)>(
        "GdipEnumerateMetafileDestPoints", native(), metafile_of(metafile), dest.data(), count_of(dest),
        e.callback, e.callback_data, native_of(e.attributes)));
}

bool GdipGraphics::enumerate_metafile_dest_points_i(const GdipImage& metafile, const std::vector<Point>& dest,
                                                    const MetafileEnumeration& e) {
    return store_gdip_status(call_gdiplus_function<decltype(&GdipEnumerateMetafileDestPointsI)>(
        "GdipEnumerateMetafileDestPointsI", native(), metafile_of(metafile), dest.data(), count_of(dest),
        e.callback, e.callback_data, native_of(e.attributes)));
}

// The picture is scaled to fill dest, whereas the single-point form keeps its own size.
bool GdipGraphics::enumerate_metafile_dest_rect(const GdipImage& metafile, const RectF& dest,
                                                const MetafileEnumeration& e) {
    return store_gdip_status(call_gdiplus_function<decltype(&GdipEnumerateMetafileDestRect)>(
        "GdipEnumerateMetafileDestRect", native(), metafile_of(metafile), dest, e.callback, e.callback_data,
        native_of(e.attributes)));
}

bool GdipGraphics::enumerate_metafile_dest_rect_i(const GdipImage& metafile, const Rect& dest,
                                                  const MetafileEnumeration& e) {
    return store_gdip_status(call_gdiplus_function<decltype(&GdipEnumerateMetafileDestRectI)>(
        "GdipEnumerateMetafileDestRectI", native(), metafile_of(metafile), dest, e.callback, e.callback_data,
        native_of(e.attributes)));
}

// Limits playback to the part of the metafile inside src. src_unit gives the unit of src alone;
// dest stays in world coordinates.
bool GdipGraphics::enumerate_metafile_src_rect_dest_point(const GdipImage& metafile, const PointF& dest,
                                                          const RectF& src, Unit src_unit,
                                                          const MetafileEnumeration& e) {
    return store_gdip_status(call_gdiplus_function<decltype(&GdipEnumerateMetafileSrcRectDestPoint)>(
        "GdipEnumerateMetafileSrcRectDestPoint", native(), metafile_of(metafile), dest, src, src_unit,
        e.callback, e.callback_data, native_of(e.attributes)));
}

bool GdipGraphics::enumerate_metafile_src_rect_dest_point_i(const GdipImage& metafile, const Point& dest,
                                                            const Rect& src, Unit src_unit,
                                                            const MetafileEnumeration& e) {
    return store_gdip_status(call_gdiplus_function<decltype(&GdipEnumerateMetafileSrcRectDestPointI)>(
        "GdipEnumerateMetafileSrcRectDestPointI", native(), metafile_of(metafile), dest, src, src_unit,
        e.callback, e.callback_data, native_of(e.attributes)));
}

bool GdipGraphics::enumerate_metafile_src_rect_dest_points(const GdipImage& metafile,
                                                           const std::vector<PointF>& dest, const RectF& src,
                                                           Unit src_unit, const MetafileEnumeration& e) {
    return store_gdip_status(call_gdiplus_function<decltype(&GdipEnumerateMetafileSrcRectDestPoints)>(
        "GdipEnumerateMetafileSrcRectDestPoints", native(), metafile_of(metafile), dest.data(),
        count_of(dest), src, src_unit, e.callback, e.callback_data, native_of(e.attributes)));
}

bool GdipGraphics::enumerate_metafile_src_rect_dest_points_i(const GdipImage& metafile,
                                                             const std::vector<Point>& dest, const Rect& src,
                                                             Unit src_unit, const MetafileEnumeration& e) {
    return store_gdip_status(call_gdiplus_function<decltype(&GdipEnumerateMetafileSrcRectDestPointsI)>(
        "GdipEnumerateMetafileSrcRectDestPointsI", native(), metafile_of(metafile), dest.data(),
        count_of(dest), src, src_unit, e.callback, e.callback_data, native_of(e.attributes)));
}

// Both boxes are given, so the scale is dest size over src size: a src 100 wide on a dest 50 wide
// halves the picture.
bool GdipGraphics::enumerate_metafile_src_rect_dest_rect(const GdipImage& metafile, const RectF& dest,
                                                         const RectF& src, Unit src_unit,
                                                         const MetafileEnumeration& e) {
    return store_gdip_status(call_gdiplus_function<decltype(&GdipEnumerateMetafileSrcRectDestRect)>(
        "GdipEnumerateMetafileSrcRectDestRect", native(), metafile_of(metafile), dest, src, src_unit,
        e.callback, e.callback_data, native_of(e.attributes)));
}

bool GdipGraphics::enumerate_metafile_src_rect_dest_rect_i(const GdipImage& metafile, const Rect& dest,
                                                           const Rect& src, Unit src_unit,
                                                           const MetafileEnumeration& e) {
    return store_gdip_status(call_gdiplus_function<decltype(&GdipEnumerateMetafileSrcRectDestRectI)>(
        "GdipEnumerateMetafileSrcRectDestRectI", native(), metafile_of(metafile), dest, src, src_unit,
        e.callback, e.callback_data, native_of(e.attributes)));
}

// ---- clipping and visibility ----

bool GdipGraphics::set_clip_graphics(const GdipGraphics& other, Combine mode) {
    // Reads the clip of other and changes that of this object. As with the set_clip calls below,
    // mode decides how old and new combine: a clip from 0 to 100 intersected with 50 to 150 leaves
    // 50 to 100, while replace leaves 50 to 150.
    return store_gdip_status(GdipSetClipGraphics(native(), other.native(), mode));
}

bool GdipGraphics::set_clip_path(const GdipPath& path, Combine mode) {
    return store_gdip_status(GdipSetClipPath(native(), path.native(), mode));
}

// The rectangle passes through the current world transform when it is set, so transforms belonging
// to the clip have to be applied before this call.
bool GdipGraphics::set_clip_rect(float x, float y, float w, float h, Combine mode) {
    return store_gdip_status(GdipSetClipRect(native(), x, y, w, h, mode));
}

bool GdipGraphics::set_clip_rect_i(INT x, INT y, INT w, INT h, Combine mode) {
    return store_gdip_status(GdipSetClipRectI(native(), x, y, w, h, mode));
}

bool GdipGraphics::set_clip_region(const GdipRegion& region, Combine mode) {
    return store_gdip_status(GdipSetClipRegion(native(), region.native(), mode));
}

// A GDI region is in device units, so unlike the rectangle and path forms it is not moved or
// scaled by the world transform.
bool GdipGraphics::set_clip_hrgn(HRGN region, Combine mode) {
    return store_gdip_status(GdipSetClipHrgn(native(), region, mode));
}

// Makes the clip infinite again rather than returning to an earlier one. To get a previous clip
// back, bracket the change with save_graphics and restore_graphics.
bool GdipGraphics::reset_clip() {
    return store_gdip_status(GdipResetClip(native()));
}

bool GdipGraphics::translate_clip(float dx, float dy) {
    return store_gdip_status(GdipTranslateClip(native(), dx, dy));
}

bool GdipGraphics::translate_clip_i(INT dx, INT dy) {
    return store_gdip_status(GdipTranslateClipI(native(), dx, dy));
}

// Copies the clip into an existing region, which must have been created beforehand because its
// handle is what GDI+ writes through.
bool GdipGraphics::get_clip(GdipRegion& region) const {
    return store_gdip_status(GdipGetClip(native(), region.native()));
}

// Gives the smallest upright rectangle around the clip, which may cover points that a
// non-rectangular clip excludes.
RectF GdipGraphics::get_clip_bounds() const {
    return read_value(GdipGetClipBounds, native());
}

Rect GdipGraphics::get_clip_bounds_i() const {
    return read_value(GdipGetClipBoundsI, native());
}

// Also takes the limits of the drawing surface into account, so with no clip set it yields the
// surface area where get_clip_bounds yields a practically infinite rectangle.
RectF GdipGraphics::get_visible_clip_bounds() const {
    return read_value(GdipGetVisibleClipBounds, native());
}

Rect GdipGraphics::get_visible_clip_bounds_i() const {
    return read_value(GdipGetVisibleClipBoundsI, native());
}

BOOL GdipGraphics::is_clip_empty() const {
    return read_value(GdipIsClipEmpty, native());
}

// Can be true while is_clip_empty is false, namely when the clip has area but lies wholly off the
// surface.
BOOL GdipGraphics::is_visible_clip_empty() const {
    return read_value(GdipIsVisibleClipEmpty, native());
}

// The coordinates are passed after the handle and read_value adds the output last, the order
// GdipIsVisiblePoint expects.
BOOL GdipGraphics::is_visible_point(float x, float y) const {
    return read_value(GdipIsVisiblePoint, native(), x, y);
}

BOOL GdipGraphics::is_visible_point_i(INT x, INT y) const {
    return read_value(GdipIsVisiblePointI, native(), x, y);
}

// True as soon as part of the rectangle is visible, so it suits skipping work that is wholly
// hidden but does not prove that the rectangle fits.
BOOL GdipGraphics::is_visible_rect(float x, float y, float w, float h) const {
    return read_value(GdipIsVisibleRect, native(), x, y, w, h);
}

BOOL GdipGraphics::is_visible_rect_i(INT x, INT y, INT w, INT h) const {
    return read_value(GdipIsVisibleRectI, native(), x, y, w, h);
}

// ---- state and containers ----

GraphicsState GdipGraphics::save_graphics() {
    // Saves settings, transform and clip together and returns the token that restore_graphics
    // needs. Saved states nest like a stack.
    return read_value(GdipSaveGraphics, native());
}

// Going back to an earlier state also discards those saved after it: after saving A and then B,
// restoring A makes B unusable.
bool GdipGraphics::restore_graphics(GraphicsState state) {
    return store_gdip_status(GdipRestoreGraphics(native(), state));
}

// Opens a nested coordinate system that maps src onto dest. With src (0, 0, 100, 100) and dest (0,
// 0, 200, 200), a point at (10, 10) inside lands at (20, 20) outside. unit applies to src, and
// GDI+ takes both rectangles by pointer.
GraphicsContainer GdipGraphics::begin_container(const RectF& dest, const RectF& src, Unit unit) {
    return read_value(GdipBeginContainer, native(), &dest, &src, unit);
}

GraphicsContainer GdipGraphics::begin_container_i(const Rect& dest, const Rect& src, Unit unit) {
    return read_value(GdipBeginContainerI, native(), &dest, &src, unit);
}

// Opens a container without a mapping of its own; its transform and clip start fresh, while those
// in force outside still apply on top.
GraphicsContainer GdipGraphics::begin_container2() {
    return read_value(GdipBeginContainer2, native());
}

// Brings back the state from before the matching begin call. Container and saved-state tokens are
// both plain UINT values, so the compiler will not catch one passed in place of the other.
bool GdipGraphics::end_container(GraphicsContainer state) {
    return store_gdip_status(GdipEndContainer(native(), state));
}

// Stores raw bytes as a comment record, which is of use when the graphics is recording a metafile;
// an enumeration callback can later read them back. The length must fit a UINT.
bool GdipGraphics::comment(const std::vector<uint8_t>& data) {
    return store_gdip_status(GdipComment(native(), static_cast<UINT>(data.size()), data.data()));
}
