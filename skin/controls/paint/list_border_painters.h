#pragma once
// The list border of a control host, drawn from the nine pieces of "imagelist_ListBorder".
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

// The nine pieces stretched over (x, y, width, height): a 27-pixel top band, the body and a 6-pixel
// bottom band, with 4-pixel sides.
void paint_list_border_frame(GdipGraphics& graphics, int x, int y, int width, int height);
// The frame, with the inside of its top band filled with the skin's body colour.
void paint_list_border_rect(GdipGraphics& graphics, int x, int y, int width, int height);

// Render painter of a control host: its border over the whole host (inner_rect).
void paint_list_border(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap);
