#pragma once
// Painters of the counted-step animations: a switch's knob, the gliding edit-focus frame and the frames
// of animation boxes.
#include "gdip/gdip_bitmap.h"
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

#include <cstdint>

// An animation box's strip of frames, held by the item by address (image_1 loop, image_2 hover).
struct AnimationStrip {
    std::int32_t background; // -1 none; up to 0xFFFF a cell of this strip; above, a native image
    std::int32_t image;      // native image: one row of equally wide cells
    std::int32_t separated;  // non-zero: 1-pixel gap between cells
    std::int32_t cell_count;
    std::int32_t first_frame; // 1-based
    std::int32_t last_frame;
};

// Paints one switch into the back buffer; with to_window also to the window, where hot and pressed
// knobs are added.
void draw_switch(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item, bool hot,
                 bool pressed, bool to_window);

// Draws the edit-focus glow around frame over a copy of the back buffer's area onto the window; the
// final frame also stays in the back buffer.
void paint_moving_frame(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics,
                        const GdipBitmap& back_buffer, const ItemRect& area, const ItemRect& frame,
                        bool final);

// One frame of an animation box: the loop strip, or the hover strip forward while hot and backward
// after the pointer left.
void advance_animation_frame(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics,
                             const GdipBitmap& back_buffer, SkinItem& item, bool hot);
void draw_animation_frame_image(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics,
                                const GdipBitmap& back_buffer, SkinItem& item, const AnimationStrip* strip,
                                std::int32_t frame, bool hot);
// Cell |cell| (1-based) of the strip at (x, y) at its own size; nothing outside 1..cell_count.
void draw_animation_cell(GdipGraphics& graphics, const AnimationStrip& strip, std::int32_t x, std::int32_t y,
                         std::int32_t cell);
// The pressed (or released) look of an animation box that does not loop: the owner's drawing for the
// code, then the hover strip's background and last frame, over the saved background, onto the window.
void draw_animation_frame(GdipGraphics& window_graphics, SkinItem& item, const AnimationStrip* strip,
                          bool pressed);
