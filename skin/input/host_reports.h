#pragma once
// The host-handler form: the scroll bars of a control host report to the host's companion instead of
// to their own routines.
#include "skin/input/item_events.h"

class HostCompanion;

// Calls the companion's on_scroll with the other values; 0 without calling when there is none.
std::int32_t call_host_handler(HostCompanion* companion, std::int32_t kind, ItemEvent event,
                               std::int32_t index, std::int32_t x, std::int32_t y, std::int32_t value,
                               ScrollBarPart part, SkinWindow& window);

// A new value of the bar at index. A bar that belongs to another item reports it only when that item
// is a control host, and then to the host's companion; the result says whether the bar belongs to an
// item (its own change routine is then never told).
bool report_owned_bar_value(SkinWindow& window, std::int32_t index, const SkinItem& bar, std::int32_t x,
                            std::int32_t y, std::int32_t value, ScrollBarPart part);
