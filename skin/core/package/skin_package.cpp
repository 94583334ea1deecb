/*
 * Keeps each record in two places that must agree: a slot with its hashes, lengths and flags, and
 * a map element with the name and value bytes under the same id. create() makes the slot table,
 * and operations that read or change a record by its id first pass checked_slot(), which tests the
 * store, the rights and the slot. Searches go through scan(), which looks only at the hashes in
 * the slots. The outcome is left in last_error_, where a later call overwrites it, so it has to be
 * read before the next operation.
 */
#include "skin/core/package/skin_package.h"

#include "skin/core/package/default_key_hash.h"
#include "skin/core/package/package_hash.h"

#include <cstring>

namespace {

// Counting the zero byte keeps this in step with name_length: "ab" is hashed over 3 bytes and has
// a length of 3.
std::uint32_t name_hash_of(const std::string& text) {
    // Names are hashed with their terminating zero byte.
    return package_hash_range(text.c_str(), text.size() + 1);
}

} // namespace

// Building from c_str() cuts the text at its first zero byte, so "ab", zero, "cd" becomes "ab".
// Names pass through here before they are checked, hashed or compared, which makes stored and
// looked-up names agree.
std::string package_text(const std::string& text) {
    return std::string(text.c_str());
}

SkinPackage::SkinPackage() : key_hash_(default_key_hash) {
    reset_store_state();
}

SkinPackage::~SkinPackage() {
    close();
    allow_duplicates_ = false;
}

// When the new table cannot be allocated, the result is a closed store carrying
// TableAllocationFailed, so the caller has to check is_open() on it.
SkinPackage SkinPackage::copy() const {
    SkinPackage other;
    other.format_tag_ = format_tag_;
    other.key_hash_ = key_hash_;
    other.last_error_ = last_error_;
    other.save_read_only_ = save_read_only_;
    other.allow_duplicates_ = allow_duplicates_;
    other.reserved_value_ = reserved_value_;
    other.header_ = header_;
    other.directory_ = directory_;
    if (is_open()) {
        if (other.slots_.allocate(slots_.capacity())) {
            // The slots are plain words without pointers, so a block copy is enough. The ids in
            // them still match the keys of the copied map.
            std::memcpy(other.slots_.data(), slots_.data(), slots_.size_bytes());
            other.records_ = records_;
        } else {
            other.reset_store_state();
            other.last_error_ = PackageError::TableAllocationFailed;
        }
    }
    return other;
}

// Leaves the slot table, last_error_, allow_duplicates_ and the reserved value alone; a caller
// with an open table has to release it separately.
void SkinPackage::reset_store_state() {
    key_hash_ = default_key_hash;
    save_read_only_ = false;
    header_ = PackageHeader{};
    directory_ = PackageDirectory{};
    directory_.capacity = package_default_capacity;
    records_.clear();
}

bool SkinPackage::fail(PackageError code) {
    last_error_ = code;
    return false;
}

int SkinPackage::fail_zero(PackageError code) {
    last_error_ = code;
    return 0;
}

// The constant 1 tells a caller that the code was set; it does not depend on the code.
int SkinPackage::set_last_error(PackageError code) {
    last_error_ = code;
    return 1;
}

bool SkinPackage::create(const PackageCreateArgs& args) {
    if (is_open())
        return fail(PackageError::AlreadyOpen);
    key_hash_ = default_key_hash;
    // Every check before the first change: a refused create leaves the directory as it was.
    std::string name;
    if (args.name) {
        name = package_text(*args.name);
        // At most 255 bytes, so that the 256-byte field keeps a zero at its end.
        if (name.empty() || name.size() > package_name_size - 1)
            return fail(PackageError::BadStoreName);
    }
    if (args.key && args.key->empty())
        return fail(PackageError::EmptyKey);
    if (args.capacity && *args.capacity < 1)
        return fail(PackageError::CapacityBelowOne);
    // Without a capacity, the one the directory holds (a closed store's, or the default).
    const std::uint32_t capacity =
        args.capacity ? static_cast<std::uint32_t>(*args.capacity) : directory_.capacity;
    // The last step that can fail. The directory and header are written only once the table
    // exists.
    if (!slots_.allocate(capacity))
        return fail(PackageError::TableAllocationFailed);

    if (args.name) {
        // The name hash covers all 256 bytes, so the rest of a longer earlier name would change
        // it. Without a new name, the old name and its hash both stay.
        std::memset(directory_.name, 0, package_name_size);
        std::memcpy(directory_.name, name.data(), name.size());
        directory_.name_hash = package_hash_range(directory_.name, package_name_size);
    }
    if (args.key)
        key_hash_ = package_hash(*args.key);
    directory_.capacity = capacity;
    // This does not lock the store being created: is_read_only() looks at directory_.read_only,
    // which stays as it is here, so records can still be added.
    if (args.read_only)
        save_read_only_ = *args.read_only;
    directory_.used_count = 0;
    std::memcpy(header_.magic, package_magic, sizeof package_magic);
    header_.format_tag = format_tag_;
    last_error_ = PackageError::None;
    return true;
}

// Closing a store that is not open returns false without setting an error code.
bool SkinPackage::close() {
    if (!is_open())
        return false;
    // If the system refuses to free the pages, nothing else has been touched yet and the store
    // stays open with its records.
    if (!slots_.release())
        return fail(PackageError::TableReleaseFailed);
    key_hash_ = default_key_hash;
    records_.clear();
    // The name and capacity stay for a later create; the read-only state does not, or that create would
    // give a new store that refuses every change and saves read-only without being asked to.
    directory_.read_only = 0;
    save_read_only_ = false;
    last_error_ = PackageError::None;
    return true;
}

// The order of the checks decides which error is reported: a closed store before a read-only one,
// then the range, then the free slot, and protection last. Change skips the protection test; only
// ChangeUnprotected makes it.
PackageEntry* SkinPackage::checked_slot(int id, Access access) {
    if (!is_open()) {
        fail(PackageError::NotOpen);
        return nullptr;
    }
    if (access != Access::Read && is_read_only()) {
        fail(PackageError::ReadOnly);
        return nullptr;
    }
    // Testing for id < 1 first keeps a negative number from turning into a large unsigned one in
    // the cast.
    if (id < 1 || static_cast<std::uint32_t>(id) > slots_.capacity()) {
        fail(PackageError::IdOutOfRange);
        return nullptr;
    }
    PackageEntry& entry = slots_.slot(static_cast<std::uint32_t>(id));
    // A free slot holds 0 and an id is at least 1, so this comparison catches free slots as well.
    if (entry.id != static_cast<std::uint32_t>(id)) {
        fail(PackageError::NoSuchRecord);
        return nullptr;
    }
    if (access == Access::ChangeUnprotected && entry.is_protected != 0) {
        fail(PackageError::ReadOnly);
        return nullptr;
    }
    return &entry;
}

// The entry is built in a local copy and stored after the last check, so a refused add leaves the
// table, the map and the count unchanged.
int SkinPackage::add(const std::optional<std::string>& name, const std::vector<std::uint8_t>& value,
                     const PackageAddOptions& options) {
    if (!is_open())
        return fail_zero(PackageError::NotOpen);
    if (is_read_only())
        return fail_zero(PackageError::ReadOnly);
    if (directory_.used_count >= slots_.capacity())
        return fail_zero(PackageError::StoreFull);
    if (value.empty())
        return fail_zero(PackageError::EmptyValue);
    const int id = first_free_slot();
    // Reached only when used_count is below the capacity although no slot is free, so the count
    // and the table disagree.
    if (id == 0)
        return fail_zero(PackageError::NoFreeSlot);

    PackageEntry entry{};
    entry.id = static_cast<std::uint32_t>(id);
    entry.is_protected = options.is_protected.value_or(false) ? 1 : 0;
    entry.value_hash = package_hash(value);
    // Only hashes are compared, so a different value with the same hash is refused too.
    // allow_duplicates_ lifts this check for values; the name check further down ignores it.
    if (!allow_duplicates_ && value_hash_exists(entry.value_hash))
        return fail_zero(PackageError::ValueAlreadyStored);
    entry.value_length = static_cast<std::uint32_t>(value.size());
    std::string text;
    if (name) {
        text = package_text(*name);
        if (text.empty())
            return fail_zero(PackageError::EmptyName);
        entry.name_length = static_cast<std::uint32_t>(text.size() + 1);
        entry.name_hash = name_hash_of(text);
        if (name_hash_exists(entry.name_hash))
            return fail_zero(PackageError::NameInUse);
    }
    entry.user_value = static_cast<std::uint32_t>(options.user_value.value_or(0));

    // The map element and the slot are written together under the same id; readers take the bytes
    // from one and the lengths and hashes from the other.
    records_[entry.id] = Record{std::move(text), value};
    slots_.slot(entry.id) = entry;
    // Counted afresh from the slots instead of incremented, which also corrects a count that had
    // drifted.
    directory_.used_count = static_cast<std::uint32_t>(count_used_slots());
    last_error_ = PackageError::None;
    return id;
}

bool SkinPackage::remove(int id) {
    PackageEntry* entry = checked_slot(id, Access::ChangeUnprotected);
    if (entry == nullptr)
        return false;
    // The map element has to go first, because clearing the slot also zeroes the id used as its
    // key. The cleared slot is free again, and a later add can give the same id to another record.
    records_.erase(entry->id);
    *entry = PackageEntry{};
    --directory_.used_count;
    last_error_ = PackageError::None;
    return true;
}

// The name, user value and read count stay; only the bytes, their hash and their length change.
bool SkinPackage::replace_value(int id, const std::vector<std::uint8_t>& value) {
    PackageEntry* entry = checked_slot(id, Access::ChangeUnprotected);
    if (entry == nullptr)
        return false;
    if (value.empty())
        return fail(PackageError::EmptyValue);
    const std::uint32_t hash = package_hash(value);
    // The record's own hash counts too: storing the same value again is refused.
    if (!allow_duplicates_ && value_hash_exists(hash))
        return fail(PackageError::ValueAlreadyStored);
    records_[entry->id].value = value;
    entry->value_hash = hash;
    entry->value_length = static_cast<std::uint32_t>(value.size());
    last_error_ = PackageError::None;
    return true;
}

bool SkinPackage::rename(int id, const std::string& name) {
    PackageEntry* entry = checked_slot(id, Access::ChangeUnprotected);
    if (entry == nullptr)
        return false;
    std::string text = package_text(name);
    if (text.empty())
        return fail(PackageError::EmptyName);
    const std::uint32_t hash = name_hash_of(text);
    // The record's own name counts as in use, so renaming a record to the name it already has is
    // refused.
    if (name_hash_exists(hash))
        return fail(PackageError::NameInUse);
    entry->name_length = static_cast<std::uint32_t>(text.size() + 1);
    entry->name_hash = hash;
    records_[entry->id].name = std::move(text);
    last_error_ = PackageError::None;
    return true;
}

// The output is emptied before any check, so a failed read never leaves the bytes of an earlier
// one in it.
bool SkinPackage::get_value(int id, std::vector<std::uint8_t>& out) {
    out.clear();
    PackageEntry* entry = checked_slot(id, Access::Read);
    if (entry == nullptr)
        return false;
    // The counter is part of the slot, so reading changes the table even though the access asked
    // for is Read.
    ++entry->read_count;
    out = records_[entry->id].value;
    last_error_ = PackageError::None;
    return true;
}

bool SkinPackage::get_value_by_name(const std::string& name, std::vector<std::uint8_t>& out) {
    out.clear();
    const int id = find_by_name(name);
    // find_by_name() has already set the error code, either EmptyName or NoSuchRecord.
    if (id == 0)
        return false;
    return get_value(id, out);
}

// 0 is also a possible user value; only last_error() tells it from a failure.
int SkinPackage::get_user_value(int id) {
    const PackageEntry* entry = checked_slot(id, Access::Read);
    if (entry == nullptr)
        return 0;
    last_error_ = PackageError::None;
    return static_cast<int>(entry->user_value);
}

bool SkinPackage::set_user_value(int id, int value) {
    // Change instead of ChangeUnprotected: the user value of a protected record may still be set.
    PackageEntry* entry = checked_slot(id, Access::Change);
    if (entry == nullptr)
        return false;
    entry->user_value = static_cast<std::uint32_t>(value);
    last_error_ = PackageError::None;
    return true;
}

bool SkinPackage::set_protected(int id, bool flag) {
    // Must not ask for an unprotected record, or protection could never be taken off again.
    PackageEntry* entry = checked_slot(id, Access::Change);
    if (entry == nullptr)
        return false;
    entry->is_protected = flag ? 1 : 0;
    last_error_ = PackageError::None;
    return true;
}

// False also comes back for a failed call, with the reason in last_error().
bool SkinPackage::is_protected(int id) {
    const PackageEntry* entry = checked_slot(id, Access::Read);
    if (entry == nullptr)
        return false;
    last_error_ = PackageError::None;
    return entry->is_protected != 0;
}

std::string SkinPackage::entry_name(int id) {
    const PackageEntry* entry = checked_slot(id, Access::Read);
    // An unnamed record gives an empty string as well, but with the error code None.
    if (entry == nullptr)
        return {};
    last_error_ = PackageError::None;
    return records_[entry->id].name;
}

int SkinPackage::read_count(int id) {
    const PackageEntry* entry = checked_slot(id, Access::Read);
    if (entry == nullptr)
        return 0;
    last_error_ = PackageError::None;
    return static_cast<int>(entry->read_count);
}

bool SkinPackage::value_intact(int id) {
    const PackageEntry* entry = checked_slot(id, Access::Read);
    if (entry == nullptr)
        return false;
    last_error_ = PackageError::None;
    // The bytes are hashed again and compared with the hash kept when the value was stored.
    return package_hash(records_[entry->id].value) == entry->value_hash;
}

// False means either a closed store, with NotOpen set and out untouched, or damage, with at least
// one id in out.
bool SkinPackage::list_damaged(std::vector<int>& out) {
    if (!is_open())
        return fail(PackageError::NotOpen);
    out.clear();
    std::uint32_t passed = 0;
    // Stops once as many used slots have passed as the directory counts: with 2 records in slots 1
    // and 5, slot 6 and later are not visited.
    for (std::uint32_t id = 1; id <= slots_.capacity() && passed < directory_.used_count; ++id) {
        const PackageEntry& entry = slots_.slot(id);
        if (entry.id == 0)
            continue;
        ++passed;
        if (package_hash(records_[entry.id].value) != entry.value_hash)
            out.push_back(static_cast<int>(id));
    }
    return out.empty();
}

int SkinPackage::enumerate(std::vector<PackageRecordInfo>& out) {
    if (!is_open())
        return fail_zero(PackageError::NotOpen);
    out.clear();
    std::uint32_t passed = 0;
    for (std::uint32_t id = 1; id <= slots_.capacity() && passed < directory_.used_count; ++id) {
        const PackageEntry& entry = slots_.slot(id);
        if (entry.id == 0)
            continue;
        ++passed;
        const Record& record = records_[entry.id];
        // The pointers lead into the map's elements, which stay in place when other records are
        // added or removed. An unnamed record gets a pointer to an empty string and a name_length
        // of 0.
        out.push_back(PackageRecordInfo{
            static_cast<std::int32_t>(entry.id), static_cast<std::int32_t>(entry.read_count),
            entry.is_protected != 0 ? 1 : 0, static_cast<std::int32_t>(entry.user_value), record.name.c_str(),
            static_cast<std::int32_t>(entry.name_length), record.value.data(),
            static_cast<std::int32_t>(entry.value_length)});
    }
    last_error_ = PackageError::None;
    return static_cast<int>(out.size());
}

std::string SkinPackage::store_name() {
    if (!is_open()) {
        fail(PackageError::NotOpen);
        return {};
    }
    last_error_ = PackageError::None;
    const char* name = reinterpret_cast<const char*>(directory_.name);
    // The length is bounded by the field, so a name without a zero byte is not read past its 256
    // bytes.
    return std::string(name, strnlen(name, package_name_size));
}

// Without an argument this only reports the setting. It works on a closed store too and sets no
// error code.
bool SkinPackage::allow_duplicates(std::optional<bool> set_to) {
    if (set_to)
        allow_duplicates_ = *set_to;
    return allow_duplicates_;
}

bool SkinPackage::has_custom_key() const {
    return key_hash_ != default_key_hash;
}

bool SkinPackage::id_in_use(int id) {
    if (!is_open())
        return fail(PackageError::NotOpen);
    // The range test has to come first, since slot() indexes without checking. An unused or
    // out-of-range id gives false without an error code.
    return id >= 1 && static_cast<std::uint32_t>(id) <= slots_.capacity() &&
           slots_.slot(static_cast<std::uint32_t>(id)).id == static_cast<std::uint32_t>(id);
}

bool SkinPackage::set_key(const std::vector<std::uint8_t>& key) {
    if (!is_open())
        return fail(PackageError::NotOpen);
    if (is_read_only())
        return fail(PackageError::ReadOnly);
    if (key.empty())
        return fail(PackageError::EmptyKey);
    // Only the hash of the key is kept. The records in memory are not scrambled, so none of them
    // has to be rewritten.
    key_hash_ = package_hash(key);
    last_error_ = PackageError::None;
    return true;
}

bool SkinPackage::check_key(const std::vector<std::uint8_t>& key) {
    if (!is_open())
        return fail(PackageError::NotOpen);
    if (key.empty())
        return fail(PackageError::EmptyKey);
    // A wrong key is an answer and not an error: the result is false with the code None.
    last_error_ = PackageError::None;
    return package_hash(key) == key_hash_;
}

int SkinPackage::find_by_value(const std::vector<std::uint8_t>& value) {
    if (value.empty())
        return fail_zero(PackageError::EmptyLookupValue);
    // On a closed store the scan finds nothing, so the code becomes NoSuchRecord and not NotOpen.
    const int id = find_by_value_hash(package_hash(value));
    last_error_ = id == 0 ? PackageError::NoSuchRecord : PackageError::None;
    return id;
}

int SkinPackage::find_by_name(const std::string& name) {
    const std::string text = package_text(name);
    if (text.empty())
        return fail_zero(PackageError::EmptyName);
    // The hash alone decides, and the stored name is not compared; name_hash_exists() keeps add()
    // and rename() from giving two records the same name hash.
    const int id = find_by_name_hash(name_hash_of(text));
    last_error_ = id == 0 ? PackageError::NoSuchRecord : PackageError::None;
    return id;
}

// The result and found can differ: a match on a free slot sets found but returns that slot's id,
// 0. The find functions use the id and the exists functions use found.
int SkinPackage::scan(ScanField field, std::uint32_t hash, bool* found) const {
    *found = false;
    const std::uint32_t used = directory_.used_count;
    // close() leaves used_count as it was, so a count above 0 does not prove there is a table to
    // walk.
    if (used == 0 || !is_open())
        return 0;
    std::uint32_t passed = 0;
    for (std::uint32_t id = 1; id <= slots_.capacity(); ++id) {
        const PackageEntry& entry = slots_.slot(id);
        // Free slots are compared too: their words are 0, so a hash of 0 matches the first free one.
        if ((field == ScanField::Name ? entry.name_hash : entry.value_hash) == hash) {
            *found = true;
            return static_cast<int>(entry.id);
        }
        // With 2 records in slots 1 and 4, slots 2 and 3 are compared on the way and the walk ends
        // after slot 4.
        if (entry.id != 0 && ++passed >= used)
            break;
    }
    return 0;
}

int SkinPackage::find_by_name_hash(std::uint32_t hash) const {
    bool found;
    return scan(ScanField::Name, hash, &found);
}

int SkinPackage::find_by_value_hash(std::uint32_t hash) const {
    bool found;
    return scan(ScanField::Value, hash, &found);
}

// The returned id is dropped on purpose, because 0 would not show a match on a free slot.
bool SkinPackage::name_hash_exists(std::uint32_t hash) const {
    bool found;
    scan(ScanField::Name, hash, &found);
    return found;
}

bool SkinPackage::value_hash_exists(std::uint32_t hash) const {
    bool found;
    scan(ScanField::Value, hash, &found);
    return found;
}

// The lowest free number wins: with slots 1 and 3 used, the next record gets id 2. A result of 0
// means the table is full or the store is closed.
int SkinPackage::first_free_slot() const {
    for (std::uint32_t id = 1; id <= slots_.capacity(); ++id)
        if (slots_.slot(id).id == 0)
            return static_cast<int>(id);
    return 0;
}

// Walks the whole table without relying on used_count, which is why add() can set that count from
// it.
int SkinPackage::count_used_slots() const {
    int count = 0;
    for (std::uint32_t id = 1; id <= slots_.capacity(); ++id)
        if (slots_.slot(id).id != 0)
            ++count;
    return count;
}

// A record named "ab" with a 10-byte value adds 3 + 10 = 13. Slots cleared by remove() add 0, and
// the sum wraps at 32 bits.
std::uint32_t SkinPackage::total_data_size() const {
    std::uint32_t total = 0;
    for (std::uint32_t id = 1; id <= slots_.capacity(); ++id)
        total += slots_.slot(id).name_length + slots_.slot(id).value_length;
    return total;
}
