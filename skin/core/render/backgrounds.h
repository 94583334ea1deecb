#pragma once
// Preparing background pictures for skinned windows, and the pause of the faded changes.
#include "gdip/gdip_bitmap.h"

#include <cstdint>

// Pauses the thread on a waitable timer for about the given time (no pause without a timer).
void sleep_ms(std::uint32_t milliseconds);
