// Makes a touch of freed memory fail at once in the test program that links this file: every block of
// 16 KiB or more that operator new hands out (an item store of a few dozen records is one) gets pages
// of its own, and operator delete takes the pages away without ever handing the addresses out again.
// A read or write through a reference kept across a reallocation of such a block then faults, and the
// fault ends the program with a line that says so, instead of reading stale records by luck.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t guarded_size = 16 * 1024;
constexpr std::size_t header = 16;            // the block's size, kept in front of it
constexpr std::size_t most_guarded = 1 << 14; // blocks a test program may have handed out

// Where guarded blocks begin. A guarded block starts 16 bytes into a 64 KiB aligned reservation; only
// pointers of that shape are looked up here.
void* guarded[most_guarded];
std::size_t guarded_count = 0;
SRWLOCK guard_lock = SRWLOCK_INIT;

bool guarded_shape(void* p) {
    return (reinterpret_cast<std::uintptr_t>(p) & 0xFFFF) == header;
}

LONG WINAPI report_fault(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION) {
        const auto address = reinterpret_cast<void*>(record.ExceptionInformation[1]);
        MEMORY_BASIC_INFORMATION region{};
        const bool freed =
            VirtualQuery(address, &region, sizeof region) == sizeof region && region.State == MEM_RESERVE;
        std::fprintf(stderr, "\nFAULT: %s at %p%s\n", record.ExceptionInformation[0] ? "write" : "read",
                     address, freed ? ", inside a block freed before" : "");
        std::fflush(stderr);
        ExitProcess(3);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

void* allocate(std::size_t size) {
    if (size < guarded_size) {
        void* p = std::malloc(size ? size : 1);
        if (!p)
            throw std::bad_alloc();
        return p;
    }
    auto* base = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, size + header, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (!base)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(base) = size;
    void* p = base + header;
    AcquireSRWLockExclusive(&guard_lock);
    const bool kept = guarded_count < most_guarded;
    if (kept)
        guarded[guarded_count++] = p;
    ReleaseSRWLockExclusive(&guard_lock);
    if (!kept) {
        std::fprintf(stderr, "freed-memory guard: too many large blocks\n");
        std::abort();
    }
    return p;
}

void release(void* p) {
    if (!p)
        return;
    if (guarded_shape(p)) {
        AcquireSRWLockExclusive(&guard_lock);
        bool found = false;
        for (std::size_t i = 0; i < guarded_count; ++i) {
            if (guarded[i] == p) {
                guarded[i] = guarded[--guarded_count];
                found = true;
                break;
            }
        }
        ReleaseSRWLockExclusive(&guard_lock);
        if (found) {
            auto* base = static_cast<unsigned char*>(p) - header;
            const std::size_t size = *reinterpret_cast<std::size_t*>(base);
            // Decommitted but still reserved: the addresses stay unusable for the rest of the run.
            VirtualFree(base, size + header, MEM_DECOMMIT);
            return;
        }
    }
    std::free(p);
}

struct InstallFaultReport {
    InstallFaultReport() { SetUnhandledExceptionFilter(report_fault); }
} install_fault_report;

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    release(p);
}
