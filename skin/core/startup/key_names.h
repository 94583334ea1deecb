#pragma once
// Names of the virtual keys: one text of 222 lines separated by CR LF, line n naming virtual-key code n
// (empty for unnamed codes). Non-ASCII names are in the program's code page.
#include <string>
#include <vector>

constexpr int key_name_lines = 222;

std::string key_name_text();
// The text split at CR LF.
std::vector<std::string> split_at_crlf(const std::string& text);
