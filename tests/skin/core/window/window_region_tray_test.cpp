// Window services: the rounded region, the notification-icon record, the window icon, redraw and
// rebuild requests, debug outlines, and the animation settings.
#include "tests/skin/core/render/render_test_util.h"
#include "skin/core/render/render.h"
#include "skin/core/render/background_args.h"
#include "skin/core/window/window_region_tray.h"

#include <string>
#include <vector>

using namespace render_test;

namespace {

// One message as recording_proc received it. The vector is global because a window procedure has
// no fixture to write to.
struct SentMessage {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};
std::vector<SentMessage> private_messages;

// Keeps the two private request messages and answers 7, a value the tests can recognise when a
// request function hands the window's answer back. Other messages need the default handling, or
// the window could not even be created.
LRESULT CALLBACK recording_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_USER + 1 || message == WM_USER + 2) {
        private_messages.push_back({message, wparam, lparam});
        return 7;
    }
    return DefWindowProcA(hwnd, message, wparam, lparam);
}

// Answers 1 for the region stage alone. Other drawing stages get 0 and go on as usual.
std::int32_t __stdcall square_hook(std::int32_t stage, void*, void*, void*) {
    return stage == static_cast<int>(DrawStage::Region) ? 1 : 0;
}

// Adds region and update-area probes to the render fixture, which supplies the window and its skin
// object. The message log is global, so it is emptied before each test.
class WindowServicesTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        private_messages.clear();
    }
    // The window's region, or none.
    bool region_contains(int x, int y) {
        // GetWindowRgn copies into a region that must already exist and that stays the caller's,
        // so one is made and deleted on each call. A window without a region gives ERROR, which
        // counts here as not containing the point.
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        const int kind = GetWindowRgn(hwnd, region);
        const bool inside = kind != ERROR && PtInRegion(region, x, y);
        DeleteObject(region);
        return inside;
    }
    bool has_region() {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        const int kind = GetWindowRgn(hwnd, region);
        DeleteObject(region);
        return kind != ERROR;
    }
    RECT update_rect() {
        RECT rect{};
        // FALSE asks for no background erase, so reading the update area does not send the window
        // an erase message.
        GetUpdateRect(hwnd, &rect, FALSE);
        return rect;
    }
};

bool same_rect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(WindowServicesTest, RoundedRegionUnlessTheHookWantsSquareCorners) {
    window.apply_window_region();
    ASSERT_TRUE(has_region());
    // The corners must lie outside while the middle of each edge lies inside. The points at
    // window_width - 1 and window_height - 1 also show that the region reaches the last column and
    // row, although the right and bottom bounds of a GDI region are exclusive.
    EXPECT_FALSE(region_contains(0, 0));
    EXPECT_FALSE(region_contains(window_width - 1, window_height - 1));
    EXPECT_FALSE(region_contains(0, window_height - 1));
    EXPECT_TRUE(region_contains(4, 4));
    EXPECT_TRUE(region_contains(150, 0));
    EXPECT_TRUE(region_contains(0, 100));
    EXPECT_TRUE(region_contains(window_width - 1, 100));
    EXPECT_TRUE(region_contains(150, window_height - 1));

    window.draw_hook = reinterpret_cast<std::uintptr_t>(&square_hook);
    EXPECT_EQ(window.build_window_region(), nullptr);
    EXPECT_FALSE(has_region()); // the old region was removed first
    window.apply_window_region();
    EXPECT_FALSE(has_region());
}

TEST_F(WindowServicesTest, CornerRadiusLastsUntilTheNextRegion) {
    EXPECT_NE(window.set_corner_radius(40), 0);
    EXPECT_FALSE(region_contains(5, 5)); // inside a 9-pixel corner, outside a 40-pixel one
    // The radius is not remembered: a plain rebuild goes back to the default corner, which lets
    // (5, 5) in again.
    window.apply_window_region();
    EXPECT_TRUE(region_contains(5, 5));

    // An object without a window has nothing to shape and answers 0.
    SkinWindow no_window;
    EXPECT_EQ(no_window.set_corner_radius(20), 0);
}

TEST_F(WindowServicesTest, TrayIconRecordFields) {
    HICON icon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    TrayIconArgs args;
    args.icon = icon;
    args.tip = std::string(200, 'x');
    args.routine = 0x12345678;
    window.add_tray_icon(args);
    // A reference to the object's own record, so the checks further down read what the later calls
    // wrote.
    const TrayIconRecord& record = window.tray_icon;
    EXPECT_EQ(record.size, 488u);
    EXPECT_EQ(record.hwnd, hwnd);
    EXPECT_EQ(record.id, 9339u);
    // 7 is NIF_MESSAGE (1), NIF_ICON (2) and NIF_TIP (4) together.
    EXPECT_EQ(record.flags, 7u);
    EXPECT_EQ(record.callback_message, 9340u);
    EXPECT_EQ(record.icon, icon);
    // The tip field holds 128 bytes, so 200 characters are cut to 127 to leave room for the
    // closing zero.
    EXPECT_EQ(std::string(record.tip.data()), std::string(127, 'x'));
    EXPECT_EQ(record.tip[127], '\0');
    EXPECT_EQ(window.tray_handler, 0x12345678u);
    window.remove_tray_icon();

    // A short tip leaves the rest of the field zero, also over a longer earlier tip.
    args.tip = "ten bytes!";
    window.add_tray_icon(args);
    EXPECT_EQ(std::string(record.tip.data()), "ten bytes!");
    // Starts at 10, the length of the new tip, and runs to the end of the field, where an x from
    // the earlier long tip would show up.
    for (std::size_t k = 10; k < record.tip.size(); ++k)
        ASSERT_EQ(record.tip[k], '\0') << k;
    window.remove_tray_icon();

    window.show_tray_balloon(std::string(300, 'b'), NIIF_INFO, "Title");
    // 16 is NIF_INFO alone: a balloon replaces the earlier 7 instead of adding to it. Its text
    // field holds 255 characters and the closing zero, so 300 are cut.
    EXPECT_EQ(record.flags, 16u);
    EXPECT_EQ(std::string(record.info.data()), std::string(255, 'b'));
    EXPECT_EQ(std::string(record.info_title.data()), "Title");
    EXPECT_EQ(record.info_flags, static_cast<std::uint32_t>(NIIF_INFO));
}

TEST_F(WindowServicesTest, TrayIconNeedsATipAndAWindow) {
    // With the title emptied and no tip in the arguments, neither of them offers a text for the
    // tip.
    SetWindowTextA(hwnd, "");
    TrayIconArgs args;
    EXPECT_EQ(window.add_tray_icon(args), FALSE);
    EXPECT_EQ(window.tray_icon.size, 488u); // the fields are written even so
    EXPECT_EQ(window.tray_icon.tip[0], '\0');

    SkinWindow no_window;
    args.tip = "tip";
    EXPECT_EQ(no_window.add_tray_icon(args), FALSE);
    // Without a window the record is not touched at all, unlike the missing tip above, where the
    // size was still written.
    EXPECT_EQ(no_window.tray_icon.size, 0u);
}

TEST_F(WindowServicesTest, RedrawRequestsCarryTheRectangle) {
    struct Case {
        int x, y, width, height;
        WPARAM wparam;
        LPARAM lparam;
    };
    // wParam packs y above x, and lParam packs height above width. In the first case 20 is 0x14
    // and 10 is 0x0A, giving 0x0014000A. In the second, -1 becomes 0xFFFF and 70000, which is
    // 0x11170, loses its top digit and becomes 0x1170.
    const Case cases[] = {
        {10, 20, 300, 40, 0x0014000A, 0x00280000 | 300},
        {-1, 70000, 5, 6, 0x1170FFFF, 0x00060005}, // only the low 16 bits of each value travel
    };
    // The recording window stands in for the fixture's own. The original handle is put back at the
    // end, so the fixture tears down the window it made.
    window.hwnd = make_window(recording_proc);
    for (const Case& c : cases) {
        private_messages.clear();
        // With false the request travels as a message, and the 7 is the window's answer passed
        // back to the caller.
        EXPECT_EQ(window.request_redraw_rect(false, c.x, c.y, c.width, c.height), 7);
        ASSERT_EQ(private_messages.size(), 1u);
        EXPECT_EQ(private_messages[0].message, static_cast<UINT>(WM_USER + 2));
        EXPECT_EQ(private_messages[0].wparam, c.wparam);
        EXPECT_EQ(private_messages[0].lparam, c.lparam);
    }
    // A request for a rectangle leaves the full-redraw flag alone. The request without one sets it
    // and sends zeros for both parameters.
    EXPECT_EQ(window.full_redraw, 0);
    private_messages.clear();
    EXPECT_EQ(window.request_redraw(false), 7);
    EXPECT_EQ(window.full_redraw, 1);
    EXPECT_EQ(window.rebuild_buffer(), 7);
    ASSERT_EQ(private_messages.size(), 2u);
    EXPECT_EQ(private_messages[0].message, static_cast<UINT>(WM_USER + 2));
    EXPECT_EQ(private_messages[0].wparam, 0u);
    EXPECT_EQ(private_messages[0].lparam, 0);
    EXPECT_EQ(private_messages[1].message, static_cast<UINT>(WM_USER + 1));
    DestroyWindow(window.hwnd);
    window.hwnd = hwnd;
}

TEST_F(WindowServicesTest, DirectRedrawInvalidatesTheArea) {
    // A hidden window collects no update area, so it has to be shown first. Showing it invalidates
    // it, which the next line clears.
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    ValidateRect(hwnd, nullptr);
    EXPECT_EQ(window.request_redraw_rect(true, 10, 20, 30, 40), 1);
    // The call takes a width and height, while the update area holds edges: 10 + 30 = 40 and 20 +
    // 40 = 60.
    EXPECT_TRUE(same_rect(update_rect(), RECT{10, 20, 40, 60}));

    ValidateRect(hwnd, nullptr);
    EXPECT_EQ(window.invalidate_area(ItemRect{10, 20, 30, 40}, false), 1); // the rectangle is ignored
    EXPECT_TRUE(same_rect(update_rect(), RECT{0, 0, window_width, window_height}));

    // Invalid areas add up until they are validated, so each step starts from an empty one.
    // Otherwise the previous rectangle could hide a request that did nothing.
    ValidateRect(hwnd, nullptr);
    EXPECT_EQ(window.request_redraw(true), 1);
    EXPECT_EQ(window.full_redraw, 1);
    EXPECT_TRUE(same_rect(update_rect(), RECT{0, 0, window_width, window_height}));
    ValidateRect(hwnd, nullptr);
}

TEST_F(WindowServicesTest, WindowIconFromAnImageThatStaysTheCallers) {
    GdipBitmap picture = solid(16, 16, 0xFF3366CC);
    EXPECT_EQ(window.set_window_icon(picture.image()), 1);
    EXPECT_NE(SendMessageA(hwnd, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageA(hwnd, WM_GETICON, ICON_SMALL, 0), 0);
    // Reading a pixel shows that making the icon neither took over nor disposed of the caller's
    // image.
    EXPECT_EQ(picture.bitmap_get_pixel(3, 3), 0xFF3366CCu); // still usable

    EXPECT_EQ(window.set_window_icon(nullptr), 0); // no icon made: both icons go
    EXPECT_EQ(SendMessageA(hwnd, WM_GETICON, ICON_BIG, 0), 0);
    SkinWindow no_window;
    EXPECT_EQ(no_window.set_window_icon(picture.image()), 0);
}

TEST_F(WindowServicesTest, AcceptFilesReportsTheStyle) {
    EXPECT_EQ(window.accept_files(), 0);
    // The setter answers with the resulting style, not with success, so switching it off gives 0.
    EXPECT_EQ(window.accept_files(true), 1);
    EXPECT_EQ(window.accept_files(), 1);
    EXPECT_EQ(window.accept_files(false), 0);
}

TEST_F(WindowServicesTest, DebugOutlinesOnlyWhileSwitchedOn) {
    // Opaque white as an ARGB value, the background that the outline colours are compared with.
    // The field is signed, hence the cast.
    window.background_mode = static_cast<std::int32_t>(0xFFFFFFFFu);
    SkinItem& item = *window.item_at(4);
    // The two rectangles are placed side by side so that neither outline can cover the other.
    item.hit_rect = {50, 50, 40, 30};
    item.inner_rect = {120, 50, 40, 30};
    window.render_window(0, 1);
    window.draw_debug_outlines();
    EXPECT_EQ(pixel(50, 60), 0xFFFFFFFFu);

    // The switch is global, not part of the window, so it is turned off again right after the draw
    // to keep later tests unaffected.
    debug_outlines_switch = 1;
    window.draw_debug_outlines();
    debug_outlines_switch = 0;
    // x = 50 is the left edge of the hit rectangle, drawn black, and x = 120 that of the inner
    // one, drawn red. The point (70, 65) lies inside the hit rectangle and stays white, so it is
    // outlined and not filled.
    EXPECT_EQ(pixel(50, 60), 0xFF000000u);
    EXPECT_EQ(pixel(120, 60), 0xFFFF0000u);
    EXPECT_EQ(pixel(70, 65), 0xFFFFFFFFu);
}

TEST_F(WindowServicesTest, ButtonHoverImageCopy) {
    imagelist_Button_Hover = solid(8, 8, 0xFF123456);
    window.take_button_hover_image(false);
    ASSERT_FALSE(window.button_hover_image.empty());
    // Different handles show that the window holds its own copy, not the shared global image.
    // Passing true drops that copy.
    EXPECT_NE(window.button_hover_image.native_handle(), imagelist_Button_Hover.get().native_handle());
    EXPECT_EQ(window.button_hover_image.bitmap_get_pixel(1, 1), 0xFF123456u);
    window.take_button_hover_image(true);
    EXPECT_TRUE(window.button_hover_image.empty());
}

TEST(PackingHelpers, MakeLongAndPadBytes) {
    EXPECT_EQ(make_long(10, 20), 0x0014000Au);
    // The first value goes into the low word and the second into the high word, each cut to 16
    // bits: -1 gives 0xFFFF and -2 gives 0xFFFE.
    EXPECT_EQ(make_long(-1, -2), 0xFFFEFFFFu);
    EXPECT_EQ(pad_bytes("abcdef", 3), "abc");
    // The length is passed explicitly, because a string built from the literal alone would end at
    // its first zero byte.
    EXPECT_EQ(pad_bytes("ab", 4), std::string("ab\0\0", 4));
    EXPECT_EQ(pad_bytes("", 0), "");
}

TEST(AnimationSettings, EffectsFrameTimesAndBusy) {
    SkinWindow window;
    struct Case {
        std::optional<std::int32_t> effect, frame;
        std::int32_t stored_effect, stored_frame;
    };
    // The rows run in order on one window. Effects 9, 11 and -1 are stored as 0, while 8 and 10
    // are kept. Frame times below 10 are raised to 10, so 3 becomes 10, and an omitted one gives
    // 16 even right after 40 was stored.
    const Case cases[] = {
        {1, 40, 1, 40},
        {std::nullopt, std::nullopt, 1, 16},
        {9, 3, 0, 10},
        {10, 9, 10, 10},
        {11, 10, 0, 10},
        {-1, 25, 0, 25},
        {8, std::nullopt, 8, 16},
        {0, 12, 0, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window.animation_settings(c.effect, c.frame), c.stored_effect);
        EXPECT_EQ(window.show_effect, c.stored_effect);
        EXPECT_EQ(window.frame_ms, c.stored_frame);
    }
    window.animation_settings(4, 30);
    // While the window is busy the call changes neither value and answers with the effect already
    // stored, 4 instead of the requested 2.
    window.busy = 1;
    EXPECT_EQ(window.animation_settings(2, 50), 4);
    EXPECT_EQ(window.frame_ms, 30);
}

} // namespace
