#pragma once
#include <string>

// The program version, set by the start routine; the main window's title is "Quillon v" followed by it.
extern std::string version_text;
