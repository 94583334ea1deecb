#include "app/program.h"

#include "app/main_window.h"
#include "app/start_phases.h"
#include "app/version.h"
#include "form/runtime.h"
#include "skin/core/startup/globals.h"

namespace {

// Masked exceptions and extended precision, as the component's arithmetic expects, and a clear
// string direction flag, whatever the loader left.
void reset_floating_point_and_direction() {
    __asm__ __volatile__("fninit\n\tcld" ::: "memory");
}

} // namespace

int start_routine() {
    version_text = "2.5";
    open_form_window(main_window(), nullptr, true);
    return 0;
}

int run_quillon(StartObserver* observer) {
    set_start_observer(observer);
    prepare_main_window_ahead();
    start_phase_done("work handed to the workers (skin_kit_prefetch)");
    const int result = run_program(program_entry);
    set_start_observer(nullptr);
    return result;
}

int program_entry() {
    start_phase_done("form layer's runtime start (OLE, current folder)");
    reset_floating_point_and_direction();
    init_globals();
    register_exit_callback(destroy_globals);
    skin_kit_module_entry();
    start_phase_done("module start-up (globals, system functions, LZMA)");
    start_routine();
    run_message_loop();
    return 0;
}
