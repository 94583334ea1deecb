#pragma once
// Program start and end of the form layer: what runs before the program's entry routine, the list of
// exit routines, and the loop that runs while the program has windows.
#include <windows.h>

using ExitRoutine = void (*)();

// OLE, and the current directory set to the exe's folder.
void runtime_startup();

// Adds a routine to the exit list unless it is already there.
void register_exit_callback(ExitRoutine routine);
// Runs the exit list once, in registration order; later calls do nothing.
void run_exit_callbacks();
// Ends the process with code after running the exit list.
[[noreturn]] void end_program(int code);

// Form windows report their life here, so the loop below knows whether any remain. (Counting the
// thread's windows would count the input-method windows the system adds.)
void note_form_window_created();
void note_form_window_destroyed();

// Dispatches messages only while form windows of the program remain.
void run_message_loop();

// The whole program: start-up, the entry routine, the exit list. Returns the entry's result.
int run_program(int (*entry)());
