/*
 * Passes a scroll bar's new value to the companion of the control host that owns the bar, and
 * tells the caller whether the bar is owned at all.
 */
#include "skin/input/host_reports.h"

#include "skin/controls/add/browser_host.h"

std::int32_t call_host_handler(HostCompanion* companion, std::int32_t kind, ItemEvent event,
                               std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t value,
                               ScrollBarPart part, SkinWindow& window) {
    if (!companion)
        return 0;
    return companion->on_scroll(kind, static_cast<std::int32_t>(event), index, x, y, value,
                                static_cast<std::int32_t>(part), window);
}

bool report_owned_bar_value(SkinWindow& window, std::int32_t index, const SkinItem& bar, std::int32_t x,
                            std::int32_t y, std::int32_t value, ScrollBarPart part) {
    if (bar.linked_item == 0)
        return false;
    const SkinItem* owner = window.item_at(bar.linked_item);
    // The companion is taken from the bar's own record, not the owner's; the owner only decides by
    // its kind whether a call is made.
    if (owner && owner->kind == ItemKind::ControlHost)
        call_host_handler(bar.host_companion, static_cast<std::int32_t>(bar.kind), ItemEvent::ValueChanged,
                          index, x, y, value, part, window);
    // Still true when the owner is another kind, cannot be found or has no companion.
    return true;
}
