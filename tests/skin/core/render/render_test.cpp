// The renderer: background layer, frame border, caption band and buttons, size grip, the draw hook's
// stages, and re-rendering after a reset.
#include "tests/skin/core/render/render_test_util.h"
#include "skin/core/render/background_image.h"
#include "skin/core/render/render.h"

#include <vector>

using namespace render_test;

namespace {

// Renders the fixture's window and reads single pixels back to find which piece of test art,
// background or button cell landed there. In most tests render_window(1, 1) drops the back buffer
// and the render_window(0, 1) after it builds and draws a new one; without the first call, drawing
// can land on what an earlier render left. The hooks are plain functions reached through an
// address stored as an integer, so what they see goes into these file-level variables. SetUp
// resets stages and skip_stage; a test that uses the other recorders has to clear or refill them
// itself.
std::vector<int> stages;
// Zero matches none of the stages, which run from 1 to 8, so by default the hook lets everything
// be drawn.
int skip_stage = 0; // the stage the recording hook answers 1
// Overwritten at each Items stage, so after several renders these hold the handles of the latest
// one that reached it.
void* seen_graphics = nullptr;
void* seen_layer = nullptr;
void* seen_buffer = nullptr;

// The signature and __stdcall must match what the renderer calls through draw_hook, as the cast to
// an integer hides a mismatch from the compiler. Answering 1 at a stage asks the renderer to leave
// out the layer that stage announces.
std::int32_t __stdcall recording_hook(std::int32_t stage, void* graphics, void* layer, void* buffer) {
    stages.push_back(stage);
    if (stage == static_cast<int>(DrawStage::Items)) {
        seen_graphics = graphics;
        seen_layer = layer;
        seen_buffer = buffer;
    }
    return stage == skip_stage ? 1 : 0;
}

struct OwnerDrawCall {
    std::int32_t kind = 0, index = 0, code = 0;
    ItemRect rect;
    void* graphics = nullptr;
    void* bitmap = nullptr;
};
std::vector<OwnerDrawCall> owner_draws;

std::int32_t __stdcall owner_draw_routine(std::int32_t kind, std::int32_t index, ItemRect* rect,
                                          std::int32_t code, void* graphics, void* bitmap) {
    // Copies the rectangle's values rather than keeping the pointer, so the checks after the
    // render don't depend on how long the caller's rectangle lives.
    owner_draws.push_back({kind, index, code, *rect, graphics, bitmap});
    return 0;
}

// Leaves the background out so that a fresh buffer stays at 0 where nothing is drawn. Tests can
// then tell "not drawn" from "drawn" and read a button's or band's own alpha unmixed.
std::int32_t __stdcall no_background_hook(std::int32_t stage, void*, void*, void*) {
    return stage == static_cast<int>(DrawStage::Background) ? 1 : 0;
}

std::uint8_t alpha(Gdiplus::ARGB pixel) {
    return static_cast<std::uint8_t>(pixel >> 24);
}

class RenderTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        stages.clear();
        skip_stage = 0;
    }
    // Turns the item at index into a visible, fully opaque caption button at the top of the
    // window. The hit width follows the code: 30 for 3, 29 for 4 and 48 for the rest, all 22 high.
    // The reference goes to the window's own item, so tests can change it between renders.
    SkinItem& caption_button(int index, int code, int state, int x) {
        SkinItem& item = *window.item_at(index);
        item.kind = static_cast<ItemKind>(code);
        item.state = state;
        item.visible = 1;
        item.opacity = 100;
        item.hit_rect = {x, 0, code == 3 ? 30 : code == 4 ? 29 : 48, 22};
        return item;
    }
};

TEST_F(RenderTest, FrameBorderPiecesAndColourBackground) {
    // Apart from the small mode numbers, background_mode can hold an ARGB colour to fill with. The
    // cast is needed because an opaque colour doesn't fit a signed 32-bit value as a positive
    // number.
    window.background_mode = static_cast<std::int32_t>(0xFF204060u);
    window.render_window(0, 1);
    ASSERT_EQ(window.buffer_ready, 1);
    const int w = window_width, h = window_height;
    struct Probe {
        int x, y;
        Gdiplus::ARGB expected;
        const char* what;
    };
    // Probes sit on both sides of the seams, so a piece that is off by one pixel fails. The top
    // corners are 7 x 6 and the bottom ones 7 x 7: (6, 5) is still corner while (7, 6) is already
    // background, and the left edge runs down to h - 8.
    const Probe probes[] = {
        {0, 0, top_left, "top left corner"},
        {6, 5, top_left, "top left corner, far pixel"},
        {w - 7, 0, top_right, "top right corner"},
        {w - 1, 5, top_right, "top right corner, far pixel"},
        {0, h - 7, bottom_left, "bottom left"},
        {6, h - 1, bottom_left, "bottom left, far pixel"},
        {w - 1, h - 7, bottom_right, "bottom right"},
        {w - 1, h - 1, bottom_right, "bottom right, last"},
        {8, 0, top_edge, "top edge near its start"},
        {150, 5, top_edge, "top edge"},
        {w - 8, 3, top_edge, "top edge end"},
        {150, h - 7, bottom_edge, "bottom edge"},
        {150, h - 1, bottom_edge, "bottom edge"},
        {0, 7, left_edge, "left edge near its start"},
        {6, 100, left_edge, "left edge"},
        {0, h - 8, left_edge, "left edge end"},
        {w - 7, 100, right_edge, "right edge"},
        {w - 1, 6, right_edge, "right edge start"},
        {7, 6, 0xFF204060u, "background inside"},
        {150, 100, 0xFF204060u, "background"},
        {w - 8, h - 8, 0xFF204060u, "background"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(pixel(p.x, p.y), p.expected) << p.what << " at " << p.x << "," << p.y;
}

TEST_F(RenderTest, DefaultBackgroundSmallerOrLargerThanTheWindow) {
    // 50 x 40 default picture: unscaled at the top left, the theme's average colour elsewhere.
    window.render_window(0, 1);
    EXPECT_EQ(pixel(20, 20), 0xFF0000A0u);
    EXPECT_EQ(pixel(49, 39), 0xFF0000A0u);
    EXPECT_EQ(pixel(60, 20), 0xFF0000B0u);
    EXPECT_EQ(pixel(150, 100), 0xFF0000B0u);

    // A picture that covers the window: its top-left part, cloned into a new buffer.
    faded_background = bitmap_of(400, 300, [](int x, int) { return x < 200 ? 0xFF112233u : 0xFF445566u; });
    // No reset comes first, yet the buffer must end up the window's 300 x 200 and not the
    // picture's 400 x 300. The colour split at x = 200 shows that nothing is scaled: shrunk to 300
    // wide, it would fall at 150 and the probe there would see the second colour.
    window.render_window(0, 1);
    EXPECT_EQ(window.buffer_bitmap.get_image_width(), 300u);
    EXPECT_EQ(window.buffer_bitmap.get_image_height(), 200u);
    EXPECT_EQ(pixel(150, 100), 0xFF112233u);
    EXPECT_EQ(pixel(250, 100), 0xFF445566u);
    EXPECT_EQ(pixel(0, 0), top_left); // the frame is drawn on the new buffer
}

TEST_F(RenderTest, OwnBackgroundModes) {
    window.own_background = bitmap_of(40, 40, [](int x, int) { return x < 20 ? 0xFF0A0A0Au : 0xFFF0F0F0u; });
    window.background_mode = 1; // stretched
    window.render_window(0, 1);
    // Stretched from 40 to 300 wide, the split at 20 moves to 150, so 40 and 260 lie well clear of
    // the blended seam. Unscaled, both probes would miss the picture.
    EXPECT_EQ(pixel(40, 100), 0xFF0A0A0Au);
    EXPECT_EQ(pixel(260, 100), 0xFFF0F0F0u);

    window.background_mode = 0; // unscaled, average colour around it
    window.render_window(1, 1);
    window.render_window(0, 1);
    EXPECT_EQ(pixel(10, 10), 0xFF0A0A0Au);
    EXPECT_EQ(pixel(30, 10), 0xFFF0F0F0u);
    EXPECT_EQ(pixel(150, 100), image_average_colour(window.own_background)); // the picture's, not the theme's
    EXPECT_EQ(alpha(pixel(150, 100)), 255);

    window.background_mode = 2; // no background at all: a fresh buffer stays transparent
    // The reset matters here: with no background drawn, an old buffer would keep the previous
    // mode's pixels.
    window.render_window(1, 1);
    window.render_window(0, 1);
    EXPECT_EQ(pixel(150, 100), 0u);
    EXPECT_EQ(pixel(0, 0), top_left);
}

TEST_F(RenderTest, StagesAskedAroundEachLayer) {
    struct Case {
        int skip;
        std::vector<int> expected;
    };
    // Answering 1 at an even stage removes the odd stage after it, as with 2, where 3 is missing.
    // The later stages are still asked, so skipping one layer doesn't end the render.
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8}},
        {2, {1, 2, 4, 5, 6, 7, 8}},
        {4, {1, 2, 3, 4, 6, 7, 8}},
        {6, {1, 2, 3, 4, 5, 6, 8}},
    };
    window.draw_hook = reinterpret_cast<std::uintptr_t>(&recording_hook);
    window.background_mode = static_cast<std::int32_t>(0xFF204060u);
    for (const Case& c : cases) {
        // Cleared before the reset as well as the render, so the expected lists also show that a
        // reset asks the hook nothing.
        stages.clear();
        skip_stage = c.skip;
        window.render_window(1, 1);
        window.render_window(0, 1);
        EXPECT_EQ(stages, c.expected) << "skipping stage " << c.skip;
    }
    // The hook receives the native GDI+ handles, not the wrapper objects, so they are compared
    // with the window's current handles.
    EXPECT_EQ(seen_graphics, window.buffer_graphics.native_handle());
    EXPECT_EQ(seen_layer, window.layer_bitmap.native_handle());
    EXPECT_EQ(seen_buffer, window.buffer_bitmap.native_handle());

    // Frame skipped: the corner shows the background; background skipped: the fresh buffer is blank.
    skip_stage = 4;
    window.render_window(1, 1);
    window.render_window(0, 1);
    EXPECT_EQ(pixel(0, 0), 0xFF204060u);
    skip_stage = 2;
    window.render_window(1, 1);
    window.render_window(0, 1);
    EXPECT_EQ(pixel(150, 100), 0u);
    EXPECT_EQ(pixel(0, 0), top_left);
}

TEST_F(RenderTest, LayerHoldsBackgroundAndFrameWithoutItems) {
    window.background_mode = static_cast<std::int32_t>(0xFF204060u);
    caption_button(4, 2, 1, 200);
    window.render_window(0, 1);
    // The button starts at x = 200 and its cell at column 124 of the image list, so x = 210 shows
    // column 134. Row 10 is below the frame's top edge, which would otherwise cover the button.
    EXPECT_EQ(source_column(pixel(210, 10)), 124 + 10);
    // The same point in the layer still shows plain background, so items must go into the buffer
    // only. Drawing them into the layer would bake them in under later item drawing.
    EXPECT_EQ(window.layer_bitmap.bitmap_get_pixel(210, 10), 0xFF204060u);
    EXPECT_EQ(window.layer_bitmap.bitmap_get_pixel(0, 0), top_left);
}

TEST_F(RenderTest, CaptionButtonCellsByCodeStateAndLook) {
    struct Case {
        int metro, code, state, checked, width, source_x;
    };
    // The width is that of the drawn cell, which can be narrower than the hit rectangle: code 2
    // draws 42 columns in the metro look though its hit width is 48. For {0, 3, 3, 0, 30, 62},
    // window columns 100 to 129 must show source columns 62 to 91, and column 131 must be blank.
    const Case cases[] = {
        {0, 2, 1, 0, 48, 124}, {0, 2, 2, 0, 48, 173}, {0, 3, 1, 0, 30, 0},   {0, 3, 3, 0, 30, 62},
        {0, 4, 1, 0, 29, 320}, {0, 4, 2, 1, 29, 470}, {0, 1, 1, 0, 48, 0},   {0, 1, 2, 0, 46, 49},
        {0, 1, 3, 0, 46, 98},  {1, 2, 1, 0, 42, 348}, {1, 2, 3, 0, 42, 434}, {1, 3, 2, 0, 28, 29},
        {1, 4, 1, 0, 28, 116}, {1, 4, 2, 1, 28, 261}, {1, 1, 1, 0, 48, 0},
    };
    window.draw_hook = reinterpret_cast<std::uintptr_t>(&no_background_hook);
    for (const Case& c : cases) {
        metro_look = c.metro;
        SkinItem& item = caption_button(4, c.code, c.state, 100);
        item.checked = c.checked;
        item.paint_suppressed = 1; // recapture for each case
        window.render_window(1, 1);
        window.render_window(0, 1);
        const std::string what = "look " + std::to_string(c.metro) + " code " + std::to_string(c.code) +
                                 " state " + std::to_string(c.state);
        // Below the frame's top edge (6 rows) the cell shows as it is in the image list.
        EXPECT_EQ(source_column(pixel(100, 8)), c.source_x) << what;
        EXPECT_EQ(source_column(pixel(100 + c.width - 1, 8)), c.source_x + c.width - 1) << what;
        EXPECT_EQ(pixel(100 + c.width + 1, 8), 0u) << what; // nothing beyond the cell
        // Metro cells are 20 rows high except for code 1, which keeps 22. The last row must be
        // opaque and the one below it empty.
        const int height = c.metro && c.code != 1 ? 20 : 22;
        EXPECT_EQ(alpha(pixel(110, height - 1)), 255) << what;
        EXPECT_EQ(pixel(110, height), 0u) << what;
    }
}

TEST_F(RenderTest, CaptionButtonKeepsItsImagesAndHonoursVisibility) {
    window.background_mode = static_cast<std::int32_t>(0xFF204060u);
    SkinItem& shown = caption_button(4, 3, 1, 100);
    SkinItem& hidden = caption_button(5, 4, 1, 140);
    hidden.visible = 0;
    window.render_window(0, 1);
    ASSERT_NE(shown.under_bitmap, nullptr);
    ASSERT_NE(shown.composed_bitmap, nullptr);
    GdipBorrowed<GdipBitmap> under(shown.under_bitmap);
    GdipBorrowed<GdipBitmap> composed(shown.composed_bitmap);
    // The captured bitmaps count from the button's corner, so (5, 5) is window pixel (105, 5), the
    // last row of the top edge, and (5, 10) is the background below it.
    EXPECT_EQ(under->bitmap_get_pixel(5, 5), top_edge); // the back buffer before the button
    EXPECT_EQ(under->bitmap_get_pixel(5, 10), 0xFF204060u);
    EXPECT_EQ(source_column(composed->bitmap_get_pixel(5, 10)), 5); // the button as drawn
    // A hidden button still has what lies under it captured, but no composed picture is made and
    // its place in the window shows the background.
    EXPECT_NE(hidden.under_bitmap, nullptr);
    EXPECT_EQ(hidden.composed_bitmap, nullptr);
    EXPECT_EQ(pixel(150, 10), 0xFF204060u);

    // Without paint_suppressed the first capture stays.
    Gdiplus::GpBitmap* first = shown.under_bitmap;
    window.render_window(1, 1);
    window.render_window(0, 1);
    // Comparing the pointer shows that the capture outlives a buffer reset. A caller that changes
    // what lies under a button has to set paint_suppressed to have it captured again.
    EXPECT_EQ(shown.under_bitmap, first);
    EXPECT_EQ(caption_button_lock, 0);
}

TEST_F(RenderTest, CloseButtonOpacity) {
    window.draw_hook = reinterpret_cast<std::uintptr_t>(&no_background_hook);
    SkinItem& close = caption_button(4, 1, 1, 100);
    window.render_window(0, 1);
    EXPECT_EQ(alpha(pixel(110, 10)), 255);
    close.opacity = 50;
    window.render_window(1, 1);
    window.render_window(0, 1);
    // Half of 255 is 127; the margin allows for rounding in the blend. The blank background keeps
    // the buffer's alpha equal to the button's.
    EXPECT_NEAR(alpha(pixel(110, 10)), 127, 2);
}

TEST_F(RenderTest, CaptionBandFollowsVisibility) {
    window.draw_hook = reinterpret_cast<std::uintptr_t>(&no_background_hook);
    theme_colours.average = 0xFF000000; // lightened once: 0x7F7F7F
    SkinItem& band = *window.item_at(1);
    band.kind = ItemKind::FrameBody;
    band.inner_rect = {1, 0, window_width - 3, 30};
    window.render_window(0, 1);
    // The band's visible flag hasn't been set yet, so its kind and rectangle alone must draw
    // nothing.
    EXPECT_EQ(pixel(150, 10), 0u);

    band.visible = 1;
    window.render_window(1, 1);
    window.render_window(0, 1);
    // Upper half from alpha 40 to 80, lower half from 80 to 140 (the frame's top edge covers rows 0-5).
    const Gdiplus::ARGB upper = pixel(150, 6), middle = pixel(150, 14), lower = pixel(150, 27);
    // The band is 30 rows high, so each half has 15. Row 6 gives 40 + 40 * 6 / 15 = 56, row 14
    // about 77 and row 27 gives 80 + 60 * 12 / 15 = 128; the margins allow for how GDI+ steps the
    // gradient.
    EXPECT_NEAR(alpha(upper), 56, 8);
    EXPECT_NEAR(alpha(middle), 78, 8);
    EXPECT_NEAR(alpha(lower), 130, 12);
    EXPECT_LT(alpha(upper), alpha(middle));
    EXPECT_LT(alpha(middle), alpha(lower));
    EXPECT_NEAR(static_cast<int>((lower >> 16) & 0xFF), 0x7F, 2);
    EXPECT_EQ(pixel(150, 31), 0u);
}

TEST_F(RenderTest, SizeGripOnResizableWindowsOnly) {
    window.background_mode = static_cast<std::int32_t>(0xFF204060u);
    window.render_window(0, 1);
    EXPECT_EQ(pixel(290, 190), 0xFF204060u);
    window.resizable = 1;
    window.render_window(1, 1);
    window.render_window(0, 1);
    // The grip fills the last 16 columns and rows of the 300 x 200 window, from (284, 184). At
    // (295, 195) it covers the frame's corner piece, so it has to be drawn after the frame.
    EXPECT_EQ(pixel(284, 184), 0xFF00C000u);
    EXPECT_EQ(pixel(295, 195), 0xFF00C000u);
    EXPECT_EQ(pixel(283, 184), 0xFF204060u);
    EXPECT_EQ(pixel(290, 183), 0xFF204060u);
}

TEST_F(RenderTest, ResetDropsTheBufferAndTimersStartOnce) {
    window.background_mode = static_cast<std::int32_t>(0xFF204060u);
    window.render_window(0, 1);
    // A copy, compared again at the end: neither the further renders nor the reset may start the
    // timers anew or change their ids.
    const auto timers = window.timer_ids;
    EXPECT_EQ(timers[0], 0x7FFFFFFFu);
    EXPECT_EQ(timers[1], 0x7FFFFFFEu);
    EXPECT_EQ(timers[2], 0x7FFFFFFDu);

    // Rendering again without reset draws into the same buffer.
    const void* buffer = window.buffer_bitmap.native_handle();
    window.background_mode = static_cast<std::int32_t>(0xFF306090u);
    window.render_window(0, 1);
    // The same native handle means the buffer was reused, while the new colour shows that it was
    // still repainted.
    EXPECT_EQ(window.buffer_bitmap.native_handle(), buffer);
    EXPECT_EQ(pixel(150, 100), 0xFF306090u);

    window.render_window(1, 1);
    EXPECT_EQ(window.buffer_ready, 0);
    EXPECT_TRUE(window.buffer_bitmap.empty());
    EXPECT_TRUE(window.buffer_graphics.empty());
    window.render_window(1, 1); // harmless without a buffer

    // The new size is set while there is no buffer, so the next render creates one of 320 x 240
    // and places the frame by it.
    window.width = 320;
    window.height = 240;
    window.render_window(0, 1);
    EXPECT_EQ(window.buffer_bitmap.get_image_width(), 320u);
    EXPECT_EQ(window.buffer_bitmap.get_image_height(), 240u);
    EXPECT_EQ(pixel(319, 239), bottom_right);
    EXPECT_EQ(window.timer_ids, timers);
}

TEST_F(RenderTest, OwnerDrawnItemsAskTheirRoutine) {
    window.background_mode = static_cast<std::int32_t>(0xFF204060u);
    window.items.resize(9);
    SkinItem& drawn = *window.item_at(8);
    drawn.kind = ItemKind::OwnerDrawn;
    drawn.index = 8;
    drawn.hit_rect = {40, 50, 60, 70};
    drawn.draw_handler = reinterpret_cast<std::uintptr_t>(&owner_draw_routine);
    SkinItem& silent = *window.item_at(9);
    silent.kind = ItemKind::OwnerDrawn; // no routine: nothing is drawn
    silent.index = 9;
    // SetUp doesn't clear this list, so calls left by an earlier render would upset the count
    // below.
    owner_draws.clear();
    window.render_window(0, 1);
    // Must stop the test on failure, since the next line reads the first element. One call for two
    // items also shows that the item without a routine was passed over.
    ASSERT_EQ(owner_draws.size(), 1u);
    const OwnerDrawCall& call = owner_draws[0];
    EXPECT_EQ(call.kind, static_cast<std::int32_t>(ItemKind::OwnerDrawn));
    EXPECT_EQ(call.index, 8);
    EXPECT_EQ(call.code, 105);
    EXPECT_EQ(call.rect.x, 40);
    EXPECT_EQ(call.rect.y, 50);
    EXPECT_EQ(call.rect.width, 60);
    EXPECT_EQ(call.rect.height, 70);
    EXPECT_EQ(call.graphics, window.buffer_graphics.native_handle());
    EXPECT_EQ(call.bitmap, window.buffer_bitmap.native_handle());
}

TEST(ColourHelpers, AverageAndLighten) {
    // Each channel is averaged on its own and rounded down: (0x00 + 0xFF) / 2 = 0x7F. In the next
    // line red is (0x10 + 0x30) / 2 = 0x20.
    EXPECT_EQ(average_colour(0x00000000, 0x00FFFFFF), 0x007F7F7Fu);
    EXPECT_EQ(average_colour(0xFF102030, 0xFF305070), 0x00203850u); // no alpha in the result
    // Each pass averages the colour with white, so 0x00 becomes 0x7F and then (0x7F + 0xFF) / 2 =
    // 0xBF. Zero passes return the colour unchanged.
    EXPECT_EQ(lighten_colour(0x000000), 0xBFBFBFu);                 // twice by default
    EXPECT_EQ(lighten_colour(0x000000, 1), 0x7F7F7Fu);
    EXPECT_EQ(lighten_colour(0x123456, 0), 0x123456u);
}

} // namespace
