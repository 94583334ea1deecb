#pragma once
// Hover painters: one frame of an item's hover fade, composed off screen from the item's cached normal
// look and its hot (paint state 2) or pressed (3) look drawn over it at blend percent (0 to 100).
#include "gdip/gdip_bitmap.h"
#include "gdip/gdip_graphics.h"
#include "gdip/gdip_image_attributes.h"
#include "skin/core/window/skin_item.h"

// The button's frame goes onto the window only: the back buffer keeps the normal look.
void paint_button_hover(GdipGraphics& window_graphics, const GdipBitmap& hover_image, SkinItem& item,
                        int paint_state, int blend, int focused);
// A framed label: its glow (hot) or pressed frame faded over its look, onto the window only.
void paint_label_hover(GdipGraphics& window_graphics, SkinItem& item, int paint_state, int blend);
// A caption button of the frame (plain codes 1 to 4), onto the window only.
void paint_caption_button_hover(GdipGraphics& window_graphics, SkinItem& item, int paint_state, int blend);
