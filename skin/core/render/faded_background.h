#pragma once
// The faded copy of the default background (faded_background). Its full size is the screen's plus 10
// each way, and building all of it costs more than a first frame needs, so the kit leaves it to be built
// from the picture when something first draws it, and only as large as that draw reads: the pixels of a
// smaller build are those of the full one at the same places.
#include "gdip/gdip_bitmap.h"

#include <cstdint>

class FadedBackground {
  public:
    FadedBackground() = default;
    FadedBackground(const FadedBackground&) = delete;
    FadedBackground& operator=(const FadedBackground&) = delete;

    // Drops the bitmap; it is built from the picture when first asked for. The picture (not owned) must
    // live until the bitmap is complete, replaced or disposed.
    void build_later(const GdipBitmap& picture);
    // The bitmap with at least its top-left width x height built (as far as its full size reaches).
    const GdipBitmap& covering(std::int32_t width, std::int32_t height);
    // A bitmap another FadedBackground built by covering() from an equal picture, taken in place of the
    // build that covering() would do here; ignored when no picture waits.
    void take_built(GdipBitmap&& built);
    // The bitmap at its full size.
    GdipBitmap& get();
    operator const GdipBitmap&() { return get(); }
    // The bitmap, to be replaced or changed as a whole: whatever was left to build is dropped.
    GdipBitmap& replace();
    FadedBackground& operator=(GdipBitmap&& bitmap);
    bool dispose_image();
    bool empty() { return get().empty(); }
    // True while a picture waits to be built from (all or part of it).
    bool waiting() const { return picture_ != nullptr; }

  private:
    GdipBitmap bitmap_;
    const GdipBitmap* picture_ = nullptr;
};
