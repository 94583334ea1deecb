#include "skin/core/render/backgrounds.h"

#include "gdip/gdip_graphics.h"
#include "skin/core/render/background_image.h"
#include "skin/core/render/colour.h"
#include "skin/core/startup/globals.h"
#include "skin/core/render/picture_loader.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/core/window/skin_window.h"
#include "skin/core/render/background_args.h"

#include <vector>

namespace {

constexpr int fade_steps = 5;
constexpr std::uint32_t fade_step_ms = 50;

GdipBitmap snapshot_of(const GdipBitmap& buffer, std::int32_t width, std::int32_t height) {
    GdipBitmap copy;
    buffer.clone_bitmap_area_i(Gdiplus::Rect(0, 0, width, height), PixelFormat32bppARGB, copy);
    return copy;
}

bool text_cached_kind(ItemKind kind) {
    return kind == ItemKind::Label || kind == ItemKind::Link || kind == ItemKind::CheckBox ||
           kind == ItemKind::RadioButton;
}

} // namespace

void sleep_ms(std::uint32_t milliseconds) {
    HANDLE timer = CreateWaitableTimerA(nullptr, FALSE, nullptr);
    if (!timer)
        return;
    LARGE_INTEGER due;
    due.QuadPart = -static_cast<LONGLONG>(milliseconds) * 10000;
    SetWaitableTimer(timer, &due, static_cast<LONG>(milliseconds), nullptr, nullptr, FALSE);
    SleepEx(milliseconds, TRUE);
    CloseHandle(timer);
}

void FramePacer::begin() {
    if (started_)
        return;
    started_ = true;
    start_ = std::chrono::steady_clock::now();
}

void FramePacer::pause(std::uint32_t period_ms) {
    begin();
    ++pauses_;
    const auto deadline = start_ + std::chrono::milliseconds(static_cast<std::int64_t>(period_ms) * pauses_);
    const auto left =
        std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() >= 500)
        sleep_ms(static_cast<std::uint32_t>((left.count() + 500) / 1000));
}

std::uint32_t SkinWindow::refresh_theme_colours() {
    theme_colours = theme_colours_of(faded_background);
    return theme_colours.inverse;
}

std::int32_t SkinWindow::set_background(const BackgroundArgs& args) {
    if (args.picture) {
        own_background.dispose_image();
        const std::uint32_t mode = args.colour_or_mode.value_or(0);
        if (*args.picture) {
            GdipBorrowed<GdipBitmap> picture(*args.picture);
            if (mode == 0 && (resizable || can_maximise)) {
                // Prepared at screen size plus 10, so that sizing never uncovers an edge.
                build_screen_background(own_background, GetSystemMetrics(SM_CXSCREEN) + 10,
                                        GetSystemMetrics(SM_CYSCREEN) + 10, *picture);
                if (args.make_default) {
                    faded_background.dispose_image();
                    own_background.clone_image(faded_background.replace());
                    refresh_theme_colours();
                }
            } else if (mode == 0) {
                if (args.make_default) {
                    build_faded_background(faded_background.replace(), *picture);
                    faded_background.get().clone_bitmap_area_i(Gdiplus::Rect(0, 0, args.width, args.height),
                                                               PixelFormat32bppARGB, own_background);
                    refresh_theme_colours();
                } else {
                    build_screen_background(own_background, args.width, args.height, *picture);
                }
            } else {
                picture->clone_image(own_background);
                if (args.make_default) {
                    build_faded_background(faded_background.replace(), *picture);
                    refresh_theme_colours();
                }
            }
        } else if (args.make_default) {
            // No picture to make the default from: the default background stays as it is.
            refresh_theme_colours();
        }
        background_mode = static_cast<std::int32_t>(mode);
        return 1;
    }
    if (args.colour_or_mode) {
        background_mode = static_cast<std::int32_t>(*args.colour_or_mode);
        own_background.dispose_image();
        if (args.make_default && !faded_background.empty()) {
            GdipGraphics graphics;
            if (graphics.get_image_graphics_context(faded_background.get())) {
                graphics.graphics_clear(*args.colour_or_mode);
                graphics.delete_graphics();
            }
            refresh_theme_colours();
        }
        return 1;
    }
    return 0;
}

std::int32_t SkinWindow::set_background_faded(const BackgroundArgs& args) {
    if (busy)
        return 0;
    busy = 1;
    const bool disabled_here = IsWindowEnabled(hwnd) != FALSE;
    if (disabled_here)
        EnableWindow(hwnd, FALSE);

    GdipBitmap old_look = snapshot_of(buffer_bitmap, width, height);
    const Gdiplus::ARGB noted_contrast = args.make_default ? theme_colours.contrast : 0;
    const std::int32_t result = set_background(args);

    for (SkinItem& item : items)
        item.paint_suppressed = 1;
    if (theme_colours.contrast != noted_contrast) {
        for (SkinItem& item : items) {
            if (text_cached_kind(item.kind) && item.kind_background) {
                GdipBitmap cached;
                cached.set_native_handle(item.kind_background);
                cached.dispose_image();
                item.kind_background = nullptr;
            }
        }
    }
    render_window(1, 1);
    render_window(0, 1);
    for (SkinItem& item : items)
        item.paint_suppressed = 0;

    GdipBitmap new_look = snapshot_of(buffer_bitmap, width, height);
    std::vector<float> matrix(GdipImageAttributes::kColorMatrixSize, 0.0f);
    for (int k = 0; k < 5; ++k)
        matrix[k * 5 + k] = 1.0f;
    GdipImageAttributes attributes;
    attributes.create_image_attributes();
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    FramePacer pacer;
    for (int step = 1; step <= fade_steps; ++step) {
        pacer.begin();
        GdipBitmap frame;
        if (new_look.clone_image(frame)) {
            GdipGraphics graphics;
            if (graphics.get_image_graphics_context(frame)) {
                matrix[3 * 5 + 3] = static_cast<float>(fade_steps - step) * 0.2f;
                attributes.set_image_attributes_color_matrix(matrix);
                graphics.draw_image_rect_rect(old_look, 0, 0, w, h, 0, 0, w, h, Gdiplus::UnitPixel,
                                              &attributes);
                graphics.delete_graphics();
            }
            window_graphics.draw_image_rect_rect(frame, 0, 0, w, h, 0, 0, w, h);
        }
        pacer.pause(fade_step_ms);
    }
    attributes.dispose_image_attributes();

    if (disabled_here)
        EnableWindow(hwnd, TRUE);
    busy = 0;
    return result;
}

std::int32_t SkinWindow::set_colour_scheme_faded(COLORREF colour, bool make_default) {
    BackgroundArgs args;
    // An empty picture with the colour as its mode: the window shows the colour, and making it the
    // default leaves the default background's picture in place.
    args.picture = nullptr;
    args.colour_or_mode = colour_to_argb(colour);
    args.width = width;
    args.height = height;
    args.make_default = make_default;
    return set_background_faded(args);
}

std::int32_t SkinWindow::set_background_picture_faded(const std::vector<std::uint8_t>& picture,
                                                      bool make_default) {
    GdipBitmap decoded = load_picture_from_bytes(picture);
    BackgroundArgs args;
    args.picture = decoded.image();
    args.colour_or_mode = 0;
    args.width = width;
    args.height = height;
    args.make_default = make_default;
    return set_background_faded(args);
}
