#pragma once
// The default background's derived pictures: its average colour and the faded screen-sized copy.
#include "gdip/gdip_graphics.h"

#include <cstdint>

// The image drawn into one 32-bit ARGB pixel with high-quality bicubic interpolation; 0 for no image.
Gdiplus::ARGB image_average_colour(const GdipBitmap& image);

// target := a new width x height bitmap in the picture's average colour (opaque) with the picture
// unscaled at (0, 0), its right and bottom edges blended into that colour over 50 pixels. No picture:
// nothing.
void build_screen_background(GdipBitmap& target, std::int32_t width, std::int32_t height,
                             const GdipBitmap& picture);
// The same at the screen's size plus 10 each way: the default background's faded copy.
void build_faded_background(GdipBitmap& target, const GdipBitmap& image);
