#pragma once
// The steps every render painter shares.
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

#include <functional>

using DrawContent = std::function<void(GdipGraphics&, const ItemRect&)>;

// Background under r saved, nothing more for an invisible item, the item image (kind_background) built
// once by content and drawn at r. False when the item is not drawn.
bool paint_item_image(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap, const ItemRect& r,
                      const DrawContent& content);
