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
    int checked() const { return checked_; }
    ::testing::AssertionResult all_hold() const;

  private:
    const Pixels& shown_;
    int tolerance_;
    std::function<bool(int, int)> shown_area_;
    int checked_ = 0, failed_ = 0;
    std::string first_failures_;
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

// The ink of a text drawn by GDI+ in black on white in this process, in the given face and pixel size.
SIZE reference_text_ink(const std::wstring& text, const std::wstring& face, float pixel_size);
