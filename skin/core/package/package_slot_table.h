#pragma once
// The store's slot table: capacity 40-byte entries in one block of zero-filled pages, so that it is
// saved, loaded and hashed as one block.
#include "skin/core/package/package_layout.h"

#include <cstddef>
#include <cstdint>

class PackageSlotTable {
  public:
    PackageSlotTable() = default;
    ~PackageSlotTable() { release(); }
    PackageSlotTable(const PackageSlotTable&) = delete;
    PackageSlotTable& operator=(const PackageSlotTable&) = delete;
    PackageSlotTable(PackageSlotTable&& other) noexcept;
    PackageSlotTable& operator=(PackageSlotTable&& other) noexcept;

    // Commits capacity zeroed entries; false (and empty) when capacity x 40 does not fit or the pages
    // cannot be had. Only an empty table allocates.
    bool allocate(std::uint32_t capacity);
    // Releases the pages; false when the system refused, and the table then stays as it was.
    bool release();

    bool empty() const { return entries_ == nullptr; }
    std::uint32_t capacity() const { return capacity_; }
    std::size_t size_bytes() const { return std::size_t{capacity_} * sizeof(PackageEntry); }
    // Slot of id 1 to capacity; the caller checks the range.
    PackageEntry& slot(std::uint32_t id) { return entries_[id - 1]; }
    const PackageEntry& slot(std::uint32_t id) const { return entries_[id - 1]; }
    PackageEntry* data() { return entries_; }
    const PackageEntry* data() const { return entries_; }

  private:
    PackageEntry* entries_ = nullptr;
    std::uint32_t capacity_ = 0;
};
