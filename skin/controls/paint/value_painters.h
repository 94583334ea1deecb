#pragma once
// Render painters of sliders, switches and progress bars, and the three-part strips they are drawn
// from. The cached item image holds only what does not move with the value (track, background);
// thumb, knob and bar are drawn into the target on every paint.
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

void paint_slider(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap);
void paint_switch(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap);
void paint_progress(GdipGraphics& graphics, SkinItem& item, const GdipBitmap& bitmap);

// Slider track cell of imagelist_SliderBkg, and the fill of imagelist_SliderProgress, at their own
// heights (28 and 9), nearest neighbour.
void paint_slider_track(GdipGraphics& graphics, int x, int y, int width, int height, int cell);
void paint_slider_fill(GdipGraphics& graphics, int x, int y, int width, int height);
void draw_slider_track_image(GdipGraphics& graphics, const ItemRect& rect, int cell);
void draw_slider_fill_image(GdipGraphics& graphics, const ItemRect& rect);

// Progress strips: cell of the list drawn as left cap, stretched middle column and right cap at the
// list's own height, with the graphics' interpolation as set.
void draw_progress_strip(GdipGraphics& graphics, const ItemRect& rect, int cell);
void draw_texture_progress_strip(GdipGraphics& graphics, const ItemRect& rect, int cell);
void draw_user_progress_strip(GdipGraphics& graphics, const ItemRect& rect, int cell);
void draw_task_progress_strip(GdipGraphics& graphics, const ItemRect& rect, int cell);
void draw_glass_progress_a_strip(GdipGraphics& graphics, const ItemRect& rect, int cell);
void draw_glass_progress_b_strip(GdipGraphics& graphics, const ItemRect& rect, int cell);
void draw_bt_progress_strip(GdipGraphics& graphics, const ItemRect& rect, int cell);
void draw_rgl_progress_strip(GdipGraphics& graphics, const ItemRect& rect, int cell);
void draw_colour_progress_strip(GdipGraphics& graphics, const ItemRect& rect, int cell);
void draw_health_progress_strip(GdipGraphics& graphics, const ItemRect& rect, int cell);

// The strip routine and cells of a progress style; cell 0 = nothing to draw.
using ProgressStrip = void (*)(GdipGraphics&, const ItemRect&, int);
struct ProgressLook {
    ProgressStrip strip = nullptr;
    int background_cell = 0;
    int bar_cell = 0;
};
ProgressLook progress_look(int style);
