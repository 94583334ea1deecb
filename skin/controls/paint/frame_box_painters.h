#pragma once
// Render painters of group boxes and navigation tiles, and the group box's framed border.
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

// The nine-slice border of group-box look style (0 to 10); styles 5 and 7 also fill the inside.
void draw_group_box_border(GdipGraphics& graphics, int x, int y, int width, int height, int style);

// Border around the group box (left open behind the caption), caption frame and picture; relative
// draws in coordinates of an image of hit_rect.
void draw_group_box_frame(GdipGraphics& graphics, const SkinItem& item, bool relative);

// The caption's text, drawn with the origin at (ox, oy).
void draw_group_box_caption(GdipGraphics& graphics, const SkinItem& item, int ox, int oy);

void paint_group_box(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap);
void paint_navigation_tile(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap);
