#pragma once
// Preparing background pictures for skinned windows, and the pause of the faded changes.
#include "gdip/gdip_bitmap.h"

#include <chrono>
#include <cstdint>

// Pauses the thread on a waitable timer for about the given time (no pause without a timer).
void sleep_ms(std::uint32_t milliseconds);

// The pauses of a run of frames, each ending a whole number of frame times after the first frame
// began: the time a frame takes to draw and push is taken out of its pause instead of adding up over
// the run. A late frame is still drawn; its pause is then short or none.
class FramePacer {
  public:
    // Notes the first frame's start; later calls change nothing.
    void begin();
    // The pause after the next frame: until (pauses so far + 1) x period after the start.
    void pause(std::uint32_t period_ms);

  private:
    std::chrono::steady_clock::time_point start_;
    bool started_ = false;
    std::int64_t pauses_ = 0;
};
