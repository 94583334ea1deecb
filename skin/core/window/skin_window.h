#pragma once
// SkinWindow: the component's per-window object. One object skins one top-level window. It owns the
// window's thunk page, through whose thunks the window system calls the object's window procedure and
// timer routines, the window-level state and routines, the drawing surfaces, the notification-area icon
// record and the drawn items.
//
// The object is not copyable: its thunks carry the address of its own cell, so a copy would share (and
// release twice) the thunk page. It is not movable for the same reason.
#include "gdip/gdip_bitmap.h"
#include "gdip/gdip_graphics.h"
#include "skin/core/window/caption_drag.h"
#include "skin/core/window/skin_item.h"
#include "skin/core/window/thunk_page.h"

#include <windows.h>
#include <shellapi.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SkinWindow;

// The stdcall entries that generated code calls: each receives the address of the object's cell
// (SkinWindow.self) first, then the window system's arguments.
using SkinWindowProcEntry = LRESULT(__stdcall*)(SkinWindow* const* cell, HWND hwnd, UINT message,
                                                WPARAM wparam, LPARAM lparam);
using SkinTimerEntry = LRESULT(__stdcall*)(SkinWindow* const* cell, HWND hwnd, UINT message, WPARAM timer_id,
                                           LPARAM lparam);

// The operations of the class that the thunks reach, by their place in the class's operation order.
struct SkinWindowClassTable {
    SkinWindowProcEntry window_proc;
    SkinTimerEntry on_hover_timer;
    SkinTimerEntry on_step_timer;
    SkinTimerEntry on_repeat_timer;
};
extern const SkinWindowClassTable skin_window_class_table;

// The private window messages of a skinned window.
enum class SkinMessage : UINT {
    Rebuild = WM_USER + 1,        // discard the back buffer and render anew
    RedrawRect = WM_USER + 2,     // invalidate (x, y) in wParam, (width, height) in lParam; 0, 0: all
    ShowHideNotify = WM_USER + 3, // message code given to the show and hide notice routine
    TrayCallback = 9340,          // callback message of the notification-area icon
};

// The three window timers, created at the first render and dispatched by id.
enum class SkinTimer : UINT_PTR {
    HoverFade = 0x7FFFFFFF, // every 50 ms
    Step = 0x7FFFFFFE,      // every 30 ms
    Repeat = 0x7FFFFFFD,    // every 80 ms
};

// The component's copy of NOTIFYICONDATAA in its full layout.
struct TrayIconRecord {
    std::uint32_t size = 0;
    HWND hwnd = nullptr;
    std::uint32_t id = 0;
    std::uint32_t flags = 0;
    std::uint32_t callback_message = 0;
    HICON icon = nullptr;
    std::array<char, 128> tip{};
    std::uint32_t state = 0;
    std::uint32_t state_mask = 0;
    std::array<char, 256> info{};
    std::uint32_t timeout = 0;
    std::array<char, 64> info_title{};
    std::uint32_t info_flags = 0;
    std::array<std::uint8_t, 16> guid_item{};
    HICON balloon_icon = nullptr;
};

// Argument records of the operations that take many optional values; their fields belong to the
// control and window layers that define the operations.
struct CreateWindowArgs;
struct SkinWindowArgs;
struct AttachSkinArgs;
struct MessageBoxArgs;
struct MessageBoxExArgs;
struct EventHandlerArgs;
struct BackgroundArgs;
struct TrayIconArgs;
struct ButtonArgs;
struct BrowserHostArgs;
struct CheckBoxArgs;
struct OwnerDrawnArgs;
struct LabelArgs;
struct LinkLabelArgs;
struct NavigationTileArgs;
struct RadioButtonArgs;
struct ImageBoxArgs;
struct EditArgs;
struct GroupBoxArgs;
struct KeyEditArgs;
struct ScrollBarArgs;
struct ListScrollBarArgs;
struct SliderArgs;
struct SwitchArgs;
struct ProgressBarArgs;
struct EditPropertyArgs;
struct ScrollBarParams;
class HostCompanion;
class KeyEditCompanion;

class SkinWindow {
  public:
    // Every member is public, but only some are operations for a program that uses the component
    // (docs/COMPONENT.md). Each section line below says whose its operations are: "for programs", or
    // "internal" (reached by the thunks, the window procedure, the timers, the painters and the other
    // layers of the component; a program leaves them alone), or, where a section holds both, which.
    // Built as init_globals builds it: every member empty, the class table set. skin_window_init then
    // allocates the thunk page and writes the thunks.
    SkinWindow();
    ~SkinWindow();
    SkinWindow(const SkinWindow&) = delete;
    SkinWindow& operator=(const SkinWindow&) = delete;
    SkinWindow(SkinWindow&&) = delete;
    SkinWindow& operator=(SkinWindow&&) = delete;

    // ---- building and releasing ---- for programs: the constructor, destroy; internal: free_thunk_block
    // Releases every member: thunk page first, then timers' records, surfaces, tray record, items. A
    // window still skinned is first given back (on_destroy: timers, subclassing, surfaces, items), so
    // nothing runs through the freed page; the window itself lives on. The object stays usable as an
    // empty object.
    void destroy();
    // Releases the thunk page now (nothing when there is none).
    void free_thunk_block();

    // ---- window procedure and timers (reached through the thunks) ---- internal, except need_timer, which
    // a program calls when it starts an animation outside the window's own messages
    LRESULT window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT on_hover_timer(HWND hwnd, UINT message, WPARAM timer_id, LPARAM lparam);
    LRESULT on_step_timer(HWND hwnd, UINT message, WPARAM timer_id, LPARAM lparam);
    LRESULT on_repeat_timer(HWND hwnd, UINT message, WPARAM timer_id, LPARAM lparam);
    // Makes sure the window timer that drives an animation runs. Every start of a fade, slide, blink or
    // repeat calls it (input handlers are covered: the window procedure calls wake_timers after each
    // message); a timer whose work is done stops itself at its next tick. Before the first render it
    // does nothing: the first render wakes what is needed.
    void need_timer(SkinTimer timer);
    // The window procedure without the timer wake-up: the hooks, the message's operation, the old procedure.
    LRESULT dispatch_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // need_timer for each timer that has work; and a timer's tick stops it when it has none left.
    void wake_timers();
    bool timer_needed(SkinTimer timer) const;

    // ---- window creation, input method and mouse tracking ---- for programs: create_skin_window;
    // internal: place_ime_window, track_mouse
    void place_ime_window(HWND hwnd);
    void track_mouse();
    HWND create_skin_window(const CreateWindowArgs& args);

    // ---- skinning an existing window ---- for programs: skin_existing_window; internal: attach_skin, the
    // part it shares with create_skin_window
    std::uint32_t skin_existing_window(HWND hwnd, const SkinWindowArgs& args);
    std::uint32_t attach_skin(HWND hwnd, const AttachSkinArgs& args);

    // ---- backgrounds and theme colours ---- for programs
    std::int32_t set_background_faded(const BackgroundArgs& args);
    std::uint32_t refresh_theme_colours();
    std::int32_t set_colour_scheme_faded(COLORREF colour, bool make_default);
    std::int32_t set_background_picture_faded(const std::vector<std::uint8_t>& picture, bool make_default);

    // ---- message boxes ---- for programs (set_background after them too)
    std::int32_t show_message_box(const MessageBoxArgs& args);
    std::int32_t show_message_box_ex(const MessageBoxExArgs& args);

    std::int32_t set_background(const BackgroundArgs& args);

    // ---- window and item-state properties ---- for programs, except the empty_hook_* and constant_*
    // placeholders and refocus_item (internal)
    std::int32_t empty_hook_returns_one(std::uintptr_t, std::uintptr_t, std::uintptr_t, std::uintptr_t);
    std::int32_t empty_hook_returns_zero(std::uintptr_t, std::uintptr_t, std::uintptr_t, std::uintptr_t);
    std::int32_t empty_hook_five_args(std::uintptr_t, std::uintptr_t, std::uintptr_t, std::uintptr_t,
                                      std::uintptr_t);
    std::int32_t set_event_handlers(const EventHandlerArgs& args);
    std::int32_t for_items_call(const std::optional<std::vector<std::int32_t>>& indexes,
                                std::int32_t event_code, std::uintptr_t routine);
    std::int32_t constant_two();
    std::int32_t constant_three();
    std::int32_t is_busy();
    std::int32_t is_focused_item(std::int32_t index);
    void refocus_item(std::int32_t index);
    std::int32_t valid_item_index(std::int32_t index);
    // The hot and focused item indexes: without a value they read, with one they set.
    std::int32_t hot_item_property(std::optional<std::int32_t> index = std::nullopt);
    std::int32_t focus_item(std::optional<std::int32_t> index = std::nullopt);
    std::int32_t find_close_button();
    std::int32_t find_maximise_button();
    std::int32_t find_minimise_button();
    std::int32_t layered_style(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t window_alpha(std::optional<std::int32_t> alpha = std::nullopt);
    std::int32_t close_window();
    std::int32_t drag_anywhere_property(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t lock_position_property(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t visible(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t disabled(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t item_count() const;
    std::int32_t show_caret();
    std::int32_t hide_caret();
    std::int32_t topmost(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t redraw_lock(bool lock);
    std::string window_title(const std::optional<std::string>& text = std::nullopt);
    std::int32_t bring_to_top();
    std::int32_t send_to_bottom();
    std::int32_t window_left(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t window_top(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t window_width(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t window_height(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t set_window_size(std::int32_t width, std::int32_t height);
    std::int32_t next_item_index(bool append);

    // ---- item store ---- for programs: set_item stores a kind without an add operation (animation box)
    std::int32_t set_item(std::int32_t index, const SkinItem& item);

    // ---- cursor, caret and focus ---- internal: set_item_cursor, show_edit_caret; for programs:
    // focus_window, bring_to_front, get_hwnd
    HCURSOR set_item_cursor(std::int32_t index, std::int32_t event_code);
    std::int32_t show_edit_caret(std::int32_t index);
    void focus_window();
    void bring_to_front();
    HWND get_hwnd() const;

    // ---- animated show and hide ---- internal (a program sets the effect with animation_settings)
    void animate_show_hide(bool show);

    // ---- region, tray icon, window icon and redraw requests ---- for programs, except build_window_region,
    // apply_window_region, rebuild_buffer and take_button_hover_image (internal)
    HRGN build_window_region();
    void apply_window_region(std::optional<bool> redraw = std::nullopt);
    Gdiplus::GpGraphics* window_graphics_handle() const;
    Gdiplus::GpImage* buffer_bitmap_handle() const;
    BOOL add_tray_icon(const TrayIconArgs& args);
    std::int32_t accept_files(std::optional<bool> accept = std::nullopt);
    BOOL remove_tray_icon();
    BOOL show_tray_balloon(const std::string& text, std::uint32_t icon_kind, const std::string& title);
    std::int32_t set_corner_radius(std::int32_t radius);
    std::int32_t set_window_icon(Gdiplus::GpImage* image);
    std::int32_t animation_settings(std::optional<std::int32_t> effect = std::nullopt,
                                    std::optional<std::int32_t> frame_ms = std::nullopt);
    void draw_debug_outlines(std::optional<bool> redraw = std::nullopt);
    LRESULT request_redraw(bool direct);
    LRESULT request_redraw_rect(bool direct, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height);
    std::int32_t invalidate_area(const ItemRect& area, std::optional<bool> use_area = std::nullopt);
    LRESULT rebuild_buffer();
    void take_button_hover_image(bool release);

    // ---- destroy handling ---- internal
    void on_destroy();

    // ---- input (mouse, keyboard, focus, drop) ---- internal: the window procedure calls them
    std::int32_t on_char(std::int32_t index, std::uint32_t code, std::int32_t double_byte);
    std::int32_t on_key_down(std::int32_t index, WPARAM key, LPARAM lparam);
    std::int32_t on_key_up(std::int32_t index, WPARAM key, LPARAM lparam);
    std::int32_t on_right_double_click(std::int32_t x, std::int32_t y);
    std::int32_t on_right_button_down(std::int32_t x, std::int32_t y);
    std::int32_t on_right_button_up(std::int32_t x, std::int32_t y);
    std::int32_t refresh_hover_after_right_up(std::int32_t x, std::int32_t y);
    std::int32_t on_drop_files(std::int32_t x, std::int32_t y, HDROP drop, std::uint32_t count);
    std::int32_t on_item_focus(std::int32_t index, std::int32_t x, std::int32_t y);
    std::int32_t on_item_blur(std::int32_t index, std::int32_t x, std::int32_t y);
    std::int32_t on_mouse_wheel(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t notches,
                                std::int32_t key_flags);
    std::int32_t on_mouse_hover(std::int32_t x, std::int32_t y);
    std::int32_t on_left_double_click(std::int32_t x, std::int32_t y);
    std::int32_t on_left_button_down(std::int32_t x, std::int32_t y);
    std::int32_t on_left_button_up(std::int32_t x, std::int32_t y);
    std::int32_t refresh_hover_after_left_up(std::int32_t x, std::int32_t y);
    std::int32_t on_mouse_move(std::int32_t x, std::int32_t y);
    std::int32_t on_hot_item_move(std::int32_t x, std::int32_t y, std::int32_t index);
    std::int32_t on_item_leave(std::int32_t x, std::int32_t y);

    // ---- sizing border, size, position and paint ---- internal, except delete_item (for programs)
    std::int32_t hit_test_sizing_border(std::int32_t x, std::int32_t y);
    // redraw 1: the restored background also goes onto the window at once.
    std::int32_t delete_item(std::int32_t index, std::int32_t redraw = 0);
    void on_size(HWND hwnd, UINT message, std::int32_t size_type, std::int32_t width, std::int32_t height);
    void on_window_pos(HWND hwnd, UINT message, WINDOWPOS* position);
    void on_paint(HWND hwnd);
    void on_erase_background(HWND hwnd, HDC dc);

    // ---- renderer ---- internal
    void render_window(std::int32_t reset, std::int32_t extra);

    // ---- adding controls ---- for programs: the add_* operations; internal: the set_*_rect layouts
    // (move_item runs them; a program calls move_item) and the *_stub placeholders
    std::int32_t item_stub_before_rect();
    std::int32_t set_item_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height);
    std::int32_t item_stub_returns_one();
    std::int32_t item_stub_after_rect();
    std::int32_t add_button(const ButtonArgs& args);
    std::int32_t set_button_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height);
    std::int32_t button_stub();
    std::int32_t add_browser_host(const BrowserHostArgs& args);
    std::int32_t set_browser_host_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                                       std::int32_t height);
    std::int32_t browser_host_stub();
    std::int32_t add_check_box(const CheckBoxArgs& args);
    std::int32_t set_check_box_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                                    std::int32_t height);
    std::int32_t check_box_stub();
    std::int32_t add_owner_drawn_item(const OwnerDrawnArgs& args);
    std::int32_t set_owner_drawn_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                                      std::int32_t height);
    std::int32_t owner_drawn_stub_returns_one();
    std::int32_t owner_drawn_stub();
    std::int32_t add_label(const LabelArgs& args);
    std::int32_t set_label_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height);
    std::int32_t label_stub();
    std::int32_t set_link_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height);
    std::int32_t add_link_label(const LinkLabelArgs& args);
    std::int32_t link_stub();
    std::int32_t add_navigation_tile(const NavigationTileArgs& args);
    std::int32_t set_navigation_tile_rect(std::int32_t index, std::int32_t x, std::int32_t y,
                                          std::int32_t width, std::int32_t height);
    std::int32_t navigation_tile_stub();
    std::int32_t add_radio_button(const RadioButtonArgs& args);
    std::int32_t set_radio_button_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                                       std::int32_t height);
    std::int32_t radio_button_stub();
    std::int32_t add_image_box(const ImageBoxArgs& args);
    std::int32_t set_image_box_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                                    std::int32_t height);
    std::int32_t image_box_stub();
    std::int32_t add_edit(const EditArgs& args);
    std::int32_t set_edit_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height);
    std::int32_t edit_stub();
    std::int32_t edit_stub_second();
    std::int32_t add_group_box(const GroupBoxArgs& args);
    std::int32_t set_group_box_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                                    std::int32_t height);
    std::int32_t add_key_edit(const KeyEditArgs& args);
    std::int32_t add_scroll_bar(const ScrollBarArgs& args);
    std::int32_t set_scroll_bar_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                                     std::int32_t height);
    std::int32_t scroll_bar_stub();
    std::int32_t scroll_bar_stub_returns_one();
    std::int32_t scroll_bar_stub_four_args(std::uintptr_t, std::uintptr_t, std::uintptr_t, std::uintptr_t);
    std::int32_t add_list_scroll_bar(const ListScrollBarArgs& args);
    std::int32_t list_scroll_bar_stub();
    std::int32_t list_scroll_bar_stub_returns_one();
    std::int32_t add_slider(const SliderArgs& args);
    std::int32_t set_slider_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height);
    std::int32_t slider_stub();
    std::int32_t add_switch(const SwitchArgs& args);
    std::int32_t set_switch_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height);
    std::int32_t switch_stub();
    std::int32_t add_progress_bar(const ProgressBarArgs& args);
    std::int32_t set_progress_bar_rect(std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t width,
                                       std::int32_t height);

    // ---- item properties by code ---- for programs
    std::int32_t item_property(std::int32_t index, std::int32_t code,
                               std::optional<std::int32_t> value = std::nullopt);
    std::int32_t item_number_property(std::int32_t index, std::int32_t code,
                                      std::optional<std::int32_t> value = std::nullopt);
    std::string item_text_property(std::int32_t index, std::int32_t code,
                                   const std::optional<std::string>& value = std::nullopt);
    ItemRect item_rect_property(std::int32_t index, std::int32_t code,
                                const std::optional<ItemRect>& value = std::nullopt);

    // ---- moving, removing, showing and enabling items; repaint ---- for programs
    std::int32_t move_item(std::int32_t index, std::optional<std::int32_t> x, std::optional<std::int32_t> y,
                           std::optional<std::int32_t> width = std::nullopt,
                           std::optional<std::int32_t> height = std::nullopt);
    std::int32_t remove_item(std::int32_t index, std::int32_t redraw = 0);
    // The value is stored as given: visible 1 shows, 0 hides; disabled non-zero disables.
    void show_items(const std::vector<std::int32_t>& indexes, std::int32_t visible);
    void enable_items(const std::vector<std::int32_t>& indexes, std::int32_t disabled);
    std::int32_t repaint_item(std::int32_t index, std::int32_t state);
    std::int32_t set_edit_properties(std::int32_t index, const EditPropertyArgs& args);
    std::int32_t set_scroll_bar_params(std::int32_t index, const ScrollBarParams& params);
    std::int32_t set_progress_value(std::int32_t index, std::int32_t value);
    // Switches a progress bar's light band on or off; the repeat timer sweeps it while on.
    void set_progress_spinner(std::int32_t index, std::int32_t on);

    // ---- item event routines ---- for programs
    std::uintptr_t item_event_handler(std::int32_t index, std::int32_t event_code, std::uintptr_t routine,
                                      bool set);
    std::int32_t hover_item_index(std::optional<std::int32_t> index = std::nullopt);
    std::int32_t item_height(std::int32_t index, std::optional<std::int32_t> value = std::nullopt);
    std::int32_t item_width(std::int32_t index, std::optional<std::int32_t> value = std::nullopt);
    std::int32_t item_left(std::int32_t index, std::optional<std::int32_t> value = std::nullopt);
    std::int32_t item_top(std::int32_t index, std::optional<std::int32_t> value = std::nullopt);
    std::uintptr_t set_change_handler(std::int32_t index, std::uintptr_t routine);
    std::uintptr_t set_click_handler(std::int32_t index, std::uintptr_t routine);
    std::uintptr_t set_double_click_handler(std::int32_t index, std::uintptr_t routine);
    std::uintptr_t set_mouse_enter_handler(std::int32_t index, std::uintptr_t routine);
    std::uintptr_t set_mouse_move_handler(std::int32_t index, std::uintptr_t routine);
    std::uintptr_t set_left_down_handler(std::int32_t index, std::uintptr_t routine);
    std::uintptr_t set_left_up_handler(std::int32_t index, std::uintptr_t routine);
    std::uintptr_t set_mouse_leave_handler(std::int32_t index, std::uintptr_t routine);
    std::uintptr_t set_right_down_handler(std::int32_t index, std::uintptr_t routine);
    std::uintptr_t set_right_up_handler(std::int32_t index, std::uintptr_t routine);
    std::uintptr_t set_right_click_handler(std::int32_t index, std::uintptr_t routine);
    std::uintptr_t set_right_double_click_handler(std::int32_t index, std::uintptr_t routine);
    std::uintptr_t set_text_change_handler(std::int32_t index, std::uintptr_t routine);
    std::uintptr_t set_key_down_handler(std::int32_t index, std::uintptr_t routine);
    std::uintptr_t set_key_up_handler(std::int32_t index, std::uintptr_t routine);
    std::uintptr_t set_owner_draw_handler(std::int32_t index, std::uintptr_t routine);

    // ---- one-property item operations ---- for programs, up to move_window_edge
    std::int32_t item_visible(std::int32_t index, std::optional<std::int32_t> value = std::nullopt);
    std::int32_t disable_four_items(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                    std::optional<std::int32_t> value = std::nullopt);
    std::int32_t disable_three_items(std::int32_t a, std::int32_t b, std::int32_t c,
                                     std::optional<std::int32_t> value = std::nullopt);
    std::int32_t disable_two_items(std::int32_t a, std::int32_t b,
                                   std::optional<std::int32_t> value = std::nullopt);
    std::int32_t item_disabled(std::int32_t index, std::optional<std::int32_t> value = std::nullopt);
    std::string item_text(std::int32_t index, const std::optional<std::string>& value = std::nullopt);
    std::int32_t item_font_size(std::int32_t index, std::optional<std::int32_t> value = std::nullopt);
    std::int32_t item_bold(std::int32_t index, std::optional<std::int32_t> value = std::nullopt);
    std::int32_t item_underline(std::int32_t index, std::optional<std::int32_t> value = std::nullopt);
    std::int32_t item_strikeout(std::int32_t index, std::optional<std::int32_t> value = std::nullopt);
    std::int32_t item_vertical_text(std::int32_t index, std::optional<std::int32_t> value = std::nullopt);
    std::uint32_t item_text_colour(std::int32_t index, std::optional<std::uint32_t> value = std::nullopt);
    std::uint32_t item_effect_colour(std::int32_t index, std::optional<std::uint32_t> value = std::nullopt);
    std::int32_t item_multi_line(std::int32_t index, std::optional<std::int32_t> value = std::nullopt);
    std::int32_t item_checked(std::int32_t index, std::optional<std::int32_t> value = std::nullopt);
    std::int32_t set_button_icon(std::int32_t index, const std::vector<std::uint8_t>& picture,
                                 std::optional<std::int32_t> large = std::nullopt);
    std::int32_t set_first_image(std::int32_t index, const std::vector<std::uint8_t>& picture);
    std::int32_t set_second_image(std::int32_t index, const std::vector<std::uint8_t>& picture);
    std::int32_t set_third_image(std::int32_t index, const std::vector<std::uint8_t>& picture);
    std::int32_t set_fourth_image(std::int32_t index, const std::vector<std::uint8_t>& picture);
    std::int32_t item_text_align(std::int32_t index, std::optional<std::int32_t> value = std::nullopt);
    std::string edit_text(std::int32_t index, const std::optional<std::string>& value = std::nullopt);
    COLORREF edit_selected_text_colour(std::int32_t index, std::optional<COLORREF> value = std::nullopt);
    COLORREF edit_selection_colour(std::int32_t index, std::optional<COLORREF> value = std::nullopt);
    std::int32_t item_minimum(std::int32_t index, std::optional<std::int32_t> value = std::nullopt);
    std::int32_t item_maximum(std::int32_t index, std::optional<std::int32_t> value = std::nullopt);
    std::int32_t item_position(std::int32_t index, std::optional<std::int32_t> value = std::nullopt);
    // Moves the right and bottom edges to (right, bottom), screen coordinates; the top-left corner stays
    // unless given.
    std::int32_t move_window_edge(std::optional<std::int32_t> left, std::optional<std::int32_t> top,
                                  std::int32_t right, std::int32_t bottom);

    // ---- internal from here on: helpers, item_at, the renderer's steps ----
    // Helpers of the one-property operations: the plain repaint of an item by its kind, a state field
    // stored and repainted, a text setting stored and repainted (a group box laid out first).
    void paint_item_plain(SkinItem& item);
    std::int32_t set_state_field(std::int32_t index, std::int32_t SkinItem::*field, std::int32_t value);
    void repaint_text_item(SkinItem& item);
    std::int32_t set_picture(std::int32_t index, Gdiplus::GpImage* SkinItem::*field,
                             const std::vector<std::uint8_t>& picture);
    std::int32_t set_range_end(std::int32_t index, std::int32_t SkinItem::*field,
                               std::optional<std::int32_t> value);
    template <typename T>
    T text_setting(std::int32_t index, T ItemText::*field, std::optional<T> value, bool edits_too);

    // The item with a 1-based index; null when the index is out of range.
    SkinItem* item_at(std::int32_t index);

    // Renderer helpers: the background layer and one item of the item layer.
    void draw_window_background();
    void render_item(std::int32_t index);

    // ---- fields ---- internal: a program reads and writes them through the operations above
    SkinWindow* self = nullptr;                        // the cell whose address the thunks pass
    const SkinWindowClassTable* class_table = nullptr; // null would leave the thunks without targets
    ThunkPage thunk_page;                              // empty when it could not be allocated
    SkinWindowProcEntry window_proc_address = nullptr; // read from the class table
    WNDPROC window_proc_thunk = nullptr;               // page offset 256
    std::array<SkinTimerEntry, 3> timer_addresses{};   // hover fade, step, repeat
    std::array<TIMERPROC, 3> timer_thunks{};           // following the window-procedure thunk
    WNDPROC old_window_proc = nullptr;                 // replaced by subclassing
    volatile LONG position_guard = 0;                  // interlocked re-entry flag
    std::int32_t show_effect = 0;                      // 0 none, 1-8 or 10
    std::int32_t frame_ms = 0;                         // animation frame time
    std::int32_t suspended = 0;                        // rendering suspended (redraw lock)
    std::int32_t owner_disabled = 0;                   // the modal loop disabled the owner
    HWND hwnd = nullptr;                               // the window
    HWND owner = nullptr;                              // its owner
    std::int32_t has_caption_buttons = 0;
    std::int32_t drag_anywhere = 0;
    std::int32_t lock_position = 0;
    std::int32_t can_maximise = 0;
    std::int32_t can_minimise = 0;
    std::int32_t resizable = 0;
    std::int32_t caption_inset = 0; // the title starts 30 pixels in (icon shown) instead of 5
    std::int32_t buffer_ready = 0;
    std::int32_t busy = 0; // a show or hide animation or background fade runs
    std::int32_t full_redraw = 0;
    // Window-level routines (addresses; 0 = none).
    std::uintptr_t draw_hook = 0;
    std::uintptr_t on_destroy_handler = 0;
    std::uintptr_t on_close_handler = 0;
    std::uintptr_t on_show_handler = 0;
    std::uintptr_t spare_handler = 0;
    std::uintptr_t on_hover_handler = 0;
    std::uintptr_t on_key_down_handler = 0;
    std::uintptr_t on_key_up_handler = 0;
    std::uintptr_t pre_message_hook = 0;
    std::uintptr_t post_message_hook = 0;
    std::uintptr_t show_hide_notify_handler = 0;
    std::uintptr_t on_drop_handler = 0;
    std::uintptr_t tray_handler = 0;
    GdipBitmap buffer_bitmap;     // the back buffer
    GdipBitmap layer_bitmap;      // the back buffer after background and frame
    GdipBitmap spare_bitmap;      // the window's small icon as a bitmap
    GdipGraphics buffer_graphics; // on the back buffer
    GdipGraphics window_graphics; // on the window itself
    GdipBitmap own_background;    // the window's own background picture
    std::int32_t background_mode = 0;
    TrayIconRecord tray_icon;
    GdipBitmap button_hover_image;       // copy of the button hover image list
    std::array<UINT_PTR, 3> timer_ids{}; // set at the first render: the window's timers may run
    std::array<bool, 3> timer_running{}; // the system timer of that slot is set
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t min_width = 0;
    std::int32_t min_height = 0;
    std::int32_t left_down = 0;
    std::int32_t right_down = 0;
    std::int32_t hot_item = 0;
    std::int32_t focused_item = 0;
    std::int32_t right_down_item = 0;
    std::vector<SkinItem> items;            // 1-based through item_at; 1 to 7 are the frame parts
    std::vector<std::int32_t> free_indexes; // freed indexes, oldest first
    std::array<std::int32_t, 3> caption_button_widths{};
    std::int32_t caption_layout = 0; // height of the caption buttons
    CaptionDrag caption_drag;        // a press on the caption that has not moved yet
};

// Initialises a freshly built object: its cell, the operation addresses from the class table, a new
// thunk page with the window-procedure thunk and the three timer thunks at page offsets 256, 299, 342
// and 385, and the seven zeroed frame items. When the object already has a page, that page is reused,
// so windows subclassed to its thunks stay valid. Without a page the thunks stay null.
void skin_window_init(SkinWindow& window);

// The same with a page supplied by the caller (empty: allocation failed).
void skin_window_init(SkinWindow& window, ThunkPage page);

// Frame parts every skinned window starts with.
constexpr std::int32_t frame_item_count = 7;
