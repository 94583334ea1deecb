// Window and item-state properties: window-level routines, focused and hot items, layered style and
// alpha, closing, dragging, visibility, enabled state, z-order, title, position, size, item indexes.
// Window operations answer 0 and change nothing when the window is gone.
#include "skin/core/startup/skin_kit.h"
#include "skin/core/window/window_args.h"

namespace {

// Reads and changes the window's properties, mostly by asking the system through hwnd and
// otherwise from fields that the message handlers consult. An optional argument makes one method
// both getter and setter: empty reads, a value sets. Position and size pass through window_box and
// MoveWindow, and the resulting WM_SIZE brings on_size to lay out and render the window. Item
// indexes start at 1, and 0 stands for no item.
struct WindowBox {
    bool ok = false;
    RECT rect{};
    std::int32_t width() const { return rect.right - rect.left; }
    std::int32_t height() const { return rect.bottom - rect.top; }
};

// The rectangle is in screen coordinates. Callers test ok first, because a failed box is all zeros
// and would pass for a real position.
WindowBox window_box(HWND hwnd) {
    WindowBox box;
    box.ok = IsWindow(hwnd) && GetWindowRect(hwnd, &box.rect);
    return box;
}

// Left and Top move the window at its present size; Width and Height resize it with the top left
// corner fixed.
enum class Edge { Left, Top, Width, Height };

} // namespace

// One getter/setter for the four edges: set moves or sizes the window, get reads it.
static std::int32_t window_edge(SkinWindow& window, Edge edge, std::optional<std::int32_t> value) {
    const WindowBox box = window_box(window.hwnd);
    if (!box.ok)
        return 0;
    if (!value) {
        // Reading has a side effect: it clears the mark that a set leaves.
        window.full_redraw = 0;
        switch (edge) {
        case Edge::Left:
            return box.rect.left;
        case Edge::Top:
            return box.rect.top;
        case Edge::Width:
            return box.width();
        case Edge::Height:
            return box.height();
        }
        return 0;
    }
    // Set before the move, because MoveWindow sends its size messages before it returns and their
    // handlers should find the mark.
    window.full_redraw = 1;
    // All four values start from the present box and one is replaced. For a box at 100, 50 of 300
    // by 200, setting Width to 400 calls MoveWindow with 100, 50, 400, 200.
    std::int32_t x = box.rect.left;
    std::int32_t y = box.rect.top;
    std::int32_t w = box.width();
    std::int32_t h = box.height();
    switch (edge) {
    case Edge::Left:
        x = *value;
        break;
    case Edge::Top:
        y = *value;
        break;
    case Edge::Width:
        w = *value;
        break;
    case Edge::Height:
        h = *value;
        break;
    }
    return MoveWindow(window.hwnd, x, y, w, h, TRUE);
}

// Ignores its arguments. Installed as on_close_handler, an answer of 1 would keep the window open.
std::int32_t SkinWindow::empty_hook_returns_one(std::uintptr_t, std::uintptr_t, std::uintptr_t,
                                                std::uintptr_t) {
    return 1;
}
std::int32_t SkinWindow::empty_hook_returns_zero(std::uintptr_t, std::uintptr_t, std::uintptr_t,
                                                 std::uintptr_t) {
    return 0;
}
// Has the five arguments of the message hooks; dispatch_message stops only on 1, so 0 lets the
// message go on.
std::int32_t SkinWindow::empty_hook_five_args(std::uintptr_t, std::uintptr_t, std::uintptr_t, std::uintptr_t,
                                              std::uintptr_t) {
    return 0;
}

std::int32_t SkinWindow::set_event_handlers(const EventHandlerArgs& args) {
    // An absent value keeps the present handler, while a given 0 is stored and replaces it.
    // Callers can so change one handler without repeating the rest.
    auto store = [](std::uintptr_t& field, const std::optional<std::uintptr_t>& value) {
        if (value)
            field = *value;
    };
    store(on_close_handler, args.on_close);
    store(on_destroy_handler, args.on_destroy);
    store(on_show_handler, args.on_show);
    store(spare_handler, args.spare);
    store(on_hover_handler, args.on_hover);
    store(on_key_down_handler, args.on_key_down);
    store(on_key_up_handler, args.on_key_up);
    store(pre_message_hook, args.pre_message_hook);
    store(post_message_hook, args.post_message_hook);
    store(show_hide_notify_handler, args.show_hide_notify);
    store(on_drop_handler, args.on_drop);
    store(tray_handler, args.tray);
    return 1;
}

std::int32_t SkinWindow::constant_two() {
    return 2;
}
std::int32_t SkinWindow::constant_three() {
    return 3;
}
std::int32_t SkinWindow::is_busy() {
    return busy;
}
std::int32_t SkinWindow::is_focused_item(std::int32_t index) {
    return index == focused_item ? 1 : 0;
}

// Takes the focus away rather than giving it: if the item at index has the focus but is hidden or
// disabled, the focus goes to item 0, meaning none. Any other index changes nothing.
void SkinWindow::refocus_item(std::int32_t index) {
    const SkinItem* item = item_at(index);
    if (index == focused_item && item && (!item->visible || item->disabled))
        focus_item(0);
}

// With five items, 1 to 5 are valid and 0 and 6 are not.
std::int32_t SkinWindow::valid_item_index(std::int32_t index) {
    return index >= 1 && index <= item_count() ? 1 : 0;
}

std::int32_t SkinWindow::hot_item_property(std::optional<std::int32_t> index) {
    // 0 is let through besides the valid indexes, since it clears the hot item. An index out of
    // range is ignored, and the answer is then the old value.
    if (index && (*index == 0 || valid_item_index(*index)))
        hot_item = *index;
    return hot_item;
}

void make_focus_region(SkinItem& item) {
    const std::int32_t r = metro_look == 1 ? 3 : 6;
    // Coordinates count from the item's own corner, so hit_rect.x and y play no part. An item of
    // 100 by 30 gets a region from 1, 0 to 100, 27.
    item.focus_region = CreateRoundRectRgn(1, 0, item.hit_rect.width, item.hit_rect.height - 3, r, r);
}

// Searches from the front and accepts either close kind, so the lowest index wins; 0 means there
// is none.
std::int32_t SkinWindow::find_close_button() {
    for (std::int32_t i = 1; i <= item_count(); ++i) {
        const ItemKind kind = item_at(i)->kind;
        if (kind == caption_kind(CaptionButton::CloseAlone) || kind == caption_kind(CaptionButton::Close))
            return i;
    }
    return 0;
}

// Searches from the back, so with two items of the kind the higher index wins, unlike
// find_close_button.
static std::int32_t last_item_of_kind(SkinWindow& window, ItemKind kind) {
    for (std::int32_t i = window.item_count(); i >= 1; --i)
        if (window.item_at(i)->kind == kind)
            return i;
    return 0;
}

std::int32_t SkinWindow::find_maximise_button() {
    return last_item_of_kind(*this, caption_kind(CaptionButton::Maximise));
}
std::int32_t SkinWindow::find_minimise_button() {
    return last_item_of_kind(*this, caption_kind(CaptionButton::Minimise));
}

std::int32_t SkinWindow::layered_style(std::optional<std::int32_t> value) {
    if (!IsWindow(hwnd))
        return 0;
    if (!value)
        return has_ex_style(hwnd, WS_EX_LAYERED);
    // Only show effect 2 allows the style to be changed here, and it is the effect under which
    // window_alpha leaves the alpha alone.
    if (show_effect != 2)
        return 0;
    if (*value) {
        // A layered window shows nothing until its alpha is set; window_alpha refuses under this
        // effect, so the opaque alpha is set here.
        add_window_ex_style(hwnd, WS_EX_LAYERED);
        SetLayeredWindowAttributes(hwnd, 0, 255, LWA_ALPHA);
    } else {
        clear_window_ex_style(hwnd, WS_EX_LAYERED);
    }
    return 1;
}

std::int32_t SkinWindow::window_alpha(std::optional<std::int32_t> alpha) {
    if (!IsWindow(hwnd))
        return 0;
    // The value is cut to one byte, so callers keep to 0 to 255: 256 would become 0, fully
    // transparent.
    if (alpha && show_effect != 2)
        SetLayeredWindowAttributes(hwnd, 0, static_cast<BYTE>(*alpha), LWA_ALPHA);
    BYTE current = 0;
    DWORD flags = 0;
    // Fails for a window that is not layered or has had no alpha set. The answer is then 0, the
    // same as for a fully transparent window.
    if (!GetLayeredWindowAttributes(hwnd, nullptr, &current, &flags))
        return 0;
    return current;
}

std::int32_t SkinWindow::close_window() {
    if (!IsWindow(hwnd))
        return 0;
    // Posted, so the window still exists on return and a nonzero answer means only that the
    // message was queued. The wparam marks the request as the component's own, and the close
    // branch then skips on_close_handler.
    return PostMessageA(hwnd, WM_CLOSE, component_close_request, 0);
}

std::int32_t SkinWindow::drag_anywhere_property(std::optional<std::int32_t> value) {
    if (value)
        drag_anywhere = *value;
    return drag_anywhere;
}

// Takes precedence over drag_anywhere: a press on a locked window returns before either the
// caption or drag_anywhere is looked at.
std::int32_t SkinWindow::lock_position_property(std::optional<std::int32_t> value) {
    if (value)
        lock_position = *value;
    return lock_position;
}

std::int32_t SkinWindow::visible(std::optional<std::int32_t> value) {
    if (!IsWindow(hwnd))
        return 0;
    const bool shown = IsWindowVisible(hwnd) != 0;
    if (!value)
        return shown ? 1 : 0;
    // Calls the system only on a real change, so showing a visible window starts no animation. The
    // setter answers 0 even when it succeeds.
    if ((*value != 0) != shown)
        ShowWindow(hwnd, *value ? SW_SHOW : SW_HIDE);
    return 0;
}

std::int32_t SkinWindow::disabled(std::optional<std::int32_t> value) {
    if (!IsWindow(hwnd))
        return 0;
    if (!value)
        return IsWindowEnabled(hwnd) ? 0 : 1;
    // Only the lowest bit counts: 1 and 3 disable, 2 enables. The answer is the earlier state,
    // nonzero if the window was disabled before.
    return EnableWindow(hwnd, (*value & 1) ? FALSE : TRUE);
}

std::int32_t SkinWindow::item_count() const {
    return static_cast<std::int32_t>(items.size());
}

std::int32_t SkinWindow::show_caret() {
    return IsWindow(hwnd) ? ShowCaret(hwnd) : 0;
}
// Hiding is cumulative in Windows: after two hides the caret needs two calls of show_caret to
// appear again.
std::int32_t SkinWindow::hide_caret() {
    return IsWindow(hwnd) ? HideCaret(hwnd) : 0;
}

std::int32_t SkinWindow::topmost(std::optional<std::int32_t> value) {
    if (!IsWindow(hwnd))
        return 0;
    if (!value)
        return has_ex_style(hwnd, WS_EX_TOPMOST);
    // The two flags make the system ignore the zeros for position and size. Activation is not
    // suppressed, unlike in bring_to_top.
    return SetWindowPos(hwnd, *value ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

std::int32_t SkinWindow::redraw_lock(bool lock) {
    if (!IsWindowVisible(hwnd))
        return 0;
    return static_cast<std::int32_t>(SendMessageA(hwnd, WM_SETREDRAW, lock ? 0 : 1, 0));
}

std::string SkinWindow::window_title(const std::optional<std::string>& text) {
    if (!IsWindow(hwnd))
        return {};
    // Sends WM_SETTEXT, through which the window procedure also redraws the title item. The text
    // returned is read back afterwards, so it is the new title.
    if (text)
        SetWindowTextA(hwnd, text->c_str());
    return window_title_text(hwnd);
}

std::int32_t SkinWindow::bring_to_top() {
    if (!IsWindow(hwnd))
        return 0;
    // HWND_TOP raises the window within its own group: one that is not topmost stays below those
    // that are.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

std::int32_t SkinWindow::send_to_bottom() {
    if (!IsWindow(hwnd))
        return 0;
    // Sending a topmost window to the bottom also ends its topmost state.
    return SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

std::int32_t SkinWindow::window_left(std::optional<std::int32_t> value) {
    return window_edge(*this, Edge::Left, value);
}
std::int32_t SkinWindow::window_top(std::optional<std::int32_t> value) {
    return window_edge(*this, Edge::Top, value);
}
std::int32_t SkinWindow::window_width(std::optional<std::int32_t> value) {
    return window_edge(*this, Edge::Width, value);
}
std::int32_t SkinWindow::window_height(std::optional<std::int32_t> value) {
    return window_edge(*this, Edge::Height, value);
}

// Changes both measures in one move, so on_size lays out once instead of once for the width and
// again for the height.
std::int32_t SkinWindow::set_window_size(std::int32_t new_width, std::int32_t new_height) {
    const WindowBox box = window_box(hwnd);
    if (!box.ok)
        return 0;
    full_redraw = 1;
    return MoveWindow(hwnd, box.rect.left, box.rect.top, new_width, new_height, TRUE) ? 1 : 0;
}

// Reuses the index that has been free longest at the front of the list, unless append asks for the
// end. With five items and free indexes 2 and 4, the answer is 2 and 4 stays free; with append it
// is 6 and the list is untouched. An index past the end is not reserved, so a second call before
// the item is added gives the same one.
std::int32_t SkinWindow::next_item_index(bool append) {
    if (free_indexes.empty() || append)
        return item_count() + 1;
    const std::int32_t index = free_indexes.front();
    free_indexes.erase(free_indexes.begin());
    return index;
}
