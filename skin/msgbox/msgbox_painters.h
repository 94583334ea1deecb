#pragma once
// The message box's painters: its text, the images only the box draws (frame, glowing frame, icon, each
// under its own process-wide spin flag), the render painters that compose an item into the background
// picture and cache what its fades start from, and the tick painters that repaint an item in its
// current look. Button faces, check-box cells and the close button come from the shared painters.
#include "gdip/gdip_bitmap.h"
#include "gdip/gdip_graphics.h"
#include "gdip/gdip_image_attributes.h"
#include "skin/core/window/skin_item.h"

#include <windows.h>

#include <cstdint>

extern volatile LONG frame_border_image_lock;
extern volatile LONG aero_image_lock;
extern volatile LONG msgbox_icon_image_lock;

// The mark a text cut short ends with: "…" in the program's code page.
extern const char msgbox_end_mark[];

// The pixel size of a text in the component's UI font (multi-line as its line breaks make it), laid out
// in a width: a multi-line text wraps there.
SIZE msgbox_measure_text(const ItemText& text, float layout_width = 10000.0f);
// The text as it is drawn into an area: all of it when its lines fit the area's height, else the longest
// run of its first characters that fits with the end mark after it. Wine's GDI+ draws only the lines
// that fit an area, from the top of the text, but centres the whole text: a text much taller than its
// area would be drawn above it (over the title), and one several times taller out of the picture.
std::string msgbox_fitted_text(const ItemText& text, const Gdiplus::RectF& area);
// Draws a text record into a rectangle: the glow in the effect colour first when asked for.
void msgbox_draw_text(GdipGraphics& graphics, const ItemText& text, const Gdiplus::RectF& area);

void msgbox_draw_frame_border(GdipGraphics& graphics, float width, float height);
void msgbox_draw_aero_frame(GdipGraphics& graphics, float width, float height);
// An icon code up to 4096 from the skin's icon cells.
void msgbox_draw_icon(GdipGraphics& graphics, float x, float y, std::uint32_t icon);

// Render painters: cache under_bitmap from the background under the item, compose the item's normal
// look (composed_bitmap for buttons) and draw it into the background.
void msgbox_paint_button(GdipGraphics& background_graphics, SkinItem& item, const GdipBitmap& background);
void msgbox_paint_label(GdipGraphics& background_graphics, SkinItem& item, const GdipBitmap& background);
void msgbox_paint_check_box(GdipGraphics& background_graphics, SkinItem& item, const GdipBitmap& background);
// The close caption button as a skinned window draws it; its pictures before and after.
void msgbox_paint_close_button(GdipGraphics& background_graphics, SkinItem& item,
                               const GdipBitmap& background);

// Tick painters.
void msgbox_redraw_check_box(GdipGraphics& canvas_graphics, GdipGraphics& background_graphics,
                             SkinItem& item);
void msgbox_redraw_button(GdipGraphics& canvas_graphics, SkinItem& item);
void msgbox_redraw_close_button(GdipGraphics& canvas_graphics, const GdipBitmap& close_image,
                                GdipGraphics& background_graphics, SkinItem& item, bool clear_first);
// A label over the background picture cached under it; erases it when hidden or empty.
void msgbox_draw_text_label(GdipGraphics& canvas_graphics, GdipGraphics& background_graphics, SkinItem& label,
                            bool translucent);
