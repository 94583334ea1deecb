#pragma once
// Hover frames of image boxes, sliders and switches, and the slider's state painter.
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_item.h"

#include <windows.h>

// The image box's frame at blend: its normal look (or, for the cross-fade look while hot, the normal
// picture fading out) under the state picture fading in; its draw routine may take over either copy.
void paint_image_box_hover(HWND hwnd, GdipGraphics& window_graphics, GdipGraphics& buffer_graphics,
                           SkinItem& item, int hot, int paint_state, int blend);
// The slider's thumb in the state's cell at blend, into the back buffer and onto the window (the band
// that holds the thumb only).
void paint_slider_hover(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item,
                        int paint_state, int blend);
// Redraws the slider from its cached background: the normal thumb into the back buffer; with to_window
// the hot or pressed thumb onto the window too.
void redraw_slider(GdipGraphics& window_graphics, GdipGraphics& buffer_graphics, SkinItem& item, int hot,
                   int pressed, int dragging, int to_window);
// The switch's knob in its hot or pressed cell at blend, onto the window only.
void paint_switch_hover(GdipGraphics& window_graphics, SkinItem& item, int paint_state, int blend);
