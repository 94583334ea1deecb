#pragma once
// A picture prepared once for the frames of an animation and drawn straight into a LayeredCanvas's DIB.
//
// A GDI+ draw of a whole picture through a device context costs tens of milliseconds here (the pixels
// are resampled one call at a time, then blended through a temporary DIB), more than one frame may
// take. This draws the same pixels in one pass: the picture is read once as GDI+ reads it
// (unpremultiplied ARGB), every canvas pixel is mapped back into the picture and sampled with GDI+'s
// default filter (bilinear between the four neighbours, transparent outside the picture, no pixel
// offset), premultiplied, and laid over the canvas.
#include "gdip/gdip_bitmap.h"
#include "skin/core/render/layered_canvas.h"

#include <windows.h>

#include <cstdint>
#include <vector>

class CanvasPicture {
  public:
    // Reads the whole picture; false (and empty) when it has no pixels to read.
    bool load(const GdipBitmap& picture);
    void release();
    bool empty() const { return pixels_.empty(); }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }

    // The whole picture scaled into the rectangle (x, y, w, h) of the canvas, over what it holds.
    void draw(LayeredCanvas& canvas, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) const;
    // The whole picture into the parallelogram given by its upper-left, upper-right and lower-left corners.
    void draw_points(LayeredCanvas& canvas, POINT upper_left, POINT upper_right, POINT lower_left) const;

  private:
    // Where a mapped coordinate falls between two picture pixels.
    struct Tap {
        std::int32_t first = 0, second = 0;
        float along = 0;
        std::uint32_t weight = 0; // along in 255ths, rounded: what the blends use
    };
    static Tap tap_of(float position);
    std::uint32_t sample(const Tap& x, const Tap& y) const;
    std::uint32_t at(std::int32_t x, std::int32_t y) const;

    std::vector<std::uint32_t> pixels_; // top-down rows of unpremultiplied ARGB
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};
