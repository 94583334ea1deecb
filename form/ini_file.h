#pragma once
// Whole INI files: read into an IniDocument, and written back in one step. The new text goes completely
// into a file beside the old one and then takes its place in one rename, so a program killed or a
// machine losing power at any moment leaves either the old file or the new one, never a mix or nothing.
// Both names are in the folder the file was named in: Windows' redirection of a legacy program's writes
// to the Windows folder (VirtualStore) then sends both to the same place.
#include "form/ini.h"

#include <windows.h>

#include <functional>
#include <string>

// Larger files are refused rather than read: the text is held in memory several times over.
constexpr unsigned long long kIniFileLimit = 128ull << 20;

enum class IniFileProblem {
    none,
    in_use,
    access_denied,
    read_only,
    disk_full,
    too_large,
    unfaithful_text,
    other
};

struct IniFileResult {
    IniFileProblem problem = IniFileProblem::none;
    DWORD system_error = 0; // when the system reported one
    bool ok() const { return problem == IniFileProblem::none; }
};

// Reads the whole file. A missing file reads as an empty one, as it does for the profile functions.
IniFileResult read_ini_file(const std::string& path, IniDocument& document);

// Puts the written file in the target's place in one step; false, with the system's last error set,
// when it did not. On Windows that is the system's replace, which also gives the new file the old one's
// security and other properties; under Wine, whose replace moves the old file aside and deletes it
// before it moves the new one in, it is a rename.
bool replace_file_atomically(const std::string& written, const std::string& target);
// The system's replace, or a rename when there is no file to replace or the volume cannot replace.
bool replace_file_keeping_security(const std::string& written, const std::string& target);
using FileReplacer = std::function<bool(const std::string& written, const std::string& target)>;

// Writes the document's text under ini_temp_path(path), with the attributes (hidden, system, archive,
// not indexed) and creation time of the file at path, flushed to the disk, then lets replace put it in
// place. A read-only file at path is refused before anything is written. On any failure the temporary
// file is removed and the file at path is as it was.
IniFileResult save_ini_file(const std::string& path, const IniDocument& document,
                            const FileReplacer& replace = replace_file_atomically);

// Where the new text of path is written before it replaces it.
std::string ini_temp_path(const std::string& path);
// Removes the new text of a program that was stopped before it replaced path; nothing else.
void remove_stale_ini_temp(const std::string& path);
