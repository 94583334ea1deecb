/*
 * Creates, combines, moves and queries GDI+ regions through the flat functions on the native
 * handle. Combining and transforming change the region in place, with an omitted mode meaning
 * intersect. Serialized data and buffer sizes are checked here first, and a bad one stores
 * InvalidParameter without reaching GDI+. Scans are read in two calls, a count and then a fill.
 */
#include "gdip/gdip_region.h"

#include "gdip/base/gdip_buffers.h"
#include "gdip/gdip_path.h"
#include "gdip/base/gdip_region_data.h"

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {
// Intersect narrows the region: x from 0 to 10 combined with x from 5 to 15 leaves 5 to 10.
CombineMode mode_or_intersect(GdipRegion::Mode mode) {
    return mode.value_or(CombineModeIntersect);
}

// Stores the status that a native call would otherwise have set, and returns false so that a bool
// method can return it directly.
bool refuse() {
    set_last_gdip_status(InvalidParameter);
    return false;
}

// The scan readers: size the array by the count, let GDI+ fill it, return how many it wrote.
template <class Rect, class ScansFn>
INT read_scans(GpRegion* region, GpMatrix* matrix, ScansFn scans_fn, std::vector<Rect>& rects) {
    UINT count = 0;
    // The count depends on the matrix, as a rotated region may break into a different number of
    // rectangles, so the same matrix must go to both calls.
    if (!store_gdip_status(GdipGetRegionScansCount(region, &count, matrix))) {
        rects.clear();
        return 0;
    }
    rects.assign(count, Rect(0, 0, 0, 0));
    // Passed by address, so GDI+ can replace the array's size with the number it filled. The
    // vector is not shrunk afterwards; callers go by the returned number.
    INT written = static_cast<INT>(count);
    store_gdip_status(scans_fn(region, rects.data(), &written, matrix));
    return written;
}
} // namespace

bool GdipRegion::create_region() {
    return create_with(GdipCreateRegion);
}

bool GdipRegion::create_region_rect(const RectF& rect) {
    return create_with(GdipCreateRegionRect, &rect);
}

bool GdipRegion::create_region_rect_i(const Rect& rect) {
    return create_with(GdipCreateRegionRectI, &rect);
}

bool GdipRegion::create_region_path(const GdipPath& path) {
    return create_with(GdipCreateRegionPath, path.native());
}

bool GdipRegion::create_region_hrgn(HRGN region) {
    return create_with(GdipCreateRegionHrgn, region);
}

bool GdipRegion::create_region_rgn_data(const std::vector<uint8_t>& data, int size) {
    // The order matters: a negative size is caught before the cast, and a size beyond the vector
    // before the data is parsed. A size of 40 with 32 bytes is refused without reading any of
    // them. A smaller size uses just the leading bytes.
    if (size < 0 || static_cast<size_t>(size) > data.size() ||
        !is_complete_region_data(data.data(), static_cast<size_t>(size)))
        return refuse();
    return create_with(GdipCreateRegionRgnData, data.data(), size);
}

bool GdipRegion::clone_region(GdipRegion& out) const {
    return clone_into(out, GdipCloneRegion, native());
}

// The infinite region is the starting point for narrowing by intersect, since intersecting it with
// a shape gives that shape.
bool GdipRegion::set_infinite() {
    return store_gdip_status(GdipSetInfinite(native()));
}

// The empty region is the starting point for building up by union; intersecting it with anything
// leaves it empty.
bool GdipRegion::set_empty() {
    return store_gdip_status(GdipSetEmpty(native()));
}

bool GdipRegion::combine_region_rect(const RectF& rect, Mode mode) {
    return store_gdip_status(GdipCombineRegionRect(native(), &rect, mode_or_intersect(mode)));
}

bool GdipRegion::combine_region_rect_i(const Rect& rect, Mode mode) {
    return store_gdip_status(GdipCombineRegionRectI(native(), &rect, mode_or_intersect(mode)));
}

bool GdipRegion::combine_region_region(const GdipRegion& other, Mode mode) {
    return store_gdip_status(GdipCombineRegionRegion(native(), other.native(), mode_or_intersect(mode)));
}

bool GdipRegion::combine_region_path(const GdipPath& path, Mode mode) {
    return store_gdip_status(GdipCombineRegionPath(native(), path.native(), mode_or_intersect(mode)));
}

bool GdipRegion::translate_region(float dx, float dy) {
    return store_gdip_status(GdipTranslateRegion(native(), dx, dy));
}

bool GdipRegion::translate_region_i(int dx, int dy) {
    return store_gdip_status(GdipTranslateRegionI(native(), dx, dy));
}

bool GdipRegion::transform_region(const GdipMatrix& matrix) {
    return store_gdip_status(GdipTransformRegion(native(), matrix.native()));
}

RectF GdipRegion::get_region_bounds(const GdipGraphicsObject& graphics) const {
    RectF bounds(0, 0, 0, 0);
    // Resets the rectangle so that a failed call cannot hand back partly written values. An empty
    // region may also give zeros, so the stored status tells the two apart.
    if (!store_gdip_status(GdipGetRegionBounds(native(), graphics.native(), &bounds)))
        bounds = RectF(0, 0, 0, 0);
    return bounds;
}

Rect GdipRegion::get_region_bounds_i(const GdipGraphicsObject& graphics) const {
    Rect bounds(0, 0, 0, 0);
    if (!store_gdip_status(GdipGetRegionBoundsI(native(), graphics.native(), &bounds)))
        bounds = Rect(0, 0, 0, 0);
    return bounds;
}

// Gives the buffer size to pass to get_region_data; changing the region in between can make it out
// of date.
UINT GdipRegion::get_region_data_size() const {
    return read_value(GdipGetRegionDataSize, native());
}

std::vector<uint8_t> GdipRegion::get_region_data(int buffer_size, UINT& filled) const {
    // Cleared first, so the early returns below report no bytes.
    filled = 0;
    if (buffer_size < 0) {
        refuse();
        return {};
    }
    std::vector<uint8_t> data;
    if (!assign_or_refuse(data, static_cast<size_t>(buffer_size), uint8_t{0}))
        return {};
    // The vector keeps the requested length, and filled says how much of it is region data: with a
    // buffer of 100 and filled at 36, the last 64 bytes are padding.
    store_gdip_status(GdipGetRegionData(native(), data.data(), static_cast<UINT>(buffer_size), &filled));
    return data;
}

// The handle is a new GDI object that the caller owns and has to release with DeleteObject.
HRGN GdipRegion::get_region_h_rgn(const GdipGraphicsObject& graphics) const {
    return read_value(GdipGetRegionHRgn, native(), graphics.native());
}

BOOL GdipRegion::is_empty_region(const GdipGraphicsObject& graphics) const {
    return read_value(GdipIsEmptyRegion, native(), graphics.native());
}

BOOL GdipRegion::is_infinite_region(const GdipGraphicsObject& graphics) const {
    return read_value(GdipIsInfiniteRegion, native(), graphics.native());
}

BOOL GdipRegion::is_equal_region(const GdipRegion& other, const GdipGraphicsObject& graphics) const {
    return read_value(GdipIsEqualRegion, native(), other.native(), graphics.native());
}

BOOL GdipRegion::is_visible_region_point(const PointF& point, const GdipGraphicsObject* graphics) const {
    return read_value(GdipIsVisibleRegionPoint, native(), point.X, point.Y, native_of(graphics));
}

BOOL GdipRegion::is_visible_region_point_i(const Point& point, const GdipGraphicsObject* graphics) const {
    return read_value(GdipIsVisibleRegionPointI, native(), point.X, point.Y, native_of(graphics));
}

// True when the rectangle overlaps the region at all; it need not lie wholly inside.
BOOL GdipRegion::is_visible_region_rect(const RectF& rect, const GdipGraphicsObject* graphics) const {
    return read_value(GdipIsVisibleRegionRect, native(), rect.X, rect.Y, rect.Width, rect.Height,
                      native_of(graphics));
}

BOOL GdipRegion::is_visible_region_rect_i(const Rect& rect, const GdipGraphicsObject* graphics) const {
    return read_value(GdipIsVisibleRegionRectI, native(), rect.X, rect.Y, rect.Width, rect.Height,
                      native_of(graphics));
}

UINT GdipRegion::get_region_scans_count(const GdipMatrix& matrix) const {
    // Starts at 0 because count is returned whatever the status.
    UINT count = 0;
    store_gdip_status(GdipGetRegionScansCount(native(), &count, matrix.native()));
    return count;
}

// The rectangles together cover the region as transformed by the matrix; an L shape, for example,
// needs at least two.
INT GdipRegion::get_region_scans(const GdipMatrix& matrix, std::vector<RectF>& rects) const {
    return read_scans(native(), matrix.native(), GdipGetRegionScans, rects);
}

INT GdipRegion::get_region_scans_i(const GdipMatrix& matrix, std::vector<Rect>& rects) const {
    return read_scans(native(), matrix.native(), GdipGetRegionScansI, rects);
}
