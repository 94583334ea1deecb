#include "tests/support/temp_folder.h"
#include "tests/support/wine_path.h"

#include <gtest/gtest.h>

// The component's globals are released by the exit routine, after the routines registered before it
// and before those registered after it, with exit code 0, on both ways a program ends; a skinned window
// that outlives them runs through nothing freed, and a closed one gives back its surfaces before the
// component shuts down.
TEST(GlobalsExit, DestroyGlobalsRunsOnceAtProgramEndOnBothPaths) {
    for (const char* mode : {"close", "end"}) {
        TempFolder folder;
        const std::string log = folder.path() + "exit.log";
        std::string command = "\"" + wine_path(GLOBALS_EXIT_PROBE_EXE) + "\" " + mode + " " + log;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        ASSERT_TRUE(
            CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        ASSERT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0) << mode;
        DWORD code = 1;
        GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
        EXPECT_EQ(code, 0u) << mode;
        EXPECT_EQ(read_file(log), std::string(mode) == "close" ? "sabc" : "abc") << mode;
    }
}
