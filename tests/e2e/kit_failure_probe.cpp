// The tool as it starts when its skin package cannot be opened: the program's own entry, start-up work
// ahead included, linked with bytes that are no skin package in place of the built-in one (this object
// defines the array, so the linker never takes the real one from the resources library). skin_kit_init
// then fails, and the main window's created handler goes on without a skin.
#include "app/program.h"
#include "embedded/builtin_skin_package.h"

#include <windows.h>

// In the embedded layout: the marker 1, the length, then the bytes.
alignas(4) const std::uint8_t builtin_skin_package[] = {1,   0,   0,   0,   12,  0,   0,   0,   'n', 'o',
                                                        't', ' ', 'a', ' ', 's', 'k', 'i', 'n', '!', '!'};

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return run_quillon();
}
