// The smallest program that uses the skinned component, as docs/COMPONENT.md describes it: start the
// component, skin a window, add a button with a Click routine, show it, close it, shut down. ctest runs
// it: it clicks its own button through window messages and ends with 1 when the click did not arrive.
#include "skin/controls/add/control_args.h"
#include "skin/core/startup/globals.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/core/window/skin_window.h"
#include "skin/core/window/window_args.h"
#include "skin/input/item_events.h"

#include <windows.h>

#include <cstdio>
#include <functional>

namespace {

struct Click {
    std::int32_t kind = 0, index = 0, x = 0, y = 0;
    int count = 0;
} last_click;

// An item routine: kind code, event code, item index, x and y relative to the item, three extra values.
std::int32_t __stdcall ok_clicked(std::int32_t kind, std::int32_t event, std::int32_t index, std::int32_t x,
                                  std::int32_t y, std::intptr_t, std::intptr_t, std::intptr_t) {
    if (event == static_cast<std::int32_t>(ItemEvent::Click))
        last_click = Click{kind, index, x, y, last_click.count + 1};
    return 0;
}

// The program's own window; the component subclasses it.
HWND make_plain_window() {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = "MinimalSkinnedWindow";
    RegisterClassExA(&wc);
    return CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 100, 100, 300, 160, nullptr, nullptr,
                           wc.hInstance, nullptr);
}

// Dispatches the thread's messages until done() holds; false when 10 s pass first.
bool pump_until(const std::function<bool()>& done) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > 10000)
            return false;
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

int failed(const char* what) {
    std::fprintf(stderr, "minimal_window: %s\n", what);
    return 1;
}

// Everything the window needs lives inside: the SkinWindow object is released before the component
// shuts down.
int run_window() {
    SkinWindow window; // not copyable or movable: its thunks carry its address
    skin_window_init(window);
    HWND hwnd = make_plain_window();
    if (!hwnd)
        return failed("no window");

    SkinWindowArgs skin;
    skin.title = "最小的窗口"; // code page 936
    if (window.skin_existing_window(hwnd, skin) != 0)
        return failed("the window was not skinned");

    ButtonArgs ok;
    ok.x = 110, ok.y = 80, ok.width = 80, ok.height = 34;
    ok.text = "确定";
    ok.font_size = 12;
    ok.click = reinterpret_cast<std::uintptr_t>(&ok_clicked);
    const std::int32_t button = window.add_button(ok);
    if (button < 8 || window.item_at(button)->kind != ItemKind::Button)
        return failed("the button is not an item of the window");

    window.visible(1);
    // Pointer messages reach the items once the first render has made the window's timers.
    if (!pump_until([&] { return window.buffer_ready != 0 && window.timer_ids[2] != 0; }))
        return failed("the window was never rendered");

    // A click as the system delivers it: press and release inside the button.
    PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 97));
    PostMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(151, 98));
    if (!pump_until([] { return last_click.count > 0; }))
        return failed("the click did not reach the button's Click routine");
    if (last_click.count != 1 || last_click.index != button ||
        last_click.kind != static_cast<std::int32_t>(ItemKind::Button) || last_click.x != 41 ||
        last_click.y != 18)
        return failed("the Click routine was called with the wrong item or point");

    // Closing: the component's close request (the close caption button sends the same), then the
    // window's destruction gives back its timers, subclassing and surfaces.
    window.close_window();
    if (!pump_until([&] { return !IsWindow(hwnd); }))
        return failed("the window did not close");
    window.destroy();
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    init_globals();           // the component's global objects, empty
    skin_kit_module_entry();  // LZMA library, system functions, key names, global thunk page
    if (skin_kit_init() != 0) // GDI+, the built-in skin package, UI font, default background
        return failed("the component did not start");
    const int result = run_window();
    skin_kit_shutdown(); // after every window's GDI+ objects are gone
    destroy_globals();
    return result;
}
