#pragma once
// What the tool tells the user when a library list file cannot be read or written.
#include "form/ini_file.h"

#include <string>

enum class FileStep { read_at_start, read, write };

std::string file_problem_text(const std::string& file, FileStep step, const IniFileResult& result);
// The title of the box: the start-up error's, or the refused action's.
std::string file_problem_title(FileStep step);
