#pragma once
// Drawing routines shared by the item painters, the hover painters and the message box: cells of the
// skin's image lists (image lists of globals.h; an empty list draws nothing) and the item caches.
//
// A cell n of a strip lies at source x = (n - 1) x pitch, y = 0. The button and check-box images are
// also drawn by the message box, so those two are drawn under process-wide spin flags.
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"
#include "skin/core/render/item_cache.h"

#include <cstdint>

// New image attributes whose colour matrix is the identity with the alpha factor alpha (row 4, column 4);
// false when GDI+ refuses them.
bool make_alpha_attributes(GdipImageAttributes& attributes, float alpha);

// The framed box of imagelist_Label (22 x 26 cells every 23 pixels, corners 8 x 10) stretched over the
// rectangle. Opacity in percent: 0 draws nothing, 100 plainly, others through an alpha matrix. The
// centre is filled for cells 1 (label, disabled edit) and 2 (edit) only; 4 is the pressed label.
void paint_label_frame(GdipGraphics& graphics, int x, int y, int width, int height, int cell, int opacity);
// The glow of imagelist_Label_Light (corners 8 x 8) around the rectangle.
void paint_label_glow(GdipGraphics& graphics, const ItemRect& rect);
// The button face of imagelist_Button for state 1 normal, 2 hot, 3 pressed, 4 disabled (13 x 28 cells
// every 14 pixels) stretched to (0, 0, width, height).
void draw_button_image(GdipGraphics& graphics, int width, int height, int state);
// Cell of imagelist_CheckBox (21 x 16 every 22).
void draw_check_box_image(GdipGraphics& graphics, int x, int y, int width, int height, int cell,
                          const GdipImageAttributes* attributes = nullptr);
// Cell of imagelist_RadioButton, or imagelist_RadioButton_Square when square (14 x 14 every 15).
void draw_radio_image(GdipGraphics& graphics, int x, int y, int width, int height, int square, int cell,
                      const GdipImageAttributes* attributes = nullptr);
// Cell of imagelist_Link_Icon (12 x 28 every 13).
void draw_link_icon(GdipGraphics& graphics, int x, int y, int width, int height, int cell);
// The 15 x 16 cell of imagelist_Point (every 16) at its own size.
void draw_slider_thumb(GdipGraphics& graphics, int x, int y, int cell,
                       const GdipImageAttributes* attributes = nullptr);

// The edit frame for state 2 focused, 4 disabled, else normal.
void paint_edit_frame(GdipGraphics& graphics, int x, int y, int width, int height, int state);
// The flat edit frame: imagelist_Edit_Light_Metro for state 2, else imagelist_Edit.
void paint_metro_edit_frame(GdipGraphics& graphics, const ItemRect& rect, int state);

// Writes the four values into rect and returns 1; 0 without a record.
int set_rect(ItemRect* rect, int x, int y, int width, int height);
