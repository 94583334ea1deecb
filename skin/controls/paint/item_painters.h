#pragma once
// Render painters of labels, buttons, edits, check boxes, links, radio buttons and image boxes. Each
// saves the background under its item first, then draws the item's resting look from its cached item
// image (SkinItem.kind_background, built on the first paint and reused); an invisible item only saves
// its background. Hover and state looks belong to the state painters.
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

void paint_label(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap);
void paint_button(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap);
void paint_check_box(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap);
void paint_link(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap);
void paint_radio_button(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap);
void paint_image_box(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap);

// Vertical place of a check box (16 high) or a radio circle (14 high) in an item of that height.
inline int box_top(int item_height, int box_height) {
    return (item_height - box_height) / 2;
}

// The link text colour while the link is disabled: opaque grey.
constexpr Gdiplus::ARGB disabled_link_colour = 0xFF808080;
