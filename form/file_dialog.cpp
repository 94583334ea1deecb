#include "form/file_dialog.h"

#include <commdlg.h>

#include <vector>

std::string dialog_filter_from_text(const std::string& filter) {
    std::string out = filter;
    for (char& c : out)
        if (c == '|')
            c = '\0';
    // A description without patterns would leave the system dialog an odd number of strings.
    size_t parts = 1;
    for (char c : out)
        parts += c == '\0';
    if (parts % 2 == 1)
        out.push_back('\0'), out.append("*.*");
    out.push_back('\0');
    out.push_back('\0');
    return out;
}

namespace {

// The common-dialog library and the shell parts it pulls in cost tens of milliseconds to load, and only
// the first add needs them: loaded then, and kept for the rest of the process.
using GetOpenFileNameFunc = BOOL(WINAPI*)(OPENFILENAMEA*);

GetOpenFileNameFunc open_file_name_entry() {
    static const GetOpenFileNameFunc entry = [] {
        HMODULE library = LoadLibraryA("comdlg32.dll");
        return library ? reinterpret_cast<GetOpenFileNameFunc>(
                             reinterpret_cast<void*>(GetProcAddress(library, "GetOpenFileNameA")))
                       : nullptr;
    }();
    return entry;
}

} // namespace

bool OpenFileDialog::open(HWND owner) {
    chosen_.clear();
    std::string filter = dialog_filter_from_text(filter_);
    std::vector<char> file(32768, '\0');
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter_.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    const GetOpenFileNameFunc get_open_file_name = open_file_name_entry();
    if (!get_open_file_name || !get_open_file_name(&ofn))
        return false;
    chosen_ = file.data();
    return !chosen_.empty();
}
