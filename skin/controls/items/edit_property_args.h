#pragma once
// The properties of a drawn edit that set_edit_properties changes in one call; what is not given stays.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace Gdiplus {
class GpImage;
} // namespace Gdiplus

struct EditPropertyArgs {
    std::optional<std::int32_t> visible;
    std::optional<std::int32_t> disabled;
    std::optional<std::string> text; // ANSI
    std::optional<std::int32_t> max_length;
    std::optional<std::int32_t> position; // first visible character, and the caret
    // A selection needs both; it is drawn at once and ends the call.
    std::optional<std::int32_t> selection_start;
    std::optional<std::int32_t> selection_length;
    std::optional<Gdiplus::GpImage*> icon; // not owned: the caller's picture, 0 = none
    std::optional<std::int32_t> present;   // 1: also onto the window, else the back buffer only
};
