#pragma once
#include "gdip/gdip_bitmap.h"
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

#include <functional>

// The shared steps of every state painter, on the item's area r: the item's look is rebuilt in its
// cached picture by plain, laid over the saved background, then over draws on top (both looks), caches
// sees the result (to keep copies), late draws on top of what the copies keep, it goes into the back
// buffer; with redraw, extras adds the window-only look and the result goes onto the window.
using StateDraw = std::function<void(GdipGraphics&)>;
void paint_item_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                      const ItemRect& r, int redraw, const StateDraw& plain, const StateDraw& over,
                      const std::function<void(const GdipBitmap&)>& caches, const StateDraw& extras,
                      const StateDraw& late = nullptr);
