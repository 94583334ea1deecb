#pragma once
// Runs one disabled test of this same executable in a child process and returns its exit code, for
// calls that may end the process: Wine exports some flat functions as stubs that raise an exception
// (0x80000100) instead of returning a status.

#include <windows.h>

#include <string>

inline constexpr DWORD kWineUnimplementedStub = 0x80000100;

inline DWORD run_test_in_child(const std::string& filter) {
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string command = "\"" + std::string(exe) +
                          "\" --gtest_also_run_disabled_tests --gtest_brief=1 --gtest_filter=" + filter;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return static_cast<DWORD>(-1);
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}
