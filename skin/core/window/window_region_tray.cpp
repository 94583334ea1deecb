/*
 * Shapes the window, keeps its notification icon and turns redraw requests into invalidated areas,
 * all as members of SkinWindow working on its hwnd. The icon calls share one record, tray_icon:
 * adding fills it, and the balloon and the removal reuse the window and id left in it, so the add
 * has to come first. A redraw request either invalidates the window at once or sends it a message
 * whose two parameters carry a rectangle packed by make_long. The standard shape comes from
 * build_window_region, which asks a draw hook before it makes one.
 */
#include "skin/core/window/window_region_tray.h"

#include "gdip/gdip_graphics.h"
#include "skin/core/render/colour.h"
#include "skin/core/window/shell_calls.h"
#include "skin/core/startup/globals.h"
#include "skin/core/render/render.h"
#include "skin/core/window/skin_window.h"
#include "skin/core/render/background_args.h"

#include <algorithm>
#include <cstring>
#include <vector>

std::int32_t debug_outlines_switch = 0;

static_assert(sizeof(TrayIconRecord) == 508, "the shell reads the record as NOTIFYICONDATAA");

namespace {

constexpr std::uint32_t tray_icon_id = 9339;
// Smaller than the 508 bytes of the whole record, so the shell leaves the last 20 bytes unread.
constexpr std::uint32_t tray_record_size = 488; // up to and including dwInfoFlags
constexpr std::uint32_t tray_flags_icon = NIF_MESSAGE | NIF_ICON | NIF_TIP;
constexpr std::uint32_t tray_flags_balloon = NIF_INFO;
constexpr int window_corner = 9;

// Fills a text field of n bytes so that it always ends in a zero byte.
template <std::size_t N> void set_text_field(std::array<char, N>& field, const std::string& text) {
    // Padding to N - 1 bytes cuts longer text and makes zeros overwrite what a longer, earlier
    // text left in the field.
    const std::string bytes = pad_bytes(text, N - 1);
    std::memcpy(field.data(), bytes.data(), N - 1);
    field[N - 1] = '\0';
}

BOOL notify_shell(DWORD action, const TrayIconRecord& record) {
    TrayIconRecord copy = record;
    return shell_notify_icon(action, reinterpret_cast<NOTIFYICONDATAA*>(&copy));
}

std::string title_of(HWND window) {
    const int length = GetWindowTextLengthA(window);
    if (length <= 0)
        return {};
    // One byte more than the length, for the zero that GetWindowTextA writes. The string is built
    // from the count really read, since the reported length may be larger than the text.
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    const int read = GetWindowTextA(window, text.data(), length + 1);
    return std::string(text.data(), static_cast<std::size_t>(std::max(read, 0)));
}

} // namespace

std::uint32_t make_long(std::int32_t low, std::int32_t high) {
    // The mask keeps a negative low value out of the upper half: -1 and 2 give 0x0002FFFF.
    return (static_cast<std::uint32_t>(high) << 16) | (static_cast<std::uint32_t>(low) & 0xFFFFu);
}

std::string pad_bytes(const std::string& text, std::size_t length) {
    std::string result = text.substr(0, length);
    result.resize(length, '\0');
    return result;
}

HRGN SkinWindow::build_window_region() {
    // The old region comes off first, without a redraw, so the hook finds an unshaped window.
    SetWindowRgn(hwnd, nullptr, FALSE);
    // An answer of 1 suppresses the standard shape, and the null result makes apply_window_region
    // leave the window as the hook left it.
    if (ask_draw_hook(draw_hook, DrawStage::Region, buffer_graphics, layer_bitmap, buffer_bitmap) == 1)
        return nullptr;
    // CreateRoundRectRgn leaves out the outermost right column and bottom row of its box, hence
    // the extra pixel each way.
    return CreateRoundRectRgn(0, 0, width + 1, height + 1, window_corner, window_corner);
}

void SkinWindow::apply_window_region(std::optional<bool> redraw) {
    HRGN region = build_window_region();
    if (!region)
        return;
    // The window owns the region once the hand-over succeeds.
    if (!SetWindowRgn(hwnd, region, redraw.value_or(false) ? TRUE : FALSE))
        DeleteObject(region);
}

// The value is the width and height of the corner ellipse, so 9 gives the same shape as
// build_window_region. The draw hook is not asked, and the window is redrawn at once.
std::int32_t SkinWindow::set_corner_radius(std::int32_t radius) {
    if (!IsWindow(hwnd))
        return 0;
    HRGN region = CreateRoundRectRgn(0, 0, width + 1, height + 1, radius, radius);
    const int result = SetWindowRgn(hwnd, region, TRUE);
    if (!result && region)
        DeleteObject(region);
    return result;
}

Gdiplus::GpGraphics* SkinWindow::window_graphics_handle() const {
    return window_graphics.native();
}

Gdiplus::GpImage* SkinWindow::buffer_bitmap_handle() const {
    return buffer_bitmap.image();
}

BOOL SkinWindow::add_tray_icon(const TrayIconArgs& args) {
    if (!IsWindow(hwnd))
        return FALSE;
    HICON icon =
        args.icon ? *args.icon : reinterpret_cast<HICON>(SendMessageA(hwnd, WM_GETICON, ICON_SMALL, 0));
    const std::string tip = args.tip ? *args.tip : title_of(hwnd);

    tray_icon.size = tray_record_size;
    tray_icon.hwnd = hwnd;
    tray_icon.icon = icon;
    tray_icon.id = tray_icon_id;
    tray_icon.flags = tray_flags_icon;
    tray_icon.callback_message = static_cast<std::uint32_t>(SkinMessage::TrayCallback);
    tray_handler = args.routine;
    // The tip may be empty because the window has no title; no icon is added then.
    if (tip.empty())
        return FALSE;
    set_text_field(tray_icon.tip, tip);
    return notify_shell(NIM_ADD, tray_icon);
}

BOOL SkinWindow::remove_tray_icon() {
    // The shell finds the icon by the window and id that add_tray_icon stored.
    return notify_shell(NIM_DELETE, tray_icon);
}

BOOL SkinWindow::show_tray_balloon(const std::string& text, std::uint32_t icon_kind,
                                   const std::string& title) {
    // Only the balloon fields are marked as valid, so the icon, tip and callback message already
    // shown stay as they are. add_tray_icon sets its own flags again.
    tray_icon.flags = tray_flags_balloon;
    set_text_field(tray_icon.info, text);
    set_text_field(tray_icon.info_title, title);
    tray_icon.info_flags = icon_kind;
    return notify_shell(NIM_MODIFY, tray_icon);
}

std::int32_t SkinWindow::accept_files(std::optional<bool> accept) {
    // What DragAcceptFiles does, without loading shell32 for it.
    if (accept) {
        const LONG style = GetWindowLongA(hwnd, GWL_EXSTYLE);
        SetWindowLongA(hwnd, GWL_EXSTYLE, *accept ? style | WS_EX_ACCEPTFILES : style & ~WS_EX_ACCEPTFILES);
    }
    // Read back from the window, so a call without a value is a plain query and a call with one
    // reports the style that resulted.
    return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) ? 1 : 0;
}

std::int32_t SkinWindow::set_window_icon(Gdiplus::GpImage* image) {
    if (!IsWindow(hwnd))
        return 0;
    HICON icon = nullptr;
    {
        GdipBorrowed<GdipBitmap> picture(image); // the caller's image survives
        if (image)
            icon = picture->create_hicon_from_bitmap();
    }
    // The window goes on using this one handle for both sizes, so it must not be destroyed here.
    // Without an image the null handle takes both icons off.
    SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    return icon ? 1 : 0;
}

void SkinWindow::draw_debug_outlines(std::optional<bool> redraw) {
    if (!debug_outlines_switch)
        return;
    GdipPen pen;
    pen.create_pen1(0xFF000000, 2.0f);
    struct Outline {
        // A pointer to member, so that one loop can draw four different rectangles of an item.
        const ItemRect SkinItem::*rect;
        std::uint32_t colour; // COLORREF
    };
    const Outline outlines[] = {
        {&SkinItem::hit_rect, RGB(0, 0, 0)},
        {&SkinItem::inner_rect, RGB(255, 0, 0)},
        {&SkinItem::part_rect, RGB(255, 168, 255)},
        {&SkinItem::anim_rect, RGB(88, 48, 224)},
    };
    for (const SkinItem& item : items) {
        for (const Outline& outline : outlines) {
            const ItemRect& r = item.*(outline.rect);
            pen.set_pen_color(colorref_to_argb(outline.colour));
            buffer_graphics.draw_rectangle(pen, static_cast<float>(r.x), static_cast<float>(r.y),
                                           static_cast<float>(r.width), static_cast<float>(r.height));
        }
    }
    pen.delete_pen();
    if (redraw.value_or(false))
        invalidate_area(ItemRect{}, false);
}

LRESULT SkinWindow::request_redraw(bool direct) {
    // Set before either path, because SendMessageA returns only after the window has handled the
    // message.
    full_redraw = 1;
    if (direct)
        return invalidate_area(ItemRect{}, false) == 1 ? 1 : 0;
    return SendMessageA(hwnd, static_cast<UINT>(SkinMessage::RedrawRect), 0, 0);
}

LRESULT SkinWindow::request_redraw_rect(bool direct, std::int32_t x, std::int32_t y, std::int32_t width_,
                                        std::int32_t height_) {
    if (direct)
        return invalidate_area(ItemRect{x, y, width_, height_}, true) == 1 ? 1 : 0;
    // Each value gets 16 bits: 10, 20, 100, 50 travel as 0x0014000A and 0x00320064.
    return SendMessageA(hwnd, static_cast<UINT>(SkinMessage::RedrawRect), make_long(x, y),
                        static_cast<LPARAM>(make_long(width_, height_)));
}

std::int32_t SkinWindow::invalidate_area(const ItemRect& area, std::optional<bool> use_area) {
    if (use_area.value_or(false)) {
        // RECT wants edges, not sizes: x 10 with width 100 gives right 110. Without use_area the
        // area is ignored and the whole client area becomes invalid.
        const RECT rect{area.x, area.y, area.x + area.width, area.y + area.height};
        return InvalidateRect(hwnd, &rect, TRUE) ? 1 : 0;
    }
    return InvalidateRect(hwnd, nullptr, TRUE) ? 1 : 0;
}

LRESULT SkinWindow::rebuild_buffer() {
    return SendMessageA(hwnd, static_cast<UINT>(SkinMessage::Rebuild), 0, 0);
}

void SkinWindow::take_button_hover_image(bool release) {
    // The old image is disposed of in both cases, before the clone takes its place; with release
    // set the member stays empty.
    button_hover_image.dispose_image();
    if (!release)
        imagelist_Button_Hover.get().clone_image(button_hover_image);
}
