#pragma once
// One piece of a sliced skin cell (a corner, an edge or the centre of a nine-slice frame) drawn over its
// destination rectangle, stretched or not.
#include "gdip/gdip_graphics.h"

// Draws the source rectangle of the image over the destination rectangle (pixel units, through the
// attributes when given). A stretched piece is drawn a destination pixel wider on each stretched side,
// with its source widened to match, and clipped back to the destination: a pixel on the very edge of
// the destination otherwise maps to a point a rounding error outside the source rectangle, which
// Wine's GDI+ leaves unpainted, so a stretched edge or centre lost its first column or row.
void draw_stretched_piece(GdipGraphics& graphics, const GdipBitmap& image, const Gdiplus::RectF& destination,
                          const Gdiplus::RectF& source, const GdipImageAttributes* attributes = nullptr);

// Draws a source strip under a pixel thin (one column or row of the image, as its start names it) stretched
// over the destination rectangle: every destination pixel shows that column or row, without neighbours.
// Wine's GDI+ maps the destination back onto so thin a source with rounding errors that grow with the
// distance from the origin, so pixels at either end of the stretch went unpainted or took a neighbour;
// the strip is drawn instead from the middle of its pixel, over three times its length, clipped back, with
// nearest-neighbour sampling. The other axis is drawn as draw_stretched_piece draws it.
void draw_stretched_line(GdipGraphics& graphics, const GdipBitmap& image, const Gdiplus::RectF& destination,
                         const Gdiplus::RectF& source, const GdipImageAttributes* attributes = nullptr);
