// Skinning an existing window: refusals, the frame items and their rectangles for each caption
// layout, the title's colours and size, the window icon, and the styles the window is left with.
#include "tests/skin/core/window/window_test_support.h"

#include "skin/core/startup/cursor_table.h"
#include "skin/core/startup/skin_kit.h"

namespace {

using Skinning = SkinnedWindowTest;

// Uses expectations rather than assertions, so one call reports each field that differs. The
// failure line points in here, not at the caller, which is why the layout loop below adds a trace.
void expect_rect(const ItemRect& r, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, w);
    EXPECT_EQ(r.height, h);
}

// Turns the kind into a plain number so the caption buttons can be compared with the codes in the
// layout table.
std::int32_t kind_code(const SkinItem& item) {
    return static_cast<std::int32_t>(item.kind);
}

// Items are counted from 1: the band, the icon, the title, three button slots and the moving item.
// With the close button alone, slots 5 and 6 stay in the list as blank items, so the moving item
// keeps index 7.
TEST_F(Skinning, DefaultsGiveALoneCloseButtonTitleAndIcon) {
    SkinWindowArgs args;
    args.title = "Quillon v2.5";
    ASSERT_EQ(skin(args, 400, 300), 0u);
    EXPECT_EQ(object->hwnd, plain);
    EXPECT_EQ(object->width, 400);
    EXPECT_EQ(object->height, 300);
    ASSERT_EQ(object->item_count(), 7);

    const SkinItem& band = *object->item_at(1);
    EXPECT_EQ(band.kind, ItemKind::FrameBody);
    expect_rect(band.inner_rect, 1, 0, 397, 30);
    EXPECT_EQ(band.visible, 0) << "0x1B1 has no frame-body bit";

    const SkinItem& icon = *object->item_at(2);
    EXPECT_EQ(icon.kind, ItemKind::ImageBox);
    expect_rect(icon.hit_rect, 7, 7, 21, 21);
    EXPECT_EQ(icon.visible, 1);
    EXPECT_EQ(icon.state, 1);

    const SkinItem& title = *object->item_at(3);
    EXPECT_EQ(title.kind, ItemKind::Label);
    EXPECT_EQ(title.text.text, "Quillon v2.5");
    // The width is 400 - 48 = 352, the window less the close button. The 30 pixels in front of the
    // title are not taken off here, unlike in the framed window of the next test.
    expect_rect(title.inner_rect, 30, 5, 352, 20);
    expect_rect(title.part_rect, 30, 5, 352, 20);
    EXPECT_EQ(title.text.font_size, 12);
    EXPECT_EQ(title.visible, 1);

    const SkinItem& close = *object->item_at(4);
    EXPECT_EQ(kind_code(close), 1);
    // 400 - 48 = 352, so the button ends exactly at the right edge of the window.
    expect_rect(close.hit_rect, 352, 0, 48, 22);
    EXPECT_EQ(close.state, 1);
    EXPECT_EQ(close.opacity, 100);
    EXPECT_EQ(close.events.handlers_present, 1);
    EXPECT_EQ(object->item_at(5)->kind, ItemKind::None);
    EXPECT_EQ(object->item_at(6)->kind, ItemKind::None);
    EXPECT_EQ(object->item_at(7)->kind, ItemKind::MovingItem);

    EXPECT_TRUE(GetWindowLongA(plain, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_FALSE(GetWindowLongA(plain, GWL_EXSTYLE) & WS_EX_WINDOWEDGE);
    EXPECT_FALSE(GetWindowLongA(plain, GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    // The cursor is read from the window class, so it is shared by every window of that class, not
    // held for this window alone.
    EXPECT_EQ(GetClassLongA(plain, GCL_HCURSOR),
              LONG(reinterpret_cast<LONG_PTR>(cursor_for(CursorRole::Normal))));
    EXPECT_TRUE(GetWindowLongA(plain, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

TEST_F(Skinning, AFramedWindowBecomesAllClientAreaAndItsCaptionIsLaidOutForIt) {
    // The window is made here with a caption and a thick frame. Its client area is then smaller
    // than 300 high, and the assertion below makes sure of that, or the later check for a full 300
    // would prove nothing.
    plain = make_plain_window(400, 300, WS_POPUP | WS_CAPTION | WS_THICKFRAME);
    RECT client{};
    GetClientRect(plain, &client);
    ASSERT_LT(client.bottom, 300) << "the frame takes part of the window";
    ASSERT_EQ(object->skin_existing_window(plain, {}), 0u);
    GetClientRect(plain, &client);
    EXPECT_EQ(client.right, 400);
    EXPECT_EQ(client.bottom, 300);
    EXPECT_EQ(object->item_at(4)->hit_rect.x, 352);
    // 322 in all: the title starts at 30 and stops where the close button begins at 352.
    EXPECT_EQ(object->item_at(3)->inner_rect.width, 400 - 48 - 30) << "as every size change lays it out";
    EXPECT_EQ(object->width, 400);
}

// One row of the layout table. The arrays run by button slot, left to right, and a code of 0 marks
// a blank slot whose other values are 0 too. State 4 is the disabled state, which the loop also
// checks against the disabled field.
struct LayoutCase {
    const char* what;
    std::uint32_t options;
    std::int32_t codes[3]; // items 4, 5, 6
    std::int32_t x[3];
    std::int32_t widths[3];
    std::int32_t states[3];
    std::int32_t title_x, title_width;
};

// Asking for either minimise or maximise brings both buttons, and the one not asked for is shown
// disabled. Close is then code 2 in item 6, while a lone close button is code 1 in item 4.
TEST_F(Skinning, CaptionButtonsAreLaidOutForEachCombination) {
    const std::uint32_t buttons = SkinWindowOption::CaptionButtons | SkinWindowOption::Title;
    // Positions count back from the right edge of a window 400 wide: 400 - 48 = 352, 352 - 29 =
    // 323 and 323 - 30 = 293. With three buttons the title fills the space up to 293, giving 293 -
    // 5 = 288 without an icon and 293 - 30 = 263 with one. With fewer buttons the width is 352 or
    // 400, whatever the title's own start.
    const LayoutCase cases[] = {
        {"minimise alone",
         buttons | SkinWindowOption::Minimise,
         {3, 4, 2},
         {293, 323, 352},
         {30, 29, 48},
         {1, 4, 1},
         5,
         288},
        {"maximise alone, with icon",
         buttons | SkinWindowOption::Maximise | SkinWindowOption::CaptionIcon,
         {3, 4, 2},
         {293, 323, 352},
         {30, 29, 48},
         {4, 1, 1},
         30,
         263},
        {"both",
         buttons | SkinWindowOption::Maximise | SkinWindowOption::Minimise,
         {3, 4, 2},
         {293, 323, 352},
         {30, 29, 48},
         {1, 1, 1},
         5,
         288},
        {"close alone", buttons, {1, 0, 0}, {352, 0, 0}, {48, 0, 0}, {1, 0, 0}, 5, 352},
        {"no caption buttons",
         static_cast<std::uint32_t>(SkinWindowOption::Title),
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0},
         {0, 0, 0},
         5,
         400},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An object that already skins a window refuses another one, so each row needs a fresh
        // fixture. The framework still runs its own TearDown after the last row, which matches the
        // last SetUp here.
        TearDown();
        SetUp();
        SkinWindowArgs args;
        args.options = c.options;
        ASSERT_EQ(skin(args, 400, 300), 0u);
        for (int k = 0; k < 3; ++k) {
            const SkinItem& button = *object->item_at(4 + k);
            EXPECT_EQ(kind_code(button), c.codes[k]) << "item " << 4 + k;
            EXPECT_EQ(button.hit_rect.x, c.x[k]);
            EXPECT_EQ(button.hit_rect.width, c.widths[k]);
            EXPECT_EQ(button.state, c.states[k]);
            if (c.codes[k] != 0) {
                EXPECT_EQ(button.hit_rect.height, 22);
            }
            EXPECT_EQ(button.disabled, c.states[k] == 4 ? 1 : 0);
            // Codes 2 to 4 start with their painting suppressed; the lone close button, code 1,
            // and the blank slots do not.
            EXPECT_EQ(button.paint_suppressed, c.codes[k] > 1 ? 1 : 0);
        }
        expect_rect(object->item_at(3)->inner_rect, c.title_x, 5, c.title_width, 20);
        const LONG style = GetWindowLongA(plain, GWL_STYLE);
        // The window styles follow the options and not the buttons on show: a disabled maximise
        // button leaves WS_MAXIMIZEBOX off.
        EXPECT_EQ((style & WS_MINIMIZEBOX) != 0, has_option(c.options, SkinWindowOption::Minimise));
        EXPECT_EQ((style & WS_MAXIMIZEBOX) != 0, has_option(c.options, SkinWindowOption::Maximise));
    }
}

TEST_F(Skinning, TitleColoursAndSizeComeFromTheCallerOrTheTheme) {
    // Set before skinning, because the title item already holds its colours when skin() returns.
    // The second colour becomes the text colour and the third the effect colour.
    theme_colours = ThemeColours{0xFF808080, 0xFF000000, 0xFFFFFFFF};
    ASSERT_EQ(skin(), 0u);
    EXPECT_EQ(object->item_at(3)->text.text_colour, 0xFF000000u);
    EXPECT_EQ(object->item_at(3)->text.effect_colour, 0xFFFFFFFFu);
    EXPECT_EQ(object->item_at(3)->text.text, "plain") << "the window's own text";

    TearDown();
    SetUp();
    SkinWindowArgs args;
    // RGB() keeps red in the lowest byte, so this value is 0x00332211. The item stores alpha first
    // and then red, green and blue, so the expected 0xFF112233 proves both the swap and the added
    // full opacity.
    args.text_colour = RGB(0x11, 0x22, 0x33);
    args.effect_colour = RGB(0xAA, 0xBB, 0xCC);
    args.font_size = 14;
    ASSERT_EQ(skin(args), 0u);
    EXPECT_EQ(object->item_at(3)->text.text_colour, 0xFF112233u);
    EXPECT_EQ(object->item_at(3)->text.effect_colour, 0xFFAABBCCu);
    EXPECT_EQ(object->item_at(3)->text.font_size, 14);
}

// Both refusals must come before the window is touched, so the test checks after each that the
// window procedure is still the plain one. A half-finished attach would leave the window calling
// into an object that does not own it.
TEST_F(Skinning, RefusesWithoutAThunkPageAndWhileSkinningAnotherWindow) {
    SkinWindow pageless;
    skin_window_init(pageless, ThunkPage());
    HWND window = make_plain_window(200, 100);
    EXPECT_EQ(pageless.skin_existing_window(window, {}), 0xC000003Eu);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC)), plain_window_proc());
    // The refused object holds no window handle, so it does not count as in use afterwards.
    EXPECT_EQ(pageless.hwnd, nullptr);

    ASSERT_EQ(skin(), 0u);
    EXPECT_EQ(object->skin_existing_window(window, {}), 28u);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongA(window, GWL_WNDPROC)), plain_window_proc());
    DestroyWindow(window);
}

TEST_F(Skinning, TheWindowIconComesFromBytesOrFromTheWindowsSmallIcon) {
    GdipBitmap picture;
    ASSERT_TRUE(picture.create_bitmap(16, 16));
    const std::vector<std::uint8_t> png = picture.save_to_bytes(kImageFormatPng);
    ASSERT_FALSE(png.empty());
    SkinWindowArgs args;
    args.icon_bytes = png;
    // Bytes that do not decode leave the second image null, and the call still succeeds.
    args.second_icon_bytes = std::vector<std::uint8_t>{1, 2, 3}; // no picture
    ASSERT_EQ(skin(args), 0u);
    const SkinItem& icon = *object->item_at(2);
    ASSERT_NE(icon.image_1, nullptr);
    EXPECT_EQ(icon.image_2, nullptr);
    EXPECT_EQ(icon.owns_images, 1) << "the decoded picture is released with the window";
    // The spare bitmap is filled only when the picture comes from the window's own icon, as in the
    // second half of this test.
    EXPECT_TRUE(object->spare_bitmap.empty());

    TearDown();
    SetUp();
    // The window is made by hand because the icon has to be set before skinning starts, which
    // leaves no room for the skin() helper. The icon itself is a shared system one and must not be
    // destroyed here.
    plain = make_plain_window(400, 300);
    HICON small_icon = LoadIconA(nullptr, IDI_APPLICATION);
    SendMessageA(plain, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon));
    ASSERT_EQ(object->skin_existing_window(plain, {}), 0u);
    ASSERT_FALSE(object->spare_bitmap.empty());
    EXPECT_EQ(object->item_at(2)->image_1, object->spare_bitmap.image());
    // The item only borrows the picture held by spare_bitmap. If it were marked as owner too, the
    // same image would be released twice.
    EXPECT_EQ(object->item_at(2)->owns_images, 0);
}

// Starts from a window that has the bits to be removed, so their absence afterwards is the work of
// skinning. WS_POPUP shows that unrelated bits are kept.
TEST_F(Skinning, FrameStylesAreRemovedAndOptionStylesAdded) {
    plain = make_plain_window(300, 200, WS_POPUP | WS_THICKFRAME | WS_DLGFRAME | WS_CLIPCHILDREN,
                              WS_EX_WINDOWEDGE);
    SkinWindowArgs args;
    args.options = SkinWindowOption::ControlParent | SkinWindowOption::FixedSize;
    ASSERT_EQ(object->skin_existing_window(plain, args), 0u);
    const LONG style = GetWindowLongA(plain, GWL_STYLE);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_DLGFRAME | WS_CLIPCHILDREN));
    EXPECT_TRUE(style & WS_POPUP);
    const LONG ex_style = GetWindowLongA(plain, GWL_EXSTYLE);
    EXPECT_TRUE(ex_style & WS_EX_CONTROLPARENT);
    EXPECT_FALSE(ex_style & (WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW));
    // With FixedSize the size the window has when it is skinned becomes its minimum size.
    EXPECT_EQ(object->min_width, 300);
    EXPECT_EQ(object->min_height, 200);
}

// The style helpers return 1 when they changed something and 0 when there was nothing to do.
TEST(SkinWindowRoutines, StyleBitsWordsAndColours) {
    HWND window = make_plain_window(100, 100, WS_POPUP, 0);
    EXPECT_EQ(add_window_style(window, WS_POPUP), 0) << "nothing missing";
    // WS_POPUP is already set and only WS_CLIPCHILDREN is missing; one missing bit is enough for a
    // result of 1.
    EXPECT_EQ(add_window_style(window, WS_POPUP | WS_CLIPCHILDREN), 1);
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_CLIPCHILDREN);
    EXPECT_EQ(clear_window_style(window, WS_CLIPCHILDREN), 1);
    EXPECT_FALSE(GetWindowLongA(window, GWL_STYLE) & WS_CLIPCHILDREN);
    EXPECT_EQ(add_window_ex_style(window, WS_EX_TOOLWINDOW), 1);
    EXPECT_EQ(has_ex_style(window, WS_EX_TOOLWINDOW), 1);
    EXPECT_EQ(clear_window_ex_style(window, WS_EX_TOOLWINDOW), 1);
    EXPECT_EQ(has_ex_style(window, WS_EX_TOOLWINDOW), 0);
    DestroyWindow(window);

    std::uint8_t alpha = 0;
    // The outer colour bytes 0x11 and 0x33 change places, and the top byte 0x80 leaves the result
    // and comes back through the pointer.
    EXPECT_EQ(swap_red_blue(0x80112233u, &alpha), 0x00332211u);
    EXPECT_EQ(alpha, 0x80);
    EXPECT_EQ(swap_bytes(0x11223344u), 0x44332211u);
    // The top bit of the word is set on purpose: the result must stay 0x8001 and not be widened as
    // a negative number.
    EXPECT_EQ(low_word(0xFFFF8001u), 0x8001u);
    EXPECT_EQ(high_word(0xFFFF8001u), 0xFFFFu);

    // Covers x from 10 to 40 and y from 20 to 60. A point counts only strictly between these, so
    // 11 and 39 are in while 10 and 40 are out.
    const ItemRect r{10, 20, 30, 40};
    EXPECT_EQ(point_in_rect(r, 11, 21), 1);
    EXPECT_EQ(point_in_rect(r, 39, 59), 1);
    EXPECT_EQ(point_in_rect(r, 10, 30), 0) << "an edge is outside";
    EXPECT_EQ(point_in_rect(r, 40, 30), 0);
    EXPECT_EQ(point_in_rect(r, 20, 60), 0);
    // A handler address of 0 means that none is set: the helpers return 0 instead of calling it.
    EXPECT_EQ(call_handler4(0, nullptr, 0, 0, 0), 0);
    EXPECT_EQ(call_handler5(0, nullptr, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(call_handler1(0, 5), 0);
}

} // namespace
