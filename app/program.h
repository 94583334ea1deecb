#pragma once
#include <string>

// The program version; the main window's title is "Quillon v" followed by it.
extern std::string version_text;

int program_entry();
int start_routine();
