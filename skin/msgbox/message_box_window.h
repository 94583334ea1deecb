#pragma once
// MessageBoxWindow: one skinned, animated, modal message box. A layered popup of class "Dovane MsgBox"
// with its own window procedure and timer routines (bound to the object through its thunk page), an
// item array (user buttons 1..n, then the close button, the title, the message and the check box), the
// pictures it draws with and a LayeredCanvas through which every frame reaches the screen.
//
// A box lives for one call: the creator builds the object, runs init_message_box_window, asks it for a
// box (message_box / message_box_by_type, or show), which runs its own modal loop, and destroys it.
//
// The window text of a shown box is its whole text as Ctrl+C copies it (title, CR LF CR LF, message,
// CR LF CR LF, " caption" per button from left to right), so another process can read a box with
// WM_GETTEXT.
#include "gdip/gdip_bitmap.h"
#include "gdip/gdip_graphics.h"
#include "gdip/gdip_image_attributes.h"
#include "skin/core/window/caption_drag.h"
#include "skin/core/window/skin_item.h"
#include "skin/core/window/thunk_page.h"
#include "skin/core/render/canvas_picture.h"
#include "skin/core/render/layered_canvas.h"
#include "skin/msgbox/msgbox_types.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class MessageBoxWindow;

// The stdcall entries the thunks call: the address of the object's self cell, then the window
// system's four arguments.
using MsgBoxProcEntry = LRESULT(__stdcall*)(MessageBoxWindow* const* cell, HWND hwnd, UINT message,
                                            WPARAM wparam, LPARAM lparam);
using MsgBoxTimerEntry = LRESULT(__stdcall*)(MessageBoxWindow* const* cell, HWND hwnd, UINT message,
                                             WPARAM timer_id, LPARAM time);
struct MessageBoxClassTable {
    MsgBoxProcEntry window_proc;
    MsgBoxTimerEntry on_animation_timer;
    MsgBoxTimerEntry on_tick_timer;
};
extern const MessageBoxClassTable message_box_class_table;

// A caller's routines, by address (0 = none).
//   event: routine(MsgBoxEvent code, box window)
//   draw:  routine(MsgBoxDrawStage, GpGraphics*, GpImage*, width, height); for the Size stage the last
//          two are the addresses of the box's width and height.
using MsgBoxEventRoutine = std::int32_t(__stdcall*)(std::int32_t code, HWND box);
using MsgBoxDrawRoutine = std::int32_t(__stdcall*)(std::int32_t stage, std::uintptr_t graphics,
                                                   std::uintptr_t image, std::uintptr_t width,
                                                   std::uintptr_t height);

// One user button; image is a caller-owned GDI+ image or null.
struct MsgBoxButton {
    std::string caption;
    Gdiplus::GpImage* image = nullptr;
    bool large = false; // a 24 x 24 icon instead of 16 x 16
};

// What MessageBoxWindow::show is asked for. Unset optional values take their defaults: title 13 px in
// the theme's contrast colour with its inverse as the effect colour, message 12 px opaque black.
struct MsgBoxShowArgs {
    HWND owner = nullptr;
    std::string title;
    std::optional<std::int32_t> title_font_size;
    std::optional<std::uint32_t> title_colour; // ARGB
    std::optional<std::uint32_t> title_effect_colour;
    std::int32_t title_style = 0; // TextStyle word
    std::string message;
    std::optional<std::int32_t> message_font_size;
    std::optional<std::uint32_t> message_colour;
    std::optional<std::uint32_t> message_effect_colour;
    std::int32_t message_style = 0;
    std::vector<MsgBoxButton> buttons; // the first is the rightmost
    std::int32_t default_button = 0;   // index into buttons; outside 1..n the close button has the focus
    std::string check_box_text;
    std::int32_t* checked = nullptr; // initial state in, final state out; null: none
    std::uint32_t options = 0;       // MsgBoxOption and MsgBoxIcon bits
    std::uintptr_t draw_routine = 0; // kept only when the box has none yet
    // show_with_images: a caller-owned image drawn instead of the skin icon (above 0xFFFF).
    std::uintptr_t icon_image = 0;
};

// The clock and the window timers the tick timer runs on. Empty members stand for the system's:
// GetTickCount, and SetTimer / KillTimer on the box's window with its tick routine. Tests drive their own.
struct MsgBoxTickSource {
    std::function<DWORD()> now;
    std::function<bool(UINT_PTR id, UINT period_ms)> start;
    std::function<void(UINT_PTR id)> stop;
};

// Results of show besides an item index or the window handle.
enum class MsgBoxError : std::uint32_t {
    NoThunkPage = 0xC000003E,
    Busy = 28, // the box's window exists or a box is being shown
    NoButtons = 0xC0000034,
};

class MessageBoxWindow {
  public:
    MessageBoxWindow();
    ~MessageBoxWindow();
    MessageBoxWindow(const MessageBoxWindow&) = delete;
    MessageBoxWindow& operator=(const MessageBoxWindow&) = delete;

    // Releases the thunk page, then every member. The object stays usable as an empty object.
    void destroy();
    void free_thunk_block();

    // ---- reached through the thunks ----
    LRESULT window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void on_animation_timer(HWND window, UINT message, WPARAM timer_id, LPARAM time);
    void on_tick_timer(HWND window, UINT message, WPARAM timer_id, LPARAM time);
    // The tick timer's period for what moves now (see slow_ticks). The slow period is taken only where
    // the light's next step is a whole slow period away (may_slow: a tick or the show's end, just run).
    void pace_tick_timer(bool may_slow = false);

    // ---- showing ----
    // The item that closed the box (modal), the window handle (Modeless), or a MsgBoxError value.
    std::uint32_t show(const MsgBoxShowArgs& args);
    std::uint32_t show_with_images(const MsgBoxShowArgs& args);
    // With a flags word of platform values; a title not given is "信息:".
    MsgBoxResult message_box(HWND owner, const std::string& text, std::uint32_t flags,
                             const std::optional<std::string>& title, std::int32_t left_aligned);
    MsgBoxResult message_box_by_type(HWND owner, const std::string& text, std::uint32_t flags,
                                     const std::optional<std::string>& title,
                                     const std::string& check_box_text, std::int32_t* checked,
                                     std::int32_t left_aligned);
    HWND create_window(std::uint32_t options);
    bool resize_window(std::int32_t new_width, std::int32_t new_height, bool repaint);

    // ---- accessors ----
    std::int32_t topmost(std::optional<std::int32_t> value = std::nullopt);
    // Without a window: "N/A". With a new text (byte-wise different) the label is replaced and, once
    // the box reacts to the user, redrawn.
    std::string title_text(const std::optional<std::string>& text = std::nullopt);
    std::string message_text(const std::optional<std::string>& text = std::nullopt);
    std::int32_t close();
    // The style changes only while no window exists.
    std::int32_t animation_style_property(std::optional<std::int32_t> style = std::nullopt);
    std::int32_t animation_style_2(std::optional<std::int32_t> style = std::nullopt) {
        return animation_style_property(style);
    }
    HWND window() const { return hwnd; }
    // Less the 12 pixels of the shadow margins unless full.
    std::int32_t width_property(bool full) const { return full ? width : width - 12; }
    std::int32_t height_property(bool full) const { return full ? height : height - 12; }
    // Redraws the canvas from the background and pushes it whole; while the box is active the glowing
    // frame is drawn over it afterwards and owed to the next push.
    std::int32_t redraw();
    // A caller draws into the canvas through these: whatever it draws lies outside any tick's damage,
    // so each of them owes the next push the whole window.
    Gdiplus::GpGraphics* native_graphics();
    HDC canvas_dc();
    void clear_canvas();
    void clear_canvas_rect(const ItemRect& area);
    Gdiplus::GpImage* native_image() const { return background_bitmap.image(); }
    // Pushes the canvas whole.
    std::int32_t present();
    std::uintptr_t event_routine_property(std::optional<std::uintptr_t> routine = std::nullopt);
    std::uintptr_t draw_routine_property(std::optional<std::uintptr_t> routine = std::nullopt);
    std::int32_t stub_returns_0(std::uintptr_t, std::uintptr_t) { return 0; }
    std::int32_t stub_returns_1(std::uintptr_t, std::uintptr_t, std::uintptr_t, std::uintptr_t,
                                std::uintptr_t) {
        return 1;
    }

    // ---- internals, in the class's order ----
    void take_skin_images(bool release);
    void on_wm_destroy();
    void compose_background();
    std::int32_t hit_test_mouse_down(std::int32_t x, std::int32_t y);
    void hit_test_mouse_up(std::int32_t x, std::int32_t y);
    std::int32_t hit_test_hover(std::int32_t x, std::int32_t y);
    void copy_to_clipboard();
    std::int32_t track_mouse(std::int32_t x, std::int32_t y);

    // The text Ctrl+C copies and the window text carries.
    std::string box_text() const;
    // The item with a 1-based index; null outside the array.
    SkinItem* item(std::int32_t index);
    const SkinItem* item(std::int32_t index) const;
    // Calls the event routine; 0 without one.
    std::int32_t raise_event(MsgBoxEvent event);
    // Calls the draw routine for a stage with the background graphics and picture; 0 without one.
    std::int32_t draw_stage(MsgBoxDrawStage stage, std::uintptr_t graphics, std::uintptr_t image,
                            std::uintptr_t w, std::uintptr_t h);

    // ---- fields ----
    MessageBoxWindow* self = nullptr;
    const MessageBoxClassTable* class_table = nullptr;
    ThunkPage thunk_page; // empty when it was refused
    MsgBoxProcEntry window_proc_entry = nullptr;
    WNDPROC window_proc_thunk = nullptr; // page offset 256
    MsgBoxTimerEntry animation_timer_entry = nullptr;
    MsgBoxTimerEntry tick_timer_entry = nullptr;
    TIMERPROC animation_timer_thunk = nullptr;
    TIMERPROC tick_timer_thunk = nullptr;
    HWND hwnd = nullptr;
    HWND owner = nullptr;
    std::uintptr_t icon = 0; // a MsgBoxIcon value, or a caller's image above 0xFFFF
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t fixed_width = 0;
    std::int32_t fixed_height = 0;
    std::int32_t slow_timer = 0;
    std::int32_t pressed = 0;
    CaptionDrag caption_drag; // a press beside the items that has not moved yet
    std::int32_t flash_active = 0;
    std::int32_t flash_step = 0;
    std::int32_t timer_period = 0;
    std::int32_t background_translucent = 0;
    std::int32_t owner_disabled = 0;
    std::int32_t item_count = 0;
    std::int32_t title_index = 0;
    std::int32_t message_index = 0;
    std::int32_t close_index = 0;
    std::int32_t result = 0;
    std::int32_t focus_index = 0; // non-zero also while a box is being shown
    std::int32_t hover_index = 0;
    GdipImageAttributes image_attributes;
    std::vector<float> colour_matrix = std::vector<float>(25, 0.0f);
    // In the box's items full_rect holds the bounds as left, top, right, bottom.
    std::vector<SkinItem> items;
    std::int32_t check_box_index = 0;
    std::uintptr_t draw_routine = 0;
    std::uintptr_t event_routine = 0;
    std::uint32_t options = 0;
    GdipBitmap frame_bitmap;      // the animated picture, only while an animation runs
    CanvasPicture frame_picture;  // its pixels, read once, which the frames are drawn from
    GdipBitmap background_bitmap; // the complete normal look
    GdipBitmap overlay_bitmap;    // the glowing frame of the active box
    GdipGraphics canvas_graphics;
    GdipGraphics background_graphics;
    GdipBitmap button_hover_image; // the box's own copies of two shared skin images
    GdipBitmap close_button_image;
    LayeredCanvas canvas;
    std::int32_t animation_style = static_cast<std::int32_t>(MsgBoxAnimation::ZoomDefault);
    POINT animation_position{0, 0};
    SIZE animation_size{0, 0};
    std::array<POINT, 3> animation_points{};
    std::int32_t anim_w1 = 0;
    std::int32_t anim_h1 = 0;
    std::int32_t anim_w2 = 0;
    std::int32_t anim_h2 = 0;
    UINT_PTR tick_timer_id = 0; // non-zero: fully shown, reacting to the user
    // While the focus light is all that moves (one step every third tick), the tick timer runs as
    // msgbox_slow_tick_timer at three times the period, each of its ticks standing for three; anything
    // else that starts to move brings the short period back. tick_timer_id stays the short timer's id.
    // The slow timer starts on a light step, so its ticks fall where the short ones would move the
    // light; the ticks of a slow period that fell due before input brings the short period back are run
    // first, and the short timer's first period then ends on the next short tick's time.
    bool slow_ticks = false;
    MsgBoxTickSource tick_source;
    DWORD grid_time = 0;       // the time the last tick run stands for; the next falls due a period later
    DWORD slow_tick_due = 0;   // the time the next slow tick stands for
    bool tick_phasing = false; // the short timer runs a shortened period to reach the next tick's time
    // Something drawn on the canvas has not been pushed (a vetoed push, or drawing meant for the next
    // push): the next push is whole, as a push of only its own damage would leave that off the screen.
    bool whole_push_owed = false;
    std::int32_t animation_frame = 0;
    std::int32_t animation_alpha = 0;
    std::int32_t tick_count = 0;
    std::int32_t flash_percent = 0;

  private:
    LRESULT route_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    bool only_the_light_moves() const;
    // The focused button when its light runs, else null.
    SkinItem* running_light();
    // The light's next step is three ticks after the last tick run (or there is no light).
    bool light_on_beat();
    DWORD tick_now() const;
    bool start_tick_timer(UINT_PTR id, UINT period_ms);
    void stop_tick_timer(UINT_PTR id);
    // Runs ticks that stand for `ticks` short ticks (more than one only while the light alone moves).
    void run_ticks(int ticks);
    // Steps the light by `ticks` short ticks; true when it moved.
    bool advance_light(SkinItem& light, int ticks);
    // The short ticks that fell due after grid_time by `by`; grid_time moves on by as many.
    int take_due_ticks(DWORD by);
    // While slow: runs the short ticks that fell due since the last one, before input changes anything.
    void catch_up_slow_ticks();
    std::uint32_t show_items(const MsgBoxShowArgs& args, bool with_images);
    void place_items();
    void run_modal_loop();
    // Enables the owner the show disabled, once.
    void enable_owner();
    // The end of the hide: the owner enabled first, then the box hidden, so the system can hand the
    // activation back to the owner (a disabled one cannot take it, and it would go to another program).
    void hide_and_hand_back();
    void redraw_label(std::int32_t index);
    void focus_repaint(bool with_overlay);
    void prepare_frame_picture(bool with_overlay);
    void release_frame_picture();
    void show_frame(std::int32_t frame);
    void hide_frame(std::int32_t frame);
    void draw_picture(std::int32_t px, std::int32_t py, std::int32_t pw, std::int32_t ph);
    void draw_turn(std::int32_t frame);
    void push(std::optional<POINT> position, std::optional<SIZE> size,
              std::optional<std::uint8_t> alpha = std::nullopt);
    // Pushes the canvas where only dirty changed (the window keeps its place, size and alpha).
    void push_area(const RECT& dirty);
    std::int32_t* checked_out = nullptr; // the caller's variable during a modal show
};

// Sets the cell, reads the operation addresses from the class table and builds the three thunks (the
// window procedure at page offset 256, the two timer routines after it). Without a page the thunks
// stay null and every show refuses with NoThunkPage.
void init_message_box_window(MessageBoxWindow& box);
void init_message_box_window(MessageBoxWindow& box, ThunkPage page);

// The class name of every box window.
inline constexpr const char* msgbox_class_name = "Dovane MsgBox";
// wParam of the close that the end of the hide animation posts.
inline constexpr WPARAM msgbox_final_close = 9339;
// The tick timer: its id and period, and the slow one that stands for three of its ticks.
inline constexpr UINT_PTR msgbox_tick_timer = 3;
inline constexpr UINT msgbox_tick_ms = 18;
inline constexpr UINT_PTR msgbox_slow_tick_timer = 4;
inline constexpr UINT msgbox_slow_tick_ms = 3 * msgbox_tick_ms;

// The box's items keep their bounds (left, top, right, bottom) in full_rect.
RECT item_bounds(const SkinItem& item);
void set_item_bounds(SkinItem& item, const RECT& bounds);
