#pragma once
// The message box's painters: text, the shared skin images (each under its own process-wide spin
// flag), the render painters that compose an item into the background picture and cache what its
// fades start from, and the tick painters that repaint an item in its current look.
#include "gdip/gdip_bitmap.h"
#include "gdip/gdip_graphics.h"
#include "gdip/gdip_image_attributes.h"
#include "skin/core/skin_item.h"

#include <windows.h>

#include <cstdint>

// Holds a process-wide flag for the length of one draw: taken with InterlockedCompareExchange.
class SpinFlagGuard {
  public:
    explicit SpinFlagGuard(volatile LONG& flag);
    ~SpinFlagGuard();
    SpinFlagGuard(const SpinFlagGuard&) = delete;
    SpinFlagGuard& operator=(const SpinFlagGuard&) = delete;

  private:
    volatile LONG& flag_;
};
extern volatile LONG frame_border_image_lock;
extern volatile LONG aero_image_lock;
extern volatile LONG msgbox_icon_image_lock;
extern volatile LONG msgbox_button_image_lock;
extern volatile LONG msgbox_check_box_image_lock;

// The TextStyle word into the text record: alignment, bold, underline, strikeout, multi-line,
// vertical, right-to-left and the glow effect.
void msgbox_decode_text_style(ItemText& text, std::int32_t style);
// The pixel size of a text in the component's UI font (multi-line as its line breaks make it).
SIZE msgbox_measure_text(const ItemText& text);
// Draws a text record into a rectangle: the glow in the effect colour first when asked for.
void msgbox_draw_text(GdipGraphics& graphics, const ItemText& text, const Gdiplus::RectF& area);

// An alpha-only colour matrix (identity with the alpha factor alpha); false when GDI+ refuses it.
bool make_alpha_attributes(GdipImageAttributes& attributes, float alpha);

void msgbox_draw_frame_border(GdipGraphics& graphics, float width, float height);
void msgbox_draw_aero_frame(GdipGraphics& graphics, float width, float height);
// An icon code up to 4096 from the skin's icon cells.
void msgbox_draw_icon(GdipGraphics& graphics, float x, float y, std::uint32_t icon);
// The skin button face of cell state (1 normal, 2 hot, 3 pressed, 4 disabled), nine-sliced to w x h.
void msgbox_draw_button_face(GdipGraphics& graphics, std::int32_t state, std::int32_t w, std::int32_t h);
// One 21 x 16 cell (1 to 6) of the check-box image.
void msgbox_draw_check_cell(GdipGraphics& graphics, std::int32_t cell, float x, float y, float w, float h,
                            const GdipImageAttributes* attributes = nullptr);
// The close button's cell for the item's state (2 hot, 3 pressed, else normal) at its hit_rect.
void msgbox_draw_close_button(GdipGraphics& graphics, const GdipBitmap& close_image, const SkinItem& item);

// Render painters: cache under_bitmap from the background under the item, compose the item's normal
// look (composed_bitmap for buttons) and draw it into the background.
void msgbox_paint_button(GdipGraphics& background_graphics, SkinItem& item, const GdipBitmap& background);
void msgbox_paint_label(GdipGraphics& background_graphics, SkinItem& item, const GdipBitmap& background);
void msgbox_paint_check_box(GdipGraphics& background_graphics, SkinItem& item, const GdipBitmap& background);
void msgbox_paint_close_button(GdipGraphics& background_graphics, SkinItem& item,
                               const GdipBitmap& background, const GdipBitmap& close_image);

// Tick painters.
void msgbox_redraw_check_box(GdipGraphics& canvas_graphics, GdipGraphics& background_graphics,
                             SkinItem& item);
void msgbox_redraw_button(GdipGraphics& canvas_graphics, SkinItem& item);
void msgbox_redraw_close_button(GdipGraphics& canvas_graphics, const GdipBitmap& close_image,
                                GdipGraphics& background_graphics, SkinItem& item, bool clear_first);
// The running light: marquee sprites at the offset part_rect.x along the border, clipped to the
// button's focus region, over its current look.
void msgbox_paint_button_focus(GdipGraphics& canvas_graphics, const GdipBitmap& hover_image, SkinItem& item);
// A label over the background picture cached under it; erases it when hidden or empty.
void msgbox_draw_text_label(GdipGraphics& canvas_graphics, GdipGraphics& background_graphics, SkinItem& label,
                            bool translucent);
// The focused button's clip for its running light, in item coordinates.
void msgbox_make_focus_region(SkinItem& item);
