#pragma once
// Preparing background pictures for skinned windows, and the pause of the faded changes.
#include "gdip/gdip_bitmap.h"

#include <cstdint>

// target := a new width x height bitmap in the picture's average colour with the picture unscaled at
// (0, 0), its right and bottom edges blended into that colour over 50 pixels. No picture: nothing.
void build_screen_background(GdipBitmap& target, std::int32_t width, std::int32_t height,
                             const GdipBitmap& picture);

// Pauses the thread on a waitable timer for about the given time (no pause without a timer).
void sleep_ms(std::uint32_t milliseconds);
