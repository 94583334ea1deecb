#pragma once
// State painters: an item redrawn after a change of state over the background saved under it. The plain
// look goes into the back buffer (buffer graphics); with redraw the hot, pressed or focused look is
// drawn onto the window (window graphics) as well, and only there. An item never painted is left
// alone; a hidden one is erased to its saved background.
#include "gdip/gdip_graphics.h"
#include "skin/controls/paint/state_steps.h"
#include "skin/core/window/skin_item.h"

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
void paint_navigation_tile_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                                 int hot, int left_down, int redraw);
