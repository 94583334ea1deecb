#pragma once
// The scroll bar's pieces: track, arrows and thumb with its grip, shared by its render painter, its
// state painter and its hover fade.
#include "gdip/gdip_graphics.h"
#include "gdip/gdip_image_attributes.h"
#include "skin/core/window/skin_item.h"

#include <optional>

// The track image stretched over the rectangle; style 1 is vertical.
void draw_scroll_bar_background(GdipGraphics& graphics, std::int32_t style, int x, int y, int width,
                                int height);

// Both arrows (part_rect and anim_rect) in one state 1 to 4; relative draws in the bar's own coordinates.
void draw_scroll_bar_rows(GdipGraphics& graphics, const SkinItem& item, const GdipImageAttributes* attributes,
                          int state, bool relative);

// The thumb (inner_rect) in state 1 to 4 with its grip, offered to the item's draw routine first.
// blend, when given, is the hover fade's progress 0 to 100. Gives back the bar as the store holds it
// after the routine (nullptr when the routine deleted it): the caller goes on with that record only.
SkinItem* draw_scroll_bar_parts(GdipGraphics& graphics, SkinItem& item, const GdipImageAttributes* attributes,
                                int state, bool relative, std::optional<int> blend = std::nullopt);

// The render painter: track (unless the draw routine drew it) and arrows cached, thumb on top.
void paint_scroll_bar_item(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap);
