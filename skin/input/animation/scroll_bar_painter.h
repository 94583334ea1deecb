#pragma once
// The scroll bar's state painter: the bar redrawn after a change of thumb, range, look or visibility,
// into the back buffer in its resting look and, when present is set, onto the window in its hot or
// pressed look.
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

struct ScrollBarPaint {
    bool use_composed = false; // the cached bar without its thumb is still right: only the thumb moved
    bool hot = false;
    bool pressed = false;
    bool present = false;
};

void paint_scroll_bar(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                      const ScrollBarPaint& paint);
