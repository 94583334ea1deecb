// Loads mutant images with the system's own loader, for the loader comparison: argument 1 is a folder
// (without a trailing backslash) of m<i>.dll files, argument 2 the first index, argument 3 the count. One
// line "<i> <0 or 1>" per image is appended to results.txt in that folder as soon as it is known, so that a
// crash of the system's loader on one image leaves the answers before it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const std::string folder = std::string(argv[1]) + "\\";
    const int first = std::atoi(argv[2]), count = std::atoi(argv[3]);
    HANDLE results = CreateFileA((folder + "results.txt").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                 OPEN_ALWAYS, 0, nullptr);
    if (results == INVALID_HANDLE_VALUE)
        return 3;
    for (int i = first; i < first + count; ++i) {
        HMODULE module = LoadLibraryA((folder + "m" + std::to_string(i) + ".dll").c_str());
        if (module)
            FreeLibrary(module);
        const std::string line = std::to_string(i) + (module ? " 1\n" : " 0\n");
        DWORD written = 0;
        WriteFile(results, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        FlushFileBuffers(results);
    }
    CloseHandle(results);
    return 0;
}
