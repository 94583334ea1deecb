/*
 * Builds, edits, measures and hit-tests a native GDI+ path. A create or clone call supplies the
 * path, the add methods append figures to it, and the outline methods then replace its geometry in
 * place. Small helpers fill in omitted arguments, turn vector sizes into GDI+ counts and refuse
 * array arguments whose sizes or ranges do not fit, before GDI+ sees them. Results come back as a
 * bool for success, or as the value itself, where a failed point or bounds query gives zeros. The
 * order of calls matters, because an open figure is continued by the next line, arc or curve.
 */
#include "gdip/gdip_path.h"

#include "gdip/base/gdip_buffers.h"
#include "gdip/gdip_pen.h"

#include <cmath>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {
// Alternate fills by crossing parity, so a figure lying inside another leaves a hole.
Gdiplus::FillMode fill_or_alternate(GdipPath::FillMode fill) {
    return fill.value_or(FillModeAlternate);
}

// Flatness is the largest distance allowed between a curve and the line segments that replace it:
// a smaller value follows the curve more closely but yields more points.
float flatness_of(const std::optional<float>& flatness) {
    return flatness.value_or(FlatnessDefault);
}

// Records the same kind of status a rejected GDI+ call would leave, so a caller who looks up the
// reason does not find the status of an earlier call.
bool refuse() {
    set_last_gdip_status(InvalidParameter);
    return false;
}

template <class T> INT count_of(const std::vector<T>& items) {
    return static_cast<INT>(items.size());
}

// Counts UTF-16 units without the terminator, so a character stored as a surrogate pair counts as
// 2.
INT length_of(const std::wstring& text) {
    return static_cast<INT>(text.size());
}

// GDI+ lays text out by its default format when it is given none, but Wine's GdipAddPathString refuses
// none: an empty format is replaced by a default one for the call.
template <class AddFn> bool add_with_format(const GdipStringFormat& format, AddFn add) {
    if (!format.empty())
        return store_gdip_status(add(format.native()));
    // Lives until this function returns, which is after add has used it; the path keeps only the
    // resulting outlines.
    GdipStringFormat fallback;
    // Without a format no text is added, and the caller sees a plain failure.
    if (!fallback.create_string_format())
        return false;
    return store_gdip_status(add(fallback.native()));
}

// A curve through segments points from offset on reads points offset .. offset + segments.
bool curve_fits(size_t count, INT offset, INT segments) {
    // The sign tests come first because a negative value cast to size_t would become huge; adding
    // as size_t also keeps two large INTs from overflowing. With 5 points and offset 1, 3 segments
    // fit (1 + 3 = 4 < 5, points 1 to 4), but 4 segments do not (5 < 5 fails).
    return offset >= 0 && segments >= 1 &&
           static_cast<size_t>(offset) + static_cast<size_t>(segments) < count;
}

// The array readers: the count comes from the caller or the path, sizes the array, and goes to GDI+.
template <class T, class ReadFn>
bool read_points(GpPath* path, ReadFn read_fn, std::vector<T>& out, std::optional<INT> count, T zero) {
    INT n = 0;
    if (count) {
        // Cast to size_t further down, a negative count would ask for an enormous array. The
        // refusal leaves out as it was.
        if (*count < 0)
            return refuse();
        n = *count;
    } else if (!store_gdip_status(GdipGetPointCount(path, &n)) || n <= 0) {
        // A failed count query and an empty path both end here, so old contents are not mistaken
        // for this path's points.
        out.clear();
        return false;
    }
    // The array must have its n elements before the read, since GDI+ writes straight into its
    // storage.
    if (!assign_or_refuse(out, static_cast<size_t>(n), zero))
        return false;
    return store_gdip_status(read_fn(path, out.data(), n));
}
} // namespace

bool GdipPath::create_path(FillMode fill) {
    return create_with(GdipCreatePath, fill_or_alternate(fill));
}

bool GdipPath::create_path2(const std::vector<PointF>& points, const std::vector<uint8_t>& types,
                            FillMode fill) {
    // GDI+ takes one count for both arrays, so with unequal lengths it would read past the shorter
    // one.
    if (points.size() != types.size())
        return refuse();
    return create_with(GdipCreatePath2, points.data(), types.data(), count_of(types),
                       fill_or_alternate(fill));
}

bool GdipPath::create_path2_i(const std::vector<Point>& points, const std::vector<uint8_t>& types,
                              FillMode fill) {
    // The same single count covers both arrays here, whichever vector it is taken from.
    if (points.size() != types.size())
        return refuse();
    return create_with(GdipCreatePath2I, points.data(), types.data(), count_of(points),
                       fill_or_alternate(fill));
}

bool GdipPath::clone_path(GdipPath& out) const {
    return clone_into(out, GdipClonePath, native());
}

// Besides dropping the points, GDI+ sets the fill mode back to alternate; a path created as
// winding needs set_path_fill_mode again.
bool GdipPath::reset_path() {
    return store_gdip_status(GdipResetPath(native()));
}

Gdiplus::FillMode GdipPath::get_path_fill_mode() const {
    return read_value(GdipGetPathFillMode, native());
}

bool GdipPath::set_path_fill_mode(Gdiplus::FillMode fill) {
    return store_gdip_status(GdipSetPathFillMode(native(), fill));
}

bool GdipPath::get_path_data(PathDataRecord& out) const {
    // Clears the record first, so a failure or an empty path leaves a count of 0 and no data from
    // an earlier read.
    out = PathDataRecord{};
    INT count = 0;
    if (!store_gdip_status(GdipGetPointCount(native(), &count)))
        return false;
    // GDI+ would be handed empty buffers for an empty path (Wine then crashes): there is nothing to read.
    if (count <= 0)
        return false;
    out.count = count;
    // Both arrays get their final size before their addresses are taken below; resizing them later
    // would leave those pointers dangling.
    out.points.assign(static_cast<size_t>(count), PointF(0, 0));
    out.types.assign(static_cast<size_t>(count), 0);
    // GDI+'s PathData: the count, then the buffers it fills (here the record's own arrays).
    struct {
        INT count;
        PointF* points;
        BYTE* types;
    } data{count, out.points.data(), out.types.data()};
    // The cast relies on the local struct having the member order and types of GDI+'s own
    // PathData.
    return store_gdip_status(GdipGetPathData(native(), reinterpret_cast<GpPathData*>(&data)));
}

// Without a count the path is asked for its own number of points; this holds for the two point
// readers below as well.
bool GdipPath::get_path_types(std::vector<uint8_t>& out, std::optional<INT> count) const {
    return read_points(native(), GdipGetPathTypes, out, count, uint8_t{0});
}

bool GdipPath::get_path_points(std::vector<PointF>& out, std::optional<INT> count) const {
    return read_points(native(), GdipGetPathPoints, out, count, PointF(0, 0));
}

// Coordinates come back as whole numbers, so fractions in the path are lost.
bool GdipPath::get_path_points_i(std::vector<Point>& out, std::optional<INT> count) const {
    return read_points(native(), GdipGetPathPointsI, out, count, Point(0, 0));
}

// Leaves the current figure open and begins another; without it the next line or arc would be
// joined to the last point.
bool GdipPath::start_path_figure() {
    return store_gdip_status(GdipStartPathFigure(native()));
}

// Joins the current figure's end to its start and ends it, so what is added next begins a new
// figure. close_path_figures does this for every open figure.
bool GdipPath::close_path_figure() {
    return store_gdip_status(GdipClosePathFigure(native()));
}

bool GdipPath::close_path_figures() {
    return store_gdip_status(GdipClosePathFigures(native()));
}

// Markers split the path into sections for a path iterator and do not change what is drawn.
bool GdipPath::set_path_marker() {
    return store_gdip_status(GdipSetPathMarker(native()));
}

bool GdipPath::clear_path_markers() {
    return store_gdip_status(GdipClearPathMarkers(native()));
}

bool GdipPath::reverse_path() {
    return store_gdip_status(GdipReversePath(native()));
}

// A result of (0, 0) may be a real point or a failure, such as an empty path; the stored status
// tells which.
PointF GdipPath::get_path_last_point() const {
    PointF point(0, 0);
    if (!store_gdip_status(GdipGetPathLastPoint(native(), &point)))
        point = PointF(0, 0);
    return point;
}

// If a figure is open, GDI+ first draws a line from its last point to (x1, y1).
bool GdipPath::add_path_line(float x1, float y1, float x2, float y2) {
    return store_gdip_status(GdipAddPathLine(native(), x1, y1, x2, y2));
}

bool GdipPath::add_path_line_i(int x1, int y1, int x2, int y2) {
    return store_gdip_status(GdipAddPathLineI(native(), x1, y1, x2, y2));
}

bool GdipPath::add_path_line2(const std::vector<PointF>& points) {
    return store_gdip_status(GdipAddPathLine2(native(), points.data(), count_of(points)));
}

bool GdipPath::add_path_line2_i(const std::vector<Point>& points) {
    return store_gdip_status(GdipAddPathLine2I(native(), points.data(), count_of(points)));
}

// The rectangle bounds the whole ellipse, and the angles are in degrees, clockwise from the x
// axis. An open figure is linked to the arc's start by a straight line, which add_round_rect uses
// for its sides.
bool GdipPath::add_path_arc(float x, float y, float width, float height, float start, float sweep) {
    return store_gdip_status(GdipAddPathArc(native(), x, y, width, height, start, sweep));
}

bool GdipPath::add_path_arc_i(int x, int y, int width, int height, float start, float sweep) {
    return store_gdip_status(GdipAddPathArcI(native(), x, y, width, height, start, sweep));
}

bool GdipPath::add_path_bezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                               float y4) {
    return store_gdip_status(GdipAddPathBezier(native(), x1, y1, x2, y2, x3, y3, x4, y4));
}

bool GdipPath::add_path_bezier_i(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return store_gdip_status(GdipAddPathBezierI(native(), x1, y1, x2, y2, x3, y3, x4, y4));
}

// The first curve takes four points and each further one three, starting at the previous end, so
// valid counts are 4, 7, 10 and so on.
bool GdipPath::add_path_beziers(const std::vector<PointF>& points) {
    return store_gdip_status(GdipAddPathBeziers(native(), points.data(), count_of(points)));
}

bool GdipPath::add_path_beziers_i(const std::vector<Point>& points) {
    return store_gdip_status(GdipAddPathBeziersI(native(), points.data(), count_of(points)));
}

// The curve passes through the points themselves, unlike a Bezier's control points, with GDI+'s
// default tension.
bool GdipPath::add_path_curve(const std::vector<PointF>& points) {
    return store_gdip_status(GdipAddPathCurve(native(), points.data(), count_of(points)));
}

// A tension of 0 gives straight lines between the points; larger values bend the curve more.
bool GdipPath::add_path_curve2(const std::vector<PointF>& points, float tension) {
    return store_gdip_status(GdipAddPathCurve2(native(), points.data(), count_of(points), tension));
}

// Draws only part of the spline, yet the whole array is passed, because the points next to the
// chosen range shape the curve at its ends.
bool GdipPath::add_path_curve3(const std::vector<PointF>& points, INT offset, INT segments, float tension) {
    if (!curve_fits(points.size(), offset, segments))
        return refuse();
    return store_gdip_status(
        GdipAddPathCurve3(native(), points.data(), count_of(points), offset, segments, tension));
}

bool GdipPath::add_path_curve_i(const std::vector<Point>& points) {
    return store_gdip_status(GdipAddPathCurveI(native(), points.data(), count_of(points)));
}

bool GdipPath::add_path_curve2_i(const std::vector<Point>& points, float tension) {
    return store_gdip_status(GdipAddPathCurve2I(native(), points.data(), count_of(points), tension));
}

bool GdipPath::add_path_curve3_i(const std::vector<Point>& points, INT offset, INT segments, float tension) {
    if (!curve_fits(points.size(), offset, segments))
        return refuse();
    return store_gdip_status(
        GdipAddPathCurve3I(native(), points.data(), count_of(points), offset, segments, tension));
}

// The spline runs on from the last point to the first, so the first point need not be repeated.
bool GdipPath::add_path_closed_curve(const std::vector<PointF>& points) {
    return store_gdip_status(GdipAddPathClosedCurve(native(), points.data(), count_of(points)));
}

bool GdipPath::add_path_closed_curve2(const std::vector<PointF>& points, float tension) {
    return store_gdip_status(GdipAddPathClosedCurve2(native(), points.data(), count_of(points), tension));
}

bool GdipPath::add_path_closed_curve_i(const std::vector<Point>& points) {
    return store_gdip_status(GdipAddPathClosedCurveI(native(), points.data(), count_of(points)));
}

bool GdipPath::add_path_closed_curve2_i(const std::vector<Point>& points, float tension) {
    return store_gdip_status(GdipAddPathClosedCurve2I(native(), points.data(), count_of(points), tension));
}

bool GdipPath::add_path_rectangle(float x, float y, float width, float height) {
    return store_gdip_status(GdipAddPathRectangle(native(), x, y, width, height));
}

// Draws the corners clockwise from the upper right; the lines GDI+ puts between successive arcs
// form three sides and closing the figure adds the left-over one. No figure is started here, so
// one still open is joined to the first corner.
bool GdipPath::add_round_rect(float x, float y, float width, float height, int percent) {
    // Keeps percent within 1 to 100: above 100 the corner ellipses would be larger than the
    // rectangle, while at exactly 100 they fill it and the outline is an ellipse.
    if (percent < 1)
        percent = 1;
    if (percent > 100)
        percent = 100;
    const float right = x + width;
    const float bottom = y + height;
    // The percentage gives the full width and height of the corner ellipse, not its radius, cut to
    // whole units. A 200 x 100 rectangle at 25 percent gets cw = 50 and ch = 25, so corner radii
    // of 25 and 12.5; a width of 30 gives 7.5, cut to 7.
    const float cw = static_cast<float>(std::trunc(static_cast<double>(width) * percent / 100.0));
    const float ch = static_cast<float>(std::trunc(static_cast<double>(height) * percent / 100.0));
    // A corner that fails ends the figure there: a partial outline is not reported as success.
    return add_path_arc(right - cw, y, cw, ch, 270, 90) &&
           add_path_arc(right - cw, bottom - ch, cw, ch, 0, 90) &&
           add_path_arc(x, bottom - ch, cw, ch, 90, 90) && add_path_arc(x, y, cw, ch, 180, 90) &&
           close_path_figure();
}

// Each rectangle becomes a closed figure of its own.
bool GdipPath::add_path_rectangles(const std::vector<RectF>& rects) {
    return store_gdip_status(GdipAddPathRectangles(native(), rects.data(), count_of(rects)));
}

bool GdipPath::add_path_rectangle_i(int x, int y, int width, int height) {
    return store_gdip_status(GdipAddPathRectangleI(native(), x, y, width, height));
}

bool GdipPath::add_path_rectangles_i(const std::vector<Rect>& rects) {
    return store_gdip_status(GdipAddPathRectanglesI(native(), rects.data(), count_of(rects)));
}

bool GdipPath::add_path_ellipse(float x, float y, float width, float height) {
    return store_gdip_status(GdipAddPathEllipse(native(), x, y, width, height));
}

bool GdipPath::add_path_ellipse_i(int x, int y, int width, int height) {
    return store_gdip_status(GdipAddPathEllipseI(native(), x, y, width, height));
}

// Unlike add_path_arc, this also adds the two lines to the ellipse's centre and closes the figure.
bool GdipPath::add_path_pie(float x, float y, float width, float height, float start, float sweep) {
    return store_gdip_status(GdipAddPathPie(native(), x, y, width, height, start, sweep));
}

bool GdipPath::add_path_pie_i(int x, int y, int width, int height, float start, float sweep) {
    return store_gdip_status(GdipAddPathPieI(native(), x, y, width, height, start, sweep));
}

// Closes the figure by itself, whereas add_path_line2 leaves the same points open.
bool GdipPath::add_path_polygon(const std::vector<PointF>& points) {
    return store_gdip_status(GdipAddPathPolygon(native(), points.data(), count_of(points)));
}

bool GdipPath::add_path_polygon_i(const std::vector<Point>& points) {
    return store_gdip_status(GdipAddPathPolygonI(native(), points.data(), count_of(points)));
}

// Connecting joins the other path's first figure to this path's last one, if both are open; by
// default they stay separate.
bool GdipPath::add_path_path(const GdipPath& other, std::optional<bool> connect) {
    return store_gdip_status(
        GdipAddPathPath(native(), other.native(), connect.value_or(false) ? TRUE : FALSE));
}

// The text becomes outlines in the path, so later changes to the family or format do not affect
// it. em_size is in the path's own units, not in points.
bool GdipPath::add_path_string(const std::string& text, const GdipFontFamilyObject& family, int em_size,
                               const RectF& layout, std::optional<INT> style,
                               const GdipStringFormat& format) {
    const std::wstring utf16 = utf16_from_ansi(text);
    // Capturing by reference is enough because add_with_format runs the lambda before it returns,
    // while utf16 and layout still exist.
    return add_with_format(format, [&](GpStringFormat* f) {
        return GdipAddPathString(native(), utf16.c_str(), length_of(utf16), family.native(),
                                 style.value_or(FontStyleRegular), static_cast<float>(em_size), &layout, f);
    });
}

// Takes text that is already UTF-16, so characters missing from the ANSI code page survive, which
// they would not in add_path_string.
bool GdipPath::add_path_string_w(const std::vector<uint8_t>& utf16_bytes, const GdipFontFamilyObject& family,
                                 int em_size, const RectF& layout, std::optional<INT> style,
                                 const GdipStringFormat& format) {
    const std::wstring utf16 = utf16_from_bytes(utf16_bytes);
    return add_with_format(format, [&](GpStringFormat* f) {
        return GdipAddPathString(native(), utf16.c_str(), length_of(utf16), family.native(),
                                 style.value_or(FontStyleRegular), static_cast<float>(em_size), &layout, f);
    });
}

// Only the layout rectangle is in integers; the glyph outlines are still scaled by a float em
// size.
bool GdipPath::add_path_string_i(const std::string& text, const GdipFontFamilyObject& family, int em_size,
                                 const Rect& layout, std::optional<INT> style,
                                 const GdipStringFormat& format) {
    const std::wstring utf16 = utf16_from_ansi(text);
    return add_with_format(format, [&](GpStringFormat* f) {
        return GdipAddPathStringI(native(), utf16.c_str(), length_of(utf16), family.native(),
                                  style.value_or(FontStyleRegular), static_cast<float>(em_size), &layout, f);
    });
}

bool GdipPath::add_path_string_i_w(const std::vector<uint8_t>& utf16_bytes,
                                   const GdipFontFamilyObject& family, int em_size, const Rect& layout,
                                   std::optional<INT> style, const GdipStringFormat& format) {
    const std::wstring utf16 = utf16_from_bytes(utf16_bytes);
    return add_with_format(format, [&](GpStringFormat* f) {
        return GdipAddPathStringI(native(), utf16.c_str(), length_of(utf16), family.native(),
                                  style.value_or(FontStyleRegular), static_cast<float>(em_size), &layout, f);
    });
}

// Moves the stored points for good, so calling it twice applies the matrix twice.
bool GdipPath::transform_path(const GdipMatrix& matrix) {
    return store_gdip_status(GdipTransformPath(native(), matrix.native()));
}

// The matrix gives the bounds as if the path were transformed, and the pen makes room for its line
// width; the path itself stays unchanged. A failure returns an empty rectangle at the origin.
RectF GdipPath::get_path_world_bounds(const GdipMatrix* matrix, const GdipPen* pen) const {
    RectF bounds(0, 0, 0, 0);
    if (!store_gdip_status(GdipGetPathWorldBounds(native(), &bounds, native_of(matrix), native_of(pen))))
        bounds = RectF(0, 0, 0, 0);
    return bounds;
}

Rect GdipPath::get_path_world_bounds_i(const GdipMatrix* matrix, const GdipPen* pen) const {
    Rect bounds(0, 0, 0, 0);
    if (!store_gdip_status(GdipGetPathWorldBoundsI(native(), &bounds, native_of(matrix), native_of(pen))))
        bounds = Rect(0, 0, 0, 0);
    return bounds;
}

// Replaces curves by line segments in this path, after applying the matrix if there is one. The
// curves cannot be recovered, so clone_path first if they are still needed.
bool GdipPath::flatten_path(const PathOutlineArgs& args) {
    return store_gdip_status(GdipFlattenPath(native(), native_of(args.matrix), flatness_of(args.flatness)));
}

// Turns the path into the outline of the area the pen would cover, so filling the result looks
// like stroking the original.
bool GdipPath::widen_path(const GdipPen& pen, const PathOutlineArgs& args) {
    return store_gdip_status(
        GdipWidenPath(native(), pen.native(), native_of(args.matrix), flatness_of(args.flatness)));
}

bool GdipPath::winding_mode_outline(const PathOutlineArgs& args) {
    return store_gdip_status(
        GdipWindingModeOutline(native(), native_of(args.matrix), flatness_of(args.flatness)));
}

// Maps the source rectangle onto the destination's three or four corners, with the fourth derived
// when three are given. Curves are flattened as well, so flatness matters here too.
bool GdipPath::warp_path(const std::vector<PointF>& destination, const RectF& source,
                         const WarpPathArgs& args) {
    return store_gdip_status(GdipWarpPath(
        native(), native_of(args.matrix), destination.data(), count_of(destination), source.X, source.Y,
        source.Width, source.Height, args.mode.value_or(WarpModePerspective), flatness_of(args.flatness)));
}

INT GdipPath::get_point_count() const {
    return read_value(GdipGetPointCount, native());
}

// Tests the filled area, so the path's fill mode decides whether a point inside overlapping
// figures counts. A graphics object brings its own transform and clipping into the test.
BOOL GdipPath::is_visible_path_point(float x, float y, const GdipGraphicsObject* graphics) const {
    return read_value(GdipIsVisiblePathPoint, native(), x, y, native_of(graphics));
}

BOOL GdipPath::is_visible_path_point_i(int x, int y, const GdipGraphicsObject* graphics) const {
    return read_value(GdipIsVisiblePathPointI, native(), x, y, native_of(graphics));
}

// Tests the stroke the pen would draw rather than the interior, so a point in the middle of a
// large closed figure is outside, and a wider pen accepts more points.
BOOL GdipPath::is_outline_visible_path_point(float x, float y, const GdipPen& pen,
                                             const GdipGraphicsObject* graphics) const {
    return read_value(GdipIsOutlineVisiblePathPoint, native(), x, y, pen.native(), native_of(graphics));
}

BOOL GdipPath::is_outline_visible_path_point_i(int x, int y, const GdipPen& pen,
                                               const GdipGraphicsObject* graphics) const {
    return read_value(GdipIsOutlineVisiblePathPointI, native(), x, y, pen.native(), native_of(graphics));
}
