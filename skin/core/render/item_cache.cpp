/*
 * Manages GDI+ images held in raw cache words, each of which owns its image. A word is filled by
 * capture_item_background or ensure_cached_layer, which build the image in a local GdipBitmap and
 * detach it into the word; release_cached_image disposes it again. The other functions build on
 * these to compose, copy or draw.
 */
#include "skin/core/render/item_cache.h"

#include "gdip/gdip_graphics.h"

void capture_item_background(const GdipBitmap& source, Gdiplus::GpBitmap*& cache, const ItemRect& rect,
                             std::int32_t force) {
    if (!force && cache)
        return;
    // Released before the checks, so a forced capture from an empty source or rectangle leaves the
    // word null rather than holding an outdated image.
    release_cached_image(cache);
    if (source.empty() || rect.width <= 0 || rect.height <= 0)
        return;
    GdipBitmap copy;
    // GDI+ refuses to clone an area that reaches outside the bitmap; drawing the rectangle into a
    // new bitmap covers that case.
    if (!source.clone_bitmap_area_i(Gdiplus::Rect(rect.x, rect.y, rect.width, rect.height),
                                    PixelFormat32bppARGB, copy)) {
        if (!copy.create_bitmap(rect.width, rect.height, PixelFormat32bppARGB))
            return;
        GdipGraphics graphics;
        graphics.get_image_graphics_context(copy);
        graphics.draw_image_rect_rect(source, 0.0f, 0.0f, static_cast<float>(rect.width),
                                      static_cast<float>(rect.height), static_cast<float>(rect.x),
                                      static_cast<float>(rect.y), static_cast<float>(rect.width),
                                      static_cast<float>(rect.height));
    }
    // Detaching passes ownership to the word, so the destructor of copy does not free the image.
    cache = static_cast<Gdiplus::GpBitmap*>(copy.detach());
}

void release_cached_image(Gdiplus::GpBitmap*& cache) {
    if (cache) {
        GdipBitmap owner;
        owner.set_native_handle(cache);
        owner.dispose_image();
        cache = nullptr;
    }
}

void cache_item_bitmap(const GdipBitmap& bitmap, Gdiplus::GpBitmap*& cache, int width, int height) {
    capture_item_background(bitmap, cache, ItemRect{0, 0, width, height}, 1);
}

void compose_item_bitmap(Gdiplus::GpImage* background, Gdiplus::GpImage* image, Gdiplus::GpBitmap*& cache,
                         int width, int height) {
    // Neither background nor image may be the one held in cache, since it is disposed here before
    // they are read.
    release_cached_image(cache);
    if (!background || !image)
        return;
    GdipBorrowed<GdipBitmap> under(background);
    cache_item_bitmap(*under, cache, width, height);
    if (!cache)
        return;
    GdipBorrowed<GdipBitmap> composed(cache);
    GdipGraphics graphics;
    graphics.get_image_graphics_context(*composed);
    graphics.draw_native_image_rect_rect_i(image, 0, 0, width, height, 0, 0, width, height);
}

void draw_item_image(GdipGraphics& target, const GdipImage& image, const ItemRect& at, int width,
                     int height) {
    // Only a negative size falls back to the rectangle's; 0 is taken as given.
    const auto w = static_cast<float>(width < 0 ? at.width : width);
    const auto h = static_cast<float>(height < 0 ? at.height : height);
    target.draw_image_rect_rect(image, static_cast<float>(at.x), static_cast<float>(at.y), w, h, 0, 0, w, h);
}

GdipBitmap copy_cached_image(Gdiplus::GpBitmap* cache) {
    GdipBitmap copy;
    if (cache) {
        GdipBorrowed<GdipBitmap> cached(cache);
        cached->clone_image(copy);
    }
    return copy;
}

bool ensure_cached_layer(Gdiplus::GpBitmap*& cache, int width, int height) {
    // The size of an existing layer is not compared, so a caller that needs another size must
    // release the word first.
    if (!cache) {
        GdipBitmap layer;
        if (layer.create_bitmap(width, height, PixelFormat32bppARGB))
            cache = static_cast<Gdiplus::GpBitmap*>(layer.detach());
    }
    return cache != nullptr;
}

GdipBitmap copy_cached_or_blank(Gdiplus::GpBitmap* cache, int width, int height) {
    GdipBitmap copy = copy_cached_image(cache);
    if (copy.empty())
        copy.create_bitmap(width, height, PixelFormat32bppARGB);
    return copy;
}
