#include "skin/core/render/stretch_piece.h"

namespace {

// Widens one axis of a stretched piece by a destination pixel on each side, the source by as much of
// itself as that pixel shows.
void widen(float& destination_start, float& destination_length, float& source_start, float& source_length) {
    if (destination_length == source_length || destination_length <= 0)
        return;
    const float step = source_length / destination_length;
    destination_start -= 1;
    destination_length += 2;
    source_start -= step;
    source_length += 2 * step;
}

} // namespace

void draw_stretched_piece(GdipGraphics& graphics, const GdipBitmap& image, const Gdiplus::RectF& destination,
                          const Gdiplus::RectF& source, const GdipImageAttributes* attributes) {
    if (destination.Width <= 0 || destination.Height <= 0 || source.Width <= 0 || source.Height <= 0)
        return;
    if (destination.Width == source.Width && destination.Height == source.Height) {
        graphics.draw_image_rect_rect(image, destination.X, destination.Y, destination.Width,
                                      destination.Height, source.X, source.Y, source.Width, source.Height,
                                      Gdiplus::UnitPixel, attributes);
        return;
    }
    Gdiplus::RectF to = destination, from = source;
    widen(to.X, to.Width, from.X, from.Width);
    widen(to.Y, to.Height, from.Y, from.Height);
    const Gdiplus::GraphicsState saved = graphics.save_graphics();
    graphics.set_clip_rect(destination.X, destination.Y, destination.Width, destination.Height,
                           Gdiplus::CombineModeIntersect);
    graphics.draw_image_rect_rect(image, to.X, to.Y, to.Width, to.Height, from.X, from.Y, from.Width,
                                  from.Height, Gdiplus::UnitPixel, attributes);
    graphics.restore_graphics(saved);
}
