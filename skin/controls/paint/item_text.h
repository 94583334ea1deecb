#pragma once
// The text drawer of every item caption: an ItemText rendered with GDI+ into an off-screen 32-bit ARGB
// bitmap of the target rectangle's size, then copied into the target; plain, or over a soft halo in
// the effect colour. Also the label's state painter.
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

#include <optional>
#include <string>

// The text with every CR LF pair turned into a lone LF: some gdiplus.dll builds (Wine's) lay out the CR
// of a pair as a missing-glyph box. Whatever draws or measures a text with GDI+ passes it through here.
std::string plain_line_breaks(const std::string& text);

// Draws text into (x, y, width, height) of graphics. An empty text draws nothing.
void draw_text_gdip(GdipGraphics& graphics, int x, int y, int width, int height, const ItemText& text);
// The same in a rectangle; with ItemText.effect the halo variant.
void draw_text_record(GdipGraphics& graphics, const ItemRect& rect, const ItemText& text);
void draw_text_plain(GdipGraphics& graphics, const ItemRect& rect, const ItemText& text);
void draw_text_with_effect(GdipGraphics& graphics, const ItemRect& rect, const ItemText& text);

ItemRect make_rect_record(int x, int y, std::optional<int> width = std::nullopt,
                          std::optional<int> height = std::nullopt);
void paint_label_glow_rect(GdipGraphics& graphics, int x, int y, int width, int height);

// Repaints a Label over its saved background: the plain look into the buffer graphics and, with
// redraw, onto the window graphics with the hover frame (left_down) or glow of a framed, enabled, hot
// label. A label that was never painted is left alone. The buffer bitmap is not read.
void redraw_label(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics,
                  const GdipBitmap& buffer_bitmap, SkinItem& item, int hot, int left_down, int redraw);
