#pragma once
// GdipRegion: a GDI+ region, the clip and fill area of a graphics and the result of a character-range
// measurement. Combines without a mode intersect (the graphics' clip operations replace instead).

#include "gdip/gdip_matrix.h"
#include "gdip/base/gdip_native_kinds.h"
#include "gdip/base/gdip_object.h"

#include <cstdint>
#include <optional>
#include <vector>

class GdipPath;

class GdipRegion : public GdipOwned<Gdiplus::GpRegion, Gdiplus::DllExports::GdipDeleteRegion> {
  public:
    using Mode = std::optional<Gdiplus::CombineMode>; // omitted: CombineModeIntersect

    bool delete_region() { return delete_native(); }
    bool create_region(); // infinite
    bool create_region_rect(const Gdiplus::RectF& rect);
    bool create_region_rect_i(const Gdiplus::Rect& rect);
    bool create_region_path(const GdipPath& path);
    bool create_region_hrgn(HRGN region);
    // Reads size bytes of region data. A size outside the array (negative, or more than it holds), or
    // bytes that hold no complete region record, are refused with InvalidParameter and no call, so GDI+
    // never reads past the caller's bytes nor parses a damaged record.
    bool create_region_rgn_data(const std::vector<uint8_t>& data, int size);
    bool clone_region(GdipRegion& out) const;

    bool set_infinite();
    bool set_empty();
    bool combine_region_rect(const Gdiplus::RectF& rect, Mode mode = std::nullopt);
    bool combine_region_rect_i(const Gdiplus::Rect& rect, Mode mode = std::nullopt);
    bool combine_region_region(const GdipRegion& other, Mode mode = std::nullopt);
    bool combine_region_path(const GdipPath& path, Mode mode = std::nullopt);
    bool translate_region(float dx, float dy);
    bool translate_region_i(int dx, int dy);
    bool transform_region(const GdipMatrix& matrix);

    // Zero rectangles when the call fails.
    Gdiplus::RectF get_region_bounds(const GdipGraphicsObject& graphics) const;
    Gdiplus::Rect get_region_bounds_i(const GdipGraphicsObject& graphics) const;
    UINT get_region_data_size() const;
    // A zero-filled array of buffer_size bytes, filled by GDI+; filled receives the bytes it wrote.
    // A negative size is refused (InvalidParameter, empty array), one too large to allocate too
    // (OutOfMemory).
    std::vector<uint8_t> get_region_data(int buffer_size, UINT& filled) const;
    HRGN get_region_h_rgn(const GdipGraphicsObject& graphics) const;

    BOOL is_empty_region(const GdipGraphicsObject& graphics) const;
    BOOL is_infinite_region(const GdipGraphicsObject& graphics) const;
    BOOL is_equal_region(const GdipRegion& other, const GdipGraphicsObject& graphics) const;
    BOOL is_visible_region_point(const Gdiplus::PointF& point,
                                 const GdipGraphicsObject* graphics = nullptr) const;
    BOOL is_visible_region_point_i(const Gdiplus::Point& point,
                                   const GdipGraphicsObject* graphics = nullptr) const;
    BOOL is_visible_region_rect(const Gdiplus::RectF& rect,
                                const GdipGraphicsObject* graphics = nullptr) const;
    BOOL is_visible_region_rect_i(const Gdiplus::Rect& rect,
                                  const GdipGraphicsObject* graphics = nullptr) const;

    UINT get_region_scans_count(const GdipMatrix& matrix) const;
    // Fills rects with the region's scan rectangles under matrix; returns how many GDI+ wrote.
    INT get_region_scans(const GdipMatrix& matrix, std::vector<Gdiplus::RectF>& rects) const;
    INT get_region_scans_i(const GdipMatrix& matrix, std::vector<Gdiplus::Rect>& rects) const;
};
