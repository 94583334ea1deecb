// The tool as it starts when its component's LZMA library could not be mapped: the module start-up runs,
// then the entries it found are taken away again, so skin_kit_init cannot open the skin package and the
// main window's created handler goes on with a failed initialisation. Everything else is the tool's own.
#include "app/main_window.h"
#include "app/program.h"
#include "form/runtime.h"
#include "skin/core/loader/lzma_module.h"
#include "skin/core/startup/globals.h"

#include <windows.h>

namespace {

int entry_without_lzma() {
    __asm__ __volatile__("fninit\n\tcld" ::: "memory");
    init_globals();
    register_exit_callback(destroy_globals);
    skin_kit_module_entry();
    lzma_compress_entry = nullptr;
    lzma_uncompress_entry = nullptr;
    start_routine();
    run_message_loop();
    return 0;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return run_program(entry_without_lzma);
}
