// Focus events of items: they only deliver the event; caret and look are the callers' business.
#include "skin/input/item_events.h"

namespace {

// kind and payload decide whether a focus event may reach the item at all.
std::int32_t deliver_focus_event(SkinWindow& window, std::int32_t index, ItemEvent event, std::int32_t x,
                                 std::int32_t y, bool relative) {
    if (index == 0)
        return 0;
    const SkinItem* item = window.item_at(index);
    if (!item || item->disabled != 0 || item->visible == 0)
        return 0;
    const std::uintptr_t routine =
        event == ItemEvent::GotFocus ? item->events.got_focus : item->events.lost_focus;
    if (static_cast<std::int32_t>(routine) <= 0xFFFF)
        return 1;
    if (item->kind == ItemKind::FrameBody || item->kind == ItemKind::MovingItem)
        return 0;
    if (!is_caption_button(*item) && payload_class(*item) == 0)
        return 0;
    report_item_event_to(window, index, event, routine, ReportArgs{x, y, relative, true});
    return 1;
}

} // namespace

std::int32_t SkinWindow::on_item_focus(std::int32_t index, std::int32_t x, std::int32_t y) {
    return deliver_focus_event(*this, index, ItemEvent::GotFocus, x, y, true);
}

std::int32_t SkinWindow::on_item_blur(std::int32_t index, std::int32_t x, std::int32_t y) {
    // The point goes as given: (-1, -1) from the window, the click point when a click moved the focus.
    return deliver_focus_event(*this, index, ItemEvent::LostFocus, x, y, false);
}
