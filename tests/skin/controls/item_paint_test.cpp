// What the render and state painters leave in the back buffer and on the window surface.
#include "controls_fixture.h"
#include "skin/controls/add/box_control_args.h"
#include "skin/controls/items/item_store.h"
#include "skin/controls/paint/item_drawing.h"
#include "skin/controls/paint/item_text.h"
#include "skin/core/startup/globals.h"

#include <functional>
#include <string>

namespace {

using PaintTest = ControlsTest;

constexpr Gdiplus::ARGB icon_green = 0xFF00C000;

ButtonArgs main_window_button(int x, int y, const char* text) {
    ButtonArgs args = button_at(x, y, text);
    args.icon = solid_picture(24, 24, icon_green);
    return args;
}

// A pixel of the button strip's top-left corner piece where the faces of two states differ most.
POINT distinguishing_corner_pixel(int state_a, int state_b) {
    POINT best{0, 0};
    int best_difference = -1;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) {
            const Gdiplus::ARGB a = imagelist_Button.get().bitmap_get_pixel((state_a - 1) * 14 + x, y);
            const Gdiplus::ARGB b = imagelist_Button.get().bitmap_get_pixel((state_b - 1) * 14 + x, y);
            const Gdiplus::ARGB shown_a = blend_over(a, backdrop), shown_b = blend_over(b, backdrop);
            int difference = 0;
            for (int shift = 0; shift < 24; shift += 8)
                difference += std::abs(static_cast<int>((shown_a >> shift) & 0xFF) -
                                       static_cast<int>((shown_b >> shift) & 0xFF));
            if (difference > best_difference) {
                best_difference = difference;
                best = POINT{x, y};
            }
        }
    EXPECT_GT(best_difference, 12) << "the skin's button faces should differ";
    return best;
}

Gdiplus::ARGB face_pixel(int state, POINT p) {
    return blend_over(imagelist_Button.get().bitmap_get_pixel((state - 1) * 14 + p.x, p.y), backdrop);
}

TEST_F(PaintTest, ButtonDrawsItsFaceIconAndText) {
    ASSERT_FALSE(imagelist_Button.empty());
    const int with_text = window.add_button(main_window_button(8, 61, "添加"));
    const int without_text = window.add_button(main_window_button(8, 125, ""));
    ButtonArgs disabled = main_window_button(100, 61, "删除");
    disabled.disabled = 1;
    window.add_button(disabled);

    const POINT p = distinguishing_corner_pixel(1, 4);
    EXPECT_TRUE(near_colour(buffer_pixel(8 + p.x, 61 + p.y), face_pixel(1, p), 4));
    EXPECT_TRUE(near_colour(buffer_pixel(100 + p.x, 61 + p.y), face_pixel(4, p), 4));
    EXPECT_FALSE(near_colour(buffer_pixel(100 + p.x, 61 + p.y), face_pixel(1, p), 4));

    // The 24-pixel icon at (13, 64), opaque, inside the face.
    EXPECT_TRUE(near_colour(buffer_pixel(13, 64), icon_green));
    EXPECT_TRUE(near_colour(buffer_pixel(36, 87), icon_green));
    EXPECT_FALSE(near_colour(buffer_pixel(12, 76), icon_green));
    EXPECT_FALSE(near_colour(buffer_pixel(37, 76), icon_green));

    // The text lies right of the icon: the two buttons differ only there.
    int differing = 0, differing_left_of_text = 0;
    for (int y = 0; y < 34; ++y)
        for (int x = 0; x < 70; ++x) {
            const bool differs = !near_colour(buffer_pixel(8 + x, 61 + y), buffer_pixel(8 + x, 125 + y), 8);
            differing += differs;
            differing_left_of_text += differs && x < 24;
        }
    EXPECT_GT(differing, 20);
    EXPECT_EQ(differing_left_of_text, 0);

    // Both cached compositions hold the drawn button.
    const SkinItem& button = *window.item_at(with_text);
    ASSERT_NE(button.composed_bitmap, nullptr);
    ASSERT_NE(button.composed_bitmap_2, nullptr);
    GdipBorrowed<GdipBitmap> composed(button.composed_bitmap);
    EXPECT_EQ(composed->bitmap_get_pixel(10, 10), buffer_pixel(18, 71));
    EXPECT_NE(window.item_at(without_text)->kind_background, nullptr);
}

TEST_F(PaintTest, LabelTextStaysInsideItsBoxAndInvisibleItemsOnlyCapture) {
    LabelArgs caption;
    caption.x = 86;
    caption.y = 33;
    caption.width = 155;
    caption.height = 21;
    caption.text = "SCH中已加载的库列表：";
    caption.font_size = 12;
    caption.text_colour = RGB(255, 255, 255);
    const int index = window.add_label(caption);
    EXPECT_GT(changed_pixels(ItemRect{86, 33, 155, 21}), 40);
    EXPECT_EQ(changed_pixels(ItemRect{0, 0, buffer_width, 33}), 0);
    EXPECT_EQ(changed_pixels(ItemRect{0, 54, buffer_width, buffer_height - 54}), 0);
    EXPECT_NE(window.item_at(index)->under_bitmap, nullptr);

    LabelArgs hidden = caption;
    hidden.y = 100;
    hidden.visible = 0;
    const int hidden_index = window.add_label(hidden);
    EXPECT_EQ(changed_pixels(ItemRect{86, 100, 155, 21}), 0);
    EXPECT_NE(window.item_at(hidden_index)->under_bitmap, nullptr);
    EXPECT_EQ(window.item_at(hidden_index)->kind_background, nullptr);

    // Shown again through repaint: the text appears; hidden again: the background comes back.
    window.item_at(hidden_index)->visible = 1;
    EXPECT_EQ(window.repaint_item(hidden_index, 1), 1);
    EXPECT_GT(changed_pixels(ItemRect{86, 100, 155, 21}), 40);
    window.item_at(hidden_index)->visible = 0;
    window.repaint_item(hidden_index, 1);
    EXPECT_EQ(changed_pixels(ItemRect{86, 100, 155, 21}), 0);
    EXPECT_TRUE(near_colour(screen_pixel(120, 110), backdrop));
}

TEST_F(PaintTest, TextBelowTenPixelsIsDrawnAtTwelve) {
    auto inked_columns = [&](int y, std::int32_t size) {
        LabelArgs label;
        label.x = 10;
        label.y = y;
        label.width = 200;
        label.height = 40;
        label.text = "HHHH";
        label.font_size = size;
        label.text_colour = RGB(255, 255, 255);
        window.add_label(label);
        int columns = 0;
        for (int column = 10; column < 210; ++column)
            columns += changed_pixels(ItemRect{column, y, 1, 40}) > 0;
        return columns;
    };
    const int at_zero = inked_columns(0, 0), at_twelve = inked_columns(50, 12),
              at_ten = inked_columns(100, 10), at_twenty = inked_columns(150, 20);
    EXPECT_EQ(at_zero, at_twelve);
    EXPECT_LT(at_ten, at_twelve);
    EXPECT_GT(at_twenty, at_twelve);
}

TEST_F(PaintTest, CheckBoxTickIsDrawnOverTheCachedBox) {
    CheckBoxArgs args;
    args.x = 20;
    args.y = 20;
    args.width = 100;
    args.height = 20;
    args.text = "";
    const int index = window.add_check_box(args);
    SkinItem& box = *window.item_at(index);
    const Gdiplus::GpBitmap* cached = box.kind_background;

    // Cell 2 (the box) at t = 2; cell 3 (the tick) once checked, with the box image unchanged.
    auto cell_pixel = [](int cell, int x, int y) {
        return imagelist_CheckBox.get().bitmap_get_pixel((cell - 1) * 22 + x, y);
    };
    auto mismatches = [&](bool ticked) {
        int count = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 21; ++x) {
                Gdiplus::ARGB expected = blend_over(cell_pixel(2, x, y), backdrop);
                if (ticked)
                    expected = blend_over(cell_pixel(3, x, y), expected);
                count += !near_colour(buffer_pixel(20 + x, 22 + y), expected, 6);
            }
        return count;
    };
    EXPECT_EQ(mismatches(false), 0);
    EXPECT_GT(mismatches(true), 0);
    box.checked = 1;
    EXPECT_EQ(window.repaint_item(index, 0), 1);
    EXPECT_EQ(mismatches(true), 0);
    EXPECT_GT(mismatches(false), 0);
    EXPECT_EQ(window.item_at(index)->kind_background, cached);
}

// Every look of a radio button 20 pixels high: the circle cell at t = 3 (1, or 4 disabled) from the
// round or the square list, and once checked the dot cell over it (2, or 3 disabled).
TEST_F(PaintTest, RadioButtonCellsComeFromTheSkinByState) {
    ASSERT_FALSE(imagelist_RadioButton.empty());
    ASSERT_FALSE(imagelist_RadioButton_Square.empty());
    struct Row {
        const char* name;
        bool square, disabled, checked;
        int circle, dot; // dot 0: none
    } rows[] = {
        {"round", false, false, false, 1, 0},         {"round checked", false, false, true, 1, 2},
        {"round disabled", false, true, false, 4, 0}, {"round disabled checked", false, true, true, 4, 3},
        {"square checked", true, false, true, 1, 2},  {"square disabled checked", true, true, true, 4, 3},
    };
    constexpr int x = 20, y = 20, t = 3;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        window.buffer_graphics.graphics_clear(backdrop);
        RadioButtonArgs args;
        args.x = x, args.y = y, args.width = 100, args.height = 20;
        args.disabled = row.disabled ? 1 : 0;
        args.checked = row.checked ? 1 : 0;
        window.hwnd = nullptr; // stored without painting, so the square look is set before the first paint
        const int index = window.add_radio_button(args);
        window.hwnd = hwnd;
        SkinItem radio = *window.item_at(index);
        radio.list_mode = row.square ? 1 : 0;
        ASSERT_EQ(window.set_item(index, radio), index);
        const GdipBitmap& cells =
            row.square ? imagelist_RadioButton_Square.get() : imagelist_RadioButton.get();
        const auto mismatches = [&](int circle, int dot) {
            int count = 0;
            for (int py = 0; py < 14; ++py)
                for (int px = 0; px < 14; ++px) {
                    Gdiplus::ARGB expected =
                        blend_over(cells.bitmap_get_pixel((circle - 1) * 15 + px, py), backdrop);
                    if (dot)
                        expected = blend_over(cells.bitmap_get_pixel((dot - 1) * 15 + px, py), expected);
                    count += near_colour(buffer_pixel(x + px, y + t + py), expected, 6) ? 0 : 1;
                }
            return count;
        };
        EXPECT_EQ(mismatches(row.circle, row.dot), 0);
        EXPECT_GT(mismatches(row.circle == 1 ? 4 : 1, row.dot), 0) << "the other circle would show";
        window.delete_item(index);
    }
}

// A link with an icon shows the first cell of the icon strip at its left edge; its caption takes the
// text colour, and grey (128, 128, 128) while it is disabled, the item's colour staying as it was.
TEST_F(PaintTest, LinkIconCellAndDisabledGreyCaption) {
    ASSERT_FALSE(imagelist_Link_Icon.empty());
    constexpr COLORREF red = RGB(0xE0, 0x10, 0x10);
    const auto add_link = [&](int y, bool disabled) {
        LinkLabelArgs args;
        args.x = 20, args.y = y, args.width = 120, args.height = 28;
        args.with_icon = 1;
        args.text = "WWWW";
        args.font_size = 16;
        args.text_colour = red;
        args.disabled = disabled ? 1 : 0;
        return window.add_link_label(args);
    };
    const int enabled = add_link(20, false), disabled = add_link(80, true);
    for (int index : {enabled, disabled}) {
        const SkinItem& link = *window.item_at(index);
        SCOPED_TRACE(index == enabled ? "enabled" : "disabled");
        ASSERT_EQ(link.inner_rect.width, 12);
        int icon_mismatches = 0;
        for (int py = 0; py < 28; ++py)
            for (int px = 0; px < 12; ++px)
                icon_mismatches +=
                    near_colour(buffer_pixel(link.inner_rect.x + px, link.inner_rect.y + py),
                                blend_over(imagelist_Link_Icon.get().bitmap_get_pixel(px, py), backdrop), 6)
                        ? 0
                        : 1;
        EXPECT_EQ(icon_mismatches, 0);
        int reddish = 0, grey = 0;
        for (int py = link.hit_rect.y; py < link.hit_rect.y + link.hit_rect.height; ++py)
            for (int px = link.hit_rect.x + 12; px < link.hit_rect.x + link.hit_rect.width; ++px) {
                const Gdiplus::ARGB p = buffer_pixel(px, py);
                const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                reddish += r > g + 60 ? 1 : 0;
                grey += near_colour(p, 0xFF808080, 12) ? 1 : 0;
            }
        if (index == enabled) {
            EXPECT_GT(reddish, 10);
            EXPECT_EQ(grey, 0);
        } else {
            EXPECT_EQ(reddish, 0);
            EXPECT_GT(grey, 10);
        }
        EXPECT_EQ(link.text.text_colour, 0xFFE01010u) << "the item keeps its own colour";
    }
}

// A framed label's looks through repaint: the glow over it while hot, frame cell 4 at half opacity
// while the left button is held, on the window only; a disabled, an unframed or a label that is not
// hot shows its plain look.
TEST_F(PaintTest, FramedLabelGlowsWhileHotAndShowsItsPressedFrameWhileHeld) {
    ASSERT_FALSE(imagelist_Label_Light.empty());
    enum class Look { Plain, Glow, Pressed };
    struct Row {
        const char* name;
        bool framed, disabled, hot, left_down;
        Look look;
    } rows[] = {
        {"hot", true, false, true, false, Look::Glow},
        {"hot, button held", true, false, true, true, Look::Pressed},
        {"not hot, button held", true, false, false, true, Look::Plain},
        {"disabled", true, true, true, false, Look::Plain},
        {"unframed", false, false, true, true, Look::Plain},
    };
    constexpr int x = 40, y = 40;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        window.buffer_graphics.graphics_clear(backdrop);
        window.window_graphics.graphics_clear(0xFF000000);
        LabelArgs args = label_at(x, y, "Label", row.framed);
        args.disabled = row.disabled ? 1 : 0;
        const int index = window.add_label(args);
        window.hot_item = row.hot ? index : 0;
        window.left_down = row.left_down ? 1 : 0;
        ASSERT_EQ(window.repaint_item(index, 1), 1);
        const auto expected = [&](Look look, int px, int py) {
            const Gdiplus::ARGB plain = buffer_pixel(x + px, y + py);
            if (look == Look::Glow)
                return blend_over(imagelist_Label_Light.get().bitmap_get_pixel(px, py), plain);
            if (look == Look::Pressed) {
                const Gdiplus::ARGB cell = imagelist_Label.get().bitmap_get_pixel(3 * 23 + px, py);
                return blend_over((cell & 0xFFFFFF) | (((cell >> 24) / 2) << 24), plain);
            }
            return plain;
        };
        // The frame's top-left corner, drawn unscaled by both frames.
        const auto mismatches = [&](Look look) {
            int count = 0;
            for (int py = 0; py < 8; ++py)
                for (int px = 0; px < 8; ++px)
                    count += near_colour(screen_pixel(x + px, y + py), expected(look, px, py), 4) ? 0 : 1;
            return count;
        };
        for (Look look : {Look::Plain, Look::Glow, Look::Pressed})
            if (look == row.look)
                EXPECT_EQ(mismatches(look), 0);
            else
                EXPECT_GT(mismatches(look), 0) << "the looks differ";
        window.delete_item(index);
    }
    window.hot_item = 0;
    window.left_down = 0;
}

TEST_F(PaintTest, PressedAndHotLooksReachOnlyTheWindow) {
    const int index = window.add_button(main_window_button(8, 61, "添加"));
    const POINT p = distinguishing_corner_pixel(1, 3);
    window.hot_item = index;
    window.left_down = 1;
    EXPECT_EQ(window.repaint_item(index, 1), 1);
    EXPECT_TRUE(near_colour(screen_pixel(8 + p.x, 61 + p.y), face_pixel(3, p), 4));
    EXPECT_TRUE(near_colour(buffer_pixel(8 + p.x, 61 + p.y), face_pixel(1, p), 4));
    // Pressed: the icon one pixel lower (the face only changes on the window).
    EXPECT_FALSE(near_colour(screen_pixel(20, 64), icon_green));
    EXPECT_TRUE(near_colour(screen_pixel(20, 88), icon_green));

    // Hot without a held button: state 2 and the icon one pixel higher.
    window.left_down = 0;
    window.repaint_item(index, 1);
    const POINT hot = distinguishing_corner_pixel(1, 2);
    EXPECT_TRUE(near_colour(screen_pixel(8 + hot.x, 61 + hot.y), face_pixel(2, hot), 4));
    EXPECT_TRUE(near_colour(screen_pixel(20, 63), icon_green));
    EXPECT_FALSE(near_colour(screen_pixel(20, 87), icon_green));

    // Disabled: no hot look even while hot.
    window.item_at(index)->disabled = 1;
    window.item_at(index)->state = 4;
    window.repaint_item(index, 1);
    const POINT off = distinguishing_corner_pixel(2, 4);
    EXPECT_TRUE(near_colour(screen_pixel(8 + off.x, 61 + off.y), face_pixel(4, off), 4));
}

TEST_F(PaintTest, RepaintByKind) {
    const int button = window.add_button(main_window_button(8, 61, "添加"));
    SkinItem host;
    host.kind = ItemKind::ControlHost;
    const int host_index = window.set_item(window.item_count() + 1, host);
    OwnerDrawnArgs owner;
    const int owner_index = window.add_owner_drawn_item(owner);
    window.item_at(2)->kind = static_cast<ItemKind>(1); // a caption button
    window.item_at(3)->kind = ItemKind::FrameBody;

    EXPECT_EQ(window.repaint_item(button, 0), 1);
    EXPECT_EQ(window.repaint_item(host_index, 1), 1);
    EXPECT_EQ(window.repaint_item(owner_index, 1), 0);
    EXPECT_EQ(window.repaint_item(2, 1), 0);
    EXPECT_EQ(window.repaint_item(3, 1), 0);
    EXPECT_EQ(window.repaint_item(0, 1), 0);
    EXPECT_EQ(window.repaint_item(500, 1), 0);

    // Never painted: a state painter draws nothing.
    window.hwnd = nullptr;
    ButtonArgs late = main_window_button(150, 150, "x");
    const int unpainted = window.add_button(late);
    window.hwnd = hwnd;
    window.repaint_item(unpainted, 1);
    EXPECT_EQ(changed_pixels(ItemRect{150, 150, 70, 34}), 0);
}

struct OwnerDrawCall {
    std::int32_t kind = 0, index = 0, code = 0;
    ItemRect rect;
    Gdiplus::GpGraphics* graphics = nullptr;
    Gdiplus::GpBitmap* bitmap = nullptr;
    int calls = 0;
} owner_draw_call;

std::int32_t __stdcall record_owner_draw(std::int32_t kind, std::int32_t index, ItemRect* rect,
                                         std::int32_t code, Gdiplus::GpGraphics* graphics,
                                         Gdiplus::GpBitmap* bitmap) {
    owner_draw_call = OwnerDrawCall{kind, index, code, *rect, graphics, bitmap, owner_draw_call.calls + 1};
    return 1;
}

TEST_F(PaintTest, OwnerDrawnItemsAreOfferedToTheirRoutine) {
    OwnerDrawnArgs args;
    args.x = 5;
    args.y = 6;
    args.width = 30;
    args.height = 40;
    args.visible = 1;
    args.draw = reinterpret_cast<std::uintptr_t>(&record_owner_draw);
    args.click = 0x12345;
    const int index = window.add_owner_drawn_item(args);
    EXPECT_EQ(owner_draw_call.calls, 1);
    EXPECT_EQ(owner_draw_call.kind, static_cast<std::int32_t>(ItemKind::OwnerDrawn));
    EXPECT_EQ(owner_draw_call.index, index);
    EXPECT_EQ(owner_draw_call.code, 105);
    EXPECT_EQ(owner_draw_call.rect.x, 5);
    EXPECT_EQ(owner_draw_call.rect.height, 40);
    EXPECT_EQ(owner_draw_call.graphics, window.buffer_graphics.native());
    EXPECT_EQ(static_cast<void*>(owner_draw_call.bitmap), window.buffer_bitmap.native_handle());
    EXPECT_EQ(window.item_at(index)->events.click, 0x12345u);
    EXPECT_EQ(window.item_at(index)->opacity, 0);

    args.draw.reset(); // without a routine nothing is drawn or called
    window.add_owner_drawn_item(args);
    EXPECT_EQ(owner_draw_call.calls, 1);
}

TEST_F(PaintTest, DeletingRestoresTheBackgroundAndReleasesTheCaches) {
    const int keep = window.add_button(main_window_button(8, 61, "添加"));
    const int gone = window.add_button(main_window_button(8, 125, "删除"));
    EXPECT_GT(changed_pixels(ItemRect{8, 125, 70, 34}), 100);
    EXPECT_EQ(window.delete_item(gone, 1), 1);
    EXPECT_EQ(changed_pixels(ItemRect{8, 125, 70, 34}), 0);
    EXPECT_TRUE(near_colour(screen_pixel(40, 140), backdrop));
    EXPECT_GT(changed_pixels(ItemRect{8, 61, 70, 34}), 100);

    window.focused_item = keep;
    window.hot_item = keep;
    EXPECT_EQ(window.delete_item(keep), 1);
    EXPECT_EQ(window.focused_item, 0);
    EXPECT_EQ(window.hot_item, 0);
    EXPECT_EQ(window.item_count(), 7);
    EXPECT_TRUE(near_colour(screen_pixel(40, 76), 0xFF000000)); // redraw 0: the window is left alone
}

// Whether the window was asked to redraw since the last call (its update region).
bool redraw_asked(HWND hwnd) {
    const bool asked = GetUpdateRect(hwnd, nullptr, FALSE) != FALSE;
    ValidateRect(hwnd, nullptr);
    return asked;
}

TEST_F(PaintTest, ShowAndEnableChangeOnlyWhatDiffers) {
    const int a = window.add_button(main_window_button(8, 61, "a"));
    const int b = window.add_button(main_window_button(8, 125, "b"));
    // The whole window is asked to redraw by each call that changed something, and only by those (a
    // hidden window keeps no update region, so it is shown for this).
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    redraw_asked(hwnd);
    window.show_items({a, b}, 1); // already shown
    window.enable_items({a, b}, 0);
    EXPECT_FALSE(redraw_asked(hwnd));

    window.enable_items({0, a, 99}, 1);
    EXPECT_TRUE(redraw_asked(hwnd));
    EXPECT_EQ(window.item_at(a)->disabled, 1);
    EXPECT_EQ(window.item_at(a)->state, 4);
    const POINT p = distinguishing_corner_pixel(1, 4);
    EXPECT_TRUE(near_colour(buffer_pixel(8 + p.x, 61 + p.y), face_pixel(4, p), 4));
    window.item_at(a)->state = 3;
    window.enable_items({a}, 0);
    EXPECT_TRUE(redraw_asked(hwnd));
    EXPECT_EQ(window.item_at(a)->disabled, 0);
    EXPECT_EQ(window.item_at(a)->state, 1);

    // Any value is stored as given, and a repeat of it changes nothing.
    window.enable_items({a}, 7);
    EXPECT_TRUE(redraw_asked(hwnd));
    EXPECT_EQ(window.item_at(a)->disabled, 7);
    EXPECT_EQ(window.item_at(a)->state, 4);
    window.enable_items({a}, 7);
    EXPECT_FALSE(redraw_asked(hwnd));
    window.enable_items({a}, 0);
    window.show_items({a}, 2);
    EXPECT_TRUE(redraw_asked(hwnd));
    EXPECT_EQ(window.item_at(a)->visible, 2);
    window.show_items({a}, 2);
    EXPECT_FALSE(redraw_asked(hwnd));
    window.show_items({a}, 1);
    EXPECT_TRUE(redraw_asked(hwnd));

    window.show_items({b}, 0);
    EXPECT_EQ(window.item_at(b)->visible, 0);
    EXPECT_EQ(changed_pixels(ItemRect{8, 125, 70, 34}), 0);
    EXPECT_TRUE(redraw_asked(hwnd));
    ShowWindow(hwnd, SW_HIDE);
}

// Frames stretched from their cells cover every pixel of their band, at any size: the label and edit
// frames and the button faces drawn alone, and an edit's frame in the back buffer.
TEST_F(PaintTest, StretchedFramesLeaveNoPixelOfTheirBandOut) {
    struct Frame {
        const char* name;
        std::function<void(GdipGraphics&, int, int)> draw;
        int band_x, band_y; // the corner pieces' size: the band the frame always covers
    };
    const Frame frames[] = {
        {"label frame", [](GdipGraphics& g, int w, int h) { paint_label_frame(g, 0, 0, w, h, 1, 100); }, 8,
         10},
        {"edit frame", [](GdipGraphics& g, int w, int h) { paint_edit_frame(g, 0, 0, w, h, 1); }, 8, 10},
        {"pressed label", [](GdipGraphics& g, int w, int h) { paint_label_frame(g, 0, 0, w, h, 4, 100); }, 3,
         3},
        {"button", [](GdipGraphics& g, int w, int h) { draw_button_image(g, w, h, 1); }, 5, 8},
    };
    const POINT sizes[] = {{30, 24}, {60, 20}, {120, 30}, {160, 30}, {233, 41}, {301, 57}};
    for (const Frame& f : frames)
        for (const POINT size : sizes) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(size.x) + " x " + std::to_string(size.y));
            GdipBitmap bitmap;
            ASSERT_TRUE(bitmap.create_bitmap(size.x, size.y, PixelFormat32bppARGB));
            {
                GdipGraphics g;
                g.get_image_graphics_context(bitmap);
                g.graphics_clear(0);
                f.draw(g, size.x, size.y);
            }
            int gaps = 0;
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x) {
                    const bool corner = (x == 0 || x == size.x - 1) && (y == 0 || y == size.y - 1);
                    const bool band =
                        x < f.band_x || x >= size.x - f.band_x || y < f.band_y || y >= size.y - f.band_y;
                    gaps += band && !corner && (bitmap.bitmap_get_pixel(x, y) >> 24) == 0 ? 1 : 0;
                }
            EXPECT_EQ(gaps, 0);
        }

    // The same through the add operation: the edit's frame leaves none of the backdrop showing.
    EditArgs args;
    args.x = 10;
    args.y = 10;
    args.width = 160;
    args.height = 30;
    window.add_edit(args);
    int shows_backdrop = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 170; ++x) {
            const bool corner = (x == 10 || x == 169) && (y == 10 || y == 39);
            shows_backdrop += !corner && buffer_pixel(x, y) == backdrop ? 1 : 0;
        }
    EXPECT_EQ(shows_backdrop, 0);
}

} // namespace

// A CR LF pair breaks the line exactly as a lone LF does: nothing of the CR itself is drawn.
TEST_F(PaintTest, CarriageReturnLineFeedDrawsAsALineBreak) {
    auto drawn = [](const std::string& words, bool effect) {
        GdipBitmap bitmap;
        bitmap.create_bitmap(120, 60, PixelFormat32bppARGB);
        GdipGraphics graphics;
        graphics.get_image_graphics_context(bitmap);
        graphics.graphics_clear(backdrop);
        ItemText text;
        text.text = words;
        text.font_size = 12;
        text.multi_line = 1;
        text.align_v = 0;
        text.effect = effect ? 1 : 0;
        text.text_colour = 0xFFFFFFFF;
        text.effect_colour = 0xFFFF0000;
        draw_text_gdip(graphics, 0, 0, 120, 60, text);
        graphics.delete_graphics();
        std::vector<Gdiplus::ARGB> pixels;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
                pixels.push_back(bitmap.bitmap_get_pixel(x, y));
        return pixels;
    };
    const auto face_route = ui_font_needs_grid_fit;
    for (const int grid_fit : {0, 1})
        for (const bool effect : {false, true}) {
            SCOPED_TRACE(std::string(grid_fit ? "grid-fitted string" : "outline") +
                         (effect ? ", with the halo" : ", plain"));
            ui_font_needs_grid_fit = grid_fit;
            const auto pair = drawn("HH\r\nHH", effect), lone = drawn("HH\nHH", effect);
            EXPECT_EQ(pair, lone);
            EXPECT_NE(pair, drawn("", effect)) << "the text should be drawn";
        }
    ui_font_needs_grid_fit = face_route;
    // Only pairs change: a CR LF at the very end too, a lone CR never.
    EXPECT_EQ(plain_line_breaks("a\r\nb\r\n"), "a\nb\n");
    EXPECT_EQ(plain_line_breaks("a\rb\r"), "a\rb\r");
}

namespace {

// The rows of a 120 x 120 text picture that hold ink, for a text drawn by the shared drawer.
std::vector<bool> inked_rows(const std::string& words, bool effect, std::int32_t align_v = 0) {
    GdipBitmap bitmap;
    bitmap.create_bitmap(120, 120, PixelFormat32bppARGB);
    GdipGraphics graphics;
    graphics.get_image_graphics_context(bitmap);
    graphics.graphics_clear(backdrop);
    ItemText text;
    text.text = words;
    text.font_size = 12;
    text.multi_line = 1;
    text.align_v = align_v;
    text.effect = effect ? 1 : 0;
    text.text_colour = 0xFFFFFFFF;
    text.effect_colour = 0xFFFF0000;
    draw_text_gdip(graphics, 0, 0, 120, 120, text);
    graphics.delete_graphics();
    // Ink of the text colour only: the halo's blur would widen the bands.
    auto light = [](Gdiplus::ARGB p) {
        return ((p >> 16) & 0xFF) > 160 && ((p >> 8) & 0xFF) > 160 && (p & 0xFF) > 160;
    };
    std::vector<bool> rows(120, false);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120 && !rows[y]; ++x)
            rows[y] = light(bitmap.bitmap_get_pixel(x, y));
    return rows;
}

// First rows of the inked bands, top to bottom.
std::vector<int> band_tops(const std::vector<bool>& rows) {
    std::vector<int> tops;
    for (std::size_t y = 0; y < rows.size(); ++y)
        if (rows[y] && (y == 0 || !rows[y - 1]))
            tops.push_back(static_cast<int>(y));
    return tops;
}

} // namespace

// Every line of a text with breaks is drawn, one line height under the last, and a blank line keeps
// its height; by both of the drawer's routes, plain and with the halo.
TEST_F(PaintTest, EveryLineOfATextWithBreaksIsDrawnBlankLinesIncluded) {
    const auto face_route = ui_font_needs_grid_fit;
    for (const int grid_fit : {0, 1})
        for (const bool effect : {false, true}) {
            SCOPED_TRACE(std::string(grid_fit ? "grid-fitted string" : "outline") +
                         (effect ? ", with the halo" : ", plain"));
            ui_font_needs_grid_fit = grid_fit;
            const std::vector<int> one = band_tops(inked_rows("HH", effect));
            ASSERT_EQ(one.size(), 1u);
            const std::vector<int> two = band_tops(inked_rows("HH\r\nHH", effect));
            ASSERT_EQ(two.size(), 2u);
            EXPECT_EQ(two[0], one[0]);
            const int line = two[1] - two[0];
            EXPECT_GE(line, 12);
            EXPECT_LE(line, 24);
            // Line boxes start at fractions of a pixel: a band may lie a pixel off the multiple.
            const std::vector<int> three = band_tops(inked_rows("HH\nHH\nHH", effect));
            ASSERT_EQ(three.size(), 3u);
            EXPECT_EQ(three[0], one[0]);
            EXPECT_NEAR(three[2], one[0] + 2 * line, 1);
            const std::vector<int> blank = band_tops(inked_rows("HH\r\n\r\nHH", effect));
            ASSERT_EQ(blank.size(), 2u) << "the blank line draws nothing";
            EXPECT_NEAR(blank[1], one[0] + 2 * line, 1) << "the blank line keeps its height";
            const std::vector<int> leading = band_tops(inked_rows("\nHH", effect));
            ASSERT_EQ(leading.size(), 1u);
            EXPECT_NEAR(leading[0], one[0] + line, 1);
            // Centred, the block of three lines moves down by half of what it leaves free.
            const std::vector<int> centred = band_tops(inked_rows("HH\n\nHH", effect, 1));
            ASSERT_EQ(centred.size(), 2u);
            EXPECT_NEAR(centred[0] - one[0], (120 - 3 * line) / 2, 2);
            EXPECT_NEAR(centred[1] - centred[0], 2 * line, 1);
        }
    ui_font_needs_grid_fit = face_route;
}

// A caption of the window with a blank line between two lines shows both, the blank one between them.
TEST_F(PaintTest, LabelWithLineBreaksShowsEveryLine) {
    LabelArgs label = label_at(10, 10, "SCH\r\n\r\nPCB");
    label.width = 120;
    label.height = 80;
    label.font_size = 12;
    label.text_colour = RGB(255, 255, 255);
    window.add_label(label);
    std::vector<int> tops;
    bool before = false;
    for (int y = 10; y < 90; ++y) {
        const bool inked = changed_pixels(ItemRect{10, y, 120, 1}) > 0;
        if (inked && !before)
            tops.push_back(y);
        before = inked;
    }
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_GE(tops[1] - tops[0], 2 * 12) << "two line heights apart";
}
