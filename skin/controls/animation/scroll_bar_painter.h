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

// The bar's draw routine may add or delete items: the result is the bar as the store holds it after
// the painting (nullptr when the routine deleted it), the one record a caller may go on with.
SkinItem* paint_scroll_bar(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                           const ScrollBarPaint& paint);

// One frame of the bar's hover fade onto the window only: the resting bar, with its glow, arrows and
// thumb in the paint state (2 hot, 3 pressed) over it at blend percent.
void paint_scroll_bar_hover(GdipGraphics& window_graphics, SkinItem& item, int paint_state, int blend);
