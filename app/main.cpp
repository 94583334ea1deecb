#include "app/main_window.h"
#include "app/program.h"
#include "form/runtime.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    prepare_main_window_ahead();
    return run_program(program_entry);
}
