#pragma once
// Shared set-up of the window-layer tests: GDI+ for the whole run, plain top-level windows whose own
// procedure records what reaches it, back buffers filled for pixel checks, and the window timers.
#include "gdip/gdip_graphics.h"
#include "skin/core/window/skin_window.h"
#include "skin/core/window/window_args.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

struct Received {
    HWND hwnd;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};

// What reached the plain windows' own procedure, oldest first.
std::vector<Received>& received();
bool old_proc_saw(UINT message);
const Received* last_received(UINT message);
WNDPROC plain_window_proc();

// A hidden top-level window of a plain class with its own (recording) procedure.
HWND make_plain_window(std::int32_t width, std::int32_t height, DWORD style = WS_POPUP,
                       DWORD ex_style = WS_EX_WINDOWEDGE, const char* title = "plain");

// The back buffer of the window's first render, filled with one colour for pixel checks.
void fill_rendered_buffer(SkinWindow& window, Gdiplus::ARGB fill);
// The three window timers as the first render starts them, and stopped again (the window is then
// treated as not yet rendered by the window procedure).
void start_window_timers(SkinWindow& window);
void stop_window_timers(SkinWindow& window);
// Fills the whole back buffer, or a part of it.
void fill_buffer(SkinWindow& window, Gdiplus::ARGB colour);
void fill_buffer_rect(SkinWindow& window, Gdiplus::ARGB colour, std::int32_t x, std::int32_t y,
                      std::int32_t w, std::int32_t h);

// Delivers every message waiting for this thread.
void pump_messages();

// A SkinWindow with its thunk page and a plain window to skin; the window is destroyed before the
// object, which must not outlive the subclassing.
class SkinnedWindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Skins `plain` (made with the size given) with the arguments; returns skin_existing_window's result.
    std::uint32_t skin(const SkinWindowArgs& args = {}, std::int32_t width = 400, std::int32_t height = 300);

    std::unique_ptr<SkinWindow> object;
    HWND plain = nullptr;
};

// Pixels of a 32-bit memory device context.
class MemoryCanvas {
  public:
    MemoryCanvas(std::int32_t width, std::int32_t height);
    ~MemoryCanvas();
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;
    HDC dc() const { return dc_; }
    COLORREF pixel(std::int32_t x, std::int32_t y) const { return GetPixel(dc_, x, y); }
    void fill(COLORREF colour);

  private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
};

// The window's own pixels as the screen holds them.
COLORREF window_pixel(HWND hwnd, std::int32_t x, std::int32_t y);
