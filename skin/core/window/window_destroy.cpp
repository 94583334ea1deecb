// What a skinned window gives back when it is destroyed: timers, subclassing, drawing surfaces and
// every item's window-system resources. The object keeps its thunk page and is ready to skin again.
#include "skin/core/window/window_args.h"

namespace {

// Disposes a picture the record refers to through a wrapper that adopts it; the record keeps the
// stale handle until it is freed with the item array.
void dispose_picture(void* native) {
    if (!native)
        return;
    GdipBitmap adopted;
    adopted.set_native_handle(native);
    adopted.dispose_image();
}

void release_item(SkinItem& item) {
    if (item.owns_images) {
        dispose_picture(item.image_1);
        dispose_picture(item.image_2);
        dispose_picture(item.image_3);
    }
    dispose_picture(item.under_bitmap);
    dispose_picture(item.composed_bitmap);
    dispose_picture(item.composed_bitmap_2);
    dispose_picture(item.kind_background);
    if (item.focus_region)
        DeleteObject(item.focus_region);
    if (item.edit_state.font)
        DeleteObject(item.edit_state.font);
    if (item.edit_state.dc)
        DeleteDC(item.edit_state.dc);
    if (item.child_window && IsWindow(item.child_window)) {
        DestroyWindow(item.child_window);
        item.child_window = nullptr;
    }
}

} // namespace

void SkinWindow::on_destroy() {
    for (UINT_PTR& id : timer_ids) {
        if (id != 0) {
            KillTimer(hwnd, id);
            id = 0;
        }
    }
    timer_running = {};
    if (old_window_proc) {
        SetWindowLongA(hwnd, GWL_WNDPROC, reinterpret_cast<LONG>(old_window_proc));
        old_window_proc = nullptr;
    }

    window_graphics.delete_graphics();
    buffer_graphics.delete_graphics();
    layer_bitmap.dispose_image();
    spare_bitmap.dispose_image();
    own_background.dispose_image();
    buffer_bitmap.dispose_image();
    take_button_hover_image(true);

    background_mode = 0;
    draw_hook = 0;
    on_close_handler = 0;
    width = height = 0;
    hot_item = focused_item = 0;
    caption_button_widths = {};
    caption_layout = 0;
    show_effect = 0;
    right_down_item = 0;
    has_caption_buttons = can_maximise = can_minimise = resizable = caption_inset = 0;
    buffer_ready = left_down = suspended = drag_anywhere = lock_position = right_down = busy = 0;

    for (SkinItem& item : items)
        release_item(item);
    items.assign(frame_item_count, SkinItem());
    hwnd = nullptr;
}
