#pragma once
// Hover frames of navigation tiles (their picture slides or switches while the frame glows) and the
// blink of link labels (icon strip and flashing caption), driven by the hover-fade timer.
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

// A frame at the fade's first and last blend also goes into the back buffer.
void paint_navigation_tile_hover(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                                 int paint_state, int hot, int blend);
// Step anim_step of the link's blink, onto the window only; the last step shows the caption in its
// own colour again.
void paint_link_blink(GdipGraphics& window_graphics, SkinItem& item, int paint_state);
