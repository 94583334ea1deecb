/*
 * Draws the skin's frames, buttons, marks and icons by cutting cells out of shared image strips.
 * Two routines carry nearly all of it: draw_nine_slice for looks that must stretch without
 * distorting their corners, and draw_cell for marks drawn from one whole cell. The public
 * functions mostly choose the strip, cell and margins, and add what the case needs, such as
 * nearest-neighbour scaling, an alpha matrix or a lock. The edit frame is layered from these
 * parts, with metro_look deciding which strips it uses.
 */
#include "skin/controls/paint/item_drawing.h"

#include "skin/core/render/draw_guards.h"
#include "skin/core/render/stretch_piece.h"
#include "skin/core/startup/globals.h"
#include "skin/core/startup/skin_kit.h"

#include <vector>

namespace {

// Held while a cell of a shared image is drawn; the message box draws the same images.
volatile LONG button_image_lock = 0;
// A flag separate from the button's lets check boxes and buttons be drawn at the same time, as
// they read different images.
volatile LONG check_box_image_lock = 0;

struct Margins {
    int left, top, right, bottom;
};

// Splits a destination length between two fixed ends; ends that do not fit share what there is.
void split(int length, int near_end, int far_end, int& near_out, int& middle_out, int& far_out) {
    // Length 100 with ends 8 and 8 gives 8, 84, 8. Length 10 with ends 5 and 8 does not fit: the
    // near end gets 10 * 5 / 13 = 3, the far end the remaining 7 and the middle 0. Taking the far
    // end by subtraction means rounding loses no pixel.
    if (length >= near_end + far_end) {
        near_out = near_end;
        far_out = far_end;
    } else {
        const int total = near_end + far_end;
        near_out = total > 0 ? length * near_end / total : 0;
        far_out = length - near_out;
    }
    middle_out = length - near_out - far_out;
}

// A cell drawn as nine pieces: corners at their size, edges stretched along, the centre both ways.
void draw_nine_slice(GdipGraphics& graphics, const GdipBitmap& image, int sx, int sy, int sw, int sh,
                     Margins m, int x, int y, int width, int height, bool centre,
                     const GdipImageAttributes* attributes) {
    if (image.empty() || width <= 0 || height <= 0)
        return;
    int dl, dm, dr, dt, dmv, db;
    split(width, m.left, m.right, dl, dm, dr);
    split(height, m.top, m.bottom, dt, dmv, db);
    // The source cuts keep the full margins even when split has shortened the destination ends, so
    // in a small box the corners are shrunk and not cropped. For a label cell the middle source
    // piece is 22 - 8 - 8 = 6 wide and 26 - 10 - 10 = 6 high.
    const int src_x[3] = {sx, sx + m.left, sx + sw - m.right};
    const int src_w[3] = {m.left, sw - m.left - m.right, m.right};
    const int src_y[3] = {sy, sy + m.top, sy + sh - m.bottom};
    const int src_h[3] = {m.top, sh - m.top - m.bottom, m.bottom};
    const int dst_x[3] = {x, x + dl, x + dl + dm};
    const int dst_w[3] = {dl, dm, dr};
    const int dst_y[3] = {y, y + dt, y + dt + dmv};
    const int dst_h[3] = {dt, dmv, db};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !centre)
                continue;
            // Pieces without area are normal here: once the ends use up the whole length, the
            // middle column or row is 0.
            if (dst_w[column] <= 0 || dst_h[row] <= 0 || src_w[column] <= 0 || src_h[row] <= 0)
                continue;
            const Gdiplus::RectF destination(
                static_cast<float>(dst_x[column]), static_cast<float>(dst_y[row]),
                static_cast<float>(dst_w[column]), static_cast<float>(dst_h[row]));
            const Gdiplus::RectF source(static_cast<float>(src_x[column]), static_cast<float>(src_y[row]),
                                        static_cast<float>(src_w[column]), static_cast<float>(src_h[row]));
            draw_stretched_piece(graphics, image, destination, source, attributes);
        }
    }
}

void draw_cell(GdipGraphics& graphics, const GdipBitmap& image, int cell, int pitch, int cell_width,
               int cell_height, int x, int y, int width, int height, const GdipImageAttributes* attributes) {
    // Cells count from 1, so cell 0 serves as "draw nothing" and never leads to a negative source
    // x. Cell 3 of a strip with pitch 22 starts at x 44.
    if (image.empty() || cell < 1)
        return;
    graphics.draw_image_rect_rect(
        image, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
        static_cast<float>(height), static_cast<float>((cell - 1) * pitch), 0.0f,
        static_cast<float>(cell_width), static_cast<float>(cell_height), Gdiplus::UnitPixel, attributes);
}

constexpr Margins label_margins{8, 10, 8, 10};
constexpr int label_pitch = 23, label_cell_width = 22, label_cell_height = 26;

} // namespace

bool make_alpha_attributes(GdipImageAttributes& attributes, float alpha) {
    std::vector<float> matrix(25, 0.0f);
    // The 5 x 5 matrix is stored row by row, so the diagonal sits at indexes 0, 6, 12, 18 and 24.
    // Index 18 scales alpha, while the colours pass unchanged.
    matrix[0] = matrix[6] = matrix[12] = matrix[24] = 1.0f;
    matrix[18] = alpha;
    return attributes.create_image_attributes() && attributes.set_image_attributes_color_matrix(matrix);
}

void paint_label_frame(GdipGraphics& graphics, int x, int y, int width, int height, int cell, int opacity) {
    if (opacity == 0 || cell < 1)
        return;
    // The attributes live to the end of the function because the draw call below takes their
    // address. At opacity 100 they stay unset and a null pointer is passed, which skips the colour
    // matrix; 50 gives a factor of 0.5.
    GdipImageAttributes fade;
    if (opacity != 100)
        make_alpha_attributes(fade, static_cast<float>(opacity) / 100.0f);
    NearestNeighbourScope nearest(graphics);
    draw_nine_slice(graphics, imagelist_Label, (cell - 1) * label_pitch, 0, label_cell_width,
                    label_cell_height, label_margins, x, y, width, height, cell == 1 || cell == 2,
                    opacity != 100 ? &fade : nullptr);
}

void paint_label_glow(GdipGraphics& graphics, const ItemRect& rect) {
    NearestNeighbourScope nearest(graphics);
    // The centre is left out so that the glow can be laid over a finished box without covering its
    // inside.
    draw_nine_slice(graphics, imagelist_Label_Light, 0, 0, 19, 19, Margins{8, 8, 8, 8}, rect.x, rect.y,
                    rect.width, rect.height, false, nullptr);
}

void draw_button_image(GdipGraphics& graphics, int width, int height, int state) {
    if (state < 1 || state > 4)
        return;
    // The guard lives until the function returns, so the flag is held through all nine pieces.
    SpinFlagGuard held(button_image_lock);
    NearestNeighbourScope nearest(graphics);
    draw_nine_slice(graphics, imagelist_Button, (state - 1) * 14, 0, 13, 28, Margins{5, 4, 5, 8}, 0, 0, width,
                    height, true, nullptr);
}

void draw_check_box_image(GdipGraphics& graphics, int x, int y, int width, int height, int cell,
                          const GdipImageAttributes* attributes) {
    SpinFlagGuard held(check_box_image_lock);
    draw_cell(graphics, imagelist_CheckBox, cell, 22, 21, 16, x, y, width, height, attributes);
}

void draw_radio_image(GdipGraphics& graphics, int x, int y, int width, int height, int square, int cell,
                      const GdipImageAttributes* attributes) {
    // Both radio strips share one cell layout, so square changes only the image.
    draw_cell(graphics, square ? imagelist_RadioButton_Square : imagelist_RadioButton, cell, 15, 14, 14, x, y,
              width, height, attributes);
}

void draw_link_icon(GdipGraphics& graphics, int x, int y, int width, int height, int cell) {
    draw_cell(graphics, imagelist_Link_Icon, cell, 13, 12, 28, x, y, width, height, nullptr);
}

void draw_slider_thumb(GdipGraphics& graphics, int x, int y, int cell,
                       const GdipImageAttributes* attributes) {
    draw_cell(graphics, imagelist_Point, cell, 16, 15, 16, x, y, 15, 16, attributes);
}

void paint_metro_edit_frame(GdipGraphics& graphics, const ItemRect& rect, int state) {
    const GdipBitmap& image = state == 2 ? imagelist_Edit_Light_Metro : imagelist_Edit;
    // States other than 2 and 4 fall back to cell 1. State 2 also switches the strip, so its cell
    // 2 at x 23 is read from the light image; state 4 reads x 69 of the ordinary one.
    const int cell = state == 2 ? 2 : state == 4 ? 4 : 1;
    NearestNeighbourScope nearest(graphics);
    draw_nine_slice(graphics, image, (cell - 1) * label_pitch, 0, label_cell_width, label_cell_height,
                    label_margins, rect.x, rect.y, rect.width, rect.height, true, nullptr);
}

void paint_edit_frame(GdipGraphics& graphics, int x, int y, int width, int height, int state) {
    const ItemRect rect{x, y, width, height};
    if (metro_look == 1) {
        // When focused, the normal frame goes down first and the light one is drawn over it. The
        // light frame is thus blended with the normal frame and not with the bare background.
        if (state == 2)
            paint_metro_edit_frame(graphics, rect, 1);
        paint_metro_edit_frame(graphics, rect, state);
        return;
    }
    // The disabled edit borrows the label's cell 1. The other states use cell 2, and focus shows
    // only through the glow added afterwards.
    paint_label_frame(graphics, x, y, width, height, state == 4 ? 1 : 2, 100);
    if (state == 2)
        paint_label_glow(graphics, rect);
}

int set_rect(ItemRect* rect, int x, int y, int width, int height) {
    if (!rect)
        return 0;
    *rect = ItemRect{x, y, width, height};
    return 1;
}
