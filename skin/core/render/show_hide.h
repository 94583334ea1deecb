#pragma once
// The animated show and hide of a skinned window. animate_show_hide plays it with the real pauses;
// play_show_hide takes the two seams its tests need: a look at the canvas after every push, and the
// pause between frames.
#include "skin/core/render/layered_canvas.h"

#include <cstdint>
#include <functional>

class SkinWindow;

struct ShowHideHooks {
    // After the push of frame 1 .. n, and after the closing push of a hide (frame 0).
    std::function<void(const LayeredCanvas& canvas, std::int32_t frame)> pushed;
    // The pause after each frame; sleep_ms when empty.
    std::function<void(std::uint32_t milliseconds)> pause;
};

void play_show_hide(SkinWindow& window, bool show, const ShowHideHooks& hooks = {});
