#pragma once
// The images an item keeps in its cache words: the background captured under it and its composed looks.
// Each cache word owns the image it holds.
#include "gdip/gdip_bitmap.h"
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

#include <cstdint>

// Saves the area rect of source into cache unless cache already holds an image and force is 0 (an item
// keeps the background it captured first). An empty source captures nothing.
void capture_item_background(const GdipBitmap& source, Gdiplus::GpBitmap*& cache, const ItemRect& rect,
                             std::int32_t force);

// Replaces the image in cache with a 32-bit ARGB copy of (0, 0, width, height) of bitmap. The cache
// owns what it holds.
void cache_item_bitmap(const GdipBitmap& bitmap, Gdiplus::GpBitmap*& cache, int width, int height);
// Replaces the image in cache with background with image drawn over it, both at (0, 0, width, height);
// leaves the cache 0 when either is missing.
void compose_item_bitmap(Gdiplus::GpImage* background, Gdiplus::GpImage* image, Gdiplus::GpBitmap*& cache,
                         int width, int height);
// Puts a blank 32-bit ARGB image of the size into an empty cache word (one that holds an image keeps
// it); false when the word is still empty.
bool ensure_cached_layer(Gdiplus::GpBitmap*& cache, int width, int height);
// Disposes the image a cache word holds and clears the word.
void release_cached_image(Gdiplus::GpBitmap*& cache);

// A working copy of the image a cache word holds, which the word keeps; empty when the word is 0 or the
// copy fails.
GdipBitmap copy_cached_image(Gdiplus::GpBitmap* cache);
// The copy, or a blank 32-bit ARGB bitmap of the size when there is none.
GdipBitmap copy_cached_or_blank(Gdiplus::GpBitmap* cache, int width, int height);

// Draws an item's image one to one at (at.x, at.y), width by height (the rectangle's own size when not
// given): how a kept background or composed look goes back into a buffer or onto a window.
void draw_item_image(GdipGraphics& target, const GdipImage& image, const ItemRect& at, int width = -1,
                     int height = -1);
