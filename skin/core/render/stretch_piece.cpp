/*
 * Scales a source rectangle onto a destination while keeping the ends of the stretch painted. Both
 * functions work on copies of the rectangles, enlarge them one axis at a time and draw with the
 * clip cut to the original destination, so the enlargement itself stays hidden. The graphics state
 * is saved before the clip changes and restored after the draw, which gives the caller its own
 * settings back. A zero or negative size on either rectangle draws nothing.
 */
#include "skin/core/render/stretch_piece.h"

#include <cmath>

namespace {

// Widens one axis of a stretched piece by a destination pixel on each side, the source by as much of
// itself as that pixel shows.
void widen(float& destination_start, float& destination_length, float& source_start, float& source_length) {
    if (destination_length == source_length || destination_length <= 0)
        return;
    // Both lengths grow in the same ratio, so the scale is kept: source 0 to 10 over destination 0
    // to 100 gives a step of 0.1, and -0.1 to 10.1 is then drawn over -1 to 101.
    const float step = source_length / destination_length;
    destination_start -= 1;
    destination_length += 2;
    source_start -= step;
    source_length += 2 * step;
}

// A thin source on one axis: the middle quarter of its pixel, which any rounding of the nearest
// neighbour samples (with or without the half-pixel offset), widened by the destination's own length on
// each side.
bool thin_line(float& destination_start, float& destination_length, float& source_start,
               float& source_length) {
    if (source_length >= 1 || destination_length <= 0)
        return false;
    // A start of 5.3 gives a source of 4.875 to 5.625. Its middle third, all that the clip leaves,
    // is 5.125 to 5.375, where rounding down and rounding to nearest both give pixel 5.
    const float line = std::floor(source_start);
    source_start = line - 0.125f;
    source_length = 0.75f;
    destination_start -= destination_length;
    destination_length *= 3;
    return true;
}

} // namespace

void draw_stretched_piece(GdipGraphics& graphics, const GdipBitmap& image, const Gdiplus::RectF& destination,
                          const Gdiplus::RectF& source, const GdipImageAttributes* attributes) {
    if (destination.Width <= 0 || destination.Height <= 0 || source.Width <= 0 || source.Height <= 0)
        return;
    // Nothing is scaled at equal sizes, so this draw needs neither the widening nor a clip.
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
    // Intersecting keeps a clip the caller has already set, which a replacing mode would drop.
    graphics.set_clip_rect(destination.X, destination.Y, destination.Width, destination.Height,
                           Gdiplus::CombineModeIntersect);
    graphics.draw_image_rect_rect(image, to.X, to.Y, to.Width, to.Height, from.X, from.Y, from.Width,
                                  from.Height, Gdiplus::UnitPixel, attributes);
    graphics.restore_graphics(saved);
}

void draw_stretched_line(GdipGraphics& graphics, const GdipBitmap& image, const Gdiplus::RectF& destination,
                         const Gdiplus::RectF& source, const GdipImageAttributes* attributes) {
    if (destination.Width <= 0 || destination.Height <= 0 || source.Width <= 0 || source.Height <= 0)
        return;
    Gdiplus::RectF to = destination, from = source;
    // When thin_line returns false it has changed nothing, so widen starts from the original
    // values.
    if (!thin_line(to.X, to.Width, from.X, from.Width))
        widen(to.X, to.Width, from.X, from.Width);
    if (!thin_line(to.Y, to.Height, from.Y, from.Height))
        widen(to.Y, to.Height, from.Y, from.Height);
    const Gdiplus::GraphicsState saved = graphics.save_graphics();
    // The mode applies to both axes, and restore_graphics undoes it because GDI+ keeps it in the
    // saved state.
    graphics.set_interpolation_mode(Gdiplus::InterpolationModeNearestNeighbor);
    graphics.set_clip_rect(destination.X, destination.Y, destination.Width, destination.Height,
                           Gdiplus::CombineModeIntersect);
    graphics.draw_image_rect_rect(image, to.X, to.Y, to.Width, to.Height, from.X, from.Y, from.Width,
                                  from.Height, Gdiplus::UnitPixel, attributes);
    graphics.restore_graphics(saved);
}
