#pragma once
// The window layer of SkinWindow: the option word of skinning and creation, the argument records of
// its window operations, and the small routines its window procedure, creation and skinning share.
#include "skin/core/window/skin_window.h"
#include "skin/core/startup/system_functions.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The option word of skin_existing_window, create_skin_window and attach_skin; bits combine.
enum class SkinWindowOption : std::uint32_t {
    CaptionButtons = 0x1,
    Maximise = 0x2,
    Minimise = 0x4,
    Resizable = 0x8,
    CaptionIcon = 0x10, // the window icon shows and the title starts at x 30 instead of 5
    Title = 0x20,
    FrameBody = 0x40,
    Centre = 0x80, // created windows only
    ToolWindow = 0x100,
    OwnerStaysEnabled = 0x200, // created windows only
    FixedSize = 0x400,         // a restored window is held to its size at skinning
    ControlParent = 0x800,
    PlainStyle = 0x1000, // created windows only: no caption, frame or system-menu styles
};
constexpr std::uint32_t operator|(SkinWindowOption a, SkinWindowOption b) {
    return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b);
}
constexpr std::uint32_t operator|(std::uint32_t a, SkinWindowOption b) {
    return a | static_cast<std::uint32_t>(b);
}
constexpr bool has_option(std::uint32_t options, SkinWindowOption bit) {
    return (options & static_cast<std::uint32_t>(bit)) != 0;
}

constexpr std::uint32_t default_skin_options = 0x1B1;        // existing windows
constexpr std::uint32_t default_create_options = 0x31;       // created windows
constexpr WPARAM component_close_request = 9339;             // WM_CLOSE that skips the close routine
constexpr std::uint32_t window_result_no_thunk = 0xC000003E; // no thunk page: nothing can be subclassed
constexpr std::uint32_t window_result_in_use = 28;           // the object already skins a window

// The plain kind codes of the caption buttons (frame items 4 to 6).
enum class CaptionButton : std::int32_t { CloseAlone = 1, Close = 2, Minimise = 3, Maximise = 4 };
inline ItemKind caption_kind(CaptionButton button) {
    return static_cast<ItemKind>(button);
}

struct SkinWindowArgs {
    std::optional<std::uint32_t> options;    // default_skin_options
    std::optional<std::string> title;        // the window's own text
    std::optional<std::int32_t> font_size;   // 0 or none: 12
    std::optional<COLORREF> text_colour;     // none: the theme's contrast colour
    std::optional<COLORREF> effect_colour;   // none: the theme's inverse colour
    std::optional<std::uint32_t> text_style; // a TextStyle word
    std::optional<std::vector<std::uint8_t>> icon_bytes;
    std::optional<std::vector<std::uint8_t>> second_icon_bytes;
    std::optional<std::uintptr_t> draw_hook;
};

struct AttachSkinArgs {
    std::uint32_t options = 0;
    std::string title;
    std::int32_t font_size = 0;
    COLORREF text_colour = 0;
    bool use_theme_text_colour = true;
    COLORREF effect_colour = 0;
    bool use_theme_effect_colour = true;
    std::uint32_t text_style = 0;
    Gdiplus::GpImage* icon_image = nullptr;   // not owned
    Gdiplus::GpImage* second_image = nullptr; // not owned
    std::uintptr_t draw_hook = 0;
    bool keep_styles = false; // true: a window create_skin_window has just made with its own styles
};

struct CreateWindowArgs {
    std::optional<HWND> owner;
    bool modal = false;
    std::optional<std::int32_t> x;
    std::optional<std::int32_t> y;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::optional<std::uint32_t> options; // default_create_options
    std::optional<std::string> title;
    std::optional<std::int32_t> font_size;
    std::optional<COLORREF> text_colour;
    std::optional<COLORREF> effect_colour;
    std::optional<std::uint32_t> text_style;
    std::optional<std::vector<std::uint8_t>> icon_bytes;
    std::optional<std::vector<std::uint8_t>> second_icon_bytes;
    std::optional<std::uintptr_t> draw_hook;
    std::optional<std::uintptr_t> created_routine; // called with the new window handle
    std::optional<std::string> class_name;         // empty or none: "Dovane Window"
};

// The twelve window-level routines, in the order set_event_handlers takes them; none: keep.
struct EventHandlerArgs {
    std::optional<std::uintptr_t> on_close;
    std::optional<std::uintptr_t> on_destroy;
    std::optional<std::uintptr_t> on_show;
    std::optional<std::uintptr_t> spare;
    std::optional<std::uintptr_t> on_hover;
    std::optional<std::uintptr_t> on_key_down;
    std::optional<std::uintptr_t> on_key_up;
    std::optional<std::uintptr_t> pre_message_hook;
    std::optional<std::uintptr_t> post_message_hook;
    std::optional<std::uintptr_t> show_hide_notify;
    std::optional<std::uintptr_t> on_drop;
    std::optional<std::uintptr_t> tray;
};

// Window-level routines: (hwnd, message, wParam, lParam), the hooks also the address of the result.
using WindowRoutine4 = std::int32_t(__stdcall*)(HWND, UINT, WPARAM, LPARAM);
using WindowRoutine5 = std::int32_t(__stdcall*)(HWND, UINT, WPARAM, LPARAM, LRESULT*);
using WindowRoutine1 = std::int32_t(__stdcall*)(std::uintptr_t);

// A zero address is never called and yields 0.
std::int32_t call_handler5(std::uintptr_t routine, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                           LRESULT* result);
std::int32_t call_handler4(std::uintptr_t routine, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
std::int32_t call_handler1(std::uintptr_t routine, std::uintptr_t argument);

// Strict on all four sides: a point on an edge is outside.
std::int32_t point_in_rect(const ItemRect& rect, std::int32_t x, std::int32_t y);
bool point_in_box(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::int32_t px,
                  std::int32_t py);
inline std::uint32_t low_word(std::uintptr_t value) {
    return static_cast<std::uint32_t>(value) & 0xFFFFu;
}
inline std::uint32_t high_word(std::uintptr_t value) {
    return static_cast<std::uint32_t>(value) >> 16;
}
std::uint32_t swap_bytes(std::uint32_t value);
// ARGB <-> COLORREF byte order; the top byte of the result is 0, the argument's top byte goes to
// alpha_out when given.
std::uint32_t swap_red_blue(std::uint32_t colour, std::uint8_t* alpha_out = nullptr);

// Style bits, read with GetWindowLongA and written with SetWindowLongA.
std::int32_t add_window_style(HWND hwnd, std::uint32_t bits);   // 0 when every bit was already set
std::int32_t clear_window_style(HWND hwnd, std::uint32_t bits); // 1
std::int32_t add_window_ex_style(HWND hwnd, std::uint32_t bits);
std::int32_t clear_window_ex_style(HWND hwnd, std::uint32_t bits);
std::int32_t has_ex_style(HWND hwnd, std::uint32_t bits);
inline std::uint32_t and_bits(std::uint32_t a, std::uint32_t b) {
    return a & b;
}

std::string window_title_text(HWND hwnd);
// The window's outer size; 0 x 0 and false when GetWindowRect fails.
bool window_size(HWND hwnd, std::int32_t& width, std::int32_t& height);
inline std::int32_t coordinate_span(std::int32_t a, std::int32_t b) {
    return a - b;
}

// Registers the component's window class (an existing class is not an error); returns the module.
HINSTANCE register_skin_class(WNDPROC window_proc, const std::string& class_name);
POINT centre_on_owner(std::int32_t width, std::int32_t height, HWND owner);

struct CreateWindowCall {
    DWORD ex_style = 0;
    const char* class_name = nullptr;
    const char* title = nullptr;
    DWORD style = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    HWND parent = nullptr;
    HMENU menu = nullptr;
    HINSTANCE instance = nullptr;
    void* parameter = nullptr;
};
// CreateWindowExA through a resolved entry; an entry past the hot-patch prologue gets the frame the
// skipped bytes would have built. An empty entry calls CreateWindowExA itself.
HWND call_create_window_ex(const SystemEntry& entry, const CreateWindowCall& call);

struct ModalLoopArgs {
    bool translate_hosted_keys = false;
    bool reenable_owner = false;
    bool dialog_messages = false;
};
// Dispatches the thread's messages until *watched_hwnd is null; returns the last message's wParam. A
// WM_QUIT ends the loop and is posted again for the caller's own loop.
WPARAM run_modal_loop(HWND hwnd, HWND* watched_hwnd, HWND* owner, const ModalLoopArgs& args);
// Offers a key message to the ActiveX control of the first "AtlAxWin" window up from its window.
void translate_hosted_control_key(const MSG& message);

// Icon pictures that skin_existing_window or create_skin_window decoded for the window icon (frame item 2)
// pass to that item, which then releases them when the window is destroyed.
void adopt_decoded_icons(SkinWindow& window, GdipBitmap& icon, GdipBitmap& second);

// The button's focus region in item coordinates (the marquee of the focused button is drawn in it).
void make_focus_region(SkinItem& item);

// Component-wide switch: clickable items keep the arrow cursor. Nothing in the program turns it on.
extern int arrow_cursor_only;
