#pragma once
int program_entry();
int start_routine();

// The whole program as WinMain runs it: the start-up work handed to workers ahead, then the form
// layer's start-up around program_entry. Its result is the process's exit code.
int run_quillon();
