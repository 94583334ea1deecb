// The smallest program that uses the skinned component, as docs/COMPONENT.md describes it: start the
// component, skin a window with an edit and a button, give the window a close, a destroy and a key
// routine, run the message loop until the window is gone, shut down. ctest runs it: it drives its own
// window through window messages and ends with 1 when a routine did not see what the guide says.
#include "skin/controls/add/box_control_args.h"
#include "skin/controls/add/control_args.h"
#include "skin/core/startup/globals.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/core/window/skin_window.h"
#include "skin/core/window/window_args.h"
#include "skin/input/item_events.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {

// The program's state: the text it last saved, and whether the edit changed since.
SkinWindow* window_of_routines = nullptr; // the routines below act on this window
std::int32_t name_edit = 0;
std::string saved_name;
bool unsaved = false;

// What the routines saw, for the checks at the end.
struct Seen {
    int clicks = 0;
    std::int32_t click_index = 0, click_x = 0, click_y = 0;
    std::vector<std::wstring> changes; // one line per change that went in: its text or its key
    std::vector<int> edit_keys;        // the keys the edit's own key routine got
} seen;

// An item routine: kind code, event code, item index, x and y relative to the item, three extra values.
std::int32_t __stdcall save_clicked(std::int32_t, std::int32_t event, std::int32_t index, std::int32_t x,
                                    std::int32_t y, std::intptr_t, std::intptr_t, std::intptr_t) {
    if (event != static_cast<std::int32_t>(ItemEvent::Click))
        return 0;
    saved_name = window_of_routines->edit_text(name_edit);
    unsaved = false;
    seen.clicks += 1, seen.click_index = index, seen.click_x = x, seen.click_y = y;
    return 0;
}

// The edit's routine for its text changes and its keys. A name takes no spaces: a change that would
// bring one in, typed or pasted, is cancelled before it is made.
std::int32_t __stdcall name_edit_event(std::int32_t, std::int32_t event, std::int32_t, std::int32_t,
                                       std::int32_t, std::intptr_t extra_1, std::intptr_t,
                                       std::intptr_t extra_3) {
    if (event == static_cast<std::int32_t>(ItemEvent::TextChanged)) {
        // Extra 3: the text going in (UTF-16), or the key of the change: 8 Backspace, 46 Delete, 67 a copy.
        const wchar_t* text = extra_3 > 0xFFFF ? reinterpret_cast<const wchar_t*>(extra_3) : nullptr;
        if (extra_1 == 0) // before the change: non-zero cancels it
            return text && std::wcschr(text, L' ') ? 1 : 0;
        if (extra_3 == 67)
            return 0; // after a copy: the text is as it was
        unsaved = true;
        seen.changes.push_back(text ? std::wstring(text) : L"key " + std::to_wstring(extra_3));
    } else if (event == static_cast<std::int32_t>(ItemEvent::KeyDown)) {
        seen.edit_keys.push_back(reinterpret_cast<const KeyStrokeInfo*>(extra_3)->virtual_key);
    }
    return 0;
}

// Window routines: window handle, message, wParam, lParam.
// The close caption button (and the system: Alt+F4, the task bar) ask through here; 1 keeps the window.
std::int32_t __stdcall on_close(HWND, UINT, WPARAM, LPARAM) {
    return unsaved ? 1 : 0;
}

// Esc closes without saving: close_window() skips the close routine. Non-zero keeps the key from the
// focused item.
std::int32_t __stdcall on_key_down(HWND, UINT, WPARAM key, LPARAM) {
    if (key != VK_ESCAPE)
        return 0;
    window_of_routines->close_window();
    return 1;
}

// The window is gone: the component has already given back what it held. The message loop ends.
std::int32_t __stdcall on_destroy(HWND, UINT, WPARAM, LPARAM) {
    PostQuitMessage(0);
    return 0;
}

// The program's message loop: it runs until the destroy routine posts the quit message.
int run_message_loop() {
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}

// The program's own window; the component subclasses it. Its procedure destroys it on WM_CLOSE.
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

// ---- driving the window for the ctest run; a program has the user instead ----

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

// Ends a message loop that would otherwise wait for ever, with a code the checks tell apart.
constexpr int loop_gave_up = 2;
void __stdcall give_up(HWND, UINT, UINT_PTR, DWORD) {
    PostQuitMessage(loop_gave_up);
}

int failed(const char* what) {
    std::fprintf(stderr, "minimal_window: %s\n", what);
    return 1;
}

// What the user does, as window messages in the order the system would deliver them.
void post_the_users_input(HWND hwnd) {
    for (const char c : {'Q', ' ', 'L'})
        PostMessageA(hwnd, WM_CHAR, static_cast<WPARAM>(c), 1);
    PostMessageA(hwnd, WM_KEYDOWN, VK_BACK, 1);
    PostMessageA(hwnd, WM_CLOSE, 0, 0);  // what the close caption button posts
    PostMessageA(hwnd, WM_CHAR, 'x', 1); // reaches the edit only when the close routine kept the window
    PostMessageA(hwnd, WM_KEYDOWN, VK_ESCAPE, 1);
}

// Everything the window needs lives inside: the SkinWindow object is released before the component
// shuts down.
int run_window() {
    SkinWindow window; // not copyable or movable: its thunks carry its address
    skin_window_init(window);
    window_of_routines = &window;
    HWND hwnd = make_plain_window();
    if (!hwnd)
        return failed("no window");

    SkinWindowArgs skin;
    skin.title = "最小的窗口"; // code page 936
    if (window.skin_existing_window(hwnd, skin) != 0)
        return failed("the window was not skinned");

    EditArgs name;
    name.x = 20, name.y = 40, name.width = 260, name.height = 28;
    name_edit = window.add_edit(name);
    window.set_text_change_handler(name_edit, reinterpret_cast<std::uintptr_t>(&name_edit_event));
    window.set_key_down_handler(name_edit, reinterpret_cast<std::uintptr_t>(&name_edit_event));

    ButtonArgs save;
    save.x = 110, save.y = 80, save.width = 80, save.height = 34;
    save.text = "保存";
    save.font_size = 12;
    save.click = reinterpret_cast<std::uintptr_t>(&save_clicked);
    const std::int32_t button = window.add_button(save);
    if (name_edit < 8 || button < 8 || window.item_at(button)->kind != ItemKind::Button)
        return failed("the edit or the button is not an item of the window");

    EventHandlerArgs routines;
    routines.on_close = reinterpret_cast<std::uintptr_t>(&on_close);
    routines.on_destroy = reinterpret_cast<std::uintptr_t>(&on_destroy);
    routines.on_key_down = reinterpret_cast<std::uintptr_t>(&on_key_down);
    window.set_event_handlers(routines);

    window.visible(1);
    // Pointer messages reach the items once the first render has made the window's timers.
    if (!pump_until([&] { return window.buffer_ready != 0 && window.timer_ids[2] != 0; }))
        return failed("the window was never rendered");

    // A click as the system delivers it: press and release inside the button.
    PostMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 97));
    PostMessageA(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(151, 98));
    if (!pump_until([] { return seen.clicks > 0; }))
        return failed("the click did not reach the button's Click routine");
    if (seen.clicks != 1 || seen.click_index != button || seen.click_x != 41 || seen.click_y != 18)
        return failed("the Click routine was called with the wrong item or point");

    window.focus_item(name_edit); // the caret into the edit, as a click on it would
    post_the_users_input(hwnd);
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 60000, give_up);
    const int loop_result = run_message_loop();
    KillTimer(nullptr, watchdog);

    // Esc's close_window() skipped the close routine, which would have kept the window.
    if (loop_result == loop_gave_up)
        return failed("the window was still open a minute after Esc");
    if (IsWindow(hwnd) || window.get_hwnd() != nullptr)
        return failed("the destroy routine ended the loop, but the window lives on");
    const std::vector<std::wstring> typed{L"Q", L"L", L"key 8"};
    if (seen.changes.size() < typed.size() || !std::equal(typed.begin(), typed.end(), seen.changes.begin()))
        return failed("TextChanged did not report each change with its text or key, or kept the space");
    if (seen.changes.size() != typed.size() + 1 || seen.changes.back() != L"x")
        return failed("the close routine did not keep the window with its unsaved text");
    if (seen.edit_keys != std::vector<int>{VK_BACK})
        return failed("the edit's key routine saw a key the window's key routine took, or missed one");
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
