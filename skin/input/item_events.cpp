// Item event routines: storing them, and the one way every input handler reports to them.
#include "skin/input/item_events.h"
#include "skin/controls/add/value_layout.h"

#include <cmath>

std::int32_t call_item_handler(std::uintptr_t routine, std::int32_t kind, ItemEvent event, std::int32_t index,
                               std::int32_t x, std::int32_t y, std::intptr_t extra_1, std::intptr_t extra_2,
                               std::intptr_t extra_3) {
    if (routine == 0)
        return 0;
    // The number is called as it stands, so it must be the address of a routine with exactly the
    // ItemRoutine form. In 32-bit code a stdcall routine removes its own arguments, and a
    // different parameter list would unbalance the stack.
    return reinterpret_cast<ItemRoutine>(routine)(kind, static_cast<std::int32_t>(event), index, x, y,
                                                  extra_1, extra_2, extra_3);
}

// Gives the address of the field inside the record, so the same table serves reading and storing.
// The pointer is good only while that record stays where it is.
std::uintptr_t* event_routine_word(ItemEvents& e, ItemEvent event) {
    switch (event) {
    case ItemEvent::MouseEnter:
        return &e.mouse_enter;
    case ItemEvent::MouseMove:
        return &e.mouse_move;
    case ItemEvent::LeftDown:
        return &e.left_down;
    case ItemEvent::LeftUp:
        return &e.left_up;
    case ItemEvent::Click:
        return &e.click;
    case ItemEvent::DoubleClick:
        return &e.double_click;
    case ItemEvent::Drag:
    case ItemEvent::ValueChanged:
    case ItemEvent::TextChanged:
        // Storing a routine for one of these events replaces it for the other two; the routine can
        // tell them apart by the event code it receives.
        return &e.change; // one routine for all three
    case ItemEvent::Char:
        return &e.char_typed;
    case ItemEvent::Hover:
        return &e.hover;
    case ItemEvent::MouseLeave:
        return &e.mouse_leave;
    case ItemEvent::RightDown:
        return &e.right_down;
    case ItemEvent::RightUp:
        return &e.right_up;
    case ItemEvent::RightClick:
        return &e.right_click;
    case ItemEvent::RightDoubleClick:
        return &e.right_double_click;
    case ItemEvent::KeyDown:
        return &e.key_down;
    case ItemEvent::KeyUp:
        return &e.key_up;
    case ItemEvent::Wheel:
        return &e.wheel;
    case ItemEvent::FilesDropped:
        return &e.files_dropped;
    case ItemEvent::GotFocus:
        return &e.got_focus;
    case ItemEvent::LostFocus:
        return &e.lost_focus;
    default:
        return nullptr;
    }
}

// Both conditions are needed: the flag is set by a mere query too, and a word such as 0x1234 is
// not callable here, while 0x401000 is.
bool routine_present(const SkinItem& item, std::uintptr_t routine) {
    return item.events.handlers_present != 0 && static_cast<std::int32_t>(routine) > 0xFFFF;
}

// Works in a fixed order: find the item, test the routine, convert the point, choose the extra
// values by payload class, then call. The item is not touched again after the call.
std::int32_t report_item_event_to(SkinWindow& window, std::int32_t index, ItemEvent event,
                                  std::uintptr_t routine, const ReportArgs& args) {
    SkinItem* item = window.item_at(index);
    if (!item || routine == 0)
        return 0;
    if (args.presence_test && !routine_present(*item, routine))
        return 0;
    std::int32_t x = args.x, y = args.y;
    if (args.relative) {
        // The item's corner becomes the origin: x = 130 with hit_rect.x = 100 is reported as 30. A
        // point left of or above the item gives negative values.
        x = static_cast<std::int32_t>(std::trunc(static_cast<double>(args.x) - item->hit_rect.x));
        y = static_cast<std::int32_t>(std::trunc(static_cast<double>(args.y) - item->hit_rect.y));
    }
    std::int32_t kind = static_cast<std::int32_t>(item->kind);
    std::intptr_t extra_1 = 0, extra_2 = 0;
    // Only the low 16 bits choose the event data, so kinds that differ in the high bits alone are
    // treated alike.
    const std::int32_t payload = payload_class(*item);
    // Caption buttons must be caught first: their codes 3 and 4 equal payload classes 3 and 4, and
    // would otherwise be reported with a checked state or a slider value.
    if (payload == 2 || is_caption_button(*item)) {
        // no data
    } else if (payload == 3) {
        extra_1 = item->checked ? 1 : 0;
    } else if (payload == 4) {
        extra_1 = slider_thumb_value(*item);
    } else if (payload == 5) {
        // A bar in list mode is reported under another kind code and with extra 1 left at 0; other
        // bars send their thumb value there. The part goes along in both cases.
        extra_2 = static_cast<std::intptr_t>(args.part);
        if (item->list_mode)
            kind = static_cast<std::int32_t>(ItemKind::ListScrollBar);
        else
            extra_1 = scroll_bar_thumb_value(*item);
    } else if (payload == 6) {
        // Here the routine receives the address of the checked field, not its value, so it can
        // read and change the item's state directly.
        extra_1 = reinterpret_cast<std::intptr_t>(&item->checked);
    } else {
        return 0; // frame body, moving item, reserved kinds: no events
    }
    return call_item_handler(routine, kind, event, index, x, y, extra_1, extra_2, args.extra_3);
}

std::int32_t report_item_event(SkinWindow& window, std::int32_t index, ItemEvent event,
                               const ReportArgs& args) {
    SkinItem* item = window.item_at(index);
    if (!item)
        return 0;
    // A code without a routine word, OwnerDraw included, ends in 0 with nothing called.
    const std::uintptr_t* word = event_routine_word(item->events, event);
    return word ? report_item_event_to(window, index, event, *word, args) : 0;
}

// Reads or replaces one routine word and returns what the word holds afterwards, so a set returns
// the new routine and not the previous one. Setting 0 removes the routine.
std::uintptr_t SkinWindow::item_event_handler(std::int32_t index, std::int32_t event_code,
                                              std::uintptr_t routine, bool set) {
    SkinItem* item = item_at(index);
    if (!item)
        return 0;
    item->events.handlers_present = 1; // even a query marks the item
    // event_code may be any number: one that the table doesn't know yields a null word and the
    // result 0.
    const auto event = static_cast<ItemEvent>(event_code);
    // OwnerDraw is handled apart because its routine lives in the item itself, outside the events
    // record.
    std::uintptr_t* word =
        event == ItemEvent::OwnerDraw ? &item->draw_handler : event_routine_word(item->events, event);
    if (!word)
        return 0;
    if (set)
        *word = routine;
    return *word;
}

std::int32_t SkinWindow::for_items_call(const std::optional<std::vector<std::int32_t>>& indexes,
                                        std::int32_t event_code, std::uintptr_t routine) {
    std::int32_t taken = 0;
    const auto give = [&](std::int32_t index) {
        // An item counts as taken when its word equals the routine after the store.
        if (item_event_handler(index, event_code, routine, true) == routine)
            ++taken;
    };
    // A missing list and an empty one differ: without a list the routine goes to all items after
    // the frame's own, while an empty list reaches none and gives 0. An index listed twice is
    // stored and counted twice.
    if (indexes) {
        for (const std::int32_t index : *indexes)
            give(index);
    } else {
        // Indexes are 1-based and the last one is included: with 4 frame items and item_count() at
        // 10, items 5 to 10 get the routine.
        for (std::int32_t index = frame_item_count + 1; index <= item_count(); ++index)
            give(index);
    }
    return taken;
}

std::int32_t SkinWindow::hover_item_index(std::optional<std::int32_t> index) {
    return hot_item_property(index);
}

namespace {

// The geometry getters only read; an index outside the items gives 0.
const ItemRect* hit_rect_of(SkinWindow& window, std::int32_t index) {
    const SkinItem* item = window.item_at(index);
    // Points into the item's record instead of copying, so the getters read it at once and do not
    // keep it.
    return item ? &item->hit_rect : nullptr;
}

// The setters do not look at the old value; an index outside the items stores nothing and gives 0.
std::uintptr_t store_routine(SkinWindow& window, std::int32_t index, ItemEvent event,
                             std::uintptr_t routine) {
    SkinItem* item = window.item_at(index);
    if (!item)
        return 0;
    // Without this mark routine_present would refuse the stored routine.
    item->events.handlers_present = 1;
    // The word is used without a null test, which holds because each setter below passes an event
    // that has one. A new setter must do the same.
    std::uintptr_t* word =
        event == ItemEvent::OwnerDraw ? &item->draw_handler : event_routine_word(item->events, event);
    *word = routine;
    return *word;
}

} // namespace

// The optional argument of the four geometry getters is ignored; it changes nothing in the item.
std::int32_t SkinWindow::item_height(std::int32_t index, std::optional<std::int32_t>) {
    const ItemRect* r = hit_rect_of(*this, index);
    return r ? r->height : 0;
}
std::int32_t SkinWindow::item_width(std::int32_t index, std::optional<std::int32_t>) {
    const ItemRect* r = hit_rect_of(*this, index);
    return r ? r->width : 0;
}
// A result of 0 can mean an item at the left edge as well as a missing item.
std::int32_t SkinWindow::item_left(std::int32_t index, std::optional<std::int32_t>) {
    const ItemRect* r = hit_rect_of(*this, index);
    return r ? r->x : 0;
}
std::int32_t SkinWindow::item_top(std::int32_t index, std::optional<std::int32_t>) {
    const ItemRect* r = hit_rect_of(*this, index);
    return r ? r->y : 0;
}

// Shares its word with set_text_change_handler, so whichever of the two is called last decides the
// routine for both events.
std::uintptr_t SkinWindow::set_change_handler(std::int32_t index, std::uintptr_t routine) {
    return store_routine(*this, index, ItemEvent::ValueChanged, routine);
}
// As with the other setters, the result is the stored routine; for a nonzero routine, 0 therefore
// means that the item does not exist.
std::uintptr_t SkinWindow::set_click_handler(std::int32_t index, std::uintptr_t routine) {
    return store_routine(*this, index, ItemEvent::Click, routine);
}
std::uintptr_t SkinWindow::set_double_click_handler(std::int32_t index, std::uintptr_t routine) {
    return store_routine(*this, index, ItemEvent::DoubleClick, routine);
}
std::uintptr_t SkinWindow::set_mouse_enter_handler(std::int32_t index, std::uintptr_t routine) {
    return store_routine(*this, index, ItemEvent::MouseEnter, routine);
}
std::uintptr_t SkinWindow::set_mouse_move_handler(std::int32_t index, std::uintptr_t routine) {
    return store_routine(*this, index, ItemEvent::MouseMove, routine);
}
std::uintptr_t SkinWindow::set_left_down_handler(std::int32_t index, std::uintptr_t routine) {
    return store_routine(*this, index, ItemEvent::LeftDown, routine);
}
std::uintptr_t SkinWindow::set_left_up_handler(std::int32_t index, std::uintptr_t routine) {
    return store_routine(*this, index, ItemEvent::LeftUp, routine);
}
std::uintptr_t SkinWindow::set_mouse_leave_handler(std::int32_t index, std::uintptr_t routine) {
    return store_routine(*this, index, ItemEvent::MouseLeave, routine);
}
std::uintptr_t SkinWindow::set_right_down_handler(std::int32_t index, std::uintptr_t routine) {
    return store_routine(*this, index, ItemEvent::RightDown, routine);
}
std::uintptr_t SkinWindow::set_right_up_handler(std::int32_t index, std::uintptr_t routine) {
    return store_routine(*this, index, ItemEvent::RightUp, routine);
}
std::uintptr_t SkinWindow::set_right_click_handler(std::int32_t index, std::uintptr_t routine) {
    return store_routine(*this, index, ItemEvent::RightClick, routine);
}
std::uintptr_t SkinWindow::set_right_double_click_handler(std::int32_t index, std::uintptr_t routine) {
    return store_routine(*this, index, ItemEvent::RightDoubleClick, routine);
}
// TextChanged leads to the change word, the same one that ValueChanged and Drag use.
std::uintptr_t SkinWindow::set_text_change_handler(std::int32_t index, std::uintptr_t routine) {
    return store_routine(*this, index, ItemEvent::TextChanged, routine);
}
std::uintptr_t SkinWindow::set_key_down_handler(std::int32_t index, std::uintptr_t routine) {
    return store_routine(*this, index, ItemEvent::KeyDown, routine);
}
std::uintptr_t SkinWindow::set_key_up_handler(std::int32_t index, std::uintptr_t routine) {
    return store_routine(*this, index, ItemEvent::KeyUp, routine);
}
// The one setter here that writes draw_handler; the others write a word of the events record.
std::uintptr_t SkinWindow::set_owner_draw_handler(std::int32_t index, std::uintptr_t routine) {
    return store_routine(*this, index, ItemEvent::OwnerDraw, routine);
}
