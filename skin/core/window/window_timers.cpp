// The three window timers run only while something needs them: every tick costs a round trip to the
// window server, and a window that stands still must cost nothing.
#include "skin/core/window/skin_window.h"

namespace {

struct TimerSlot {
    SkinTimer timer;
    UINT period_ms;
};
// The position in this table is also the index into timer_ids and timer_running, so the order here
// must match theirs.
constexpr TimerSlot slots[] = {{SkinTimer::HoverFade, 50}, {SkinTimer::Step, 30}, {SkinTimer::Repeat, 80}};

std::size_t slot_of(SkinTimer timer) {
    for (std::size_t k = 0; k < std::size(slots); ++k)
        if (slots[k].timer == timer)
            return k;
    // A timer missing from the table would share the first slot, so a new timer needs its own
    // entry.
    return 0;
}

bool steps_by_timer(ItemKind kind) {
    return kind == ItemKind::CheckBox || kind == ItemKind::RadioButton || kind == ItemKind::MovingItem ||
           kind == ItemKind::Switch || kind == ItemKind::AnimationBox;
}

} // namespace

bool SkinWindow::timer_needed(SkinTimer timer) const {
    const std::int32_t count = static_cast<std::int32_t>(items.size());
    switch (timer) {
    case SkinTimer::HoverFade:
        for (const SkinItem& item : items)
            if (item.visible != 0 &&
                (item.hover_fade != 0 || (item.kind == ItemKind::Link && item.animating != 0)))
                return true;
        return false;
    case SkinTimer::Step:
        // Visibility does not count here, unlike for the other two timers: a hidden item with
        // animating set keeps the timer going.
        for (const SkinItem& item : items)
            if (item.animating != 0 && steps_by_timer(item.kind))
                return true;
        return false;
    case SkinTimer::Repeat: {
        for (const SkinItem& item : items)
            if (item.kind == ItemKind::ProgressBar && item.visible != 0 && item.spinner_on != 0)
                return true;
        // focused_item counts from 1, so 3 means items[2]; 0 or a number past the end means that
        // no item has the focus.
        if (focused_item < 1 || focused_item > count)
            return false;
        const SkinItem& focused = items[static_cast<std::size_t>(focused_item - 1)];
        return (focused.kind == ItemKind::Button && focused.focus_region != nullptr) ||
               (focused.kind == ItemKind::ScrollBar && left_down != 0);
    }
    }
    return false;
}

// An id of 0 marks a closed slot, which is never started here. A non-zero id with timer_running
// false is an open slot waiting for work.
void SkinWindow::need_timer(SkinTimer timer) {
    const std::size_t k = slot_of(timer);
    if (timer_ids[k] == 0 || timer_running[k] || !IsWindow(hwnd))
        return;
    timer_ids[k] = SetTimer(hwnd, static_cast<UINT_PTR>(timer), slots[k].period_ms, nullptr);
    timer_running[k] = timer_ids[k] != 0;
    if (timer_ids[k] == 0)
        timer_ids[k] = static_cast<UINT_PTR>(timer); // the slot stays open for the next try
}

// Brings each open slot in line with timer_needed, so it has to run after a change to the item
// states that timer_needed reads. A stopped timer keeps its non-zero id and can therefore be
// started again.
void SkinWindow::wake_timers() {
    for (std::size_t k = 0; k < std::size(slots); ++k) {
        if (timer_ids[k] == 0)
            continue;
        if (timer_running[k] && !timer_needed(slots[k].timer)) {
            KillTimer(hwnd, timer_ids[k]);
            timer_running[k] = false;
        } else if (!timer_running[k] && timer_needed(slots[k].timer)) {
            need_timer(slots[k].timer);
        }
    }
}
