/*
 * Lets a test act on a message box while the call that shows it is still pumping messages.
 * BoxDriver puts the action in file-level state and starts a thread timer, whose ticks look for
 * the box and run the action once. Because that state is shared, drivers must not overlap, and one
 * must exist before the blocking call.
 */
#include "msgbox_fixture.h"

#include "tests/support/window_driver.h"

namespace {

std::function<void(HWND)> pending_act;
std::function<bool()> pending_ready;
bool act_done = false;
DWORD driver_start = 0;

BOOL CALLBACK find_box_proc(HWND window, LPARAM found) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    if (std::string(name) == msgbox_class_name) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK driver_tick(HWND, UINT, UINT_PTR, DWORD) {
    if (act_done)
        return;
    HWND box = find_box();
    if (box && IsWindowVisible(box) && GetFocus() == box && (!pending_ready || pending_ready())) {
        // Set before the action runs: if the action pumps messages, a nested tick returns early
        // instead of acting twice.
        act_done = true;
        pending_act(box);
        return;
    }
    // Unsigned subtraction keeps the elapsed time right even when the tick count wraps to zero.
    if (GetTickCount() - driver_start > 60000) {
        act_done = true;
        ADD_FAILURE() << "no box was shown";
        PostQuitMessage(0);
    }
}

} // namespace

HWND find_box() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), find_box_proc, reinterpret_cast<LPARAM>(&found));
    return found;
}

BoxDriver::BoxDriver(std::function<void(HWND)> act, std::function<bool()> ready) {
    pending_act = std::move(act);
    pending_ready = std::move(ready);
    act_done = false;
    driver_start = GetTickCount();
    // Without a window the system picks the timer id, so the returned value is what KillTimer
    // needs.
    timer_ = SetTimer(nullptr, 0, 15, driver_tick);
}

BoxDriver::~BoxDriver() {
    KillTimer(nullptr, timer_);
    pending_act = nullptr;
    pending_ready = nullptr;
}

bool BoxDriver::acted() const {
    return act_done;
}

void click_box(HWND box, int x, int y) {
    SendMessageA(box, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

int MsgBoxTest::kit_result = -1;

// Set before the program's first window: Wine reads it when its display driver starts.
void MsgBoxTest::SetUpTestSuite() {
    unmanaged_windows();
    load_lzma_module();
    kit_result = skin_kit_init();
}

void MsgBoxTest::TearDownTestSuite() {
    if (kit_initialised)
        skin_kit_shutdown();
}

void MsgBoxTest::SetUp() {
    // Checked here because a fatal failure in SetUp keeps the test body from running.
    ASSERT_EQ(kit_result, 0);
    owner = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW, 10, 10, 200, 120, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(owner);
}

void MsgBoxTest::TearDown() {
    if (HWND box = find_box())
        DestroyWindow(box);
    DestroyWindow(owner);
    drain_quit();
}

void MsgBoxTest::drain_quit() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}
