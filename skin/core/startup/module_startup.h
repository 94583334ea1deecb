#pragma once
// The component's module start-up: the LZMA library, system functions by name, the key names, the
// message filter, the registered messages, the control host, and the global thunk page.
#include <windows.h>

#include <cstdint>

void skin_kit_module_startup();

// Lets a message through the window-message filter (add) or blocks it again, through the
// ChangeWindowMessageFilter found at start-up; false when that function is missing or refused.
bool allow_message_through_filter(UINT message, bool add);

// Registers the ActiveX host window class "AtlAxWin" through AtlAxWinInit of atl.dll, resolved at run
// time; false when atl.dll or the function is missing or the registration failed.
bool init_control_host();

// Sets up the global thunk page at page: its header, then at offset 256 a jump to the procedure held in
// class_window_proc_stub, which from then on is that jump; kit_thunk_page points just past it. With a null
// page nothing is written: class_window_proc_stub stays as it is and kit_thunk_page is null.
void prepare_global_thunk_page(std::uint8_t* page);
