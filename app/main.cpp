#include "app/program.h"
#include "form/runtime.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return run_program(program_entry);
}
