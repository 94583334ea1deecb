#pragma once
// A drop handle as the shell builds it for WM_DROPFILES: DROPFILES with the drop point (client
// coordinates), then the ANSI names, each ended by a zero, and a zero after the last. The receiver
// releases it with DragFinish.
#include <windows.h>

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

inline HDROP make_drop(const std::vector<std::string>& names, POINT at = {0, 0}) {
    std::size_t size = sizeof(DROPFILES) + 1;
    for (const std::string& n : names)
        size += n.size() + 1;
    HGLOBAL memory = GlobalAlloc(GHND, size);
    auto* files = static_cast<DROPFILES*>(GlobalLock(memory));
    files->pFiles = sizeof(DROPFILES);
    files->pt = at;
    files->fWide = FALSE;
    char* text = reinterpret_cast<char*>(files) + sizeof(DROPFILES);
    for (const std::string& n : names) {
        std::memcpy(text, n.c_str(), n.size() + 1);
        text += n.size() + 1;
    }
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}
