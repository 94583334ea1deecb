#include "skin/core/render/background_image.h"
#include "skin/core/startup/globals.h"
#include "skin/core/render/render.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/core/window/skin_window.h"

#include <cstring>

namespace {

void fill_buffer(GdipGraphics& graphics, Gdiplus::ARGB colour, float width, float height) {
    GdipSolidBrush brush;
    brush.create_solid_fill(colour);
    graphics.fill_rectangle(brush, 0, 0, width, height);
    brush.delete_brush();
}

// buffer := a new device bitmap holding the top-left W x H pixels of the picture exactly, as a clone of
// that area would; false (buffer empty) when the picture does not cover it.
bool copy_picture_area(const GdipBitmap& picture, GdipBitmap& buffer, std::int32_t width,
                       std::int32_t height) {
    if (width <= 0 || height <= 0 || picture.empty() ||
        picture.get_image_width() < static_cast<UINT>(width) ||
        picture.get_image_height() < static_cast<UINT>(height))
        return false;
    Gdiplus::BitmapData source{}, target{};
    GdipBitmap& readable = const_cast<GdipBitmap&>(picture); // a read lock leaves the picture as it was
    if (!readable.bitmap_lock_bits(Gdiplus::Rect(0, 0, width, height), Gdiplus::ImageLockModeRead,
                                   PixelFormat32bppARGB, source))
        return false;
    bool copied = false;
    if (buffer.create_device_bitmap(width, height) &&
        buffer.bitmap_lock_bits(Gdiplus::Rect(0, 0, width, height), Gdiplus::ImageLockModeWrite,
                                PixelFormat32bppARGB, target)) {
        for (std::int32_t y = 0; y < height; ++y)
            std::memcpy(static_cast<std::uint8_t*>(target.Scan0) + y * target.Stride,
                        static_cast<const std::uint8_t*>(source.Scan0) + y * source.Stride,
                        static_cast<std::size_t>(width) * 4);
        buffer.bitmap_unlock_bits(target);
        copied = true;
    }
    readable.bitmap_unlock_bits(source);
    if (!copied)
        buffer.dispose_image();
    return copied;
}

// The back buffer becomes the top-left W x H of the picture, cloned when the picture covers the
// window; otherwise a fresh buffer in the fill colour with the picture unscaled over it.
// The buffer is made over a device bitmap, so painting is one bit-block copy (see copy_buffer_to).
void replace_buffer_with_picture(GdipBitmap& buffer, GdipGraphics& graphics, const GdipBitmap& picture,
                                 Gdiplus::ARGB fill, std::int32_t width, std::int32_t height) {
    graphics.delete_graphics();
    buffer.dispose_image();
    if (copy_picture_area(picture, buffer, width, height)) {
        graphics.get_image_graphics_context(buffer);
        return;
    }
    buffer.create_device_bitmap(width, height);
    graphics.get_image_graphics_context(buffer);
    fill_buffer(graphics, fill, static_cast<float>(width), static_cast<float>(height));
    graphics.draw_image_rect_rect_i(picture, 0, 0, width, height, 0, 0, width, height);
}

} // namespace

void SkinWindow::render_window(std::int32_t reset, std::int32_t /*extra*/) {
    if (reset) {
        buffer_ready = 0;
        buffer_bitmap.dispose_image();
        buffer_graphics.delete_graphics();
        return;
    }

    if (!buffer_ready) {
        if (timer_ids[2] == 0) {
            // The timers may run from now on; each starts when something needs it (need_timer).
            timer_ids[0] = static_cast<UINT_PTR>(SkinTimer::HoverFade);
            timer_ids[1] = static_cast<UINT_PTR>(SkinTimer::Step);
            timer_ids[2] = static_cast<UINT_PTR>(SkinTimer::Repeat);
            wake_timers();
        }
        buffer_ready = 1;
        // A buffer left by a background change is replaced, not leaked.
        buffer_graphics.delete_graphics();
        buffer_bitmap.dispose_image();
        buffer_bitmap.create_device_bitmap(width, height);
        buffer_graphics.get_image_graphics_context(buffer_bitmap);
    }

    auto ask = [this](DrawStage stage) {
        return ask_draw_hook(draw_hook, stage, buffer_graphics, layer_bitmap, buffer_bitmap);
    };
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);

    ask(DrawStage::Begin);
    if (ask(DrawStage::Background) != 1) {
        draw_window_background();
        ask(DrawStage::AfterBackground);
    }
    if (ask(DrawStage::Frame) != 1) {
        draw_frame_border(buffer_graphics, w, h);
        ask(DrawStage::AfterFrame);
    }
    layer_bitmap.dispose_image();
    buffer_bitmap.clone_image(layer_bitmap);
    if (ask(DrawStage::Items) != 1) {
        for (std::int32_t index = 1; index <= static_cast<std::int32_t>(items.size()); ++index)
            render_item(index);
        ask(DrawStage::AfterItems);
    }
    if (resizable)
        draw_size_grip(buffer_graphics, w - 16, h - 16);
    ask(DrawStage::End);
}

void SkinWindow::draw_window_background() {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    if (!own_background.empty()) {
        if (background_mode == 0) {
            replace_buffer_with_picture(buffer_bitmap, buffer_graphics, own_background,
                                        image_average_colour(own_background), width, height);
        } else if (background_mode == 1) {
            buffer_graphics.draw_image_rect_rect(own_background, 0, 0, w, h, 0, 0,
                                                 static_cast<float>(own_background.get_image_width()),
                                                 static_cast<float>(own_background.get_image_height()));
        }
        return;
    }
    if (background_mode != 0) {
        fill_buffer(buffer_graphics, static_cast<Gdiplus::ARGB>(background_mode), w, h);
        return;
    }
    replace_buffer_with_picture(buffer_bitmap, buffer_graphics, faded_background, theme_colours.average,
                                width, height);
}
