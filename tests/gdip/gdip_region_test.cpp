/*
 * Checks GdipRegion: combining, bounds, saving to bytes and loading back, conversion to a
 * window-system region, scan rectangles, hit tests and filling. Most tests use two overlapping
 * squares and tell the outcomes apart by probing a point in each part. Loading gets the closest
 * look, because sizes and bytes from a caller must be refused with InvalidParameter before GDI+
 * reads them. Questions that depend on a drawing surface are given the graphics object of a small
 * canvas.
 */
#include "gdip/gdip_path.h"
#include "gdip/gdip_region.h"
#include "tests/gdip/drawing_canvas.h"
#include "tests/gdip/gdiplus_session.h"

#include <gtest/gtest.h>

using namespace Gdiplus;

namespace {

// A point and whether the region should contain it. The unnamed namespace keeps this type apart
// from one with the same name in another test file.
struct Probe {
    float x, y;
    bool inside;
};

// Goes on after a failed probe, so one run shows which parts of the region are wrong.
void expect_probes(const GdipRegion& region, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
        EXPECT_EQ(region.is_visible_region_point(PointF(p.x, p.y)) != FALSE, p.inside);
    }
}

// Two overlapping squares: A = (0, 0)-(10, 10), B = (5, 5)-(15, 15).
GdipRegion square_a_combined_with_b(std::optional<CombineMode> mode) {
    GdipRegion region;
    EXPECT_TRUE(region.create_region_rect(RectF(0, 0, 10, 10)));
    // The first square is the region and the second the operand. The order matters for exclude,
    // which keeps only the first, and for replace, which keeps only the second.
    EXPECT_TRUE(region.combine_region_rect(RectF(5, 5, 10, 10), mode));
    return region;
}

TEST(GdipRegion, CombineWithoutAModeIntersects) {
    // One column for each part: (2, 2) is only in A, (7, 7) is in both and (12, 12) only in B. The
    // fourth probe, (20, 2), is in neither and must be outside for every mode.
    const struct {
        std::optional<CombineMode> mode;
        bool only_a, both, only_b;
    } cases[] = {
        {std::nullopt, false, true, false},       {CombineModeIntersect, false, true, false},
        {CombineModeUnion, true, true, true},     {CombineModeXor, true, false, true},
        {CombineModeExclude, true, false, false}, {CombineModeReplace, false, true, true},
    };
    for (const auto& c : cases) {
        // No mode at all is shown as -1 in the trace.
        SCOPED_TRACE(c.mode ? static_cast<int>(*c.mode) : -1);
        const GdipRegion region = square_a_combined_with_b(c.mode);
        expect_probes(region, {{2, 2, c.only_a}, {7, 7, c.both}, {12, 12, c.only_b}, {20, 2, false}});
    }
}

TEST(GdipRegion, CombineWithRegionsPathsAndIntegerRects) {
    GdipRegion region, other;
    ASSERT_TRUE(region.create_region());
    ASSERT_TRUE(other.create_region_rect_i(Rect(0, 0, 10, 10)));
    // A new region is infinite, so intersecting it with the square leaves the square. The next
    // rectangle covers x from 4 to 14, which leaves 4 to 10; of the probes only x = 6 is in that
    // strip.
    ASSERT_TRUE(region.combine_region_region(other));
    ASSERT_TRUE(region.combine_region_rect_i(Rect(4, 0, 10, 10)));
    expect_probes(region, {{2, 2, false}, {6, 2, true}, {12, 2, false}});

    GdipPath triangle;
    ASSERT_TRUE(triangle.create_path());
    ASSERT_TRUE(triangle.add_path_polygon({PointF(0, 0), PointF(40, 0), PointF(0, 40)}));
    GdipRegion from_path;
    ASSERT_TRUE(from_path.create_region_path(triangle));
    // The long side runs where x + y = 40, so (5, 5) with 10 is inside and (30, 30) with 60 is
    // outside.
    expect_probes(from_path, {{5, 5, true}, {30, 30, false}});
    // A region combined by xor with its own shape cancels out.
    ASSERT_TRUE(from_path.combine_region_path(triangle, CombineModeXor));
    expect_probes(from_path, {{5, 5, false}});
}

TEST(GdipRegion, InfiniteEmptyAndBounds) {
    DrawingCanvas canvas(4, 4);
    GdipRegion region;
    ASSERT_TRUE(region.create_region());
    EXPECT_TRUE(region.is_infinite_region(canvas.graphics));
    ASSERT_TRUE(region.set_empty());
    EXPECT_TRUE(region.is_empty_region(canvas.graphics));
    ASSERT_TRUE(region.set_infinite());
    EXPECT_FALSE(region.is_empty_region(canvas.graphics));

    GdipRegion box;
    ASSERT_TRUE(box.create_region_rect(RectF(2, 3, 10, 20)));
    const RectF b = box.get_region_bounds(canvas.graphics);
    EXPECT_FLOAT_EQ(b.X, 2);
    EXPECT_FLOAT_EQ(b.Height, 20);
    // The float and the integer call each move the box by one, so (2, 3) becomes (4, 5).
    ASSERT_TRUE(box.translate_region(1, 1));
    ASSERT_TRUE(box.translate_region_i(1, 1));
    const Rect bi = box.get_region_bounds_i(canvas.graphics);
    EXPECT_EQ(bi.X, 4);
    EXPECT_EQ(bi.Y, 5);

    GdipMatrix scale;
    ASSERT_TRUE(scale.create_matrix2(2, 0, 0, 2, 0, 0));
    ASSERT_TRUE(box.transform_region(scale));
    // The scaling is about the origin, so it doubles the width from 10 to 20 and would double the
    // position as well.
    EXPECT_EQ(box.get_region_bounds_i(canvas.graphics).Width, 20);

    GdipRegion empty;
    // This wrapper has no native region, which is not the same as a region that covers nothing.
    // Both give a zero width here, and the status is what tells them apart.
    EXPECT_EQ(empty.get_region_bounds(canvas.graphics).Width, 0);
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
}

// Region data out and back in gives the same region.
TEST(GdipRegion, DataRoundTripsToAnEqualRegion) {
    DrawingCanvas canvas(4, 4);
    const GdipRegion original = square_a_combined_with_b(CombineModeXor);
    // The size is asked for first because the caller chooses how large a buffer get_region_data
    // makes.
    const UINT size = original.get_region_data_size();
    ASSERT_GT(size, 0u);
    UINT filled = 0;
    const std::vector<uint8_t> data = original.get_region_data(static_cast<int>(size), filled);
    ASSERT_EQ(last_gdip_status(), Ok);
    EXPECT_EQ(filled, size);

    GdipRegion copy;
    ASSERT_TRUE(copy.create_region_rgn_data(data, static_cast<int>(size)));
    EXPECT_TRUE(copy.is_equal_region(original, canvas.graphics));
    expect_probes(copy, {{2, 2, true}, {7, 7, false}, {12, 12, true}, {20, 20, false}});

    // As a window-system region, with the system's own hit test.
    HRGN hrgn = copy.get_region_h_rgn(canvas.graphics);
    // The caller owns this handle and has to delete it.
    ASSERT_NE(hrgn, nullptr);
    EXPECT_TRUE(PtInRegion(hrgn, 2, 2));
    EXPECT_FALSE(PtInRegion(hrgn, 7, 7));
    EXPECT_TRUE(PtInRegion(hrgn, 12, 12));
    GdipRegion from_hrgn;
    ASSERT_TRUE(from_hrgn.create_region_hrgn(hrgn));
    // Deleted before the comparison on purpose: the region made from the handle must not depend on
    // it any longer.
    DeleteObject(hrgn);
    EXPECT_TRUE(from_hrgn.is_equal_region(original, canvas.graphics));
}

// The size comes from the caller, the bytes from the array: GDI+ must never be told to read past it.
TEST(GdipRegion, RegionDataLargerThanTheArrayIsRefused) {
    const GdipRegion original = square_a_combined_with_b(CombineModeUnion);
    const UINT size = original.get_region_data_size();
    UINT filled = 0;
    std::vector<uint8_t> data = original.get_region_data(static_cast<int>(size), filled);
    // One byte too many, far too many, and a negative size. The bytes themselves are a whole,
    // valid record, so only the size can be the reason for the refusal.
    for (int bad : {static_cast<int>(size) + 1, 1 << 30, -1}) {
        SCOPED_TRACE(bad);
        GdipRegion region;
        EXPECT_FALSE(region.create_region_rgn_data(data, bad));
        EXPECT_EQ(last_gdip_status(), InvalidParameter);
        EXPECT_TRUE(region.empty());
    }
}

// Asks for exactly the size the region reports, so the result is a complete record that the caller
// can then damage.
std::vector<uint8_t> data_of(const GdipRegion& region) {
    UINT filled = 0;
    std::vector<uint8_t> data =
        region.get_region_data(static_cast<int>(region.get_region_data_size()), filled);
    EXPECT_EQ(last_gdip_status(), Ok);
    return data;
}

// Damaged records are turned away before GDI+ parses them (Wine's crashes on a record cut short inside
// a combined node); whole records, with rectangles and paths, still load.
TEST(GdipRegion, DamagedRegionDataIsRefused) {
    GdipPath path;
    ASSERT_TRUE(path.create_path());
    ASSERT_TRUE(path.add_path_ellipse(0, 0, 30, 20));
    // Rectangle, then ellipse by union, then another rectangle by xor: a combined node inside
    // another one, with a path in it. Cutting this record short therefore stops at many different
    // depths.
    GdipRegion with_path;
    ASSERT_TRUE(with_path.create_region_rect(RectF(0, 0, 10, 10)));
    ASSERT_TRUE(with_path.combine_region_path(path, CombineModeUnion));
    ASSERT_TRUE(with_path.combine_region_rect(RectF(40, 0, 5, 5), CombineModeXor));
    const GdipRegion rects = square_a_combined_with_b(CombineModeUnion);

    // The cast gives both pointers the same type, which the braced list needs.
    for (const GdipRegion* source : {&rects, static_cast<const GdipRegion*>(&with_path)}) {
        const std::vector<uint8_t> data = data_of(*source);
        GdipRegion whole;
        ASSERT_TRUE(whole.create_region_rgn_data(data, static_cast<int>(data.size())));
        // (20, 10) lies in the ellipse and (42, 2) in the small rectangle, while the two squares
        // hold neither. Comparing with the source covers both cases without a table.
        EXPECT_EQ(whole.is_visible_region_point(PointF(20, 10)),
                  source->is_visible_region_point(PointF(20, 10)));
        EXPECT_EQ(whole.is_visible_region_point(PointF(42, 2)),
                  source->is_visible_region_point(PointF(42, 2)));
        // The size passed always matches the shortened array, so the check on size alone can't
        // catch it and the record's own structure has to be followed. Steps of two bytes also cut
        // through the middle of 32-bit fields, and the first cut leaves nothing at all.
        for (size_t cut = 0; cut < data.size(); cut += 2) {
            SCOPED_TRACE(cut);
            GdipRegion region;
            EXPECT_FALSE(region.create_region_rgn_data(std::vector<uint8_t>(data.begin(), data.begin() + cut),
                                                       static_cast<int>(cut)));
            EXPECT_EQ(last_gdip_status(), InvalidParameter);
        }
    }

    std::vector<uint8_t> bad_magic = data_of(rects);
    // Flips one byte in the header. The length stays right in both damaged copies, so they must be
    // refused for their contents.
    bad_magic[11] ^= 0xFF;
    std::vector<uint8_t> bad_node = data_of(rects);
    bad_node[16] = 0x77; // the root node's type
    for (const auto* bad : {&bad_magic, &bad_node}) {
        GdipRegion region;
        EXPECT_FALSE(region.create_region_rgn_data(*bad, static_cast<int>(bad->size())));
        EXPECT_EQ(last_gdip_status(), InvalidParameter);
    }
}

TEST(GdipRegion, DataArrayHasTheRequestedSizeWhateverTheStatus) {
    const GdipRegion region = square_a_combined_with_b(CombineModeUnion);
    const UINT size = region.get_region_data_size();
    // Too small, exact, and 16 bytes too large. The array has the requested size each time, even
    // on failure, so its size says nothing about success; only the status does.
    for (int requested : {4, static_cast<int>(size), static_cast<int>(size) + 16}) {
        SCOPED_TRACE(requested);
        UINT filled = 0;
        const std::vector<uint8_t> data = region.get_region_data(requested, filled);
        EXPECT_EQ(data.size(), static_cast<size_t>(requested));
        EXPECT_EQ(last_gdip_status() == Ok, requested >= static_cast<int>(size));
    }
    // Starts at 7 to show that a refused call sets the count to zero and does not leave an old
    // one.
    UINT filled = 7;
    EXPECT_TRUE(region.get_region_data(-1, filled).empty());
    EXPECT_EQ(last_gdip_status(), InvalidParameter);
    EXPECT_EQ(filled, 0u);
    EXPECT_TRUE(region.get_region_data(0x7FFFFFFF, filled).empty())
        << "2 GB is no buffer for a 32-bit process";
    EXPECT_EQ(last_gdip_status(), OutOfMemory);
}

TEST(GdipRegion, ScansOfEmptyAndRectangularRegions) {
    GdipMatrix identity;
    ASSERT_TRUE(identity.create_matrix());
    GdipRegion empty;
    ASSERT_TRUE(empty.create_region());
    ASSERT_TRUE(empty.set_empty());
    // Holds a stale rectangle that the scans of an empty region must clear away.
    std::vector<RectF> rects{RectF(1, 1, 1, 1)};
    EXPECT_EQ(empty.get_region_scans(identity, rects), 0);
    EXPECT_TRUE(rects.empty());

    GdipRegion box;
    ASSERT_TRUE(box.create_region_rect_i(Rect(2, 3, 10, 5)));
    EXPECT_EQ(box.get_region_scans_count(identity), 1u);
    std::vector<Rect> int_rects;
    // A plain rectangle is one scan, equal to the rectangle itself. The count is checked fatally
    // because the next lines read the first element.
    ASSERT_EQ(box.get_region_scans_i(identity, int_rects), 1);
    EXPECT_EQ(int_rects[0].X, 2);
    EXPECT_EQ(int_rects[0].Y, 3);
    EXPECT_EQ(int_rects[0].Width, 10);
    EXPECT_EQ(int_rects[0].Height, 5);

    const GdipRegion two = square_a_combined_with_b(CombineModeXor);
    const INT scans = two.get_region_scans(identity, rects);
    EXPECT_EQ(scans, static_cast<INT>(rects.size()));
    // Above the overlap there is one strip, beside it one on the left and one on the right, and
    // below it another. How they are split or merged is left to GDI+, so only a lower limit is
    // asked for.
    EXPECT_GE(rects.size(), 3u);
}

TEST(GdipRegion, VisibilityOfRectanglesAndIntegerPoints) {
    // Without a mode the squares intersect, leaving (5, 5) to (10, 10).
    const GdipRegion region = square_a_combined_with_b(std::nullopt);
    EXPECT_TRUE(region.is_visible_region_point_i(Point(6, 6)));
    EXPECT_FALSE(region.is_visible_region_point_i(Point(1, 1)));
    // A rectangle is visible as soon as part of it overlaps: this one reaches from 0 to 6 and
    // shares only the corner from 5 to 6. The next one ends at 3 and misses the region.
    EXPECT_TRUE(region.is_visible_region_rect(RectF(0, 0, 6, 6)));
    EXPECT_FALSE(region.is_visible_region_rect_i(Rect(0, 0, 3, 3)));
    DrawingCanvas canvas(20, 20);
    EXPECT_TRUE(region.is_visible_region_point(PointF(6, 6), &canvas.graphics));
}

TEST(GdipRegion, FilledRegionCoversItsPixels) {
    DrawingCanvas canvas(16, 16);
    GdipSolidBrush brush;
    ASSERT_TRUE(brush.create_solid_fill(0xFF0000FF));
    const GdipRegion region = square_a_combined_with_b(CombineModeXor);
    ASSERT_TRUE(canvas.graphics.fill_region(brush, region));
    EXPECT_EQ(canvas.at(2, 2), 0xFF0000FFu);
    // The xor leaves a hole where the squares overlap, and the fill must not touch it, so the
    // pixel still has the canvas's initial zero.
    EXPECT_EQ(canvas.at(7, 7), 0u);
    EXPECT_EQ(canvas.at(12, 12), 0xFF0000FFu);
}

TEST(GdipRegion, CloneAndDelete) {
    GdipRegion region, copy;
    ASSERT_TRUE(region.create_region_rect(RectF(0, 0, 5, 5)));
    ASSERT_TRUE(region.clone_region(copy));
    // The copy has its own native region, so it still answers probes after the original is deleted
    // below.
    EXPECT_NE(copy.native_handle(), region.native_handle());
    EXPECT_TRUE(region.delete_region());
    // The wrapper is already empty, so a second delete reports false.
    EXPECT_FALSE(region.delete_region());
    expect_probes(copy, {{2, 2, true}, {6, 6, false}});
}

} // namespace
