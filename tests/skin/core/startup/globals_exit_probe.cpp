// A program that starts the component the way program_entry does (init_globals, destroy_globals as an
// exit routine, the module start-up) and then ends, by closing its window or through end_program(0).
// Exit routines around destroy_globals append to the log file named on the command line: "a" when the
// globals were still live before it, "b" when they were released after it, "c" when it did not run again.
#include "form/form_window.h"
#include "form/runtime.h"
#include "skin/core/startup/globals.h"

#include <windows.h>

#include <string>

namespace {

std::string log_file;
std::string mode;
FormWindow* probe_window = nullptr;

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
    append(released ? "b" : "B!");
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
    if (mode == "end")
        end_program(0);
    SetTimer(probe_window->handle(), 1, 10, close_soon);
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
                      {created, nullptr, nullptr});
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
