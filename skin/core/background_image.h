#pragma once
// The default background's derived pictures: its average colour and the faded screen-sized copy.
#include "gdip/gdip_graphics.h"

// The image drawn into one 32-bit ARGB pixel with high-quality bicubic interpolation; 0 for no image.
Gdiplus::ARGB image_average_colour(const GdipBitmap& image);

// target := a bitmap of the screen's size plus 10 each way, filled with the image's average colour
// (opaque), the image drawn unscaled at (0, 0), its right and bottom edges blended into that colour
// over 50 pixels. No image: nothing.
void build_faded_background(GdipBitmap& target, const GdipBitmap& image);
