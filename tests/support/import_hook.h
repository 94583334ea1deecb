#pragma once
// Points the test program's own import of one function at a stand-in while the hook lives, for
// failures of the system that cannot be had on request (a GDI+ that will not start). Every call the
// program makes through its import table goes to the stand-in; the destructor puts the original back.
#include <windows.h>

#include <cstdint>

class ImportHook {
  public:
    ImportHook(const char* dll, const char* function, void* stand_in) {
        HMODULE exporter = GetModuleHandleA(dll);
        original_ = exporter ? reinterpret_cast<void*>(GetProcAddress(exporter, function)) : nullptr;
        if (!original_)
            return;
        auto* base = reinterpret_cast<std::uint8_t*>(GetModuleHandleA(nullptr));
        auto* nt =
            reinterpret_cast<IMAGE_NT_HEADERS32*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
        const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        for (auto* desc = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); desc->Name;
             ++desc) {
            if (lstrcmpiA(reinterpret_cast<const char*>(base + desc->Name), dll) != 0)
                continue;
            for (auto* slot = reinterpret_cast<void**>(base + desc->FirstThunk); *slot; ++slot) {
                if (*slot != original_)
                    continue;
                slot_ = slot;
                write(stand_in);
                return;
            }
        }
    }
    ~ImportHook() {
        if (slot_)
            write(original_);
    }
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    bool installed() const { return slot_ != nullptr; }
    void* original() const { return original_; }

  private:
    void write(void* target) {
        DWORD old;
        VirtualProtect(slot_, sizeof *slot_, PAGE_READWRITE, &old);
        *slot_ = target;
        VirtualProtect(slot_, sizeof *slot_, old, &old);
    }

    void* original_ = nullptr;
    void** slot_ = nullptr;
};
