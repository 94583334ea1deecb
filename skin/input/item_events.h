#pragma once
// Item event routines: the event codes, the routine forms and how a handler reports an event to an item.
// A routine is a plain address of a stdcall routine of the program; 0 means none.
#include "skin/core/window/skin_window.h"

#include <cstdint>

enum class ItemEvent : std::int32_t {
    MouseEnter = 111,
    MouseMove = 112,
    LeftDown = 113,
    LeftUp = 114,
    Click = 115,
    DoubleClick = 116,
    Drag = 117,
    Char = 118,
    Hover = 119,
    MouseLeave = 120,
    OwnerDraw = 121, // selects the item's draw routine; never reported
    ValueChanged = 122,
    RightDown = 123,
    RightUp = 124,
    RightClick = 125,
    RightDoubleClick = 126,
    KeyDown = 127,
    KeyUp = 128,
    Wheel = 129,
    TextChanged = 130,
    FilesDropped = 131,
    GotFocus = 132,
    LostFocus = 133,
};

enum class ScrollBarPart : std::int32_t { None = 0, FirstArrow = 1, SecondArrow = 2, Thumb = 3 };

// (kind code, event code, item index, x, y, extra 1, extra 2, extra 3) -> result.
using ItemRoutine = std::int32_t(__stdcall*)(std::int32_t kind, std::int32_t event, std::int32_t index,
                                             std::int32_t x, std::int32_t y, std::intptr_t extra_1,
                                             std::intptr_t extra_2, std::intptr_t extra_3);

// Calls the routine at address; 0 without calling when the address is 0.
std::int32_t call_item_handler(std::uintptr_t routine, std::int32_t kind, ItemEvent event, std::int32_t index,
                               std::int32_t x, std::int32_t y, std::intptr_t extra_1, std::intptr_t extra_2,
                               std::intptr_t extra_3);

// The routine word of an event code in the item's record; null for a code outside the table (and for
// OwnerDraw, whose routine is the item's draw_handler).
std::uintptr_t* event_routine_word(ItemEvents& events, ItemEvent event);

// Presence rule of the pointer, focus, wheel and drop reports: the item has routines and the routine
// word is above 0xFFFF (small values are ids, not routines).
bool routine_present(const SkinItem& item, std::uintptr_t routine);

// A caption button carries one of the plain codes 1 to 4 instead of a kind.
inline bool is_caption_button(const SkinItem& item) {
    const auto code = static_cast<std::int32_t>(item.kind);
    return code >= 1 && code <= 4;
}
inline std::int32_t payload_class(const SkinItem& item) {
    return static_cast<std::int32_t>(item.kind) & 0xFFFF;
}

struct ReportArgs {
    std::int32_t x = 0; // window coordinates; made relative to hit_rect unless relative is false
    std::int32_t y = 0;
    bool relative = true;
    bool presence_test = true;
    ScrollBarPart part = ScrollBarPart::None;
    std::intptr_t extra_3 = 0;
};

// Reports an event to the item at index through the routine word of that event, with the event data of
// the item's payload class. Returns the routine's result; 0 when nothing was called.
std::int32_t report_item_event(SkinWindow& window, std::int32_t index, ItemEvent event,
                               const ReportArgs& args);
// The same through a given routine address (the caption buttons' reports skip the presence test).
std::int32_t report_item_event_to(SkinWindow& window, std::int32_t index, ItemEvent event,
                                  std::uintptr_t routine, const ReportArgs& args);

// Handed to the KeyDown and KeyUp routines as extra 3, valid during the call.
struct KeyStrokeInfo {
    std::int32_t virtual_key = 0;
    std::int32_t repeat_count = 0;   // lParam AND 0xFFFF
    std::int32_t scan_code_bits = 0; // lParam AND 0xFF0000, not shifted down
    std::int32_t extended_key = 0;   // bit 24
    std::int32_t spare = 0;
    std::int32_t context_code = 0;     // bit 29
    std::int32_t previous_state = 0;   // bit 30
    std::int32_t transition_state = 0; // bit 31
};
KeyStrokeInfo key_stroke_info(WPARAM key, LPARAM key_data);

// Handed to the Wheel routine as extra 3, valid during the call.
struct WheelInfo {
    std::int32_t notches = 0;   // the wheel delta / 120, truncated; positive: turned away from the user
    std::int32_t key_state = 0; // MK_* bits
};

// Handed to a FilesDropped routine as extra 3 (and to the window's drop routine as lParam) once per
// file; the name buffer is reused for every file of the drop.
struct DropFileInfo {
    std::int32_t file_number = 0; // 1-based
    std::int32_t file_count = 0;
    const char* file_name = nullptr;
};
