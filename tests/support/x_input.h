#pragma once
// Input through the X server, as a user's keyboard and mouse give it (XTest, by xdotool): keys go to the
// window that has the X focus, buttons to the window under the pointer, and the window manager sees
// both. SendInput does not do this: Wine hands it to the window it holds active itself, whatever has the
// X focus, and the window manager never sees its buttons.
#include <windows.h>

#include <string>

// Runs xdotool with the arguments (its command chain, e.g. "key Down" or "mousemove 10 20 click 1") and
// waits until it has finished. False when it could not be started, failed, or did not finish in time.
bool x_input(const std::string& xdotool_arguments, DWORD timeout_ms = 20000);

// Runs a command line with the Unix shell (no double quotes in it) and waits until it has finished;
// false when it could not be started, ended with a non-zero status or did not finish in time.
bool run_unix_shell(const std::string& command_line, DWORD timeout_ms = 20000);

// A point in the chain's form: screen coordinates of a point of the window's client area.
std::string x_point(HWND window, int x, int y);
