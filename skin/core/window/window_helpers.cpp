// Small routines shared by the window procedure, creation and skinning.
#include "skin/core/window/window_args.h"

#include <vector>

// Wraps handler calls, hit tests, colour conversion and window queries so that callers can skip
// most failure checks. A handler address of 0 yields 0 without a call, and a failed size or title
// query yields zeros or an empty string. The style routines all read the current style word and
// write it back whole through style_of and set_style.
int arrow_cursor_only = 0;

std::int32_t call_handler5(std::uintptr_t routine, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                           LRESULT* result) {
    if (!routine)
        return 0;
    return reinterpret_cast<WindowRoutine5>(routine)(hwnd, message, wparam, lparam, result);
}

std::int32_t call_handler4(std::uintptr_t routine, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (!routine)
        return 0;
    return reinterpret_cast<WindowRoutine4>(routine)(hwnd, message, wparam, lparam);
}

std::int32_t call_handler1(std::uintptr_t routine, std::uintptr_t argument) {
    if (!routine)
        return 0;
    return reinterpret_cast<WindowRoutine1>(routine)(argument);
}

// All four edges are excluded: a rectangle at 0 with width 10 accepts x from 1 to 9, and one with
// zero width accepts nothing.
std::int32_t point_in_rect(const ItemRect& rect, std::int32_t x, std::int32_t y) {
    return x > rect.x && x < rect.x + rect.width && y > rect.y && y < rect.y + rect.height ? 1 : 0;
}

bool point_in_box(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t px,
                  std::int32_t py) {
    return point_in_rect(ItemRect{x, y, width, height}, px, py) != 0;
}

// Reverses the byte order: 0x11223344 becomes 0x44332211.
std::uint32_t swap_bytes(std::uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

// The top byte goes only to alpha_out, if given, and is zero in the result: 0x80112233 gives
// 0x00332211 and alpha 0x80.
std::uint32_t swap_red_blue(std::uint32_t colour, std::uint8_t* alpha_out) {
    if (alpha_out)
        *alpha_out = static_cast<std::uint8_t>(colour >> 24);
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

namespace {

std::uint32_t style_of(HWND hwnd, int which) {
    return static_cast<std::uint32_t>(GetWindowLongA(hwnd, which));
}
void set_style(HWND hwnd, int which, std::uint32_t style) {
    SetWindowLongA(hwnd, which, static_cast<LONG>(style));
}

} // namespace

// Returns 1 only if a bit was actually added, unlike the three routines after it, which return 1
// regardless.
std::int32_t add_window_style(HWND hwnd, std::uint32_t bits) {
    const std::uint32_t style = style_of(hwnd, GWL_STYLE);
    if ((style & bits) == bits)
        return 0;
    set_style(hwnd, GWL_STYLE, style | bits);
    return 1;
}

std::int32_t clear_window_style(HWND hwnd, std::uint32_t bits) {
    set_style(hwnd, GWL_STYLE, style_of(hwnd, GWL_STYLE) & ~bits);
    return 1;
}

std::int32_t add_window_ex_style(HWND hwnd, std::uint32_t bits) {
    const std::uint32_t style = style_of(hwnd, GWL_EXSTYLE);
    if ((style & bits) != bits)
        set_style(hwnd, GWL_EXSTYLE, style | bits);
    return 1;
}

std::int32_t clear_window_ex_style(HWND hwnd, std::uint32_t bits) {
    set_style(hwnd, GWL_EXSTYLE, style_of(hwnd, GWL_EXSTYLE) & ~bits);
    return 1;
}

std::int32_t has_ex_style(HWND hwnd, std::uint32_t bits) {
    return (style_of(hwnd, GWL_EXSTYLE) & bits) == bits ? 1 : 0;
}

std::string window_title_text(HWND hwnd) {
    const int length = GetWindowTextLengthA(hwnd);
    if (length <= 0)
        return {};
    // One extra byte for the terminator. The string is cut to the copied count, as the text can be
    // shorter than the length announced.
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    const int copied = GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()));
    return std::string(text.data(), copied > 0 ? static_cast<std::size_t>(copied) : 0);
}

// attach_skin ignores the result, so a failure must still leave defined values in both outputs.
bool window_size(HWND hwnd, std::int32_t& width, std::int32_t& height) {
    RECT rect{};
    if (!GetWindowRect(hwnd, &rect)) {
        width = height = 0;
        return false;
    }
    width = coordinate_span(rect.right, rect.left);
    height = coordinate_span(rect.bottom, rect.top);
    return true;
}
