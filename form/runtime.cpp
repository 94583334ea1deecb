#include "form/runtime.h"

#include <ole2.h>

#include <string>
#include <vector>

namespace {

std::vector<ExitRoutine>& exit_routines() {
    static std::vector<ExitRoutine> routines;
    return routines;
}
bool exit_routines_ran = false;

void set_current_directory_to_exe_folder() {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return;
    std::string folder(path, n);
    size_t slash = folder.find_last_of("\\/");
    if (slash != std::string::npos)
        SetCurrentDirectoryA(folder.substr(0, slash + 1).c_str());
}

int live_form_windows = 0;

} // namespace

// No hidden owner window: nothing in the program owns windows by it, and a top-level window costs every
// start a trip through the display.
void runtime_startup() {
    OleInitialize(nullptr);
    set_current_directory_to_exe_folder();
}

void note_form_window_created() {
    ++live_form_windows;
}
void note_form_window_destroyed() {
    --live_form_windows;
}

void register_exit_callback(ExitRoutine routine) {
    for (ExitRoutine r : exit_routines())
        if (r == routine)
            return;
    exit_routines().push_back(routine);
}

void run_exit_callbacks() {
    if (exit_routines_ran)
        return;
    exit_routines_ran = true;
    for (ExitRoutine r : exit_routines())
        r();
}

namespace {
// The end of the program on both ways out: the exit list, then what runtime_startup set up.
void finish_program() {
    run_exit_callbacks();
    OleUninitialize();
}
} // namespace

void end_program(int code) {
    finish_program();
    ExitProcess(static_cast<UINT>(code));
}

void run_message_loop() {
    MSG msg;
    while (live_form_windows > 0) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1)
            break;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

int run_program(int (*entry)()) {
    runtime_startup();
    int result = entry();
    finish_program();
    return result;
}
