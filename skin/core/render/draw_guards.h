#pragma once
// Scopes the skin painters hold while they draw cells of the skin's images.
#include "gdip/gdip_graphics.h"

#include <windows.h>

// Holds a process-wide flag word (0 free, 1 taken) for the length of one draw, waiting while another
// painter holds it; the skin images are shared by every window and message box of the process.
class SpinFlagGuard {
  public:
    explicit SpinFlagGuard(volatile LONG& flag) : flag_(flag) {
        while (InterlockedCompareExchange(&flag_, 1, 0) != 0)
            Sleep(0);
    }
    ~SpinFlagGuard() { InterlockedExchange(&flag_, 0); }
    SpinFlagGuard(const SpinFlagGuard&) = delete;
    SpinFlagGuard& operator=(const SpinFlagGuard&) = delete;

  private:
    volatile LONG& flag_;
};

// Nearest-neighbour interpolation while the scope lives, so that one-pixel cell edges stretch without
// bleeding; the graphics' own mode comes back afterwards.
class NearestNeighbourScope {
  public:
    explicit NearestNeighbourScope(GdipGraphics& graphics)
        : graphics_(graphics), saved_(graphics.get_interpolation_mode()) {
        graphics_.set_interpolation_mode(Gdiplus::InterpolationModeNearestNeighbor);
    }
    ~NearestNeighbourScope() { graphics_.set_interpolation_mode(saved_); }
    NearestNeighbourScope(const NearestNeighbourScope&) = delete;
    NearestNeighbourScope& operator=(const NearestNeighbourScope&) = delete;

  private:
    GdipGraphics& graphics_;
    Gdiplus::InterpolationMode saved_;
};
