/*
 * Runs the one-time start-up steps and stores their results in globals. skin_kit_module_startup
 * resolves system functions before the steps that use them: the message filter is called through
 * its resolved address, and the thunk page wraps the resolved default window procedure. A system
 * function that is not found leaves a null address, and the remaining steps still run.
 */
#include "skin/core/startup/module_startup.h"

#include "skin/core/startup/function_cast.h"
#include "skin/core/startup/globals.h"
#include "skin/core/startup/key_names.h"
#include "skin/core/startup/kit_prefetch.h"
#include "skin/core/loader/lzma_module.h"
#include "skin/core/startup/system_functions.h"
#include "skin/core/window/thunk_page.h"

namespace {

constexpr const char* in_place_active_object_iid_text = "{00000117-0000-0000-C000-000000000046}";

} // namespace

bool init_control_host() {
    void* init = find_export(load_system_dll("atl.dll"), "AtlAxWinInit");
    return call_function_pointer<BOOL>(init) != 0;
}

// Resolved at the first call and kept, a failure included. The prologue may be skipped, so a
// caller must look at past_prologue before jumping there.
const SystemEntry& shell_execute_entry() {
    static const SystemEntry entry = resolve_system_function("shell32.dll", "ShellExecuteA", true);
    return entry;
}

void prepare_global_thunk_page(std::uint8_t* page) {
    if (!page) {
        kit_thunk_page = nullptr;
        return;
    }
    write_code_bytes(page, global_page_owner_id);
    std::uint8_t* stub = page + thunk_code_start;
    // The old procedure goes into the jump before the variable is overwritten; in the other order
    // the stub would jump to itself.
    write_jump_stub(stub, function_cast<const void*>(class_window_proc_stub));
    class_window_proc_stub = function_cast<WNDPROC>(stub);
    kit_thunk_page = stub + jump_stub_length;
}

bool allow_message_through_filter(UINT message, bool add) {
    const DWORD action = add ? 1 /* MSGFLT_ADD */ : 2 /* MSGFLT_REMOVE */;
    return call_function_pointer<BOOL>(change_message_filter_entry, message, action) != 0;
}

void skin_kit_module_startup() {
    load_lzma_module();
    start_package_prefetch(); // it needed the library

    // The function's own entry is wanted, prologue included, since the stub jumps to it without
    // building a frame.
    class_window_proc_stub =
        function_cast<WNDPROC>(resolve_system_function("user32.dll", "DefWindowProcA", false).address);
    create_window_entry = resolve_system_function("user32.dll", "CreateWindowExA", true);
    change_message_filter_entry =
        resolve_system_function("user32.dll", "ChangeWindowMessageFilter", false).address;
    dwm_composition_entry = resolve_system_function("dwmapi.dll", "DwmIsCompositionEnabled", false).address;

    key_name_table = split_at_crlf(key_name_text());

    // Needs change_message_filter_entry from above; with a null address the call just gives false,
    // which is ignored here.
    allow_message_through_filter(WM_DROPFILES, true);

    taskbar_button_message = RegisterWindowMessageA("DovaneTaskbar");
    // Windows gives the same number for the same text in every process of the session, so the
    // shell's broadcast can be recognised by it.
    taskbar_created_message = RegisterWindowMessageA("TaskbarCreated");

    in_place_active_object_iid = parse_guid_text(in_place_active_object_iid_text);

    kit_module_handle = GetModuleHandleA(nullptr);

    init_control_host();

    // The global page lives until the process ends: skinned window classes point into it.
    prepare_global_thunk_page(allocate_code_page());
}

int skin_kit_module_entry() {
    skin_kit_module_startup();
    return 0;
}
