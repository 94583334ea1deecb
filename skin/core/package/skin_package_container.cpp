// The "KVR!" container of a SkinPackage: a 32-byte header, then the payload (directory, slot table
// and data area), LZMA-packed when the library is there and scrambled word by word with the key hash.
//
// A container may be damaged or hostile: every length, offset, count and id is checked against the
// buffer it points into before it is used, and a bad one gives a load code, never a read outside.
#include "skin/core/package/skin_package.h"

#include "skin/core/package/package_hash.h"
#include "skin/core/package/package_lzma.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t header_size = sizeof(PackageHeader);
constexpr std::size_t directory_size = sizeof(PackageDirectory);

bool entry_is_zero(const PackageEntry& entry) {
    static const PackageEntry zero{};
    return std::memcmp(&entry, &zero, sizeof entry) == 0;
}

// [offset, offset + length) lies inside a data area of size bytes.
bool range_inside(std::uint32_t offset, std::uint32_t length, std::size_t size) {
    return offset <= size && length <= size - offset;
}

} // namespace

bool SkinPackage::load(const std::vector<std::uint8_t>& container,
                       const std::optional<std::vector<std::uint8_t>>& key) {
    if (is_open())
        return fail(PackageError::AlreadyOpen);
    reset_store_state();
    // A rejected container leaves nothing of itself behind for the next create or load.
    auto reject = [this](PackageError code) {
        slots_.release();
        reset_store_state();
        return fail(code);
    };

    if (container.size() <= header_size)
        return reject(PackageError::ContainerTooShort);
    std::memcpy(&header_, container.data(), header_size);
    if (std::memcmp(header_.magic, package_magic, sizeof package_magic) != 0)
        return reject(PackageError::BadMagic);
    if (header_.format_tag != format_tag_)
        return reject(PackageError::BadFormatTag);
    if (static_cast<std::int32_t>(header_.stored_length) <= 0 ||
        header_.stored_length > container.size() - header_size)
        return reject(PackageError::BadStoredLength);
    if (key) {
        if (key->empty())
            return reject(PackageError::EmptyKey);
        key_hash_ = package_hash(*key);
    }
    header_.payload_hash ^= key_hash_;

    std::vector<std::uint8_t> payload(container.begin() + header_size,
                                      container.begin() + header_size + header_.stored_length);
    // Checked on the scrambled bytes: a wrong key never reaches the decoder.
    if (package_hash(payload) != header_.payload_hash)
        return reject(PackageError::PayloadHashMismatch);
    xor_words(payload.data(), payload.size() / 4, key_hash_);

    if (header_.compressed != 0) {
        std::uint32_t properties[2];
        std::memcpy(properties, header_.lzma_properties, sizeof properties);
        std::size_t plain_length = header_.plain_length;
        std::vector<std::uint8_t> plain;
        lzma_uncompress_bytes(payload, plain_length, properties[0], properties[1], plain);
        payload.swap(plain);
    }
    if (payload.empty())
        return reject(PackageError::EmptyPayload);

    // Directory, then a slot table that fits, then the data area: the rest of the payload.
    if (payload.size() < directory_size)
        return reject(PackageError::BadDirectory);
    std::memcpy(&directory_, payload.data(), directory_size);
    const auto capacity = static_cast<std::int32_t>(directory_.capacity);
    const auto used = static_cast<std::int32_t>(directory_.used_count);
    if (capacity <= 0 || used < 0 || used > capacity)
        return reject(PackageError::BadDirectory);
    const std::size_t after_directory = payload.size() - directory_size;
    if (directory_.capacity > after_directory / sizeof(PackageEntry))
        return reject(PackageError::BadDirectory);
    const std::size_t table_size = std::size_t{directory_.capacity} * sizeof(PackageEntry);

    if (!slots_.allocate(directory_.capacity))
        return reject(PackageError::TableAllocationFailed);
    std::memcpy(slots_.data(), payload.data() + directory_size, table_size);
    if (!read_records(payload.data() + directory_size + table_size, after_directory - table_size))
        return reject(PackageError::BadDirectory);

    // A directory whose used count disagrees with its slots is corrected, and the load still succeeds.
    directory_.used_count = static_cast<std::uint32_t>(count_used_slots());
    last_error_ = PackageError::None;
    return true;
}

// Fills the records from the data area; false when a slot does not describe a record inside it.
bool SkinPackage::read_records(const std::uint8_t* data, std::size_t data_size) {
    records_.clear();
    // Saved data areas hold each name and value once, so their lengths add up to at most the area:
    // this also keeps overlapping ranges from multiplying the memory a small container costs.
    std::uint64_t total = 0;
    for (std::uint32_t id = 1; id <= slots_.capacity(); ++id) {
        const PackageEntry& entry = slots_.slot(id);
        if (entry.id == 0) {
            // A free slot is all zeros; other words would confuse the scans and the next save.
            if (!entry_is_zero(entry))
                return false;
            continue;
        }
        if (entry.id != id)
            return false;
        total += std::uint64_t{entry.name_length} + entry.value_length;
        if (total > data_size)
            return false;
        Record record;
        if (entry.name_length > 0) {
            if (!range_inside(entry.name_offset, entry.name_length, data_size))
                return false;
            const char* name = reinterpret_cast<const char*>(data + entry.name_offset);
            // The name ends with its zero byte and holds no earlier one.
            if (strnlen(name, entry.name_length) != entry.name_length - 1)
                return false;
            record.name.assign(name, entry.name_length - 1);
        }
        if (entry.value_length > 0) {
            if (!range_inside(entry.value_offset, entry.value_length, data_size))
                return false;
            record.value.assign(data + entry.value_offset, data + entry.value_offset + entry.value_length);
        }
        records_.emplace(id, std::move(record));
    }
    return true;
}

bool SkinPackage::save(std::vector<std::uint8_t>& out) {
    out.clear();
    if (!is_open())
        return fail(PackageError::NotOpen);

    std::vector<std::uint8_t> data;
    data.reserve(total_data_size());
    for (std::uint32_t id = 1; id <= slots_.capacity(); ++id) {
        PackageEntry& entry = slots_.slot(id);
        if (entry.id == 0)
            continue;
        const Record& record = records_[id];
        entry.name_offset = static_cast<std::uint32_t>(data.size());
        if (entry.name_length > 0) {
            data.insert(data.end(), record.name.begin(), record.name.end());
            data.resize(entry.name_offset + entry.name_length, 0); // the zero byte
        }
        entry.value_offset = static_cast<std::uint32_t>(data.size());
        data.insert(data.end(), record.value.begin(), record.value.end());
    }

    directory_.read_only = save_read_only_ ? 1 : 0;
    directory_.table_hash = package_hash_range(slots_.data(), slots_.size_bytes());

    std::vector<std::uint8_t> payload(directory_size + slots_.size_bytes() + data.size());
    std::memcpy(payload.data(), &directory_, directory_size);
    std::memcpy(payload.data() + directory_size, slots_.data(), slots_.size_bytes());
    if (!data.empty())
        std::memcpy(payload.data() + directory_size + slots_.size_bytes(), data.data(), data.size());
    header_.plain_length = static_cast<std::uint32_t>(payload.size());

    std::uint32_t properties[2];
    std::vector<std::uint8_t> packed;
    if (lzma_compress_bytes(payload, properties[0], properties[1], packed)) {
        header_.compressed = 1;
        std::memcpy(header_.lzma_properties, properties, sizeof properties);
        payload.swap(packed);
    } else {
        // No library, or it failed: a plain container, which load reads just as well.
        header_.compressed = 0;
        std::memset(header_.lzma_properties, 0, sizeof header_.lzma_properties);
    }
    header_.stored_length = static_cast<std::uint32_t>(payload.size());
    xor_words(payload.data(), payload.size() / 4, key_hash_);
    header_.payload_hash = package_hash(payload) ^ key_hash_;

    out.resize(header_size + payload.size());
    std::memcpy(out.data(), &header_, header_size);
    std::memcpy(out.data() + header_size, payload.data(), payload.size());
    last_error_ = PackageError::None;
    return true;
}
