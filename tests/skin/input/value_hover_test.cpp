// Hover frames of switches, sliders and image boxes, driven by the hover-fade timer or called directly.
#include "input_fixture.h"

#include "skin/controls/add/value_control_args.h"
#include "skin/core/startup/globals.h"
#include "skin/controls/animation/value_hover_painters.h"

#include <cstdlib>

namespace {

// Sets a fade value on an item, runs its hover painting, then reads pixels back from the window
// surface and the back buffer to see which of the two changed. The switch and slider tests add a
// real item, draw it once so that both targets hold its resting look, and then step the timer. The
// image box test builds its item by hand and calls the painter directly. Expected pictures come
// from copies taken before the first tick, from image list cells or from solid colours mixed in
// code.
class ValueHoverTest : public LiveWindowTest {
  protected:
    // Calls the timer handler directly, so exactly this many ticks have run on return, whatever
    // the real timer does.
    void hover_ticks(int times) {
        for (int k = 0; k < times; ++k)
            window.on_hover_timer(hwnd, WM_TIMER, static_cast<WPARAM>(SkinTimer::HoverFade), 0);
    }
};

// Compares all four bytes, alpha included, and the tolerance is inclusive: 0xFF102030 matches
// 0xFF122030 (2 apart) but not 0xFF132030 (3 apart).
bool close_to(Gdiplus::ARGB a, Gdiplus::ARGB b, int tolerance = 2) {
    for (int shift = 0; shift < 32; shift += 8) {
        // Both bytes become int before the subtraction; the unsigned ARGB type would wrap on a
        // negative difference.
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(d) > tolerance)
            return false;
    }
    return true;
}

// Every pixel of rect in target matches picture from (0, 0).
::testing::AssertionResult shows(const GdipBitmap& target, const ItemRect& rect, const GdipBitmap& picture) {
    // Stops at the first pixel that differs and reports it relative to rect. An empty rect
    // compares nothing and succeeds.
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x)
            if (!close_to(target.bitmap_get_pixel(rect.x + x, rect.y + y), picture.bitmap_get_pixel(x, y)))
                return ::testing::AssertionFailure() << "differs at " << x << "," << y << ": " << std::hex
                                                     << target.bitmap_get_pixel(rect.x + x, rect.y + y)
                                                     << " vs " << picture.bitmap_get_pixel(x, y);
    return ::testing::AssertionSuccess();
}

TEST_F(ValueHoverTest, SwitchKnobFadesIntoItsHotCellOnTheWindowOnly) {
    SwitchArgs args;
    args.x = 30;
    args.y = 40;
    args.checked = 1;
    const std::int32_t index = window.add_switch(args);
    draw_once(index);
    SkinItem* item = window.item_at(index);
    // The same 21 is the source x of the cut from the composite below, so the expected picture
    // lines up with hit_rect only while this holds.
    ASSERT_EQ(item->hit_rect.x - item->inner_rect.x, 21);
    ASSERT_NE(item->composed_bitmap, nullptr);
    // Copied before any hover tick: it later proves the back buffer unchanged and supplies the
    // resting knob for the fade out.
    GdipBitmap plain_buffer;
    ASSERT_TRUE(window.buffer_bitmap.clone_image(plain_buffer));

    // What the knob must show: the composite's right-hand end under the resting knob, the hot cell over it.
    GdipBitmap expected;
    GdipBorrowed<GdipBitmap> composed(item->composed_bitmap);
    ASSERT_TRUE(composed->clone_bitmap_area_i(Gdiplus::Rect(21, 0, 57, 23), PixelFormat32bppARGB, expected));
    {
        GdipGraphics g;
        g.get_image_graphics_context(expected);
        // Each cell is 57 px wide but they start 58 apart (174 and 232), so source column 231
        // belongs to neither.
        g.draw_image_rect_rect(imagelist_Switcher, 0, 0, 57, 23, 174, 0, 57, 23);
        g.draw_image_rect_rect(imagelist_Switcher, 0, 0, 57, 23, 232, 0, 57, 23);
    }
    // The fade starts from this field, without a mouse message: positive fades in, negative fades
    // out. Five ticks must reach the end look either way.
    item->hover_fade = 100;
    hover_ticks(5);
    EXPECT_TRUE(shows(surface, item->hit_rect, expected));
    EXPECT_TRUE(shows(window.buffer_bitmap, ItemRect{0, 0, surface_width, surface_height}, plain_buffer))
        << "the back buffer keeps the plain look";

    item->hover_fade = -100; // fade out: the resting knob again
    hover_ticks(5);
    // The cut starts at (0, 0) because shows reads its picture from there; the temporary lives
    // until the whole check is done.
    EXPECT_TRUE(shows(surface, item->hit_rect, [&] {
        GdipBitmap rest;
        plain_buffer.clone_bitmap_area_i(
            Gdiplus::Rect(item->hit_rect.x, item->hit_rect.y, item->hit_rect.width, item->hit_rect.height),
            PixelFormat32bppARGB, rest);
        return rest;
    }()));
}

TEST_F(ValueHoverTest, SliderThumbHotInBothUntilTheStatePainterRedrawsIt) {
    SliderArgs args;
    args.x = 20;
    args.y = 60;
    args.width = 150;
    args.value = 40;
    const std::int32_t index = window.add_slider(args);
    draw_once(index);
    SkinItem* item = window.item_at(index);
    // A copy, so the compared area stays put even if a later redraw changes the item's own
    // rectangle.
    const ItemRect thumb = item->hit_rect;
    GdipBitmap rest;
    ASSERT_TRUE(window.buffer_bitmap.clone_bitmap_area_i(Gdiplus::Rect(thumb.x, thumb.y, 15, 16),
                                                         PixelFormat32bppARGB, rest));
    const ItemRect at{thumb.x, thumb.y, 15, 16};

    item->hover_fade = 100;
    hover_ticks(5);
    // This check proves only a change from the resting thumb; the next one ties the window to the
    // same pixels, so no separate hot picture is needed.
    EXPECT_FALSE(shows(window.buffer_bitmap, at, rest)) << "the hot thumb reaches the back buffer";
    EXPECT_TRUE(shows(surface, at,
                      [&] {
                          GdipBitmap now;
                          window.buffer_bitmap.clone_bitmap_area_i(Gdiplus::Rect(at.x, at.y, 15, 16),
                                                                   PixelFormat32bppARGB, now);
                          return now;
                      }()))
        << "and the window";

    // Blackens the window only, so drawing that reaches it shows up. The last argument of
    // redraw_slider decides that: 0 leaves the window alone, 1 paints it too, and the back buffer
    // is repainted in both cases.
    window.window_graphics.graphics_clear(0xFF000000);
    redraw_slider(window.window_graphics, window.buffer_graphics, *item, 1, 0, 0, 0);
    EXPECT_TRUE(shows(window.buffer_bitmap, at, rest)) << "the state painter puts the normal thumb back";
    EXPECT_EQ(surface_pixel(at.x + 7, at.y + 8), 0xFF000000u) << "not to the window";

    redraw_slider(window.window_graphics, window.buffer_graphics, *item, 1, 0, 0, 1);
    EXPECT_TRUE(shows(window.buffer_bitmap, at, rest));
    EXPECT_FALSE(shows(surface, at, rest)) << "the window shows the hot thumb";

    item->visible = 0;
    redraw_slider(window.window_graphics, window.buffer_graphics, *item, 0, 0, 0, 1);
    EXPECT_EQ(buffer_pixel(at.x + 7, at.y + 8), backdrop) << "a hidden slider gives its background back";
}

GdipBitmap solid(int w, int h, Gdiplus::ARGB colour) {
    GdipBitmap bitmap;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(bitmap.create_bitmap(w, h, PixelFormat32bppARGB));
    GdipGraphics g;
    g.get_image_graphics_context(bitmap);
    g.graphics_clear(colour);
    return bitmap;
}

// Mixes the colour channels by alpha, ignores the alpha bytes of both inputs and returns an opaque
// colour. For 0xFF2040E0 over 0xFF30A040 at 0.4, red is 12.8 + 28.8 = 41.6, rounded to 42, and the
// result is 0xFF2A7A80.
Gdiplus::ARGB over(Gdiplus::ARGB top, Gdiplus::ARGB bottom, double alpha) {
    Gdiplus::ARGB out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const double c = ((top >> shift) & 0xFF) * alpha + ((bottom >> shift) & 0xFF) * (1 - alpha);
        out |= static_cast<Gdiplus::ARGB>(c + 0.5) << shift;
    }
    return out;
}

// Global because the draw routine is a plain function with no context argument; clear it before
// each use.
std::vector<std::int32_t> routine_codes;
std::int32_t __stdcall draws_buffer_itself(HWND, std::int32_t code, std::int32_t kind, std::int32_t,
                                           std::int32_t, std::int32_t, Gdiplus::GpGraphics*,
                                           Gdiplus::GpImage*, ItemRect*, ItemRect*) {
    routine_codes.push_back(code);
    EXPECT_EQ(kind, static_cast<std::int32_t>(ItemKind::ImageBox));
    return code == 106 ? 1 : 0;
}

TEST_F(ValueHoverTest, ImageBoxFramesBlendTheirPictures) {
    const Gdiplus::ARGB under_colour = 0xFF102030, normal_colour = 0xFFE02020, hot_colour = 0xFF2040E0,
                        composed_colour = 0xFF30A040;
    // The 8 by 8 pictures must be stretched over the box: the pixel probed at (75, 80) lies 15, 10
    // inside it, beyond an unscaled picture in its corner.
    GdipBitmap under = solid(40, 30, under_colour), normal = solid(8, 8, normal_colour),
               hot = solid(8, 8, hot_colour), composed = solid(40, 30, composed_colour);
    SkinItem box;
    box.kind = ItemKind::ImageBox;
    box.visible = 1;
    box.hit_rect = {60, 70, 40, 30};
    box.under_bitmap = under.bitmap();
    box.composed_bitmap = composed.bitmap();
    box.image_1 = normal.image();
    box.image_2 = hot.image();
    struct Case {
        std::int32_t style, hot_flag, blend;
        bool with_hot_picture;
        Gdiplus::ARGB expected;
    };
    // With style 1 and the hot flag, the normal picture goes over the background at 1 - blend,
    // then the hot one at blend. At 40 the weights are 0.4 hot, 0.36 normal and 0.24 background.
    // Without the flag the composed picture is the base, and without a hot picture it stays as it
    // is at either blend.
    const Case cases[] = {
        {1, 1, 40, true, over(hot_colour, over(normal_colour, under_colour, 0.6), 0.4)},
        {1, 1, 100, true, hot_colour},
        {1, 1, 0, true, normal_colour},
        {1, 0, 40, true, over(hot_colour, composed_colour, 0.4)},
        {0, 1, 40, false, composed_colour},
        {0, 1, 100, false, composed_colour},
    };
    for (const Case& c : cases) {
        box.style = c.style;
        box.image_2 = c.with_hot_picture ? hot.image() : nullptr;
        // Wipes the previous case's result, so a painter that drew nothing would leave the
        // backdrop and fail.
        window.buffer_graphics.graphics_clear(backdrop);
        paint_image_box_hover(hwnd, window.window_graphics, window.buffer_graphics, box, c.hot_flag, 2,
                              c.blend);
        EXPECT_TRUE(close_to(buffer_pixel(75, 80), c.expected, 3))
            << "style " << c.style << " blend " << c.blend << ": " << std::hex << buffer_pixel(75, 80)
            << " vs " << c.expected;
        EXPECT_EQ(surface_pixel(75, 80), buffer_pixel(75, 80));
    }

    // A routine that draws the back buffer's copy itself leaves it alone; the window gets the default.
    routine_codes.clear();
    box.style = 0;
    box.image_2 = hot.image();
    box.draw_handler = reinterpret_cast<std::uintptr_t>(&draws_buffer_itself);
    window.buffer_graphics.graphics_clear(backdrop);
    window.window_graphics.graphics_clear(0xFF000000);
    paint_image_box_hover(hwnd, window.window_graphics, window.buffer_graphics, box, 1, 2, 100);
    // One call per target, in this order: answering 1 to 106 suppresses the default drawing in the
    // back buffer, answering 0 to 107 lets the window have it.
    EXPECT_EQ(routine_codes, (std::vector<std::int32_t>{106, 107}));
    EXPECT_EQ(buffer_pixel(75, 80), backdrop);
    EXPECT_TRUE(close_to(surface_pixel(75, 80), hot_colour));
}

} // namespace
