#pragma once
// Several scroll-bar parameters set in one call; what is not given is kept.
#include <cstdint>
#include <optional>

struct ScrollBarParams {
    std::optional<std::int32_t> visible;
    std::optional<std::int32_t> disabled;
    std::optional<std::int32_t> thumb_length;
    std::optional<std::int32_t> step; // ignored unless above 0
    std::optional<std::int32_t> minimum;
    std::optional<std::int32_t> maximum;
    std::optional<std::int32_t> value;
    std::optional<std::int32_t> present; // also paint onto the window; 0
};
