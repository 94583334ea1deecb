/*
 * Builds and tears down the bridge between the window system and a SkinWindow. skin_window_init
 * fills the object's cell and routine addresses, then writes thunks that pass the cell to the
 * static entries, which forward to the object's methods. The thunks depend on the object's own
 * fields, so the object must stay at its address while they are in use. destroy takes this apart
 * in the opposite direction, detaching the window before the page goes.
 */
#include "skin/core/window/skin_window.h"

#include "skin/core/startup/function_cast.h"

namespace {

// The window system's calls arrive here with the object's cell; each forwards to the object.
LRESULT __stdcall window_proc_entry(SkinWindow* const* cell, HWND hwnd, UINT message, WPARAM wparam,
                                    LPARAM lparam) {
    return (*cell)->window_proc(hwnd, message, wparam, lparam);
}

LRESULT __stdcall hover_timer_entry(SkinWindow* const* cell, HWND hwnd, UINT message, WPARAM timer_id,
                                    LPARAM lparam) {
    return (*cell)->on_hover_timer(hwnd, message, timer_id, lparam);
}

LRESULT __stdcall step_timer_entry(SkinWindow* const* cell, HWND hwnd, UINT message, WPARAM timer_id,
                                   LPARAM lparam) {
    return (*cell)->on_step_timer(hwnd, message, timer_id, lparam);
}

LRESULT __stdcall repeat_timer_entry(SkinWindow* const* cell, HWND hwnd, UINT message, WPARAM timer_id,
                                     LPARAM lparam) {
    return (*cell)->on_repeat_timer(hwnd, message, timer_id, lparam);
}

// Window procedure and timer routines take four arguments.
constexpr unsigned thunk_arguments = 4;

} // namespace

// The order must follow the fields of SkinWindowClassTable, since the three timer entries share
// one type and a swap would compile.
const SkinWindowClassTable skin_window_class_table = {window_proc_entry, hover_timer_entry, step_timer_entry,
                                                      repeat_timer_entry};

SkinWindow::SkinWindow() : class_table(&skin_window_class_table) {}

SkinWindow::~SkinWindow() {
    destroy();
}

void SkinWindow::free_thunk_block() {
    thunk_page.reset();
}

// The IsWindow test covers a window that has already gone, for which there is nothing to give
// back.
void SkinWindow::destroy() {
    // A window still subclassed would run through the page freed below: it is given back first, with
    // its timers and surfaces, as its own destroy handling would.
    if (hwnd && IsWindow(hwnd))
        on_destroy();
    free_thunk_block();
    // These pointed into the page just released.
    window_proc_thunk = nullptr;
    timer_addresses = {};
    timer_thunks = {};
    buffer_bitmap = GdipBitmap();
    layer_bitmap = GdipBitmap();
    spare_bitmap = GdipBitmap();
    buffer_graphics = GdipGraphics();
    window_graphics = GdipGraphics();
    own_background = GdipBitmap();
    tray_icon = TrayIconRecord();
    button_hover_image = GdipBitmap();
    timer_ids = {};
    items.clear();
    items.shrink_to_fit();
    free_indexes.clear();
    free_indexes.shrink_to_fit();
}

// Index 1 is items[0] and index 8, the first control, is items[7]. Testing for less than 1 first
// keeps a negative index from becoming a huge size_t. The pointer holds only until the vector
// reallocates.
SkinItem* SkinWindow::item_at(std::int32_t index) {
    if (index < 1 || static_cast<std::size_t>(index) > items.size())
        return nullptr;
    return &items[static_cast<std::size_t>(index) - 1];
}

void skin_window_init(SkinWindow& window) {
    // An existing page is moved out and handed back in below, so its thunks are rewritten at the
    // same addresses.
    ThunkPage page =
        window.thunk_page ? std::move(window.thunk_page) : ThunkPage::allocate(skin_window_owner_id);
    skin_window_init(window, std::move(page));
}

void skin_window_init(SkinWindow& window, ThunkPage page) {
    window.self = &window;
    window.class_table = window.self->class_table;
    if (window.class_table) {
        window.window_proc_address = window.class_table->window_proc;
        window.timer_addresses = {window.class_table->on_hover_timer, window.class_table->on_step_timer,
                                  window.class_table->on_repeat_timer};
    }

    window.thunk_page = std::move(page);
    window.window_proc_thunk = nullptr;
    window.timer_thunks = {};
    // Without a page there is nowhere to write, and without a class table nothing to call; either
    // way the thunks stay null.
    if (window.thunk_page && window.class_table) {
        std::uint8_t* place = window.thunk_page.code_start();
        window.window_proc_thunk = function_cast<WNDPROC>(place);
        // The builder gets the addresses of the fields, not their values. Its returned size places
        // the next thunk: 43 bytes each leads from offset 256 to 299, 342 and 385.
        place += build_call_thunk(thunk_arguments, &window.self, &window.window_proc_address, place).size();
        for (std::size_t k = 0; k < window.timer_thunks.size(); ++k) {
            window.timer_thunks[k] = function_cast<TIMERPROC>(place);
            place +=
                build_call_thunk(thunk_arguments, &window.self, &window.timer_addresses[k], place).size();
        }
    }

    // Replaces whatever items were there, so the next one appended gets index 8.
    window.items.assign(frame_item_count, SkinItem());
}
