/*
 * Plays the opening and closing animation of the box, one picture per timer tick. The timer
 * routine counts the frame and hands it to the show or hide drawing, which composes the picture on
 * the canvas and pushes it with a new alpha. Frame 1 sets up the picture and the starting offsets,
 * sizes and alpha; later frames only add steps to those fields, so frames must run in order from
 * 1. After the last frame the routine stops its timer and either starts the tick timer or hides
 * the box and posts its final close.
 */
#include "skin/msgbox/message_box_window.h"

#include <cmath>

namespace {

// Both directions use the same count, and the alpha and offset steps below are tuned to it. A
// style not listed, 9 for example, gets one frame and so appears or vanishes at once.
std::int32_t frame_count(std::int32_t style) {
    switch (style) {
    case 1:
    case 2:
    case 3:
    case 8:
    case 10:
        return 15;
    case 4:
    case 5:
    case 6:
    case 7:
        return 10;
    default:
        return 1;
    }
}

// Drops the fraction toward zero, so 20.04 becomes 20 and -3.5 becomes -3.
std::int32_t trunc_int(double value) {
    return static_cast<std::int32_t>(std::trunc(value));
}

} // namespace

// Works on a clone, so neither the overlay nor a later mirroring touches background_bitmap. The
// pixels are loaded last because frame_picture reads them once; a change to frame_bitmap after
// that needs another load. If the clone fails, frame_picture stays released.
void MessageBoxWindow::prepare_frame_picture(bool with_overlay) {
    frame_bitmap.dispose_image();
    frame_picture.release();
    if (!background_bitmap.clone_image(frame_bitmap))
        return;
    if (with_overlay) {
        GdipGraphics graphics;
        if (graphics.get_image_graphics_context(frame_bitmap))
            graphics.draw_image_rect_rect_i(overlay_bitmap, 0, 0, width, height, 0, 0, width, height);
        graphics.delete_graphics();
    }
    frame_picture.load(frame_bitmap);
}

void MessageBoxWindow::release_frame_picture() {
    frame_bitmap.dispose_image();
    frame_picture.release();
}

// The whole picture scaled into (px, py, pw, ph): the pixels a GDI+ draw of frame_bitmap gives, drawn in
// a fraction of its time, so that every frame fits in its tick.
void MessageBoxWindow::draw_picture(std::int32_t px, std::int32_t py, std::int32_t pw, std::int32_t ph) {
    frame_picture.draw(canvas, px, py, pw, ph);
}

// Turns the picture about its vertical middle. Its top left corner follows half an ellipse centred
// at (W/2, A) with half axes W/2 and A, the top right corner is the opposite point through that
// centre, and the bottom left lies H below the first. With W 300, H 200, A 40 and a step of 20,
// frame 1 of style 8 gives (20, 20), (280, 60) and (20, 220).
void MessageBoxWindow::draw_turn(std::int32_t frame) {
    const double W = width, H = height, A = anim_h2;
    const std::int32_t E = trunc_int(frame * static_cast<double>(anim_w2));
    anim_w1 = E;
    const double c = W / 2.0;
    double under_root = (1.0 - ((E - c) * (E - c)) / (c * W / 2.0)) * A * A;
    // At the ends of the ellipse rounding can push this just below zero, and the square root would
    // then be NaN.
    if (under_root < 0)
        under_root = 0;
    // The factor is -1 for style 8 and +1 for style 10, which picks the upper or the lower half of
    // the ellipse, so the two styles tilt in opposite directions.
    const std::int32_t p0y = trunc_int(std::sqrt(under_root) * (animation_style - 9) + A);
    animation_points[0] = {E, p0y};
    animation_points[1] = {trunc_int(2.0 * c - E), trunc_int(2.0 * A - p0y)};
    animation_points[2] = {E, trunc_int(p0y + H)};
    frame_picture.draw_points(canvas, animation_points[0], animation_points[1], animation_points[2]);
}

void MessageBoxWindow::on_animation_timer(HWND, UINT, WPARAM timer_id, LPARAM) {
    const std::int32_t f = ++animation_frame;
    // Timer id 1 drives the show; any other id drives the hide.
    const bool showing = timer_id == 1;
    if (hwnd) {
        if (showing)
            show_frame(f);
        else
            hide_frame(f);
    }
    // A vanished window also falls through to the reset, so the counters start from zero for the
    // next animation.
    if (hwnd && f < frame_count(animation_style))
        return;

    animation_frame = 0;
    animation_alpha = 0;
    if (!hwnd)
        return;
    KillTimer(hwnd, timer_id);
    if (showing) {
        release_frame_picture();
        if (!has_option(options, MsgBoxOption::NoFocus) && GetFocus() != hwnd)
            SetFocus(hwnd);
        // The tick state is reset before the timer starts, and grid_time is taken before pacing,
        // because later due times are counted from it.
        slow_ticks = false;
        tick_phasing = false;
        tick_timer_id = start_tick_timer(msgbox_tick_timer, msgbox_tick_ms) ? msgbox_tick_timer : 0;
        grid_time = tick_now();
        // The end of the show is the ticks' first beat: the slow timer may start right away.
        pace_tick_timer(true);
        raise_event(MsgBoxEvent::Shown);
    } else {
        hide_and_hand_back();
        raise_event(MsgBoxEvent::Closed);
        // Posted, not sent, so this routine finishes and releases the picture before the close is
        // handled. The wParam tells it apart from a close that starts a hide.
        PostMessageA(hwnd, WM_CLOSE, msgbox_final_close, 0);
        release_frame_picture();
    }
}

void MessageBoxWindow::show_frame(std::int32_t f) {
    const std::int32_t W = width, H = height, X = x, Y = y;
    const std::int32_t style = animation_style;
    const std::int32_t n = frame_count(style);
    const std::int32_t A = trunc_int(H / 5.0);
    auto a = [this]() { return static_cast<std::uint8_t>(animation_alpha); };

    // The canvas is rebuilt with room for the movement: 40 extra pixels along each axis the style
    // moves or zooms on, or A above and below for a turn. The graphics object goes first because
    // it is bound to the canvas DC about to be released.
    if (f == 1) {
        std::int32_t cw = W, ch = H;
        if (style == 2 || style == 3 || style == 5 || style == 6)
            cw = W + 40;
        if (style == 2 || style == 3 || style == 4 || style == 7)
            ch = H + 40;
        if (style == 8 || style == 10)
            ch = trunc_int(H + 2.0 * A);
        canvas_graphics.delete_graphics();
        canvas.release();
        if (HDC dc = canvas.create(hwnd, cw, ch))
            canvas_graphics.create_from_hdc(dc);
        prepare_frame_picture(true);
    }

    switch (style) {
    case 1:
        // Fifteen steps of 17 end exactly at 255.
        animation_alpha = f == 1 ? 17 : animation_alpha + 17;
        canvas.clear();
        draw_picture(0, 0, W, H);
        push(std::nullopt, std::nullopt, a());
        break;
    case 2:
    case 3:
        canvas.clear();
        if (f == 1) {
            anim_w1 = W + 40, anim_h1 = H + 40, anim_w2 = W - 20, anim_h2 = H - 20;
            animation_position = {X - 20, Y - 20};
            animation_alpha = 120;
        } else if (f < n) {
            // The picture grows from W - 20 to W + 28 at frame 9, inside the 40 pixel margin, then
            // shrinks to W - 2 at frame 14; the last frame draws it at W. Alpha runs from 120 to
            // 250 and the last frame adds 5.
            const std::int32_t step = f <= 9 ? 6 : -6;
            anim_w2 += step, anim_h2 += step;
            animation_alpha += 10;
        }
        if (f < n) {
            // Half the difference keeps the picture centred: at W + 28 the offset is 6.
            draw_picture(trunc_int((anim_w1 - anim_w2) * 0.5), trunc_int((anim_h1 - anim_h2) * 0.5), anim_w2,
                         anim_h2);
            push(f == 1 ? std::optional<POINT>(animation_position) : std::nullopt, std::nullopt, a());
        } else {
            animation_position = {X, Y};
            animation_size = {W, H};
            draw_picture(0, 0, W, H);
            animation_alpha += 5;
            push(animation_position, animation_size, a());
        }
        break;
    // Slides over 40 pixels: 4 comes down, 5 moves right, 6 moves left and 7 moves up. Frames 1 to
    // 9 shift the picture inside the enlarged canvas, 4 pixels a frame, and the last frame puts
    // the window at its real place and size. Alpha goes from 30 to 230, then 255.
    case 4:
    case 5:
    case 6:
    case 7:
        canvas.clear();
        if (f == n) {
            draw_picture(0, 0, W, H);
            animation_position = {X, Y};
            animation_size = {W, H};
            animation_alpha += 25;
            push(animation_position, animation_size, a());
            break;
        }
        if (f == 1) {
            animation_alpha = 30;
            // Styles 4 and 5 start the window 40 pixels before its place, so the offset grows from
            // 4 to 36; 6 and 7 start at the place itself and the offset falls from 36 to 4.
            if (style == 4)
                anim_h2 = 4, animation_position = {X, Y - 40};
            if (style == 5)
                anim_w2 = 4, animation_position = {X - 40, Y};
            if (style == 6)
                anim_w2 = 36, animation_position = {X, Y};
            if (style == 7)
                anim_h2 = 36, animation_size = {W, H + 40};
        } else {
            if (style == 4)
                anim_h2 += 4;
            if (style == 5)
                anim_w2 += 4;
            if (style == 6)
                anim_w2 -= 4;
            if (style == 7)
                anim_h2 -= 4;
            animation_alpha += 25;
        }
        if (style == 4 || style == 7)
            draw_picture(0, anim_h2, W, H);
        else
            draw_picture(anim_w2, 0, W, H);
        if (f == 1 && style == 7)
            push(std::nullopt, animation_size, a());
        else if (f == 1)
            push(animation_position, std::nullopt, a());
        else
            push(std::nullopt, std::nullopt, a());
        break;
    case 8:
    case 10:
        if (f == 1) {
            anim_h2 = A;
            anim_w2 = trunc_int(W / 15.0);
            // The turn swaps left and right once the corner passes the middle, so a picture
            // mirrored beforehand ends the right way round. The reload is needed because
            // frame_picture still holds the unmirrored pixels.
            frame_bitmap.image_rotate_flip(Gdiplus::RotateNoneFlipX);
            frame_picture.load(frame_bitmap);
            animation_position = {X, Y - A};
            animation_size = {W, trunc_int(H + 2.0 * A)};
            canvas.clear();
            draw_turn(f);
            animation_alpha = 115;
            push(animation_position, animation_size, a());
        } else if (f < n) {
            canvas.clear();
            animation_alpha += 10;
            draw_turn(f);
            push(std::nullopt, std::nullopt, a());
        } else {
            canvas.clear();
            animation_alpha += 10;
            // The last frame shows the plain picture, without the overlay and not mirrored.
            release_frame_picture();
            if (background_bitmap.clone_image(frame_bitmap))
                frame_picture.load(frame_bitmap);
            draw_picture(0, 0, W, H);
            animation_position = {X, Y};
            animation_size = {W, H};
            push(animation_position, animation_size, a());
        }
        break;
    default:
        canvas.clear();
        draw_picture(0, 0, W, H);
        animation_alpha = 255;
        push(std::nullopt, std::nullopt, a());
        break;
    }
    // The window becomes visible only after the first push, so the first thing seen is frame 1.
    if (f == 1)
        ShowWindow(hwnd, SW_SHOW);
}

void MessageBoxWindow::hide_frame(std::int32_t f) {
    const std::int32_t style = animation_style;
    const std::int32_t n = frame_count(style);
    if (n == 1)
        return; // hidden at once
    if (!canvas.memory_dc()) {
        // A close that overtook the first show frame: the hide draws on a canvas of its own.
        if (HDC dc = canvas.create(hwnd, width, height))
            canvas_graphics.create_from_hdc(dc);
    }
    if (f == 1) {
        // The glowing frame is included only when the box has the focus, so the hide starts from
        // the look on screen.
        prepare_frame_picture(GetFocus() == hwnd);
        // The box may have been moved since it was shown, and these styles push positions derived
        // from x and y. Style 1 pushes no position and can skip this.
        if (style >= 2) {
            RECT r{};
            if (GetWindowRect(hwnd, &r))
                x = r.left, y = r.top;
        }
    }
    const std::int32_t W = width, H = height, X = x, Y = y;
    const std::int32_t A = trunc_int(H / 5.0);
    auto a = [this]() { return static_cast<std::uint8_t>(animation_alpha); };

    switch (style) {
    case 1:
        if (f == 1) {
            // Frame 1 only lowers the alpha of what the canvas already holds. Frames 2 to 14 take
            // off 17 each, from 238 down to 17; the last frame clears the canvas without a push,
            // as the window is hidden right after.
            animation_alpha = 238;
            push(std::nullopt, std::nullopt, a());
        } else if (f < n) {
            canvas.clear();
            draw_picture(0, 0, W, H);
            animation_alpha -= 17;
            push(std::nullopt, std::nullopt, a());
        } else {
            canvas.clear();
        }
        break;
    case 2:
    case 3: {
        const std::int32_t margin = style == 2 ? 20 : 18;
        if (f == 1) {
            anim_w1 = W + 2 * margin, anim_h1 = H + 2 * margin, anim_w2 = W, anim_h2 = H;
            animation_position = {X - margin, Y - margin};
            animation_size = {W + 2 * margin, H + 2 * margin};
            canvas.clear();
            draw_picture(margin, margin, W, H);
            animation_alpha = 255;
            push(animation_position, animation_size, a());
            break;
        }
        canvas.clear();
        if (f == n)
            break;
        // Style 3 swells to W + 18 at frame 4, shrinks to W - 18 at frame 10 and to W - 50 at
        // frame 14; style 2 shrinks first and then grows. Alpha falls from 255 to 225, 45 and 5 at
        // the same frames.
        std::int32_t step = 0;
        if (f <= 4)
            step = style == 2 ? -5 : 6, animation_alpha -= 10;
        else if (f <= 10)
            step = style == 2 ? 5 : -6, animation_alpha -= 30;
        else
            step = style == 2 ? 8 : -8, animation_alpha -= 10;
        anim_w2 += step, anim_h2 += step;
        draw_picture(trunc_int((anim_w1 - anim_w2) * 0.5), trunc_int((anim_h1 - anim_h2) * 0.5), anim_w2,
                     anim_h2);
        push(std::nullopt, std::nullopt, a());
        break;
    }
    case 4:
    case 5:
    case 6:
    case 7:
        canvas.clear();
        // The show's slide run backwards. There is no special last frame: after ten frames the
        // offset has reached 0 for styles 4 and 5 or 40 for 6 and 7, and alpha has gone from 230
        // to 5.
        if (f == 1) {
            animation_alpha = 230;
            if (style == 4)
                anim_h2 = 36, animation_position = {X, Y - 40}, animation_size = {W, H + 40};
            if (style == 5)
                anim_w2 = 36, animation_position = {X - 40, Y}, animation_size = {W + 40, H};
            if (style == 6)
                anim_w2 = 4, animation_size = {W + 40, H};
            if (style == 7)
                anim_h2 = 4, animation_size = {W, H + 40};
        } else {
            if (style == 4)
                anim_h2 -= 4;
            if (style == 5)
                anim_w2 -= 4;
            if (style == 6)
                anim_w2 += 4;
            if (style == 7)
                anim_h2 += 4;
            animation_alpha -= 25;
        }
        if (style == 4 || style == 7)
            draw_picture(0, anim_h2, W, H);
        else
            draw_picture(anim_w2, 0, W, H);
        // Only styles 4 and 5 need room above or to the left, so only they move the window; 6 and
        // 7 extend it to the right or downward.
        if (f == 1)
            push(style <= 5 ? std::optional<POINT>(animation_position) : std::nullopt, animation_size, a());
        else
            push(std::nullopt, std::nullopt, a());
        break;
    case 8:
    case 10:
        canvas.clear();
        // The picture is not mirrored here, so it starts the right way round and turns away. Alpha
        // drops from 235 to 25 over the fifteen frames.
        if (f == 1) {
            anim_h2 = A;
            anim_w2 = trunc_int(W / 15.0);
            animation_position = {X, Y - A};
            animation_size = {W, trunc_int(H + 2.0 * A)};
            draw_turn(f);
            animation_alpha = 235;
            push(animation_position, animation_size, a());
        } else {
            animation_alpha -= 15;
            draw_turn(f);
            push(std::nullopt, std::nullopt, a());
        }
        break;
    default:
        break;
    }
}

void MessageBoxWindow::hide_and_hand_back() {
    // Read before the owner is enabled and the box hidden, since hiding can change the active
    // window. A box that was not active must not pull its owner to the foreground.
    const bool was_active = GetActiveWindow() == hwnd;
    enable_owner();
    ShowWindowAsync(hwnd, SW_HIDE);
    // The order the system's own dialogs end in: an owner that is shown takes the activation back.
    if (was_active && owner && IsWindow(owner) && IsWindowVisible(owner) && GetActiveWindow() != owner)
        SetForegroundWindow(owner);
}
