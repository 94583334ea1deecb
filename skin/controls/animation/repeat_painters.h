#pragma once
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

#include <cstdint>

// The light band of a progress bar's spinner at offset, over the bar's current picture (the fill, or
// once after the checked flag the whole bar), into the back buffer and onto the window.
void paint_progress_spinner(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                            std::int32_t offset);
