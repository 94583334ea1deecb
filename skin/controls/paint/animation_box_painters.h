#pragma once
// The animation box: an item stored by its owner through set_item (no add operation), whose image_1
// holds the address of its frame strip. Its render painter draws the strip's resting frame into the
// back buffer; its state painter redraws it over the saved background.
#include "gdip/gdip_bitmap.h"
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

void paint_animation_box(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap);
// With redraw also onto the window, where a hot box shows its current frame.
void paint_animation_box_state(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics,
                               const GdipBitmap& buffer_bitmap, SkinItem& item, int hot, int redraw);
