#pragma once
// Frames of check boxes and radio buttons (hover and check transition), and the focused button's
// marquee.
#include "gdip/gdip_bitmap.h"
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

// One frame of the box with the hover highlight at blend and the tick at the transition's step, into the
// back buffer and onto the window.
void paint_check_box_hover(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                           int paint_state, int hot, int blend);
void paint_radio_hover(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                       int paint_state, int hot, int blend);
// The marquee at part_rect.x along the button's edge over its current picture, clipped to the focus
// region; at origin 1 drawn at (0, 0), else at the button's place.
void paint_button_focus(GdipGraphics& graphics, const GdipBitmap& hover_image, SkinItem& item, int at_origin);
