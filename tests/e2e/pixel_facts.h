#pragma once
// Facts about what the screen shows, checked against the pictures the program draws from: the skin's
// image lists in resources/skin and the icons and background in resources, read from the source tree.
#include "tests/support/screen_pixels.h"
#include "tests/support/wine_path.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A picture of resources/ by its file name there ("skin/imagelist_Button.png"), loaded once.
const Pixels& resource_picture(const std::string& relative);

// Collects the pixels that differ from what they should be; a fact holds when none does.
class PixelFacts {
  public:
    PixelFacts(const Pixels& shown, int tolerance) : shown_(shown), tolerance_(tolerance) {}
    // Only points inside the area count (a window's rounded region cuts its corners away).
    void limit_to(std::function<bool(int, int)> shown_area) { shown_area_ = std::move(shown_area); }
    // The pixel shown at (x, y) is the expected one.
    void expect(const char* what, int x, int y, Rgba expected);
    // The pixel shown at (x, y) is one of the candidates (a stretched piece whose source row or column
    // the scaler picks).
    void expect_one_of(const char* what, int x, int y, const std::vector<Rgba>& candidates);
    // A fact about more than a pixel (a text's ink box), with what was wrong when it fails.
    void expect(const ::testing::AssertionResult& fact);
    int checked() const { return checked_; }
    ::testing::AssertionResult all_hold() const;

  private:
    const Pixels& shown_;
    int tolerance_;
    std::function<bool(int, int)> shown_area_;
    int checked_ = 0, failed_ = 0, failed_pixels_ = 0;
    std::string broader_failures_, first_pixel_failures_; // every broader fact, the first few pixels
};

// The part of a window that its window region lets show, in its client coordinates; all of it when it
// has no region.
std::function<bool(int, int)> shown_part_of(HWND window);
// The same in window coordinates (from the top left corner of its window rectangle).
std::function<bool(int, int)> shown_part_of_window(HWND window);

// The bounding box of the pixels of an area that differ from its backdrop by more than a threshold in
// some channel: where text or an icon was drawn. Empty (right <= left) when nothing was.
RECT ink_box(const Pixels& shown, const RECT& area, const std::function<Rgba(int, int)>& backdrop,
             int threshold = 60);

// The colour a picture comes to when GDI+ draws it into one pixel with high-quality bicubic
// interpolation: what the skin takes as a picture's average colour. Under Wine 8 that draw samples the
// picture's top left corner; Windows averages the whole picture.
Rgba one_pixel_average(const Pixels& picture);

// A background as the skin prepares it for a window from a picture, rebuilt here from the picture alone:
// the picture unscaled at the top left, its right edge blended into the fill colour by a gradient that
// runs from alpha 20 at 50 pixels inside the picture's right edge to alpha 250 at the edge (laid from one
// pixel further in), and the fill colour beyond. Only above the bottom edge's blend, which starts 49
// pixels above the picture's bottom.
class FadedBackdrop {
  public:
    FadedBackdrop(const Pixels& picture, Rgba fill) : picture_(picture), fill_(fill) {}
    Rgba fill() const { return fill_; }
    // Down to this row the backdrop is modelled.
    int modelled_height() const { return picture_.height() - 49; }
    Rgba at(int x, int y) const;

  private:
    const Pixels& picture_;
    Rgba fill_;
};

// The ink box of a single-line text as the font itself measures it: the advance of the text from its
// first to its last inked character (GDI's GetTextExtentPoint32 in the face at the pixel size), less the
// first glyph's left and the last glyph's right bearing, and the union of the glyphs' black boxes above
// and below the base line. Empty when the face cannot be had.
SIZE font_ink_extent(const std::wstring& text, const std::wstring& face, int pixel_size);
