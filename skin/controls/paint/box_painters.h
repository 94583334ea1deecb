#pragma once
// Render painter of edits: the frame and the icon. The edit's text and caret are drawn over it by the
// edit drawing routines, which are not part of this library yet.
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

void paint_edit(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap);
