/*
 * Sets up and drives GDI+ drawing: a context comes from a window, a device context or an image,
 * then takes settings, a transform and a clip, and the drawing calls use whatever is current at
 * that moment. This state lives in the native object, so changing it affects later calls and
 * leaves pixels already drawn alone. Coordinates pass through the world transform first, then
 * through page unit and scale to reach device pixels. Temporary changes belong between
 * save_graphics and restore_graphics, or between a container's begin and end.
 */
#pragma once
// One GDI+ graphics context: usually bound to a back-buffer bitmap with get_image_graphics_context,
// drawn into, and deleted. Every method is one flat call on the context and records its status; floats
// in the plain operation, integers in its _i twin. Optional object arguments (string format, image
// attributes, matrix) may be null or an empty wrapper: both mean none.

#include "gdip/gdip_bitmap.h"
#include "gdip/gdip_brush.h"
#include "gdip/gdip_cached_bitmap.h"
#include "gdip/gdip_font.h"
#include "gdip/gdip_image_attributes.h"
#include "gdip/gdip_matrix.h"
#include "gdip/base/gdip_object.h"
#include "gdip/gdip_path.h"
#include "gdip/gdip_pen.h"
#include "gdip/gdip_region.h"
#include "gdip/gdip_string_format.h"

using GdipImage = GdipNative<Gdiplus::GpImage>;

// The parts of a metafile enumeration besides its destination.
struct MetafileEnumeration {
    // GDI+ calls this for the records it walks through. Returning FALSE stops the walk, and a
    // record is drawn only if the callback plays it, normally with GdipPlayMetafileRecord, so a
    // callback that merely returns TRUE inspects the metafile without drawing.
    Gdiplus::EnumerateMetafileProc callback = nullptr;
    // Handed to the callback as its last argument, so it must stay valid until the enumeration
    // call returns.
    void* callback_data = nullptr;
    // A plain pointer that this struct does not own: the wrapper has to outlive the enumeration.
    // Null means no colour adjustment.
    const GdipImageAttributes* attributes = nullptr;
};

// Owns one native graphics object, with GdipDeleteGraphics as its deleter. Methods that draw or
// change settings are not const, while queries are; get_dc and release_dc are const too, although
// they lock and unlock the native context.
class GdipGraphics : public GdipOwned<Gdiplus::GpGraphics, Gdiplus::DllExports::GdipDeleteGraphics> {
  public:
    using Order = Gdiplus::MatrixOrder;
    using Combine = Gdiplus::CombineMode;

    // ---- creation and device context ----
    bool delete_graphics();
    // FlushIntentionFlush starts pending drawing and returns at once. Use FlushIntentionSync when
    // something else is about to read or write the target's pixels, because that one waits until
    // the drawing has finished.
    void flush(Gdiplus::FlushIntention intention = Gdiplus::FlushIntentionFlush); // records no status
    bool create_from_hwnd(HWND window, BOOL use_icm = FALSE);
    // With a device handle, GdipCreateFromHDC2.
    bool create_from_hdc(HDC dc, std::optional<HANDLE> device = std::nullopt);
    // The context draws straight into the image's pixels, so the image must stay alive until the
    // graphics is deleted. GDI+ refuses images with an indexed pixel format here; convert those to
    // a true-colour format first.
    bool get_image_graphics_context(const GdipImage& image);
    // Give the device context back with release_dc before drawing through the graphics again.
    HDC get_dc() const;
    // Takes the same handle that get_dc returned. Until it is given back, GDI+ answers calls on
    // this graphics with ObjectBusy, so every exit path after get_dc has to come through here.
    bool release_dc(HDC dc) const;

    // ---- rendering settings ----
    bool get_rendering_origin(INT& x, INT& y) const;
    // Anchors the pattern of hatch brushes and dithering, in device pixels. When a scene is drawn
    // in tiles, shifting the origin with each tile keeps the pattern continuous across the seams.
    bool set_rendering_origin(INT x, INT y);
    // Like the other getters that return their value directly, this leaves no room for a failure
    // in the result; the recorded status is where a failure shows.
    Gdiplus::CompositingMode get_compositing_mode() const;
    // SourceOver blends by alpha, while SourceCopy overwrites the target including its alpha.
    // Drawing 0x80FF0000 onto opaque white gives an opaque pink in the first mode and leaves a
    // half-transparent red pixel in the second.
    bool set_compositing_mode(Gdiplus::CompositingMode mode);
    Gdiplus::CompositingQuality get_compositing_quality() const;
    bool set_compositing_quality(Gdiplus::CompositingQuality quality);
    // ClearType hints need SourceOver compositing, since GDI+ refuses ClearType text under
    // SourceCopy. On a transparent bitmap prefer an antialiased hint, because ClearType mixes its
    // colour fringes with an assumed background.
    bool set_text_rendering_hint(Gdiplus::TextRenderingHint hint);
    Gdiplus::TextRenderingHint get_text_rendering_hint() const;
    // Accepts 0 to 12, with 4 as the GDI+ default, and matters for antialiased and ClearType text.
    bool set_text_contrast(UINT contrast);
    UINT get_text_contrast() const;
    // Decides how source pixels are sampled when an image is scaled or rotated. Nearest neighbour
    // keeps hard pixel edges; the bilinear and bicubic modes blend neighbours, and can therefore
    // mix in colours from beyond the edge of the source.
    bool set_interpolation_mode(Gdiplus::InterpolationMode mode);
    Gdiplus::InterpolationMode get_interpolation_mode() const;
    // Covers the edges of lines, curves and filled shapes. Text follows the text rendering hint
    // instead, and clip edges stay hard whatever is set here.
    bool set_smoothing_mode(Gdiplus::SmoothingMode mode);
    Gdiplus::SmoothingMode get_smoothing_mode() const;
    // By default pixel centres lie on whole coordinates, so pixel 0 spans -0.5 to 0.5. The half
    // offset makes it span 0 to 1, which lines up enlarged images with their destination rectangle
    // instead of shifting them by half a source pixel.
    bool set_pixel_offset_mode(Gdiplus::PixelOffsetMode mode);
    Gdiplus::PixelOffsetMode get_pixel_offset_mode() const;

    // ---- world transform ----
    bool set_world_transform(const GdipMatrix& matrix);
    // Copies the transform into the native matrix that matrix already holds.
    bool get_world_transform(GdipMatrix& matrix) const;
    // Returns to the identity matrix. Page unit and page scale are separate settings and keep
    // their values.
    bool reset_world_transform();
    // Prepend applies the new matrix before the existing one, append after it. With a translation
    // of 10 already set, scaling by 2 in prepend order sends x = 1 to 1 * 2 + 10 = 12, and in
    // append order to (1 + 10) * 2 = 22. Swapping the order therefore moves the drawing as well as
    // resizing it.
    bool multiply_world_transform(const GdipMatrix& matrix, Order order = Gdiplus::MatrixOrderPrepend);
    bool translate_world_transform(float dx, float dy, Order order = Gdiplus::MatrixOrderPrepend);
    // Negative factors mirror the drawing. A factor of 0 flattens it and leaves a matrix that
    // cannot be inverted, so device points can no longer be mapped back to world coordinates.
    bool scale_world_transform(float sx, float sy, Order order = Gdiplus::MatrixOrderPrepend);
    // About a point: the point stays where it is.
    bool scale_world_transform_at(float sx, float sy, const Gdiplus::PointF& at,
                                  std::optional<Order> order = std::nullopt);
    // The angle is in degrees, clockwise on a target whose y axis points down, and turns about the
    // origin of the coordinate system rather than about the centre of what is drawn.
    bool rotate_world_transform(float angle, Order order = Gdiplus::MatrixOrderPrepend);
    // The same turn about a chosen point. Rotating by 90 degrees about (10, 10) takes (20, 10),
    // which is 10 to the right of it, to (10, 20), which is 10 below it.
    bool rotate_world_transform_at(float angle, const Gdiplus::PointF& at,
                                   std::optional<Order> order = std::nullopt);

    // Says what one page unit measures, and is applied after the world transform. UnitWorld is not
    // a valid page unit and GDI+ refuses it.
    bool set_page_unit(Gdiplus::Unit unit);
    Gdiplus::Unit get_page_unit() const;
    // Multiplies the page unit: with UnitInch at 96 dpi and a scale of 0.5, a length of 1 becomes
    // 48 pixels. Pen widths given in world units grow and shrink with it.
    bool set_page_scale(float scale);
    float get_page_scale() const;
    // For a context made from an image this is the image's own resolution, not the screen's, so
    // physical units and point-sized fonts follow the bitmap.
    float get_dpi_x() const;
    float get_dpi_y() const;
    // Converts the vector in place, so keep a copy if the old coordinates are still needed. The
    // destination space comes before the source space: a mouse position going from pixels to world
    // coordinates needs CoordinateSpaceWorld first and CoordinateSpaceDevice second.
    bool transform_points(Gdiplus::CoordinateSpace to, Gdiplus::CoordinateSpace from,
                          std::vector<Gdiplus::PointF>& points) const;
    // Results are whole numbers, so converting to another space and back can lose the fraction.
    bool transform_points_i(Gdiplus::CoordinateSpace to, Gdiplus::CoordinateSpace from,
                            std::vector<Gdiplus::Point>& points) const;
    // The parameter is a non-const reference, since the flat call writes the nearest colour over
    // the one it was given. Pass a copy if the requested colour must survive.
    Gdiplus::ARGB get_nearest_color(Gdiplus::ARGB& color) const;

    // ---- lines, curves and shapes ----
    bool draw_line(const GdipPen& pen, float x1, float y1, float x2, float y2);
    bool draw_line_i(const GdipPen& pen, INT x1, INT y1, INT x2, INT y2);
    // Joins consecutive points without closing the figure; draw_polygon adds the side from the
    // last point back to the first.
    bool draw_lines(const GdipPen& pen, const std::vector<Gdiplus::PointF>& points);
    bool draw_lines_i(const GdipPen& pen, const std::vector<Gdiplus::Point>& points);
    // The rectangle bounds the full ellipse and the arc is a piece of it. Angles are in degrees,
    // clockwise from the positive x axis: start 0 with sweep 90 runs from the rightmost point to
    // the bottom one.
    bool draw_arc(const GdipPen& pen, float x, float y, float w, float h, float start, float sweep);
    bool draw_arc_i(const GdipPen& pen, INT x, INT y, INT w, INT h, float start, float sweep);
    // Starts at the first point and ends at the fourth. The second and third are control points,
    // which pull the curve without normally lying on it.
    bool draw_bezier(const GdipPen& pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                     float y4);
    bool draw_bezier_i(const GdipPen& pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
    // Each curve after the first reuses the previous end point as its start, so the count must be
    // 1 plus a multiple of 3: 4 points give one curve and 7 give two, while 6 are refused.
    bool draw_beziers(const GdipPen& pen, const std::vector<Gdiplus::PointF>& points);
    bool draw_beziers_i(const GdipPen& pen, const std::vector<Gdiplus::Point>& points);
    // The outline is centred on the edge and includes the far side. With a one-pixel pen and
    // default settings a width of 10 touches 11 pixel columns, where fill_rectangle covers 10, so
    // a border inside a filled area needs w - 1 and h - 1.
    bool draw_rectangle(const GdipPen& pen, float x, float y, float w, float h);
    bool draw_rectangle_i(const GdipPen& pen, INT x, INT y, INT w, INT h);
    bool draw_rectangles(const GdipPen& pen, const std::vector<Gdiplus::RectF>& rects);
    bool draw_rectangles_i(const GdipPen& pen, const std::vector<Gdiplus::Rect>& rects);
    bool draw_ellipse(const GdipPen& pen, float x, float y, float w, float h);
    bool draw_ellipse_i(const GdipPen& pen, INT x, INT y, INT w, INT h);
    // The arc of the same arguments plus the two straight lines to the centre of the ellipse.
    bool draw_pie(const GdipPen& pen, float x, float y, float w, float h, float start, float sweep);
    bool draw_pie_i(const GdipPen& pen, INT x, INT y, INT w, INT h, float start, float sweep);
    bool draw_polygon(const GdipPen& pen, const std::vector<Gdiplus::PointF>& points);
    bool draw_polygon_i(const GdipPen& pen, const std::vector<Gdiplus::Point>& points);
    bool draw_path(const GdipPen& pen, const GdipPath& path);
    // Passes a cardinal spline through every point, with the GDI+ default tension of 0.5. Unlike a
    // Bezier, it has no control points off the curve.
    bool draw_curve(const GdipPen& pen, const std::vector<Gdiplus::PointF>& points);
    bool draw_curve_i(const GdipPen& pen, const std::vector<Gdiplus::Point>& points);
    // Tension 0 gives straight segments, and larger values round the curve more strongly.
    bool draw_curve2(const GdipPen& pen, const std::vector<Gdiplus::PointF>& points, float tension);
    bool draw_curve2_i(const GdipPen& pen, const std::vector<Gdiplus::Point>& points, float tension);
    // Draws part of the spline, while points outside that part still shape its ends. offset is the
    // index of the first point and segments the number of pieces: with 5 points, offset 1 and 2
    // segments run from point 1 to point 3. The sum of both must stay below the number of points.
    bool draw_curve3(const GdipPen& pen, const std::vector<Gdiplus::PointF>& points, INT offset, INT segments,
                     float tension);
    bool draw_curve3_i(const GdipPen& pen, const std::vector<Gdiplus::Point>& points, INT offset,
                       INT segments, float tension);
    // Continues the spline from the last point to the first, and needs at least three points.
    bool draw_closed_curve(const GdipPen& pen, const std::vector<Gdiplus::PointF>& points);
    bool draw_closed_curve_i(const GdipPen& pen, const std::vector<Gdiplus::Point>& points);
    bool draw_closed_curve2(const GdipPen& pen, const std::vector<Gdiplus::PointF>& points, float tension);
    bool draw_closed_curve2_i(const GdipPen& pen, const std::vector<Gdiplus::Point>& points, float tension);

    // ---- clearing and filling ----
    // Fills the target within the clip; no colour clears to transparent black.
    bool graphics_clear(Gdiplus::ARGB color = 0);
    bool fill_rectangle(const GdipBrush& brush, float x, float y, float w, float h);
    bool fill_rectangle_rect(const GdipBrush& brush, const Gdiplus::RectF& rect);
    bool fill_rectangle_i(const GdipBrush& brush, INT x, INT y, INT w, INT h);
    bool fill_rectangles(const GdipBrush& brush, const std::vector<Gdiplus::RectF>& rects);
    bool fill_rectangles_i(const GdipBrush& brush, const std::vector<Gdiplus::Rect>& rects);
    // The mode matters where the outline crosses itself. For a five-pointed star drawn in one
    // stroke, alternate leaves the middle pentagon empty and winding fills it.
    bool fill_polygon(const GdipBrush& brush, const std::vector<Gdiplus::PointF>& points,
                      Gdiplus::FillMode mode = Gdiplus::FillModeAlternate);
    bool fill_polygon_i(const GdipBrush& brush, const std::vector<Gdiplus::Point>& points,
                        Gdiplus::FillMode mode = Gdiplus::FillModeAlternate);
    bool fill_ellipse(const GdipBrush& brush, float x, float y, float w, float h);
    bool fill_ellipse_i(const GdipBrush& brush, INT x, INT y, INT w, INT h);
    bool fill_pie(const GdipBrush& brush, float x, float y, float w, float h, float start, float sweep);
    bool fill_pie_i(const GdipBrush& brush, INT x, INT y, INT w, INT h, float start, float sweep);
    bool fill_path(const GdipBrush& brush, const GdipPath& path);
    // Takes no tension or fill mode; GDI+ uses 0.5 and alternate. Call fill_closed_curve2 to
    // choose either.
    bool fill_closed_curve(const GdipBrush& brush, const std::vector<Gdiplus::PointF>& points);
    bool fill_closed_curve2(const GdipBrush& brush, const std::vector<Gdiplus::PointF>& points, float tension,
                            Gdiplus::FillMode mode = Gdiplus::FillModeAlternate);
    bool fill_closed_curve_i(const GdipBrush& brush, const std::vector<Gdiplus::Point>& points);
    bool fill_closed_curve2_i(const GdipBrush& brush, const std::vector<Gdiplus::Point>& points,
                              float tension, Gdiplus::FillMode mode = Gdiplus::FillModeAlternate);
    // The region is in world coordinates and is filled through the current transform and clip. An
    // infinite region therefore fills the whole clip area.
    bool fill_region(const GdipBrush& brush, const GdipRegion& region);

    // ---- text (ANSI, and UTF-16 byte arrays in the _w twins) ----
    bool draw_string(const std::string& text, const GdipFont& font, const GdipBrush& brush,
                     const Gdiplus::RectF& layout, const GdipStringFormat* format = nullptr);
    bool draw_string_w(const std::vector<uint8_t>& text, const GdipFont& font, const GdipBrush& brush,
                       const Gdiplus::RectF& layout, const GdipStringFormat* format = nullptr);
    // format has no default here because the output follows it. The bounds of a default format
    // include some padding at the sides, so adding up the widths of separately measured pieces
    // gives more than the width of the whole string. Measure with the same format and text hint as
    // the later drawing.
    bool measure_string(const std::string& text, const GdipFont& font, const Gdiplus::RectF& layout,
                        const GdipStringFormat* format, Gdiplus::RectF& bounds) const;
    bool measure_string_w(const std::vector<uint8_t>& text, const GdipFont& font,
                          const Gdiplus::RectF& layout, const GdipStringFormat* format,
                          Gdiplus::RectF& bounds) const;
    // One region per measurable character range of format: region_count must match it. On success out
    // holds exactly region_count live regions (its old ones are deleted). A count of 0 or less records
    // InvalidParameter without a call.
    bool measure_character_ranges(const std::string& text, const GdipFont& font, const Gdiplus::RectF& layout,
                                  const GdipStringFormat* format, INT region_count,
                                  std::vector<GdipRegion>& out) const;
    bool measure_character_ranges_w(const std::vector<uint8_t>& text, const GdipFont& font,
                                    const Gdiplus::RectF& layout, const GdipStringFormat* format,
                                    INT region_count, std::vector<GdipRegion>& out) const;
    // One position per character, or a single one with DriverStringOptionsRealizedAdvance; fewer than
    // that records InvalidParameter without a call.
    bool draw_driver_string(const std::string& text, const GdipFont& font, const GdipBrush& brush,
                            const std::vector<Gdiplus::PointF>& positions,
                            INT flags = Gdiplus::DriverStringOptionsCmapLookup,
                            const GdipMatrix* matrix = nullptr);
    // Positions are baseline origins, not the upper-left corners that draw_string works from. With
    // the cmap flag the text holds characters; without it GDI+ takes the 16-bit units as glyph
    // indices of the font.
    bool draw_driver_string_w(const std::vector<uint8_t>& text, const GdipFont& font, const GdipBrush& brush,
                              const std::vector<Gdiplus::PointF>& positions,
                              INT flags = Gdiplus::DriverStringOptionsCmapLookup,
                              const GdipMatrix* matrix = nullptr);

    // ---- images (units default to pixels; no abort callback) ----
    bool draw_image(const GdipImage& image, float x, float y);
    // Without a size, GDI+ keeps the physical size of the image: 100 pixels stored at 96 dpi cover
    // 200 pixels on a 192 dpi context. Use a call with a destination size where a pixel-exact
    // result is needed.
    bool draw_image_i(const GdipImage& image, INT x, INT y);
    // Positions are truncated toward zero.
    bool draw_cached_bitmap(const GdipCachedBitmap& cached, float x, float y);
    // The whole image scaled into the destination.
    bool draw_image_rect(const GdipBitmap& image, float x, float y, float w, float h,
                         Gdiplus::Unit unit = Gdiplus::UnitPixel);
    bool draw_image_rect_i(const GdipBitmap& image, INT x, INT y, INT w, INT h,
                           Gdiplus::Unit unit = Gdiplus::UnitPixel);
    // Takes the bare native pointer for images held outside a wrapper. Drawing does not take
    // ownership, so the caller keeps the image and has to keep it alive during the call.
    bool draw_native_image_rect_i(Gdiplus::GpImage* image, INT x, INT y, INT w, INT h,
                                  Gdiplus::Unit unit = Gdiplus::UnitPixel);
    // Upper-left, upper-right and lower-left corners of the destination parallelogram.
    bool draw_image_points(const GdipImage& image, float x1, float y1, float x2, float y2, float x3,
                           float y3);
    // count is capped at the points given.
    bool draw_image_points_i_array(const GdipImage& image, const std::vector<Gdiplus::Point>& points,
                                   INT count);
    // The fourth corner follows from the other three as second + third - first: (0, 0), (10, 0)
    // and (5, 10) put it at (15, 10), a sheared image.
    bool draw_image_points_i(const GdipImage& image, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3);
    // Places the source area at a point without scaling it to a given size. unit applies to the
    // source rectangle, not to the destination.
    bool draw_image_point_rect(const GdipImage& image, float x, float y, float sx, float sy, float sw,
                               float sh, Gdiplus::Unit unit = Gdiplus::UnitPixel);
    bool draw_image_point_rect_i(const GdipImage& image, INT x, INT y, INT sx, INT sy, INT sw, INT sh,
                                 Gdiplus::Unit unit = Gdiplus::UnitPixel);
    // The drawing call of every painter: source area into destination area.
    bool draw_image_rect_rect(const GdipImage& image, float x, float y, float w, float h, float sx, float sy,
                              float sw, float sh, Gdiplus::Unit unit = Gdiplus::UnitPixel,
                              const GdipImageAttributes* attributes = nullptr);
    // Destination values are in world coordinates and pass through the transform, while sx, sy, sw
    // and sh are in unit within the image. A source of 50 by 50 drawn into 100 by 100 is enlarged
    // twice. The pointer stays the caller's.
    bool draw_native_image_rect_rect(Gdiplus::GpImage* image, float x, float y, float w, float h, float sx,
                                     float sy, float sw, float sh, Gdiplus::Unit unit = Gdiplus::UnitPixel,
                                     const GdipImageAttributes* attributes = nullptr);
    bool draw_image_rect_rect_i(const GdipImage& image, INT x, INT y, INT w, INT h, INT sx, INT sy, INT sw,
                                INT sh, Gdiplus::Unit unit = Gdiplus::UnitPixel,
                                const GdipImageAttributes* attributes = nullptr);
    bool draw_native_image_rect_rect_i(Gdiplus::GpImage* image, INT x, INT y, INT w, INT h, INT sx, INT sy,
                                       INT sw, INT sh, Gdiplus::Unit unit = Gdiplus::UnitPixel,
                                       const GdipImageAttributes* attributes = nullptr);
    // Combines a parallelogram destination with a source area, so cropping, shearing and colour
    // adjustment happen in one call.
    bool draw_image_points_rect(const GdipImage& image, float x1, float y1, float x2, float y2, float x3,
                                float y3, float sx, float sy, float sw, float sh,
                                Gdiplus::Unit unit = Gdiplus::UnitPixel,
                                const GdipImageAttributes* attributes = nullptr);
    bool draw_image_points_rect_i(const GdipImage& image, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3,
                                  INT sx, INT sy, INT sw, INT sh, Gdiplus::Unit unit = Gdiplus::UnitPixel,
                                  const GdipImageAttributes* attributes = nullptr);

    // ---- metafile enumeration ----
    bool enumerate_metafile_dest_point(const GdipImage& metafile, const Gdiplus::PointF& dest,
                                       const MetafileEnumeration& e);
    bool enumerate_metafile_dest_point_i(const GdipImage& metafile, const Gdiplus::Point& dest,
                                         const MetafileEnumeration& e);
    // GDI+ expects three points here, the upper-left, upper-right and lower-left corners.
    bool enumerate_metafile_dest_points(const GdipImage& metafile, const std::vector<Gdiplus::PointF>& dest,
                                        const MetafileEnumeration& e);
    bool enumerate_metafile_dest_points_i(const GdipImage& metafile, const std::vector<Gdiplus::Point>& dest,
                                          const MetafileEnumeration& e);
    bool enumerate_metafile_dest_rect(const GdipImage& metafile, const Gdiplus::RectF& dest,
                                      const MetafileEnumeration& e);
    bool enumerate_metafile_dest_rect_i(const GdipImage& metafile, const Gdiplus::Rect& dest,
                                        const MetafileEnumeration& e);
    // src selects the part of the metafile to map, measured in src_unit; the destination point
    // fixes its position but not its size.
    bool enumerate_metafile_src_rect_dest_point(const GdipImage& metafile, const Gdiplus::PointF& dest,
                                                const Gdiplus::RectF& src, Gdiplus::Unit src_unit,
                                                const MetafileEnumeration& e);
    bool enumerate_metafile_src_rect_dest_point_i(const GdipImage& metafile, const Gdiplus::Point& dest,
                                                  const Gdiplus::Rect& src, Gdiplus::Unit src_unit,
                                                  const MetafileEnumeration& e);
    bool enumerate_metafile_src_rect_dest_points(const GdipImage& metafile,
                                                 const std::vector<Gdiplus::PointF>& dest,
                                                 const Gdiplus::RectF& src, Gdiplus::Unit src_unit,
                                                 const MetafileEnumeration& e);
    bool enumerate_metafile_src_rect_dest_points_i(const GdipImage& metafile,
                                                   const std::vector<Gdiplus::Point>& dest,
                                                   const Gdiplus::Rect& src, Gdiplus::Unit src_unit,
                                                   const MetafileEnumeration& e);
    bool enumerate_metafile_src_rect_dest_rect(const GdipImage& metafile, const Gdiplus::RectF& dest,
                                               const Gdiplus::RectF& src, Gdiplus::Unit src_unit,
                                               const MetafileEnumeration& e);
    bool enumerate_metafile_src_rect_dest_rect_i(const GdipImage& metafile, const Gdiplus::Rect& dest,
                                                 const Gdiplus::Rect& src, Gdiplus::Unit src_unit,
                                                 const MetafileEnumeration& e);

    // ---- clipping and visibility (combine modes default to replace) ----
    bool set_clip_graphics(const GdipGraphics& other, Combine mode = Gdiplus::CombineModeReplace);
    bool set_clip_path(const GdipPath& path, Combine mode = Gdiplus::CombineModeReplace);
    // The rectangle goes through the world transform in force at this call, so set the transform
    // first. Changing it afterwards does not move the clip. Replace drops the old clip, so nested
    // painting needs CombineModeIntersect to stay within its parent: 0 to 100 intersected with 50
    // to 150 leaves 50 to 100.
    bool set_clip_rect(float x, float y, float w, float h, Combine mode = Gdiplus::CombineModeReplace);
    bool set_clip_rect_i(INT x, INT y, INT w, INT h, Combine mode = Gdiplus::CombineModeReplace);
    bool set_clip_region(const GdipRegion& region, Combine mode = Gdiplus::CombineModeReplace);
    // A GDI region is in device pixels, so the world transform does not apply to it. The caller
    // still has to delete the handle.
    bool set_clip_hrgn(HRGN region, Combine mode = Gdiplus::CombineModeReplace);
    // Makes the clip infinite, which also drops limits set by an enclosing painter. To undo just
    // one's own clip, save before it and restore after.
    bool reset_clip();
    bool translate_clip(float dx, float dy);
    bool translate_clip_i(INT dx, INT dy);
    // Copies the clip into the native region that region already holds.
    bool get_clip(GdipRegion& region) const;
    // In world coordinates, so the result changes with the transform. With no clip set it is a
    // huge rectangle standing for infinity, not the size of the target; get_visible_clip_bounds
    // also takes the target's own limits into account.
    Gdiplus::RectF get_clip_bounds() const;
    Gdiplus::Rect get_clip_bounds_i() const;
    Gdiplus::RectF get_visible_clip_bounds() const;
    Gdiplus::Rect get_visible_clip_bounds_i() const;
    // The BOOL is the answer to the question, not a sign of success.
    BOOL is_clip_empty() const;
    BOOL is_visible_clip_empty() const;
    BOOL is_visible_point(float x, float y) const;
    BOOL is_visible_point_i(INT x, INT y) const;
    // True as soon as some part of the rectangle is visible, which makes it suitable for skipping
    // items that are wholly outside.
    BOOL is_visible_rect(float x, float y, float w, float h) const;
    BOOL is_visible_rect_i(INT x, INT y, INT w, INT h) const;

    // ---- state and containers ----
    Gdiplus::GraphicsState save_graphics();
    // Also discards what was saved after the given state: after saving A and then B, restoring A
    // makes B unusable. A state can be restored once.
    bool restore_graphics(Gdiplus::GraphicsState state);
    Gdiplus::GraphicsContainer begin_container(const Gdiplus::RectF& dest, const Gdiplus::RectF& src,
                                               Gdiplus::Unit unit = Gdiplus::UnitWorld);
    Gdiplus::GraphicsContainer begin_container_i(const Gdiplus::Rect& dest, const Gdiplus::Rect& src,
                                                 Gdiplus::Unit unit = Gdiplus::UnitWorld);
    // Opens a container without a dest and src mapping of its own. Settings changed inside end
    // with it, and its clip can only narrow the outer one.
    Gdiplus::GraphicsContainer begin_container2();
    // Takes the value from the matching begin call. Containers share the stack of save_graphics,
    // so close inner levels before outer ones.
    bool end_container(Gdiplus::GraphicsContainer state);
    // Adds the bytes as a comment record, which has meaning when the context is recording a
    // metafile.
    bool comment(const std::vector<uint8_t>& data);

  private:
    // Works on UTF-16 text and otherwise has the parameters of measure_character_ranges and its _w
    // twin, which differ from each other in the text type alone.
    bool measure_ranges(const std::wstring& text, const GdipFont& font, const Gdiplus::RectF& layout,
                        const GdipStringFormat* format, INT region_count, std::vector<GdipRegion>& out) const;
    bool driver_string(const std::wstring& text, const GdipFont& font, const GdipBrush& brush,
                       const std::vector<Gdiplus::PointF>& positions, INT flags, const GdipMatrix* matrix);
};
