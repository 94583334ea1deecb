// A program on the form layer, for the exit-path test: "close" opens a form and closes it from a timer,
// "end" calls end_program(0) from the created handler. Its exit routine appends one "x" to the file
// named on the command line.
#include "form/form_window.h"
#include "form/runtime.h"

#include <windows.h>

#include <string>

namespace {

std::string log_file;
std::string mode;

void exit_routine() {
    HANDLE f = CreateFileA(log_file.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(f, "x", 1, &written, nullptr);
    CloseHandle(f);
}

FormWindow* probe_window = nullptr;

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
    register_exit_callback(exit_routine);
    register_exit_callback(exit_routine);
    FormWindow window({"probe", 0, 0, 200, 100, {{FormControlKind::ListBox, 0, 0, 50, 50, nullptr}}},
                      {created, nullptr, nullptr});
    probe_window = &window;
    open_form_window(window, nullptr, true);
    run_message_loop(); // no form window remains: returns at once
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
