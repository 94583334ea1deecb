/*
 * Plays a window's show or hide as a run of layered-window pushes. play_show_hide takes the busy
 * flag, asks the notify handler, snapshots the back buffer and hands the chosen effect to a
 * Player. An effect sizes the canvas with prepare(), then calls frame() once per step with a push
 * and a lambda that places the snapshot. The window keeps its place and size between pushes, so
 * the steps in between send alpha alone. The window must be layered while frames are pushed, and
 * the canvas must live until the last push.
 */
#include "skin/core/render/backgrounds.h"
#include "skin/core/render/canvas_picture.h"
#include "skin/core/render/render.h"
#include "skin/core/render/show_hide.h"
#include "skin/core/window/skin_window.h"
#include "skin/core/window/window_args.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr std::int32_t fade_frames = 14;
constexpr std::int32_t zoom_frames = 15;
constexpr std::int32_t slide_frames = 10;
constexpr std::int32_t flip_frames = 15;
constexpr std::int32_t rounded_corner = 9;
constexpr std::int32_t shortest_frame_ms = 10;

// The working objects of one animation and the frame loop's common steps.
class Player {
  public:
    // Holds references only, so the snapshot, graphics and canvas must outlive the player. Width
    // and height are copied once and stay fixed for the whole animation.
    Player(SkinWindow& window, const ShowHideHooks& hooks, GdipBitmap& snapshot, GdipGraphics& graphics,
           LayeredCanvas& canvas)
        : window_(window), hooks_(hooks), snapshot_(snapshot), graphics_(graphics), canvas_(canvas),
          w_(window.width), h_(window.height) {}

    // Must run before the first frame: at() adds its offsets to this corner.
    void read_place() {
        RECT rect{};
        GetWindowRect(window_.hwnd, &rect);
        l_ = rect.left;
        t_ = rect.top;
    }

    // The canvas starts with its full size as push size, so a first push without a size shows all
    // of it.
    void prepare(std::int32_t canvas_width, std::int32_t canvas_height) {
        HDC dc = canvas_.create(window_.hwnd, canvas_width, canvas_height);
        if (dc)
            graphics_.create_from_hdc(dc);
        read_snapshot();
    }
    // The frames are drawn from the snapshot's pixels, read again whenever the snapshot changes.
    void read_snapshot() { picture_.load(snapshot_); }

    // Clears, lets draw paint the frame, pushes it and pauses.
    template <class Draw> void frame(std::int32_t number, const CanvasPushArgs& push, Draw draw) {
        pacer_.begin();
        // The canvas still holds the previous frame, which would show around a picture that has
        // moved or shrunk.
        canvas_.clear();
        draw();
        // GDI+ may still have drawing queued; it must reach the bitmap before the push reads it.
        graphics_.flush(Gdiplus::FlushIntentionSync);
        canvas_.update_layered(push);
        if (push.alpha)
            last_alpha_ = *push.alpha;
        if (hooks_.pushed)
            hooks_.pushed(canvas_, number);
        pause();
    }

    // Pause k ends k frame times after the first frame began (FramePacer).
    void pause() {
        // The frame time is set with the effect; a field written directly never makes a busy loop.
        const auto ms = static_cast<std::uint32_t>(std::max(window_.frame_ms, shortest_frame_ms));
        if (hooks_.pause)
            hooks_.pause(ms);
        else
            pacer_.pause(ms);
    }

    void draw_at(std::int32_t x, std::int32_t y) { picture_.draw(canvas_, x, y, w_, h_); }
    // The whole snapshot scaled to side_w x side_h in the middle of a box_w x box_h area.
    void draw_centred(std::int32_t box_w, std::int32_t box_h, std::int32_t side_w, std::int32_t side_h) {
        // A side larger than the box gives a negative offset, so the picture grows evenly to both
        // sides.
        picture_.draw(canvas_, (box_w - side_w) / 2, (box_h - side_h) / 2, side_w, side_h);
    }

    void show_frames(std::int32_t effect);
    void hide_frames(std::int32_t effect);
    void close_hide() {
        // Pushes the canvas as the last frame left it, back at the window's own place and size and
        // at the last alpha. It therefore has to come before the canvas is released.
        canvas_.update_layered({POINT{l_, t_}, SIZE{w_, h_}, last_alpha_});
        if (hooks_.pushed)
            hooks_.pushed(canvas_, 0);
    }

  private:
    void flip_frames_of(std::int32_t effect, bool show);
    void draw_flip(std::int32_t effect, std::int32_t i, std::int32_t d, std::int32_t g);
    POINT at(std::int32_t dx, std::int32_t dy) const { return POINT{l_ + dx, t_ + dy}; }
    // Values must already lie in 0 to 255: the cast wraps, it does not clamp.
    static std::uint8_t alpha(std::int32_t value) { return static_cast<std::uint8_t>(value); }

    SkinWindow& window_;
    const ShowHideHooks& hooks_;
    GdipBitmap& snapshot_;
    GdipGraphics& graphics_;
    LayeredCanvas& canvas_;
    CanvasPicture picture_;
    FramePacer pacer_;
    std::int32_t w_;
    std::int32_t h_;
    std::int32_t l_ = 0;
    std::int32_t t_ = 0;
    std::uint8_t last_alpha_ = 255;
};

void Player::show_frames(std::int32_t effect) {
    const SIZE own{w_, h_};
    switch (effect) {
    case 1:
        prepare(w_, h_);
        // Alpha climbs from 17 to 238; full opacity comes when the layered style is removed
        // afterwards.
        for (std::int32_t i = 1; i <= fade_frames; ++i)
            frame(i, {std::nullopt, std::nullopt, alpha(17 * i)}, [&] { draw_at(0, 0); });
        break;
    case 2:
    case 3: {
        prepare(w_ + 40, h_ + 40);
        // The picture starts 20 smaller than the window, is 28 larger at frame 9 and 2 smaller at
        // frame 14, within the 40 spare pixels. Alpha climbs from 120 to 250 meanwhile.
        std::int32_t side = -20;
        std::int32_t a = 120;
        for (std::int32_t i = 1; i < zoom_frames; ++i) {
            if (i > 1) {
                side += i <= 9 ? 6 : -6;
                a += 10;
            }
            CanvasPushArgs push{std::nullopt, std::nullopt, alpha(a)};
            // Half of the 40 spare pixels goes to each side, so the canvas is centred on the
            // window.
            if (i == 1)
                push.position = at(-20, -20);
            frame(i, push, [&] { draw_centred(w_ + 40, h_ + 40, w_ + side, h_ + side); });
        }
        // Ends on the exact place, size and opacity, so that removing the layered style causes no
        // jump.
        frame(zoom_frames, {at(0, 0), own, alpha(255)}, [&] { draw_at(0, 0); });
        break;
    }
    case 4:
    case 5:
    case 6:
    case 7: {
        const bool vertical = effect == 4 || effect == 7;
        prepare(vertical ? w_ : w_ + 40, vertical ? h_ + 40 : h_);
        // Offset of the picture along the sliding axis: from 4 up, or from 36 down.
        const bool rising = effect == 4 || effect == 5;
        // Matches the formula of the later frames at i = 1: 5 + 25 = 30.
        CanvasPushArgs first{std::nullopt, std::nullopt, alpha(30)};
        if (effect == 4)
            first.position = at(0, -40);
        else if (effect == 5)
            first.position = at(-40, 0);
        else if (effect == 6)
            first.position = at(0, 0);
        else
            first.size = SIZE{w_, h_ + 40};
        for (std::int32_t i = 1; i < slide_frames; ++i) {
            // With effect 4 the canvas sits 40 above the window, so offsets 4 to 36 carry the
            // picture from 36 above its place to 4 above. Effects 6 and 7 start 36 past it, to the
            // right or below, and close in.
            const std::int32_t offset = rising ? 4 * i : 40 - 4 * i;
            CanvasPushArgs push =
                i == 1 ? first : CanvasPushArgs{std::nullopt, std::nullopt, alpha(5 + 25 * i)};
            frame(i, push, [&] { vertical ? draw_at(0, offset) : draw_at(offset, 0); });
        }
        frame(slide_frames, {at(0, 0), own, alpha(255)}, [&] { draw_at(0, 0); });
        break;
    }
    case 8:
    case 10:
        flip_frames_of(effect, true);
        break;
    default:
        break;
    }
}

void Player::hide_frames(std::int32_t effect) {
    switch (effect) {
    case 1:
        prepare(w_, h_);
        // The mirror of the show: alpha falls from 238 to 17.
        for (std::int32_t i = 1; i <= fade_frames; ++i)
            frame(i, {std::nullopt, std::nullopt, alpha(255 - 17 * i)}, [&] { draw_at(0, 0); });
        break;
    case 2:
    case 3: {
        // 2 pops (shrinks, then grows while fading), 3 grows, then shrinks while fading.
        const std::int32_t margin = effect == 2 ? 20 : 18;
        const std::int32_t sign = effect == 2 ? 1 : -1;
        // The box is centred on the window: with margin 18 a 300 wide window gets a box of 336
        // that starts 18 further left.
        const std::int32_t box_w = w_ + 2 * margin;
        const std::int32_t box_h = h_ + 2 * margin;
        prepare(w_ + 40, h_ + 40);
        std::int32_t side = 0;
        std::int32_t a = 255;
        // For effect 2 the side goes from 0 to -15 at frame 4 and to 15 at frame 10; for effect 3
        // it goes to 18 and then -18. Alpha is 225 and 45 at those frames.
        for (std::int32_t i = 1; i <= zoom_frames; ++i) {
            if (i >= 2 && i <= 4) {
                side -= sign * (effect == 2 ? 5 : 6);
                a -= 10;
            } else if (i >= 5 && i <= 10) {
                side += sign * (effect == 2 ? 5 : 6);
                a -= 30;
            } else if (i >= 11) {
                side += sign * 8;
                // Frame 14 has alpha 5. Another 10 less would be -5, which wraps to 251 as a byte
                // and would flash the window nearly opaque, so the last frame is set to 0.
                a = i == zoom_frames ? 0 : a - 10;
            }
            CanvasPushArgs push{std::nullopt, std::nullopt, alpha(a)};
            if (i == 1) {
                push.position = at(-margin, -margin);
                push.size = SIZE{box_w, box_h};
            }
            frame(i, push, [&] { draw_centred(box_w, box_h, w_ + side, h_ + side); });
        }
        break;
    }
    case 4:
    case 5:
    case 6:
    case 7: {
        const bool vertical = effect == 4 || effect == 7;
        const SIZE grown{vertical ? w_ : w_ + 40, vertical ? h_ + 40 : h_};
        prepare(grown.cx, grown.cy);
        const bool falling = effect == 4 || effect == 5; // the offset runs from 36 down to 0
        for (std::int32_t i = 1; i <= slide_frames; ++i) {
            const std::int32_t offset = falling ? 40 - 4 * i : 4 * i;
            CanvasPushArgs push{std::nullopt, std::nullopt, alpha(255 - 25 * i)};
            // Effects 4 and 5 move the window 40 up or left so the picture can slide out that way.
            // Effects 6 and 7 keep the place and slide right or down into the added 40 pixels.
            if (i == 1) {
                push.size = grown;
                if (effect == 4)
                    push.position = at(0, -40);
                else if (effect == 5)
                    push.position = at(-40, 0);
            }
            frame(i, push, [&] { vertical ? draw_at(0, offset) : draw_at(offset, 0); });
        }
        break;
    }
    case 8:
    case 10:
        flip_frames_of(effect, false);
        break;
    default:
        break;
    }
}

// Places the snapshot as a parallelogram, which looks like a card turning about its vertical
// middle line. The left edge moves right by g each frame while the right edge moves left; once
// they cross, the picture appears mirrored. With w = 300, h = 200 and effect 8, frame 1 has its
// corners at (20, 20), (280, 60) and (20, 220), and frame 15 at (300, 40), (0, 40) and (300, 240).
void Player::draw_flip(std::int32_t effect, std::int32_t i, std::int32_t d, std::int32_t g) {
    const std::int32_t x = i * g;
    const double half = static_cast<double>(w_) / 2.0;
    const double from_middle = static_cast<double>(x) - half;
    // The height of a half ellipse over the width: 0 at the sides and d in the middle. The max
    // keeps a rounding error from giving the root a negative number.
    const double s = std::sqrt(std::max(0.0, (1.0 - from_middle * from_middle / (half * half)) * d * d));
    // Effect 8 gives d - s and effect 10 gives d + s, so they tilt opposite ways. The result stays
    // within 0 to 2 * d, the spare height of the canvas.
    const auto y1 = static_cast<std::int32_t>((effect - 9) * s + d);
    picture_.draw_points(canvas_, POINT{x, y1}, POINT{w_ - x, 2 * d - y1}, POINT{x, y1 + h_});
}

void Player::flip_frames_of(std::int32_t effect, bool show) {
    const std::int32_t d = h_ / 5;
    // Tied to the 15 flip frames: x ends at 15 * g, which is the width or up to 14 pixels less.
    const std::int32_t g = w_ / 15;
    prepare(w_, h_ + 2 * d);
    // The canvas reaches d above and d below the window, room for the tilted corners. The alphas
    // are the later formulas at i = 1: 105 + 10 and 250 - 15.
    const CanvasPushArgs first{at(0, -d), SIZE{w_, h_ + 2 * d}, alpha(show ? 115 : 235)};
    if (show) {
        // The turn ends mirrored, so a snapshot mirrored beforehand comes out the right way round.
        snapshot_.image_rotate_flip(Gdiplus::RotateNoneFlipX);
        read_snapshot();
        for (std::int32_t i = 1; i < flip_frames; ++i) {
            const CanvasPushArgs push =
                i == 1 ? first : CanvasPushArgs{std::nullopt, std::nullopt, alpha(105 + 10 * i)};
            frame(i, push, [&] { draw_flip(effect, i, d, g); });
        }
        // The last frame is the window's own picture, unmirrored.
        snapshot_.dispose_image();
        window_.buffer_bitmap.clone_image(snapshot_);
        read_snapshot();
        frame(flip_frames, {at(0, 0), SIZE{w_, h_}, alpha(255)}, [&] { draw_at(0, 0); });
        return;
    }
    for (std::int32_t i = 1; i <= flip_frames; ++i) {
        const CanvasPushArgs push =
            i == 1 ? first : CanvasPushArgs{std::nullopt, std::nullopt, alpha(250 - 15 * i)};
        frame(i, push, [&] { draw_flip(effect, i, d, g); });
    }
}

// The snapshot with its corners cut transparent, unless the draw hook keeps them square.
void take_snapshot(SkinWindow& window, GdipBitmap& snapshot) {
    window.buffer_bitmap.clone_image(snapshot);
    GdipGraphics graphics;
    graphics.get_image_graphics_context(snapshot);
    const std::int32_t corner =
        ask_draw_hook(window.draw_hook, DrawStage::Region, graphics, snapshot, window.buffer_bitmap) == 1
            ? 0
            : rounded_corner;
    // A GDI region leaves out its right and bottom edge, hence the + 1 to cover the whole picture.
    if (HRGN region = CreateRoundRectRgn(0, 0, window.width + 1, window.height + 1, corner, corner)) {
        // Xor with the unlimited starting clip leaves only what lies outside the rounded shape, so
        // the clear erases the corners alone. With corner 0 nothing inside the picture is erased.
        graphics.set_clip_hrgn(region, Gdiplus::CombineModeXor);
        graphics.graphics_clear(0);
        DeleteObject(region);
    }
    graphics.delete_graphics();
}

// The hosted controls' child windows were covered by the layered frames; bring them back in place.
void show_hosted_controls(SkinWindow& window) {
    for (std::int32_t i = 1; i <= window.item_count(); ++i) {
        const SkinItem* item = window.item_at(i);
        if (item->kind != ItemKind::ControlHost || !item->visible)
            continue;
        // Showing a window that is already visible does nothing, so it is hidden first.
        ShowWindow(item->child_window, SW_HIDE);
        ShowWindow(item->child_window, SW_SHOW);
        MoveWindow(item->child_window, item->part_rect.x, item->part_rect.y, item->part_rect.width,
                   item->part_rect.height, TRUE);
    }
}

} // namespace

void play_show_hide(SkinWindow& window, bool show, const ShowHideHooks& hooks) {
    // Without a rendered back buffer there is nothing to take a snapshot of.
    if (!window.buffer_bitmap.native_handle())
        return;
    // Already animating (or fading): a second animation would fight the first one's frames.
    if (window.busy)
        return;
    // Set before any handler or hook runs, so a nested call returns at once and animation_settings
    // cannot change the effect midway. Each return from here on has to clear it.
    window.busy = 1;
    if (window.show_effect == 0) {
        window.busy = 0;
        return;
    }
    HWND hwnd = window.hwnd;
    // Read before the window is disabled, because disabling takes the focus away.
    const bool had_focus = GetFocus() == hwnd;
    EnableWindow(hwnd, FALSE);

    const auto notify = [&](std::int32_t before) {
        return call_handler4(window.show_hide_notify_handler, hwnd,
                             static_cast<UINT>(SkinMessage::ShowHideNotify), show ? 1 : 0, before);
    };
    // A nonzero answer refuses the animation; the window is still enabled again and gets its focus
    // back below. The closing notify(0) is sent only when the animation was played.
    const bool refused = notify(1) != 0;
    // A show needs a window that is already layered, while a hide adds the style itself.
    if (!refused && (!show || has_ex_style(hwnd, WS_EX_LAYERED))) {
        GdipBitmap snapshot;
        GdipGraphics graphics;
        LayeredCanvas canvas;
        init_layered_canvas(canvas);
        take_snapshot(window, snapshot);
        Player player(window, hooks, snapshot, graphics, canvas);
        if (show) {
            player.read_place();
            // A window region would clip the frames that reach past the window's normal outline.
            SetWindowRgn(hwnd, nullptr, FALSE);
            player.show_frames(window.show_effect);
            window.focus_window();
            window.apply_window_region(false);
            // These graphics draw on the canvas's DC, so they go before release() deletes it.
            graphics.delete_graphics();
            snapshot.dispose_image();
            window.suspended = 0;
            window.invalidate_area(ItemRect{}, false);
            // Holds the final frame for one more frame time before the window turns to its own
            // painting.
            player.pause();
            clear_window_ex_style(hwnd, WS_EX_LAYERED);
            show_hosted_controls(window);
            canvas.release();
        } else {
            // Must come before the frames: UpdateLayeredWindow fails on a window without this
            // style.
            add_window_ex_style(hwnd, WS_EX_LAYERED);
            SetWindowRgn(hwnd, nullptr, FALSE);
            player.read_place();
            player.hide_frames(window.show_effect);
            window.apply_window_region(false);
            graphics.delete_graphics();
            snapshot.dispose_image();
            player.close_hide();
            canvas.release();
        }
        notify(0);
        canvas.destroy();
    }

    // Reached after a refusal too. The window has to be enabled first, since a disabled one cannot
    // take the focus.
    EnableWindow(hwnd, TRUE);
    if (had_focus)
        SetFocus(hwnd);
    window.busy = 0;
}

void SkinWindow::animate_show_hide(bool show) {
    play_show_hide(*this, show);
}
