#pragma once
// A skinned window object for the input tests: the component initialised with its built-in skin, a
// hidden popup window, an off-screen back buffer and a second bitmap behind window_graphics (the
// "window surface"), and routines that record every event they receive.
#include "gdip/gdip_graphics.h"
#include "skin/controls/add/control_args.h"
#include "skin/core/loader/lzma_module.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/core/window/skin_window.h"
#include "skin/input/item_events.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

constexpr int surface_width = 320;
constexpr int surface_height = 240;
constexpr Gdiplus::ARGB backdrop = 0xFF204060;

struct EventCall {
    std::int32_t kind, event, index, x, y;
    std::intptr_t extra_1, extra_2, extra_3;
};

// What every recording routine saw, in order; the result the next calls return.
extern std::vector<EventCall> recorded_events;
extern std::int32_t recorded_result;
std::int32_t __stdcall record_event(std::int32_t kind, std::int32_t event, std::int32_t index, std::int32_t x,
                                    std::int32_t y, std::intptr_t extra_1, std::intptr_t extra_2,
                                    std::intptr_t extra_3);
inline std::uintptr_t recorder() {
    return reinterpret_cast<std::uintptr_t>(&record_event);
}

class InputTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // What the window procedure does around the handlers: an accepted press holds the button.
    std::int32_t press(std::int32_t x, std::int32_t y);
    std::int32_t release(std::int32_t x, std::int32_t y);
    void click(std::int32_t x, std::int32_t y) {
        press(x, y);
        release(x, y);
    }
    // Every event routine of the item set to the recorder.
    void record_all(std::int32_t index);
    std::vector<std::int32_t> event_codes() const;
    int count_of(ItemEvent event) const;
    // Dispatches what is queued for the window without blocking.
    void pump();

    std::int32_t add_test_button(int x, int y, int width, int height, bool disabled = false);

    Gdiplus::ARGB buffer_pixel(int x, int y) const { return window.buffer_bitmap.bitmap_get_pixel(x, y); }
    Gdiplus::ARGB surface_pixel(int x, int y) const { return surface.bitmap_get_pixel(x, y); }

    SkinWindow window;
    HWND hwnd = nullptr;
    GdipBitmap surface;
};

// A shown window whose back buffer is ready and whose three timers count as running, for the timer
// and hover-painter tests, which tick the timer operations themselves.
class LiveWindowTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        window.buffer_ready = 1;
        window.timer_ids = {static_cast<UINT_PTR>(SkinTimer::HoverFade),
                            static_cast<UINT_PTR>(SkinTimer::Step), static_cast<UINT_PTR>(SkinTimer::Repeat)};
    }
    // An add on a window whose buffer is ready draws the item already; drawing it again would stack its
    // layers over the first drawing.
    void draw_once(std::int32_t index) {
        if (!window.item_at(index)->under_bitmap)
            window.render_item(index);
    }
};
