#pragma once
// State painters: an item redrawn after a change of state over the background saved under it. The plain
// look goes into the back buffer (buffer graphics); with redraw the hot, pressed or focused look is
// drawn onto the window (window graphics) as well, and only there. An item never painted is left
// alone; a hidden one is erased to its saved background.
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

void paint_button_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item, int hot,
                        int left_down, int redraw);
void paint_image_box_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                           int hot, int left_down, int redraw);
void paint_check_box_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                           int hot, int redraw);
void paint_radio_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item, int hot,
                       int redraw);
void paint_link_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                      int redraw);
void paint_edit_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                      int focused, int redraw);
void paint_progress_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                          int redraw);
void paint_group_box_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                           int redraw);
void paint_navigation_tile_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics,
                                 SkinItem& item, int hot, int left_down, int redraw);
