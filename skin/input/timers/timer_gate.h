#pragma once
#include "skin/core/window/skin_window.h"

#include <cstddef>

// Every timer of the window does nothing while the window cannot show its work (element: the timer's
// place in timer_ids).
bool window_timer_open(const SkinWindow& window, std::size_t timer_element);
