/*
 * Stores the effect and frame time that play_show_hide uses; while an animation runs, a call
 * changes nothing and only reports the effect.
 */
#include "skin/core/window/skin_window.h"

#include <algorithm>

namespace {

constexpr std::int32_t default_frame_ms = 16;
constexpr std::int32_t shortest_frame_ms = 10;

bool is_effect(std::int32_t code) {
    return (code >= 1 && code <= 8) || code == 10;
}

} // namespace

std::int32_t SkinWindow::animation_settings(std::optional<std::int32_t> effect,
                                            std::optional<std::int32_t> frame_time) {
    if (busy)
        return show_effect;
    // An unknown code such as 9 becomes 0, which plays no animation.
    if (effect)
        show_effect = is_effect(*effect) ? *effect : 0;
    // Leaving the time out resets it to 16; a given 5 is raised to 10.
    frame_ms = frame_time ? std::max(*frame_time, shortest_frame_ms) : default_frame_ms;
    return show_effect;
}
