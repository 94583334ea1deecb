#pragma once
// Pixels for end-to-end checks: what the screen shows of a window, and the picture files the program
// draws from, read independently of the program's own code (GDI for the screen, the GDI+ flat API for
// files).
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
};

// A picture as straight (not premultiplied) RGBA; an empty one when it could not be had.
class Pixels {
  public:
    Pixels() = default;
    Pixels(int width, int height) : width_(width), height_(height), data_(size_t(width) * height) {}
    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return data_.empty(); }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Rgba at(int x, int y) const { return contains(x, y) ? data_[size_t(y) * width_ + x] : Rgba{}; }
    void set(int x, int y, Rgba p) { data_[size_t(y) * width_ + x] = p; }

  private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba> data_;
};

// The screen's pixels in a rectangle of screen coordinates (opaque).
Pixels capture_screen(const RECT& area);
// A window's client area as the screen shows it, and where that area lies on the screen.
RECT client_area_on_screen(HWND window);
Pixels capture_client_area(HWND window);
Pixels capture_window(HWND window);

// GDI+ for this process, started on first use.
bool gdiplus_started();
// A PNG, JPEG or BMP file decoded by GDI+.
Pixels load_picture_file(const std::string& path);
// Writes a 32-bit BMP, to look at a capture when a check fails.
bool save_bitmap_file(const Pixels& pixels, const std::string& path);

// Source-over of a straight-alpha pixel onto an opaque one.
Rgba over(Rgba top, Rgba bottom);
// Each of red, green and blue within the tolerance.
bool near_colour(Rgba a, Rgba b, int tolerance);
std::string describe(Rgba p);
