/*
 * Owns one block of pages taken straight from the system and used as an array of slots. A null
 * entries_ means empty, and capacity_ is then 0; allocate, release and the moves change both
 * together. Moving hands the block over and empties the source, so just one table frees it.
 */
#include "skin/core/package/package_slot_table.h"

#include "skin/core/startup/native_api.h"

#include <cstdint>
#include <limits>
#include <utility>

PackageSlotTable::PackageSlotTable(PackageSlotTable&& other) noexcept
    : entries_(std::exchange(other.entries_, nullptr)), capacity_(std::exchange(other.capacity_, 0)) {}

PackageSlotTable& PackageSlotTable::operator=(PackageSlotTable&& other) noexcept {
    if (this != &other) {
        // The old block has to go before its pointer is overwritten, or its pages would leak.
        release();
        entries_ = std::exchange(other.entries_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

bool PackageSlotTable::allocate(std::uint32_t capacity) {
    if (entries_ != nullptr || capacity == 0)
        return false;
    // capacity x 40 must not wrap in a 32-bit size.
    if (capacity > std::numeric_limits<SIZE_T>::max() / sizeof(PackageEntry))
        return false;
    PVOID base = nullptr;
    // 4096 slots take 4096 * 40 = 163840 bytes.
    SIZE_T size = SIZE_T{capacity} * sizeof(PackageEntry);
    const NTSTATUS status = ZwAllocateVirtualMemory(current_process_handle(), &base, 0, &size,
                                                    MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (status < 0 || base == nullptr)
        return false;
    entries_ = static_cast<PackageEntry*>(base);
    capacity_ = capacity;
    return true;
}

bool PackageSlotTable::release() {
    if (entries_ == nullptr)
        return true;
    PVOID base = entries_;
    // MEM_RELEASE needs a size of 0 and frees the whole reservation.
    SIZE_T size = 0;
    if (ZwFreeVirtualMemory(current_process_handle(), &base, &size, MEM_RELEASE) < 0)
        return false;
    entries_ = nullptr;
    capacity_ = 0;
    return true;
}
