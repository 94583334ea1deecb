#include "gdip/base/gdip_region_data.h"

#include <cstring>
#include <vector>

namespace {
constexpr uint32_t kMagicMask = 0xFFFFF000, kMagic = 0xDBC01000;
constexpr uint32_t kRect = 0x10000000, kPath = 0x10000001, kEmpty = 0x10000002, kInfinite = 0x10000003;
constexpr uint32_t kCompressedPoints = 0x4000, kRunLengthFlags = 0x1800;
constexpr size_t kHeaderSize = 16, kPathHeaderSize = 12;
// Deeper trees come only from damaged data; GDI+ parses them recursively.
constexpr size_t kMaxDepth = 4096;

class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool read(uint32_t& value) {
        if (size_ - offset_ < 4)
            return false;
        std::memcpy(&value, data_ + offset_, 4);
        offset_ += 4;
        return true;
    }
    bool skip(uint64_t bytes) {
        if (bytes > size_ - offset_)
            return false;
        offset_ += static_cast<size_t>(bytes);
        return true;
    }
    const uint8_t* here() const { return data_ + offset_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
};

// A path node's own record: version, point count, flags, points, one type byte per point.
bool path_fits(const uint8_t* path, uint32_t length) {
    if (length < kPathHeaderSize)
        return false;
    uint32_t count = 0, flags = 0;
    std::memcpy(&count, path + 4, 4);
    std::memcpy(&flags, path + 8, 4);
    if (flags & kRunLengthFlags)
        return true; // variable-length encodings: only the node's length can be checked
    const uint64_t point_size = (flags & kCompressedPoints) ? 4 : 8;
    const uint64_t types = (static_cast<uint64_t>(count) + 3) / 4 * 4;
    return kPathHeaderSize + count * point_size + types <= length;
}
} // namespace

bool is_complete_region_data(const uint8_t* data, size_t size) {
    if (!data || size < kHeaderSize)
        return false;
    Reader reader(data, size);
    uint32_t data_size = 0, checksum = 0, magic = 0, node_count = 0;
    // The size and checksum are not checked: GDI+ itself reads by the tree, and not every GDI+ fills
    // in the checksum.
    if (!reader.read(data_size) || !reader.read(checksum) || !reader.read(magic) ||
        !reader.read(node_count) || (magic & kMagicMask) != kMagic)
        return false;
    // Children still to read, per open combine node; the root counts as one.
    std::vector<int> pending{1};
    while (!pending.empty()) {
        if (pending.back() == 0) {
            pending.pop_back();
            continue;
        }
        --pending.back();
        uint32_t type = 0;
        if (!reader.read(type))
            return false;
        if (type >= 1 && type <= 5) { // intersect, union, xor, exclude, complement
            if (pending.size() >= kMaxDepth)
                return false;
            pending.push_back(2);
        } else if (type == kRect) {
            if (!reader.skip(16))
                return false;
        } else if (type == kPath) {
            uint32_t length = 0;
            if (!reader.read(length))
                return false;
            const uint8_t* path = reader.here();
            if (!reader.skip(length) || !path_fits(path, length))
                return false;
        } else if (type != kEmpty && type != kInfinite) {
            return false;
        }
    }
    return true;
}
