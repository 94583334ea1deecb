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

// The blend of two unpremultiplied colours at position (0..1) from start to end, each weighted by its
// alpha; below one unit of alpha the result is transparent black. This is the blend GDI+ samples with.
std::uint32_t blend_colours(std::uint32_t start, std::uint32_t end, float position) {
    const auto pos = static_cast<std::uint32_t>(std::floor(position * 255.0f + 0.5f));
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

std::uint32_t CanvasPicture::sample(float x, float y) const {
    const float left_f = std::floor(x);
    const float top_f = std::floor(y);
    const auto left = static_cast<std::int32_t>(left_f);
    const auto right = static_cast<std::int32_t>(std::ceil(x));
    const auto top = static_cast<std::int32_t>(top_f);
    const auto bottom = static_cast<std::int32_t>(std::ceil(y));
    if (left == right && top == bottom)
        return at(left, top);
    const float along = x - left_f;
    const std::uint32_t upper = blend_colours(at(left, top), at(right, top), along);
    const std::uint32_t lower = blend_colours(at(left, bottom), at(right, bottom), along);
    return blend_colours(upper, lower, y - top_f);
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
    for (std::int32_t row = 0; row < bottom - top; ++row) {
        std::uint32_t* line = bits + static_cast<std::size_t>(bounds.bottom - 1 - (top + row)) * stride;
        for (std::int32_t column = 0; column < right - left; ++column) {
            const double x = left + column, y = top + row;
            const auto sx = static_cast<float>(origin.x + x * step_xx + y * step_yx);
            const auto sy = static_cast<float>(origin.y + x * step_xy + y * step_yy);
            if (!(sx >= 0 && sx < src_w && sy >= 0 && sy < src_h))
                continue; // outside the picture: transparent, the canvas keeps its pixel
            const std::uint32_t source = premultiplied(sample(sx, sy));
            if (source == 0)
                continue;
            std::uint32_t& target = line[left + column];
            target = over(target, source);
        }
    }
}
