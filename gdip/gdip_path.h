#pragma once
// GdipPath: a GDI+ graphics path: outlined and glowing text, rounded rectangles, hit tests. Point arrays
// pass their element count; the _i operations take integers and call the flat function ending in I.

#include "gdip/gdip_matrix.h"
#include "gdip/base/gdip_native_kinds.h"
#include "gdip/base/gdip_object.h"
#include "gdip/gdip_string_format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GdipPen;

// A path's points and their GDI+ point types, one type byte per point.
struct PathDataRecord {
    INT count = 0;
    std::vector<Gdiplus::PointF> points;
    std::vector<uint8_t> types;
};

// Flatness omitted: 0.25 (FlatnessDefault). An empty or absent matrix passes none.
struct PathOutlineArgs {
    const GdipMatrix* matrix = nullptr;
    std::optional<float> flatness;
};

struct WarpPathArgs {
    const GdipMatrix* matrix = nullptr;
    std::optional<Gdiplus::WarpMode> mode; // omitted: WarpModePerspective
    std::optional<float> flatness;         // omitted: 0.25
};

class GdipPath : public GdipOwned<Gdiplus::GpPath, Gdiplus::DllExports::GdipDeletePath> {
  public:
    using FillMode = std::optional<Gdiplus::FillMode>; // omitted: FillModeAlternate

    bool delete_path() { return delete_native(); }
    bool create_path(FillMode fill = std::nullopt);
    // One type byte per point: arrays of different lengths are refused (InvalidParameter, no call).
    bool create_path2(const std::vector<Gdiplus::PointF>& points, const std::vector<uint8_t>& types,
                      FillMode fill = std::nullopt);
    bool create_path2_i(const std::vector<Gdiplus::Point>& points, const std::vector<uint8_t>& types,
                        FillMode fill = std::nullopt);
    bool clone_path(GdipPath& out) const;
    bool reset_path();
    Gdiplus::FillMode get_path_fill_mode() const;
    bool set_path_fill_mode(Gdiplus::FillMode fill);

    // False, with count 0 and empty arrays, for a path without points (nothing failed).
    bool get_path_data(PathDataRecord& out) const;
    // count omitted: the path's point count. The array is sized to the count, which GDI+ then gets.
    bool get_path_types(std::vector<uint8_t>& out, std::optional<INT> count = std::nullopt) const;
    bool get_path_points(std::vector<Gdiplus::PointF>& out, std::optional<INT> count = std::nullopt) const;
    bool get_path_points_i(std::vector<Gdiplus::Point>& out, std::optional<INT> count = std::nullopt) const;

    bool start_path_figure();
    bool close_path_figure();
    bool close_path_figures();
    bool set_path_marker();
    bool clear_path_markers();
    bool reverse_path();
    // Zero when the call fails.
    Gdiplus::PointF get_path_last_point() const;

    bool add_path_line(float x1, float y1, float x2, float y2);
    bool add_path_line_i(int x1, int y1, int x2, int y2);
    bool add_path_line2(const std::vector<Gdiplus::PointF>& points);
    bool add_path_line2_i(const std::vector<Gdiplus::Point>& points);
    bool add_path_arc(float x, float y, float width, float height, float start, float sweep);
    bool add_path_arc_i(int x, int y, int width, int height, float start, float sweep);
    bool add_path_bezier(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
    bool add_path_bezier_i(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    bool add_path_beziers(const std::vector<Gdiplus::PointF>& points);
    bool add_path_beziers_i(const std::vector<Gdiplus::Point>& points);
    bool add_path_curve(const std::vector<Gdiplus::PointF>& points);
    bool add_path_curve2(const std::vector<Gdiplus::PointF>& points, float tension);
    // Segments offset .. offset + segments must lie inside the array (else InvalidParameter, no call).
    bool add_path_curve3(const std::vector<Gdiplus::PointF>& points, INT offset, INT segments, float tension);
    bool add_path_curve_i(const std::vector<Gdiplus::Point>& points);
    bool add_path_curve2_i(const std::vector<Gdiplus::Point>& points, float tension);
    bool add_path_curve3_i(const std::vector<Gdiplus::Point>& points, INT offset, INT segments,
                           float tension);
    bool add_path_closed_curve(const std::vector<Gdiplus::PointF>& points);
    bool add_path_closed_curve2(const std::vector<Gdiplus::PointF>& points, float tension);
    bool add_path_closed_curve_i(const std::vector<Gdiplus::Point>& points);
    bool add_path_closed_curve2_i(const std::vector<Gdiplus::Point>& points, float tension);
    bool add_path_rectangle(float x, float y, float width, float height);
    // Four quarter-ellipse corners in a box of percent of the width and height (whole pixels), joined by
    // straight sides; percent is held to 1..100, and 100 gives an ellipse.
    bool add_round_rect(float x, float y, float width, float height, int percent);
    bool add_path_rectangles(const std::vector<Gdiplus::RectF>& rects);
    bool add_path_rectangle_i(int x, int y, int width, int height);
    bool add_path_rectangles_i(const std::vector<Gdiplus::Rect>& rects);
    bool add_path_ellipse(float x, float y, float width, float height);
    bool add_path_ellipse_i(int x, int y, int width, int height);
    bool add_path_pie(float x, float y, float width, float height, float start, float sweep);
    bool add_path_pie_i(int x, int y, int width, int height, float start, float sweep);
    bool add_path_polygon(const std::vector<Gdiplus::PointF>& points);
    bool add_path_polygon_i(const std::vector<Gdiplus::Point>& points);
    bool add_path_path(const GdipPath& other, std::optional<bool> connect = std::nullopt);

    // Text outlines. Style omitted: FontStyleRegular; an empty format stands for GDI+'s default layout
    // (a default format is passed, as Wine refuses none). The _w forms take zero-terminated UTF-16 bytes.
    bool add_path_string(const std::string& text, const GdipFontFamilyObject& family, int em_size,
                         const Gdiplus::RectF& layout, std::optional<INT> style,
                         const GdipStringFormat& format);
    bool add_path_string_w(const std::vector<uint8_t>& utf16, const GdipFontFamilyObject& family, int em_size,
                           const Gdiplus::RectF& layout, std::optional<INT> style,
                           const GdipStringFormat& format);
    bool add_path_string_i(const std::string& text, const GdipFontFamilyObject& family, int em_size,
                           const Gdiplus::Rect& layout, std::optional<INT> style,
                           const GdipStringFormat& format);
    bool add_path_string_i_w(const std::vector<uint8_t>& utf16, const GdipFontFamilyObject& family,
                             int em_size, const Gdiplus::Rect& layout, std::optional<INT> style,
                             const GdipStringFormat& format);

    bool transform_path(const GdipMatrix& matrix);
    // Zero when the call fails. An empty or absent matrix or pen passes none.
    Gdiplus::RectF get_path_world_bounds(const GdipMatrix* matrix = nullptr,
                                         const GdipPen* pen = nullptr) const;
    Gdiplus::Rect get_path_world_bounds_i(const GdipMatrix* matrix = nullptr,
                                          const GdipPen* pen = nullptr) const;
    bool flatten_path(const PathOutlineArgs& args = {});
    bool widen_path(const GdipPen& pen, const PathOutlineArgs& args = {});
    bool winding_mode_outline(const PathOutlineArgs& args = {});
    bool warp_path(const std::vector<Gdiplus::PointF>& destination, const Gdiplus::RectF& source,
                   const WarpPathArgs& args = {});

    INT get_point_count() const;
    BOOL is_visible_path_point(float x, float y, const GdipGraphicsObject* graphics = nullptr) const;
    BOOL is_visible_path_point_i(int x, int y, const GdipGraphicsObject* graphics = nullptr) const;
    BOOL is_outline_visible_path_point(float x, float y, const GdipPen& pen,
                                       const GdipGraphicsObject* graphics = nullptr) const;
    BOOL is_outline_visible_path_point_i(int x, int y, const GdipPen& pen,
                                         const GdipGraphicsObject* graphics = nullptr) const;
};
