/*
 * Runs a message box as a layered window whose drawing collects in a canvas and reaches the screen
 * only through push or push_area. Windows calls the box through thunks that
 * init_message_box_window builds, so that must run before the window and its timers can use them.
 * Calls that redraw do nothing until both the window and the tick timer exist. Drawing that may
 * lie outside a later partial push sets whole_push_owed, which turns that push into a full one.
 * on_wm_destroy clears what belongs to one window, while destroy also gives up the items and the
 * thunks.
 */
#include "skin/msgbox/message_box_window.h"

#include "skin/controls/paint/item_drawing.h"
#include "skin/core/startup/function_cast.h"
#include "skin/core/startup/globals.h"
#include "skin/msgbox/msgbox_painters.h"

namespace {

// The thunk supplies cell, the address of the box's self field, ahead of the four arguments
// Windows passes. The box is looked up through it on each call.
LRESULT __stdcall window_proc_entry(MessageBoxWindow* const* cell, HWND hwnd, UINT message, WPARAM wparam,
                                    LPARAM lparam) {
    return (*cell)->window_proc(hwnd, message, wparam, lparam);
}

LRESULT __stdcall animation_timer_entry(MessageBoxWindow* const* cell, HWND hwnd, UINT message,
                                        WPARAM timer_id, LPARAM time) {
    (*cell)->on_animation_timer(hwnd, message, timer_id, time);
    return 0;
}

LRESULT __stdcall tick_timer_entry(MessageBoxWindow* const* cell, HWND hwnd, UINT message, WPARAM timer_id,
                                   LPARAM time) {
    (*cell)->on_tick_timer(hwnd, message, timer_id, time);
    return 0;
}

// Window procedures and timer procedures both take four arguments, so one count fits all three
// thunks.
constexpr unsigned thunk_arguments = 4;

// The pictures and the focus region an item of the box owns.
void release_item_pictures(SkinItem& entry) {
    release_cached_image(entry.under_bitmap);
    release_cached_image(entry.composed_bitmap);
    release_cached_image(entry.composed_bitmap_2);
    release_cached_image(entry.kind_background);
    if (entry.focus_region)
        DeleteObject(entry.focus_region);
    // Cleared because both on_wm_destroy and destroy release the same items; a stale handle would
    // be deleted twice.
    entry.focus_region = nullptr;
}

} // namespace

const MessageBoxClassTable message_box_class_table = {window_proc_entry, animation_timer_entry,
                                                      tick_timer_entry};

// In a box item, full_rect.width and height hold the right and bottom edges, not sizes: an item
// from (10, 20) to (110, 50) is stored as 10, 20, 110, 50.
RECT item_bounds(const SkinItem& item) {
    return {item.full_rect.x, item.full_rect.y, item.full_rect.width, item.full_rect.height};
}

void set_item_bounds(SkinItem& item, const RECT& bounds) {
    item.full_rect = {bounds.left, bounds.top, bounds.right, bounds.bottom};
}

// Leaves the thunks unbuilt; init_message_box_window makes them once the box is at its final
// address.
MessageBoxWindow::MessageBoxWindow() : class_table(&message_box_class_table) {
    init_layered_canvas(canvas);
}

MessageBoxWindow::~MessageBoxWindow() {
    destroy();
}

void init_message_box_window(MessageBoxWindow& box) {
    init_message_box_window(box, ThunkPage::allocate(message_box_window_owner_id));
}

// The thunks are built from the addresses of self and the entry fields inside box, so the box must
// not be moved or copied elsewhere while they are in use. Without a page or a class table the
// three thunk pointers stay null.
void init_message_box_window(MessageBoxWindow& box, ThunkPage page) {
    box.self = &box;
    if (box.class_table) {
        box.window_proc_entry = box.class_table->window_proc;
        box.animation_timer_entry = box.class_table->on_animation_timer;
        box.tick_timer_entry = box.class_table->on_tick_timer;
    }
    box.thunk_page = std::move(page);
    box.window_proc_thunk = nullptr;
    box.animation_timer_thunk = nullptr;
    box.tick_timer_thunk = nullptr;
    if (!box.thunk_page || !box.class_table)
        return;
    std::uint8_t* place = box.thunk_page.code_start();
    box.window_proc_thunk = function_cast<WNDPROC>(place);
    // The thunks lie one after another in the page; each returned size gives the start of the
    // next.
    place += build_call_thunk(thunk_arguments, &box.self, &box.window_proc_entry, place).size();
    box.animation_timer_thunk = function_cast<TIMERPROC>(place);
    place += build_call_thunk(thunk_arguments, &box.self, &box.animation_timer_entry, place).size();
    box.tick_timer_thunk = function_cast<TIMERPROC>(place);
    build_call_thunk(thunk_arguments, &box.self, &box.tick_timer_entry, place);
}

// The pointers are cleared with the page, so none is left pointing into freed code.
void MessageBoxWindow::free_thunk_block() {
    thunk_page.reset();
    window_proc_thunk = nullptr;
    animation_timer_thunk = nullptr;
    tick_timer_thunk = nullptr;
}

void MessageBoxWindow::destroy() {
    // A window still alive would call into a freed page: it goes first.
    if (hwnd && IsWindow(hwnd)) {
        // The owner is enabled before the box goes: Windows cannot activate a disabled window, and
        // would otherwise hand activation to some other one.
        if (owner_disabled && owner && IsWindow(owner))
            EnableWindow(owner, TRUE);
        owner_disabled = 0;
        DestroyWindow(hwnd);
    }
    free_thunk_block();
    image_attributes = GdipImageAttributes();
    colour_matrix.assign(25, 0.0f);
    for (SkinItem& entry : items)
        release_item_pictures(entry);
    items.clear();
    frame_bitmap = GdipBitmap();
    frame_picture.release();
    background_bitmap = GdipBitmap();
    overlay_bitmap = GdipBitmap();
    canvas_graphics = GdipGraphics();
    background_graphics = GdipGraphics();
    button_hover_image = GdipBitmap();
    close_button_image = GdipBitmap();
    canvas.release();
    canvas.destroy();
    animation_position = {0, 0};
    animation_size = {0, 0};
    animation_points = {};
}

// Indexes start at 1, so item(1) is items[0]; 0, negative and too large indexes give null, which
// callers have to check.
SkinItem* MessageBoxWindow::item(std::int32_t index) {
    if (index < 1 || static_cast<std::size_t>(index) > items.size())
        return nullptr;
    return &items[static_cast<std::size_t>(index) - 1];
}

const SkinItem* MessageBoxWindow::item(std::int32_t index) const {
    return const_cast<MessageBoxWindow*>(this)->item(index);
}

// A result of 0 may mean that no routine is set or that the routine returned 0; draw_stage answers
// the same way.
std::int32_t MessageBoxWindow::raise_event(MsgBoxEvent event) {
    if (!event_routine)
        return 0;
    return function_cast<MsgBoxEventRoutine>(event_routine)(static_cast<std::int32_t>(event), hwnd);
}

std::int32_t MessageBoxWindow::draw_stage(MsgBoxDrawStage stage, std::uintptr_t graphics,
                                          std::uintptr_t image, std::uintptr_t w, std::uintptr_t h) {
    if (!draw_routine)
        return 0;
    return function_cast<MsgBoxDrawRoutine>(draw_routine)(static_cast<std::int32_t>(stage), graphics, image,
                                                          w, h);
}

// The box holds clones, so disposing them on release leaves the shared pictures in place for other
// users.
void MessageBoxWindow::take_skin_images(bool release) {
    if (release) {
        close_button_image.dispose_image();
        button_hover_image.dispose_image();
        return;
    }
    imagelist_ControlCloseButton.get().clone_image(close_button_image);
    imagelist_Button_Hover.get().clone_image(button_hover_image);
}

// The items and their texts stay, and so does the thunk page: Windows still sends WM_NCDESTROY to
// the window procedure after WM_DESTROY.
void MessageBoxWindow::on_wm_destroy() {
    x = y = width = height = 0;
    flash_step = timer_period = 0;
    animation_position = {0, 0};
    animation_size = {0, 0};
    anim_w1 = anim_h1 = anim_w2 = anim_h2 = 0;
    hover_index = animation_frame = animation_alpha = tick_count = flash_percent = 0;
    flash_active = slow_timer = pressed = background_translucent = 0;
    // Timers of a destroyed window end with it; the field must not claim one still runs.
    tick_timer_id = 0;
    slow_ticks = false;
    tick_phasing = false;
    whole_push_owed = false;
    // canvas_graphics draws on the canvas, so it is deleted before the canvas is released.
    canvas_graphics.delete_graphics();
    background_graphics.delete_graphics();
    canvas.release();
    background_bitmap.dispose_image();
    overlay_bitmap.dispose_image();
    frame_bitmap.dispose_image();
    frame_picture.release();
    image_attributes.dispose_image_attributes();
    take_skin_images(true);
    for (SkinItem& entry : items) {
        release_item_pictures(entry);
        // Images 1 to 3 belong to the caller.
        entry.image_1 = entry.image_2 = entry.image_3 = nullptr;
    }
    // A null hwnd makes close, redraw and present return 0 and lets animation_style be set again.
    hwnd = nullptr;
}

// Without a value, tells whether the box is topmost; with one, changes only the stacking order and
// returns the result of SetWindowPos. 0 can also mean there is no window.
std::int32_t MessageBoxWindow::topmost(std::optional<std::int32_t> value) {
    if (!hwnd)
        return 0;
    if (!value)
        return (GetWindowLongA(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0;
    return SetWindowPos(hwnd, *value ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

void MessageBoxWindow::redraw_label(std::int32_t index) {
    SkinItem* label = item(index);
    if (!label || !tick_timer_id)
        return;
    // The old text is wiped first, or the new one would be drawn over it.
    canvas.clear_rect(item_bounds(*label));
    msgbox_draw_text_label(canvas_graphics, background_graphics, *label, background_translucent != 0);
    push(std::nullopt, std::nullopt);
}

namespace {

std::string label_text(MessageBoxWindow& box, std::int32_t index, const std::optional<std::string>& text) {
    if (!box.hwnd)
        return "N/A";
    SkinItem* label = box.item(index);
    if (!label)
        return "N/A";
    if (text && *text != label->text.text) {
        label->text.text = *text;
        // The window's own text carries the title, message and button texts together, so a change
        // to one label rebuilds all of it.
        SetWindowTextA(box.hwnd, box.box_text().c_str());
        return label->text.text;
    }
    return label->text.text;
}

} // namespace

// Reads or sets the title. Comparing the text before and after means that a plain read, or setting
// the same text again, draws nothing.
std::string MessageBoxWindow::title_text(const std::optional<std::string>& text) {
    const std::string before = hwnd && item(title_index) ? item(title_index)->text.text : std::string();
    std::string now = label_text(*this, title_index, text);
    if (hwnd && now != before)
        redraw_label(title_index);
    return now;
}

std::string MessageBoxWindow::message_text(const std::optional<std::string>& text) {
    const std::string before = hwnd && item(message_index) ? item(message_index)->text.text : std::string();
    std::string now = label_text(*this, message_index, text);
    if (hwnd && now != before)
        redraw_label(message_index);
    return now;
}

// SendMessageA returns only after the window procedure has handled WM_CLOSE, so the window may
// already be gone here; the result reflects that procedure's answer.
std::int32_t MessageBoxWindow::close() {
    if (!hwnd)
        return 0;
    return SendMessageA(hwnd, WM_CLOSE, 0, 0) != 0 ? 1 : 0;
}

// The style can be set only while no window exists; later values are ignored and the current style
// is returned.
std::int32_t MessageBoxWindow::animation_style_property(std::optional<std::int32_t> style) {
    if (style && !hwnd)
        animation_style = *style;
    return animation_style;
}

std::int32_t MessageBoxWindow::redraw() {
    if (!hwnd || !tick_timer_id)
        return 0;
    canvas.clear();
    canvas_graphics.draw_image_rect_rect_i(background_bitmap, 0, 0, width, height, 0, 0, width, height);
    push(std::nullopt, std::nullopt);
    // Reaches the screen with the next push.
    if (GetActiveWindow() == hwnd) {
        canvas_graphics.draw_image_rect_rect_i(overlay_bitmap, 0, 0, width, height, 0, 0, width, height);
        // Has to follow the push above, which clears the flag. Without it, a later push_area would
        // show only its own part of the overlay.
        whole_push_owed = true;
    }
    return 1;
}

// What the caller draws through the returned object cannot be tracked, so the next push must send
// the whole canvas.
Gdiplus::GpGraphics* MessageBoxWindow::native_graphics() {
    whole_push_owed = true;
    return canvas_graphics.native();
}

HDC MessageBoxWindow::canvas_dc() {
    whole_push_owed = true;
    return canvas.memory_dc();
}

void MessageBoxWindow::clear_canvas() {
    canvas.clear();
    whole_push_owed = true;
}

void MessageBoxWindow::clear_canvas_rect(const ItemRect& area) {
    // This area has a real width and height, unlike an item's full_rect: 10, 20, 100, 30 becomes
    // the edges 10, 20, 110, 50.
    canvas.clear_rect(RECT{area.x, area.y, area.x + area.width, area.y + area.height});
    whole_push_owed = true;
}

std::int32_t MessageBoxWindow::present() {
    if (!hwnd || !tick_timer_id)
        return 0;
    push(std::nullopt, std::nullopt);
    return 1;
}

// Passing 0 is a set, not a read: it removes the routine, and raise_event then returns 0.
std::uintptr_t MessageBoxWindow::event_routine_property(std::optional<std::uintptr_t> routine) {
    if (routine)
        event_routine = *routine;
    return event_routine;
}

std::uintptr_t MessageBoxWindow::draw_routine_property(std::optional<std::uintptr_t> routine) {
    if (routine)
        draw_routine = *routine;
    return draw_routine;
}

void MessageBoxWindow::push(std::optional<POINT> position, std::optional<SIZE> size,
                            std::optional<std::uint8_t> alpha) {
    // Both GDI+ and GDI may still hold queued drawing for the canvas; unless both are flushed
    // first, the update could show an unfinished picture.
    canvas_graphics.flush(Gdiplus::FlushIntentionSync);
    GdiFlush();
    CanvasPushArgs args;
    args.position = position;
    args.size = size;
    args.alpha = alpha;
    canvas.update_layered(args);
    whole_push_owed = false;
}

void MessageBoxWindow::push_area(const RECT& dirty) {
    if (whole_push_owed) {
        push(std::nullopt, std::nullopt);
        return;
    }
    canvas_graphics.flush(Gdiplus::FlushIntentionSync);
    GdiFlush();
    canvas.update_layered_area(dirty);
}

std::string MessageBoxWindow::box_text() const {
    std::string text;
    if (const SkinItem* title = item(title_index))
        text += title->text.text;
    text += "\r\n\r\n";
    if (const SkinItem* message = item(message_index))
        text += message->text.text;
    text += "\r\n\r\n";
    // The last four items are not buttons. With an item_count of 6, items 2 and 1 are added in
    // that order, so "Yes" at 1 and "No" at 2 end the text with " No Yes".
    for (std::int32_t i = item_count - 4; i >= 1; --i)
        if (const SkinItem* button = item(i))
            text += " " + button->text.text;
    return text;
}
