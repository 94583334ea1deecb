/*
 * Composes the whole picture of the message box at its current width and height. Backdrop, bottom
 * bar, frame, items and icon are painted in that order through background_graphics into
 * background_bitmap, while the glowing frame goes into overlay_bitmap. Each built-in layer runs
 * only when draw_stage returns 0 for it, and the After stages are announced only when the built-in
 * layer ran. The items must have their final rectangles beforehand, because their painters capture
 * the layers already lying under them.
 */
#include "skin/msgbox/message_box_window.h"

#include "gdip/gdip_brush.h"
#include "gdip/gdip_pen.h"
#include "skin/controls/paint/item_drawing.h"
#include "skin/core/startup/globals.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/msgbox/msgbox_painters.h"

#include <cmath>

namespace {

// Each channel halfway to white, times over; the top byte becomes 0.
std::uint32_t lighten(std::uint32_t colour, int times) {
    for (int k = 0; k < times; ++k) {
        std::uint32_t out = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const std::uint32_t c = (colour >> shift) & 0xFF;
            // Three passes take a channel of 100 to 177, 216 and 235. A channel at 255 stays
            // there.
            out |= ((c + 255) / 2) << shift;
        }
        colour = out;
    }
    return colour & 0x00FFFFFF;
}

std::vector<float> identity_matrix() {
    std::vector<float> matrix(25, 0.0f);
    // The matrix is 5 x 5, so its diagonal lies at indexes 0, 6, 12, 18 and 24.
    for (int i = 0; i < 5; ++i)
        matrix[static_cast<std::size_t>(i * 6)] = 1.0f;
    return matrix;
}

} // namespace

void MessageBoxWindow::compose_background() {
    const std::int32_t W = width, H = height;
    const float fw = static_cast<float>(W), fh = static_cast<float>(H);
    background_bitmap.dispose_image();
    background_bitmap.create_bitmap(W, H, PixelFormat32bppARGB);
    background_graphics.delete_graphics();
    background_graphics.get_image_graphics_context(background_bitmap);
    const auto graphics = reinterpret_cast<std::uintptr_t>(background_graphics.native());
    const auto image = reinterpret_cast<std::uintptr_t>(background_bitmap.image());
    const auto uw = static_cast<std::uintptr_t>(W), uh = static_cast<std::uintptr_t>(H);

    HRGN region = nullptr;
    // A nonzero return leaves region null, so the reset further down is skipped too and a clip set
    // by the handler stays in force for the later layers.
    if (draw_stage(MsgBoxDrawStage::Clip, graphics, image, uw, uh) == 0) {
        region = CreateRoundRectRgn(8, 8, W - 7, H - 7, 8, 8);
        background_graphics.set_clip_hrgn(region);
    }
    draw_stage(MsgBoxDrawStage::Clipped, graphics, image, uw, uh);

    if (draw_stage(MsgBoxDrawStage::Background, graphics, image, uw, uh) == 0) {
        if (!background_translucent) {
            // Source and destination have the same size, so nothing is scaled; the offset of 6
            // pushes the last columns and rows past the bitmap's edge.
            background_graphics.draw_image_rect_rect_i(faded_background.covering(W, H), 6, 6, W, H, 0, 0, W,
                                                       H);
        } else {
            GdipImageAttributes translucent;
            // The same picture as above, at a fifth or half of its strength, over a bitmap that is
            // still fully transparent.
            make_alpha_attributes(translucent, os_version_code >= 8 ? 0.2f : 0.5f);
            background_graphics.draw_image_rect_rect_i(faded_background.covering(W, H), 6, 6, W, H, 0, 0, W,
                                                       H, Gdiplus::UnitPixel, &translucent);
        }
        // At a height of 155 the wash fades in down to 87.5 and the band fills the 22.5 pixels
        // from there to the bar at 110.
        const float half = fh * 0.5f + 10.0f;
        GdipLinearGradientBrush wash;
        wash.create_line_brush_wrap(Gdiplus::PointF(0, 0), Gdiplus::PointF(0, half), 0x00FFFFFF, 0xDCFFFFFF,
                                    Gdiplus::WrapModeTile);
        background_graphics.fill_rectangle(wash, 0, 0, fw, half);
        GdipSolidBrush band;
        // The same colour the wash ends in, so no seam shows where the two meet.
        band.create_solid_fill(0xDCFFFFFF);
        background_graphics.fill_rectangle(band, 0, half, fw, std::fabs(half - (fh - 45.0f)));

        const std::uint32_t average = theme_colours.average;
        GdipLinearGradientBrush bar;
        bar.create_line_brush_wrap(Gdiplus::PointF(0, fh - 45.0f), Gdiplus::PointF(0, 40.0f), average,
                                   lighten(average, 3) | 0xFF000000, Gdiplus::WrapModeTile);
        // The bottom 45 pixels lie behind the buttons and the check box, which create_window
        // places from H - 36.5 and H - 33.5.
        background_graphics.fill_rectangle(bar, 0, fh - 45.0f, fw, 45.0f);
        GdipPen line;
        // lighten returns a top byte of 0, so the alpha has to be put back or the line would be
        // invisible.
        line.create_pen1(lighten(average, 2) | 0xFF000000, 1.0f);
        background_graphics.draw_line(line, 0, fh - 45.0f, fw, fh - 45.0f);
        GdipPen white;
        white.create_pen1(0xFFFFFFFF, 1.0f);
        background_graphics.draw_line(white, 0, fh - 44.0f, fw, fh - 44.0f);
        draw_stage(MsgBoxDrawStage::AfterBackground, graphics, image, uw, uh);
    }
    // The frame and the items are drawn unclipped. The region doubles as the sign that the clip
    // was set here.
    if (region) {
        background_graphics.reset_clip();
        DeleteObject(region);
    }

    if (draw_stage(MsgBoxDrawStage::Frame, graphics, image, uw, uh) == 0) {
        msgbox_draw_frame_border(background_graphics, fw, fh);
        draw_stage(MsgBoxDrawStage::AfterFrame, graphics, image, uw, uh);
    }

    image_attributes.dispose_image_attributes();
    image_attributes.create_image_attributes();
    // Identity leaves colour and alpha as they are until an entry is changed.
    colour_matrix = identity_matrix();

    overlay_bitmap.dispose_image();
    overlay_bitmap.create_bitmap(W, H, PixelFormat32bppARGB);
    {
        GdipGraphics overlay;
        overlay.get_image_graphics_context(overlay_bitmap);
        const auto og = reinterpret_cast<std::uintptr_t>(overlay.native());
        const auto oi = reinterpret_cast<std::uintptr_t>(overlay_bitmap.image());
        // This stage hands out the overlay's own graphics and image, so a handler draws into
        // overlay_bitmap and not into the background.
        if (draw_stage(MsgBoxDrawStage::Overlay, og, oi, uw, uh) == 0) {
            msgbox_draw_aero_frame(overlay, fw, fh);
            draw_stage(MsgBoxDrawStage::AfterOverlay, og, oi, uw, uh);
        }
        overlay.delete_graphics();
    }

    if (draw_stage(MsgBoxDrawStage::Items, graphics, image, uw, uh) == 0) {
        for (std::int32_t i = 1; i <= item_count; ++i) {
            SkinItem& entry = *item(i);
            // The painters read pixels back from background_bitmap, so drawing still queued has to
            // reach it first.
            background_graphics.flush(Gdiplus::FlushIntentionSync);
            if (entry.visible) {
                // Kind 1 is what show_items gives the close button.
                if (entry.kind == ItemKind::Button)
                    msgbox_paint_button(background_graphics, entry, background_bitmap);
                else if (static_cast<std::int32_t>(entry.kind) == 1)
                    msgbox_paint_close_button(background_graphics, entry, background_bitmap);
                else if (entry.kind == ItemKind::Label)
                    msgbox_paint_label(background_graphics, entry, background_bitmap);
                else if (entry.kind == ItemKind::CheckBox)
                    msgbox_paint_check_box(background_graphics, entry, background_bitmap);
            }
            // At 0 the redraw painters lay no hot or pressed face over the composed look. Hidden
            // items are reset as well.
            entry.opacity = 0;
        }
        draw_stage(MsgBoxDrawStage::AfterItems, graphics, image, uw, uh);
    }

    if (icon != 0 && draw_stage(MsgBoxDrawStage::Icon, graphics, image, uw, uh) == 0) {
        // The field holds either an icon code or an image pointer, told apart by size: 48 picks a
        // skin cell, a value above 4096 is drawn as an image.
        if (icon <= 4096)
            msgbox_draw_icon(background_graphics, 30, 40, static_cast<std::uint32_t>(icon));
        else
            background_graphics.draw_native_image_rect_i(reinterpret_cast<Gdiplus::GpImage*>(icon), 30, 40,
                                                         60, 60);
        draw_stage(MsgBoxDrawStage::AfterIcon, graphics, image, uw, uh);
    }
    draw_stage(MsgBoxDrawStage::End, graphics, image, uw, uh);
    background_graphics.flush(Gdiplus::FlushIntentionSync);
}
