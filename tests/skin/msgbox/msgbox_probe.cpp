// Shows one skinned message box over a plain window, as the tool does, and exits with its answer:
// lets a test drive a box from another process.
#include "skin/core/loader/lzma_module.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/core/window/skin_window.h"
#include "skin/core/window/message_box_args.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    load_lzma_module();
    if (skin_kit_init() != 0)
        return 100;
    HWND owner = CreateWindowExA(0, "STATIC", "probe owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 240,
                                 160, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SkinWindow window;
    window.hwnd = owner;
    MessageBoxArgs args;
    args.text = "probe message";
    args.flags = 0x24;
    args.title = "探针";
    const int result = window.show_message_box(args);
    const bool owner_enabled = IsWindowEnabled(owner) != 0;
    window.hwnd = nullptr;
    DestroyWindow(owner);
    skin_kit_shutdown();
    return owner_enabled ? result : 101;
}
