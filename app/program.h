#pragma once
class StartObserver;

int program_entry();
int start_routine();

// The whole program as WinMain runs it: the start-up work handed to workers ahead, the form layer's
// start-up around program_entry with the main window's loop, the exit list. Its result is the process's
// exit code. The observer (not owned, may be null; the shipped program passes none) hears of each start
// phase's end.
int run_quillon(StartObserver* observer = nullptr);
