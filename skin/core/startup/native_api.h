#pragma once
// Native (ntdll) functions that the user-mode MinGW headers do not declare. The Rtl string functions
// come from <winternl.h>; link ntdll.
#include <windows.h>
#include <winternl.h>

extern "C" {
NTSTATUS NTAPI ZwAllocateVirtualMemory(HANDLE process, PVOID* base, ULONG_PTR zero_bits, PSIZE_T size,
                                       ULONG allocation_type, ULONG protection);
NTSTATUS NTAPI ZwFreeVirtualMemory(HANDLE process, PVOID* base, PSIZE_T size, ULONG free_type);
NTSTATUS NTAPI LdrLoadDll(PWSTR search_path, PULONG characteristics, PUNICODE_STRING name, PVOID* handle);
}

// The pseudo-handle of the current process, as the native calls take it.
inline HANDLE current_process_handle() {
    return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
}
