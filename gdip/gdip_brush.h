#pragma once
// Brushes: GdipBrush is the level both kinds share (delete, clone, type) and can hold a brush of either
// kind; GdipSolidBrush and GdipLinearGradientBrush add their kind's own operations. Colours are ARGB.

#include "gdip/gdip_matrix.h"
#include "gdip/base/gdip_object.h"

#include <optional>
#include <vector>

class GdipBrush : public GdipOwned<Gdiplus::GpBrush, Gdiplus::DllExports::GdipDeleteBrush> {
  public:
    bool delete_brush() { return delete_native(); }
    bool clone_brush(GdipBrush& out) const;
    Gdiplus::BrushType get_brush_type() const;
};

class GdipSolidBrush : public GdipBrush {
  public:
    bool create_solid_fill(Gdiplus::ARGB colour);
    bool set_solid_fill_color(Gdiplus::ARGB colour);
    Gdiplus::ARGB get_solid_fill_color() const;

  private:
    Gdiplus::GpSolidFill* solid() const { return static_cast<Gdiplus::GpSolidFill*>(native()); }
};

class GdipLinearGradientBrush : public GdipBrush {
  public:
    using Order = GdipMatrix::Order;

    // The creates without a wrap-mode argument tile (WrapModeTile).
    bool create_line_brush(const Gdiplus::PointF& p1, const Gdiplus::PointF& p2, Gdiplus::ARGB colour1,
                           Gdiplus::ARGB colour2);
    bool create_line_brush_wrap(const Gdiplus::PointF& p1, const Gdiplus::PointF& p2, Gdiplus::ARGB colour1,
                                Gdiplus::ARGB colour2, Gdiplus::WrapMode wrap);
    bool create_line_brush_i(const Gdiplus::Point& p1, const Gdiplus::Point& p2, Gdiplus::ARGB colour1,
                             Gdiplus::ARGB colour2);
    bool create_line_brush_from_rect(const Gdiplus::RectF& rect, Gdiplus::ARGB colour1, Gdiplus::ARGB colour2,
                                     std::optional<Gdiplus::LinearGradientMode> mode = std::nullopt);
    bool create_line_brush_from_rect_i(const Gdiplus::Rect& rect, Gdiplus::ARGB colour1,
                                       Gdiplus::ARGB colour2,
                                       std::optional<Gdiplus::LinearGradientMode> mode = std::nullopt);
    bool create_line_brush_from_rect_with_angle(const Gdiplus::RectF& rect, Gdiplus::ARGB colour1,
                                                Gdiplus::ARGB colour2, float angle,
                                                std::optional<bool> angle_scalable = std::nullopt);
    bool create_line_brush_from_rect_with_angle_i(const Gdiplus::Rect& rect, Gdiplus::ARGB colour1,
                                                  Gdiplus::ARGB colour2, float angle,
                                                  std::optional<bool> angle_scalable = std::nullopt);

    bool get_line_colors(Gdiplus::ARGB& colour1, Gdiplus::ARGB& colour2) const;
    bool set_line_colors(Gdiplus::ARGB colour1, Gdiplus::ARGB colour2);
    Gdiplus::RectF get_line_rect() const;
    Gdiplus::Rect get_line_rect_i() const;
    bool set_line_gamma_correction(bool on);
    BOOL get_line_gamma_correction() const;

    // Factors and positions pair up one to one: arrays of different lengths are refused (InvalidParameter,
    // no call), so GDI+ never reads past the shorter one.
    bool set_line_blend(const std::vector<float>& factors, const std::vector<float>& positions);
    INT get_line_blend_count() const;
    // Sizes both arrays to the brush's count and fills them; returns the count (0, arrays empty, when the
    // count cannot be read).
    INT get_line_blend(std::vector<float>& factors, std::vector<float>& positions) const;
    // Colours and positions pair up one to one, as in set_line_blend.
    bool set_line_preset_blend(const std::vector<Gdiplus::ARGB>& colours,
                               const std::vector<float>& positions);
    INT get_line_preset_blend_count() const;
    INT get_line_preset_blend(std::vector<Gdiplus::ARGB>& colours, std::vector<float>& positions) const;
    bool set_line_sigma_blend(float focus, float scale);
    bool set_line_linear_blend(float focus, float scale);

    Gdiplus::WrapMode get_line_wrap_mode() const;
    bool set_line_wrap_mode(Gdiplus::WrapMode wrap);

    // Copies the brush's transform into matrix; an empty matrix gets a new native matrix first.
    bool get_line_transform(GdipMatrix& matrix) const;
    bool set_line_transform(const GdipMatrix& matrix);
    bool reset_line_transform();
    bool multiply_line_transform(const GdipMatrix& matrix, Order order = std::nullopt);
    bool translate_line_transform(float dx, float dy, Order order = std::nullopt);
    bool scale_line_transform(float sx, float sy, Order order = std::nullopt);
    bool scale_line_transform_at(float sx, float sy, const Gdiplus::PointF& at, Order order = std::nullopt);
    bool rotate_line_transform(float degrees, Order order = std::nullopt);
    bool rotate_line_transform_at(float degrees, const Gdiplus::PointF& at, Order order = std::nullopt);

  private:
    Gdiplus::GpLineGradient* line() const { return static_cast<Gdiplus::GpLineGradient*>(native()); }
};
