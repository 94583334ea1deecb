#include "skin/core/render/canvas_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

struct PointF {
    float x, y;
};

std::uint32_t channel(std::uint32_t colour, int shift) {
    return (colour >> shift) & 0xFF;
}

// The blend of two unpremultiplied colours at pos (in 255ths) from start to end, each weighted by its
// alpha; below one unit of alpha the result is transparent black. This is the blend GDI+ samples with.
std::uint32_t blend_colours(std::uint32_t start, std::uint32_t end, std::uint32_t pos) {
    const std::uint32_t start_alpha = channel(start, 24);
    const std::uint32_t end_alpha = channel(end, 24);
    if (start_alpha == end_alpha) {
        // Equal weights (the opaque inside of a picture): the same quotients without a division by a
        // variable.
        if (start_alpha == 0)
            return 0;
        std::uint32_t out = start_alpha << 24;
        for (int shift = 0; shift < 24; shift += 8)
            out |= ((channel(start, shift) * (255 - pos) + channel(end, shift) * pos) / 255) << shift;
        return out;
    }
    const std::uint32_t start_weight = start_alpha * (pos ^ 0xFF);
    const std::uint32_t end_weight = end_alpha * pos;
    const std::uint32_t total = start_weight + end_weight;
    if (total < 0xFF)
        return 0;
    std::uint32_t out = (total / 0xFF) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((channel(start, shift) * start_weight + channel(end, shift) * end_weight) / total) << shift;
    return out;
}

constexpr std::uint32_t lane_mask = 0x00FF00FF;

// (a * (255 - pos) + b * pos) / 255 in both 16-bit lanes of two channels held as 0x00XX00YY. Exact:
// a lane's sum is at most 255 * 255, and v / 255 == (v + 1 + (v >> 8)) >> 8 for every such v, with
// no carry from one lane into the other.
std::uint32_t lerp_lanes(std::uint32_t a, std::uint32_t b, std::uint32_t pos) {
    const std::uint32_t v = a * (255 - pos) + b * pos;
    return ((v + 0x00010001 + ((v >> 8) & lane_mask)) >> 8) & lane_mask;
}

std::uint32_t premultiplied(std::uint32_t colour) {
    const std::uint32_t alpha = channel(colour, 24);
    if (alpha == 255)
        return colour;
    std::uint32_t out = alpha << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= ((channel(colour, shift) * alpha + 127) / 255) << shift;
    return out;
}

// Premultiplied source over premultiplied destination.
std::uint32_t over(std::uint32_t destination, std::uint32_t source) {
    const std::uint32_t alpha = channel(source, 24);
    if (alpha == 255 || destination == 0)
        return source;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (channel(source, shift) + (channel(destination, shift) * (255 - alpha) + 127) / 255) << shift;
    return out;
}

// The affine map from canvas to picture coordinates, inverted from the picture's corners as GDI+
// inverts it (single precision, scale-and-offset maps on their own path).
struct Inverse {
    float m[6];
};

Inverse invert(const PointF corners[3], float width, float height) {
    // Each element is kept as a float, its expression worked out in higher precision, as GDI+ does.
    const float m11 = static_cast<float>((static_cast<double>(corners[1].x) - corners[0].x) / width);
    const float m21 = static_cast<float>((static_cast<double>(corners[2].x) - corners[0].x) / height);
    const float dx = corners[0].x;
    const float m12 = static_cast<float>((static_cast<double>(corners[1].y) - corners[0].y) / width);
    const float m22 = static_cast<float>((static_cast<double>(corners[2].y) - corners[0].y) / height);
    const float dy = corners[0].y;
    Inverse inv{};
    if (m12 == 0 && m21 == 0) {
        inv.m[4] = static_cast<float>(-static_cast<double>(dx) / m11);
        inv.m[5] = static_cast<float>(-static_cast<double>(dy) / m22);
        inv.m[0] = static_cast<float>(1.0 / m11);
        inv.m[3] = static_cast<float>(1.0 / m22);
        return inv;
    }
    const double det = static_cast<float>(static_cast<double>(m11) * m22 - static_cast<double>(m12) * m21);
    inv.m[0] = static_cast<float>(m22 / det);
    inv.m[1] = static_cast<float>(-m12 / det);
    inv.m[2] = static_cast<float>(-m21 / det);
    inv.m[3] = static_cast<float>(m11 / det);
    inv.m[4] = static_cast<float>((static_cast<double>(m21) * dy - static_cast<double>(m22) * dx) / det);
    inv.m[5] = static_cast<float>(-(static_cast<double>(m11) * dy - static_cast<double>(m12) * dx) / det);
    return inv;
}

PointF apply(const Inverse& inv, float x, float y) {
    return {
        static_cast<float>(static_cast<double>(x) * inv.m[0] + static_cast<double>(y) * inv.m[2] + inv.m[4]),
        static_cast<float>(static_cast<double>(x) * inv.m[1] + static_cast<double>(y) * inv.m[3] + inv.m[5])};
}

std::int32_t rounded(float value) {
    return static_cast<std::int32_t>(std::floor(value + 0.5f));
}

} // namespace

bool CanvasPicture::load(const GdipBitmap& picture) {
    release();
    const auto w = static_cast<std::int32_t>(picture.get_image_width());
    const auto h = static_cast<std::int32_t>(picture.get_image_height());
    if (picture.empty() || w <= 0 || h <= 0)
        return false;
    Gdiplus::BitmapData data{};
    auto& source = const_cast<GdipBitmap&>(picture); // read only: the lock asks for no write
    if (!source.bitmap_lock_bits(Gdiplus::Rect(0, 0, w, h), Gdiplus::ImageLockModeRead, PixelFormat32bppARGB,
                                 data))
        return false;
    pixels_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::int32_t row = 0; row < h; ++row)
        std::memcpy(&pixels_[static_cast<std::size_t>(row) * w],
                    static_cast<const std::uint8_t*>(data.Scan0) +
                        static_cast<std::ptrdiff_t>(row) * data.Stride,
                    static_cast<std::size_t>(w) * 4);
    source.bitmap_unlock_bits(data);
    width_ = w;
    height_ = h;
    return true;
}

void CanvasPicture::release() {
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
}

std::uint32_t CanvasPicture::at(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

CanvasPicture::Tap CanvasPicture::tap_of(float position) {
    // Never negative here, so a cast rounds down and one more is the ceiling.
    Tap tap;
    tap.first = static_cast<std::int32_t>(position);
    const auto first_f = static_cast<float>(tap.first);
    tap.second = position > first_f ? tap.first + 1 : tap.first;
    tap.along = position - first_f;
    tap.weight = static_cast<std::uint32_t>(tap.along * 255.0f + 0.5f); // never negative
    return tap;
}

std::uint32_t CanvasPicture::sample(const Tap& x, const Tap& y) const {
    if (x.first == x.second && y.first == y.second)
        return at(x.first, y.first);
    if (x.second < width_ && y.second < height_) {
        const std::uint32_t* upper_row = &pixels_[static_cast<std::size_t>(y.first) * width_];
        const std::uint32_t* lower_row = &pixels_[static_cast<std::size_t>(y.second) * width_];
        const std::uint32_t c00 = upper_row[x.first], c10 = upper_row[x.second];
        const std::uint32_t c01 = lower_row[x.first], c11 = lower_row[x.second];
        if ((c00 & c10 & c01 & c11) >> 24 == 0xFF) {
            // Four opaque neighbours, the inside of a picture: the blends below without their weights,
            // blue with red and green with alpha side by side.
            const std::uint32_t px = x.weight, py = y.weight;
            const std::uint32_t blue_red = lerp_lanes(lerp_lanes(c00 & lane_mask, c10 & lane_mask, px),
                                                      lerp_lanes(c01 & lane_mask, c11 & lane_mask, px), py);
            const std::uint32_t green =
                lerp_lanes(lerp_lanes((c00 >> 8) & lane_mask, (c10 >> 8) & lane_mask, px),
                           lerp_lanes((c01 >> 8) & lane_mask, (c11 >> 8) & lane_mask, px), py) &
                0xFF;
            return 0xFF000000 | blue_red | green << 8;
        }
    }
    const std::uint32_t upper = blend_colours(at(x.first, y.first), at(x.second, y.first), x.weight);
    const std::uint32_t lower = blend_colours(at(x.first, y.second), at(x.second, y.second), x.weight);
    return blend_colours(upper, lower, y.weight);
}

void CanvasPicture::draw(LayeredCanvas& canvas, std::int32_t x, std::int32_t y, std::int32_t w,
                         std::int32_t h) const {
    draw_points(canvas, POINT{x, y}, POINT{x + w, y}, POINT{x, y + h});
}

void CanvasPicture::draw_points(LayeredCanvas& canvas, POINT upper_left, POINT upper_right,
                                POINT lower_left) const {
    std::uint32_t* bits = canvas.bits();
    const RECT bounds = canvas.canvas_rect();
    if (empty() || !bits)
        return;
    const PointF corners[3] = {{static_cast<float>(upper_left.x), static_cast<float>(upper_left.y)},
                               {static_cast<float>(upper_right.x), static_cast<float>(upper_right.y)},
                               {static_cast<float>(lower_left.x), static_cast<float>(lower_left.y)}};
    // The covered area: the four corners' box, cut to the canvas.
    const PointF fourth{corners[1].x + corners[2].x - corners[0].x,
                        corners[1].y + corners[2].y - corners[0].y};
    std::int32_t left = rounded(corners[0].x), right = left, top = rounded(corners[0].y), bottom = top;
    for (const PointF& p : {corners[1], corners[2], fourth}) {
        left = std::min(left, rounded(p.x)), right = std::max(right, rounded(p.x));
        top = std::min(top, rounded(p.y)), bottom = std::max(bottom, rounded(p.y));
    }
    left = std::max(left, static_cast<std::int32_t>(bounds.left));
    top = std::max(top, static_cast<std::int32_t>(bounds.top));
    right = std::min(right, static_cast<std::int32_t>(bounds.right));
    bottom = std::min(bottom, static_cast<std::int32_t>(bounds.bottom));
    if (left >= right || top >= bottom)
        return;
    const float src_w = static_cast<float>(width_), src_h = static_cast<float>(height_);
    if (corners[0].x == corners[1].x && corners[0].y == corners[1].y)
        return; // no width: nothing to invert
    const Inverse inv = invert(corners, src_w, src_h);
    // Where the canvas's origin and its neighbours to the right and below fall in the picture; every
    // pixel is then placed from its own coordinates, as GDI+ places it.
    const PointF origin = apply(inv, 0.0f, 0.0f);
    const PointF next_x = apply(inv, 1.0f, 0.0f);
    const PointF next_y = apply(inv, 0.0f, 1.0f);
    const float step_xx = next_x.x - origin.x, step_xy = next_x.y - origin.y;
    const float step_yx = next_y.x - origin.x, step_yy = next_y.y - origin.y;

    GdiFlush(); // GDI's own drawing (the clear) reaches the DIB first
    const std::int32_t stride = bounds.right;
    // The DIB's rows run bottom-up.
    auto row_of = [&](std::int32_t y) {
        return bits + static_cast<std::size_t>(bounds.bottom - 1 - y) * stride;
    };
    auto put = [](std::uint32_t& target, std::uint32_t colour) {
        const std::uint32_t source = premultiplied(colour);
        if (source != 0)
            target = over(target, source);
    };
    // A picture pixel lies on the canvas where its mapped point falls inside the picture; outside, the
    // canvas keeps its pixel.
    auto inside = [&](float sx, float sy) { return sx >= 0 && sx < src_w && sy >= 0 && sy < src_h; };

    if (step_xy == 0 && step_yx == 0) {
        // Scaled, not turned: a column's taps do not change from row to row, nor a row's along a row.
        std::vector<Tap> columns(static_cast<std::size_t>(right - left));
        std::vector<std::uint8_t> column_inside(columns.size());
        for (std::int32_t x = left; x < right; ++x) {
            const auto sx = static_cast<float>(origin.x + static_cast<double>(x) * step_xx);
            column_inside[static_cast<std::size_t>(x - left)] = inside(sx, 0);
            if (column_inside[static_cast<std::size_t>(x - left)])
                columns[static_cast<std::size_t>(x - left)] = tap_of(sx);
        }
        for (std::int32_t y = top; y < bottom; ++y) {
            const auto sy = static_cast<float>(origin.y + static_cast<double>(y) * step_yy);
            if (!inside(0, sy))
                continue;
            const Tap row = tap_of(sy);
            std::uint32_t* target = row_of(y);
            for (std::int32_t x = left; x < right; ++x) {
                if (column_inside[static_cast<std::size_t>(x - left)])
                    put(target[x], sample(columns[static_cast<std::size_t>(x - left)], row));
            }
        }
        return;
    }
    for (std::int32_t y = top; y < bottom; ++y) {
        for (std::int32_t x = left; x < right; ++x) {
            const auto sx = static_cast<float>(origin.x + static_cast<double>(x) * step_xx + y * step_yx);
            const auto sy = static_cast<float>(origin.y + static_cast<double>(x) * step_xy + y * step_yy);
            if (inside(sx, sy))
                put(row_of(y)[x], sample(tap_of(sx), tap_of(sy)));
        }
    }
}
