#pragma once
// System functions found by name at run time: a DLL loaded through the native loader, and a walk of its
// export table.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// A resolved system function. past_prologue: the address is 5 bytes into the function, past its
// hot-patch prologue (mov edi, edi; push ebp; mov ebp, esp), so a caller must build that frame itself
// before jumping there. Without that prologue the address is the function's own entry.
struct SystemEntry {
    void* address = nullptr;
    bool past_prologue = false;
    explicit operator bool() const { return address != nullptr; }
};

// The five bytes 8B FF 55 8B EC at the address.
bool has_hot_patch_prologue(const void* function);
// The entry for a function found at address: 5 bytes in when asked and the prologue is there.
SystemEntry system_entry(void* address, bool skip_prologue);

// The module handle of a system DLL (loaded when needed) through LdrLoadDll, or null.
HMODULE load_system_dll(const char* name);

// The address of a named export, or null (also for a null module). The whole name must match, its zero
// included. A forwarded export is followed to the module it names.
void* find_export(HMODULE module, const char* name);

// load_system_dll and find_export; see SystemEntry for skip_prologue.
SystemEntry resolve_system_function(const char* dll_name, const char* function_name, bool skip_prologue);

// Calls a stdcall routine found at run time with 32-bit arguments; 0 without a call when the address is 0.
template <typename Result = std::uintptr_t, typename... Args>
Result call_function_pointer(const void* address, Args... args) {
    if (!address)
        return Result{};
    auto routine = reinterpret_cast<Result(__stdcall*)(Args...)>(const_cast<void*>(address));
    return routine(args...);
}

// The 16 bytes of an interface id given as "{...}" text; 16 zero bytes when the text is no id.
std::vector<std::uint8_t> parse_guid_text(const std::string& text);
