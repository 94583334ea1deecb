// A program that starts the component the way program_entry does (init_globals, destroy_globals as an
// exit routine, the module start-up), skins its window with main_skin_window as the tool does, and then
// ends, by closing its window or through end_program(0) while the skinned window still exists.
// Exit routines around destroy_globals append to the log file named on the command line: "a" when the
// globals were still live before it, "b" when they were released after it and the window, if it still
// exists, no longer runs through the freed thunk page, "c" when it did not run again. On the way out by
// closing, "s" when the component shut down after the window had given back its GDI+ surfaces.
#include "form/form_window.h"
#include "form/runtime.h"
#include "skin/core/startup/globals.h"
#include "skin/core/startup/skin_kit.h"
#include "skin/core/window/window_args.h"

#include <windows.h>

#include <string>

namespace {

std::string log_file;
std::string mode;
FormWindow* probe_window = nullptr;
WNDPROC skinned_proc = nullptr; // the thunk the skinned window ran through

void append(const char* text) {
    HANDLE f = CreateFileA(log_file.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, text, static_cast<DWORD>(strlen(text)), &written, nullptr);
    CloseHandle(f);
}

void before_release() {
    const bool live = main_skin_window.thunk_page && key_name_table.size() == 222 && kit_thunk_page;
    append(live ? "a" : "A!");
}

void after_release() {
    const bool released = !main_skin_window.thunk_page && main_skin_window.items.empty() &&
                          key_name_table.empty() && in_place_active_object_iid.empty();
    HWND window = probe_window->handle();
    bool given_back = true;
    if (window && IsWindow(window)) {
        // A message to a window still subclassed to the freed page would run freed code.
        given_back = GetWindowLongPtrA(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(skinned_proc);
        SendMessageA(window, WM_NULL, 0, 0);
    }
    append(released && given_back ? "b" : "B!");
    key_name_table.assign(1, "kept"); // a second release would clear it again
}

void after_all() {
    append(key_name_table.size() == 1 ? "c" : "C!");
}

void CALLBACK close_soon(HWND w, UINT, UINT_PTR, DWORD) {
    KillTimer(w, 1);
    PostMessageA(w, WM_CLOSE, 0, 0);
}

void created() {
    skin_kit_init();
    SkinWindowArgs args;
    args.title = "probe";
    main_skin_window.skin_existing_window(probe_window->handle(), args);
    skinned_proc = main_skin_window.window_proc_thunk;
    main_skin_window.visible(1);
    if (mode == "end")
        end_program(0);
    SetTimer(probe_window->handle(), 1, 10, close_soon);
}

// As the tool's main window does: the component goes down once the window is gone.
void destroyed() {
    const bool surfaces_gone = main_skin_window.buffer_bitmap.empty() &&
                               main_skin_window.buffer_graphics.empty() &&
                               main_skin_window.window_graphics.empty() && main_skin_window.hwnd == nullptr;
    const bool was_up = kit_initialised == 1;
    append(surfaces_gone && was_up && skin_kit_shutdown() == 0 ? "s" : "S!");
}

int entry() {
    register_exit_callback(before_release);
    init_globals();
    register_exit_callback(destroy_globals);
    skin_kit_module_entry();
    register_exit_callback(after_release);
    register_exit_callback(destroy_globals); // already listed: not run a second time
    register_exit_callback(after_all);
    FormWindow window({"probe", 0, 0, 200, 100, {{FormControlKind::ListBox, 0, 0, 50, 50, nullptr}}},
                      {created, nullptr, nullptr, destroyed});
    probe_window = &window;
    open_form_window(window, nullptr, true);
    run_message_loop();
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_line, int) {
    std::string args = command_line;
    size_t space = args.find(' ');
    mode = args.substr(0, space);
    log_file = args.substr(space + 1);
    return run_program(entry);
}
