#include "skin/core/render/background_image.h"

#include <algorithm>

Gdiplus::ARGB image_average_colour(const GdipBitmap& image) {
    if (image.empty())
        return 0;
    GdipBitmap pixel;
    GdipGraphics graphics;
    if (!pixel.create_bitmap(1, 1, PixelFormat32bppARGB) || !graphics.get_image_graphics_context(pixel))
        return 0;
    graphics.set_interpolation_mode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.draw_image_rect(image, 0, 0, 1, 1);
    graphics.delete_graphics();
    return pixel.bitmap_get_pixel(0, 0);
}

namespace {

// The same pixels as a GraphicsClear with the colour, written straight into the bits: clearing a
// screen-sized bitmap through GDI+ costs several times as much.
bool fill_bitmap(GdipBitmap& target, std::int32_t width, std::int32_t height, Gdiplus::ARGB colour) {
    Gdiplus::BitmapData data{};
    if (!target.bitmap_lock_bits(Gdiplus::Rect(0, 0, width, height), Gdiplus::ImageLockModeWrite,
                                 PixelFormat32bppARGB, data))
        return false;
    auto* row = static_cast<std::uint8_t*>(data.Scan0);
    for (std::int32_t y = 0; y < height; ++y, row += data.Stride)
        std::fill_n(reinterpret_cast<std::uint32_t*>(row), width, colour);
    target.bitmap_unlock_bits(data);
    return true;
}

} // namespace

void build_screen_background(GdipBitmap& target, std::int32_t width, std::int32_t height,
                             const GdipBitmap& picture) {
    if (picture.empty())
        return;
    const auto w = static_cast<float>(picture.get_image_width());
    const auto h = static_cast<float>(picture.get_image_height());
    const Gdiplus::ARGB colour = image_average_colour(picture) & 0x00FFFFFFu;
    auto with_alpha = [colour](std::uint32_t alpha) { return (alpha << 24) | colour; };

    target.dispose_image();
    if (!target.create_bitmap(width, height, PixelFormat32bppARGB))
        return;
    const bool filled = fill_bitmap(target, width, height, with_alpha(255));
    GdipGraphics graphics;
    if (!graphics.get_image_graphics_context(target))
        return;
    if (!filled)
        graphics.graphics_clear(with_alpha(255));
    graphics.draw_image_rect(picture, 0, 0, w, h);

    GdipLinearGradientBrush right;
    right.create_line_brush_from_rect(Gdiplus::RectF(w - 50, 0, 50, h), with_alpha(20), with_alpha(250),
                                      Gdiplus::LinearGradientModeHorizontal);
    graphics.fill_rectangle(right, w - 49, 0, 50, h);
    GdipLinearGradientBrush corner;
    corner.create_line_brush_from_rect(Gdiplus::RectF(w - 50, h - 50, 50, 50), with_alpha(0), with_alpha(1),
                                       Gdiplus::LinearGradientModeForwardDiagonal);
    graphics.fill_rectangle(corner, w - 49, h - 49, 50, 50);
    GdipLinearGradientBrush bottom;
    bottom.create_line_brush_from_rect(Gdiplus::RectF(0, h - 50, w, 50), with_alpha(20), with_alpha(250),
                                       Gdiplus::LinearGradientModeVertical);
    graphics.fill_rectangle(bottom, 0, h - 49, w, 50);
}

void build_faded_background(GdipBitmap& target, const GdipBitmap& image) {
    build_screen_background(target, GetSystemMetrics(SM_CXSCREEN) + 10, GetSystemMetrics(SM_CYSCREEN) + 10,
                            image);
}
