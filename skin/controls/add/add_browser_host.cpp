// Adding a control host and laying it out again.
#include "skin/controls/add/browser_host.h"
#include "skin/controls/add/value_control_args.h"
#include "skin/core/startup/globals.h"
#include "skin/core/window/skin_window.h"
#include "skin/core/window/window_args.h"

#include <algorithm>

namespace {

// Smallest outer size. With room taken for drawn bars it still leaves an inside area of 24 by 67.
constexpr std::int32_t narrowest_host = 44;
constexpr std::int32_t lowest_host = 86;
constexpr std::int32_t default_host_style = static_cast<std::int32_t>(HostStyle::OwnScrollBars);

// Whole host, the area inside its 2-pixel border (less the bars' room when it has drawn scroll bars)
// and the child window's place, by the item's style.
void lay_out_host(SkinItem& item, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    width = std::max(width, narrowest_host);
    height = std::max(height, lowest_host);
    const bool bars = has_host_style(item.style, HostStyle::ScrollBars);
    const bool own_bars = has_host_style(item.style, HostStyle::OwnScrollBars);
    // The border takes 4 pixels each way and drawn bars another 16 in width and 15 in height. A
    // 300 by 200 host has 280 by 181 inside with the bars' room taken off, 296 by 196 without.
    item.hit_rect = bars ? ItemRect{x + 2, y + 2, width - 20, height - 19}
                         : ItemRect{x + 2, y + 2, width - 4, height - 4};
    item.inner_rect = ItemRect{x, y, width, height};
    const ItemRect& inside = item.hit_rect;
    // A child with its own bars gets the full 296 by 196, as they lie within its window.
    if (own_bars || !bars)
        item.part_rect = ItemRect{inside.x, inside.y, width - 4, height - 4};
    else
        item.part_rect = ItemRect{inside.x, inside.y, width - 16 - 4, height - 15 - 4};
}

// Takes place, visibility and enabled state from the item, so lay_out_host must have run first.
HWND create_host_child(const SkinItem& item, HWND parent) {
    CreateWindowCall call;
    call.class_name = "AtlAxWin";
    call.title = "Shell_Explorer_1";
    call.style = WS_CHILD;
    if (item.visible)
        call.style |= WS_VISIBLE;
    if (item.disabled)
        call.style |= WS_DISABLED;
    call.x = item.part_rect.x;
    call.y = item.part_rect.y;
    call.width = item.part_rect.width;
    call.height = item.part_rect.height;
    call.parent = parent;
    call.instance = GetModuleHandleA(nullptr);
    return call_create_window_ex(create_window_entry, call);
}

// The caller adds the orientation and the length. The range of 0 to 100 is a starting value, and
// the bar shares the host's visible and disabled states.
ScrollBarArgs host_bar(std::int32_t x, std::int32_t y, const SkinItem& host) {
    ScrollBarArgs bar;
    bar.x = x;
    bar.y = y;
    bar.arrows = 1;
    bar.thumb_length = 100;
    bar.step = 1;
    bar.minimum = 0;
    bar.maximum = 100;
    bar.value = 0;
    bar.visible = host.visible;
    bar.disabled = host.disabled;
    return bar;
}

} // namespace

std::int32_t SkinWindow::add_browser_host(const BrowserHostArgs& args) {
    const std::int32_t width = std::max(args.width, narrowest_host);
    const std::int32_t height = std::max(args.height, lowest_host);
    HostCompanion* companion = args.companion;
    // A companion serves one host at a time. Refusing here comes before any window exists, so
    // nothing needs undoing.
    if (!companion || companion->in_use() != 0)
        return 0;

    SkinItem item;
    item.kind = ItemKind::ControlHost;
    item.visible = args.visible.value_or(1);
    item.disabled = args.disabled.value_or(0);
    item.style = args.style.value_or(default_host_style);
    const bool bars = has_host_style(item.style, HostStyle::ScrollBars);
    const bool own_bars = has_host_style(item.style, HostStyle::OwnScrollBars);
    lay_out_host(item, args.x, args.y, width, height);
    // Taken before the item is stored, because attach below needs the index.
    item.index = next_item_index(true);

    item.child_window = create_host_child(item, args.parent);
    if (!item.child_window)
        return 0;
    if (!(bars && own_bars))
        companion->hide_own_scroll_bars();
    // Done before set_item, so a failed attach leaves just the child window to destroy and no item
    // behind.
    if (companion->attach(self ? *self : *this, item.child_window, item.index, args.text.value_or("")) == 0) {
        DestroyWindow(item.child_window);
        return 0;
    }
    const bool drawn_bars = bars && !own_bars;
    // Set before set_item so that the stored item carries it.
    if (drawn_bars)
        item.list_mode = 1;
    const std::int32_t host = set_item(item.index, item);
    if (!drawn_bars)
        return host;

    // The bars fill the room lay_out_host kept free. For a 300 by 200 host at 0, 0 the vertical
    // one starts at x 282, where the inside area ends (2 + 280), and the horizontal one at y 183
    // (2 + 181).
    ScrollBarArgs vertical = host_bar(args.x + width - 18, args.y + 2, item);
    vertical.orientation = 1;
    vertical.height = height - 17;
    ScrollBarArgs horizontal = host_bar(args.x + 2, args.y + height - 17, item);
    horizontal.orientation = 0;
    horizontal.width = width - 19;
    // Ties a new bar to the companion and to the host's index, so the host must be stored first.
    // Gives 0 when the bar was not added.
    const auto link = [&](std::int32_t bar_index) {
        SkinItem* bar = item_at(bar_index);
        if (!bar)
            return 0;
        bar->host_companion = companion;
        bar->linked_item = host;
        return bar_index;
    };
    const std::int32_t vertical_index = link(add_scroll_bar(vertical));
    const std::int32_t horizontal_index = link(add_scroll_bar(horizontal));
    // Looked up after both bars are added, so no item pointer is held across those additions. A
    // host has no caret, and the caret fields hold its bars' indices: height the vertical, index
    // the horizontal.
    if (SkinItem* stored = item_at(host)) {
        stored->edit_state.caret.height = vertical_index;
        stored->edit_state.caret.index = horizontal_index;
    }
    return host;
}

std::int32_t SkinWindow::set_browser_host_rect(std::int32_t index, std::int32_t x, std::int32_t y,
                                               std::int32_t width, std::int32_t height) {
    // Uses the stored style, so a host with drawn bars keeps their room, and the minimum size
    // applies again. An unknown index changes nothing and still returns 1.
    if (SkinItem* item = item_at(index))
        lay_out_host(*item, x, y, width, height);
    return 1;
}

// An empty place of the operation table.
std::int32_t SkinWindow::browser_host_stub() {
    return 0;
}
