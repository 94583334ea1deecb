#pragma once
// The message-box tests' shared set-up: the component initialised with its built-in skin (image lists,
// UI font, theme colours, cursors), an owner window, and a driver that acts on a box from a thread
// timer while the box's own modal loop runs.
#include "skin/core/loader/lzma_module.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/msgbox/message_box_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The first box window of this thread, or null.
HWND find_box();

// Runs a box call while a 15 ms thread timer offers the shown box to act: once the box has the focus
// and ready() says so (a box shown at once needs no ready), act(box) runs once. A box that never comes within
// 5 s ends the call through a quit.
class BoxDriver {
  public:
    explicit BoxDriver(std::function<void(HWND box)> act, std::function<bool()> ready = nullptr);
    ~BoxDriver();
    BoxDriver(const BoxDriver&) = delete;
    BoxDriver& operator=(const BoxDriver&) = delete;
    bool acted() const;

  private:
    UINT_PTR timer_ = 0;
};

// A left click on a box at client point (x, y), as the window system delivers it.
void click_box(HWND box, int x, int y);

class MsgBoxTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;
    // Drops quit messages a failed case may have left.
    static void drain_quit();

    HWND owner = nullptr;
    static int kit_result;
};
