#pragma once
// SkinPackage: the component's keyed record store. A fixed number of numbered slots, each holding one
// record (optional name, value bytes, user value, protected flag, read counter) with 32-bit hashes of
// name and value. Lookups compare hashes only. The store is saved to and opened from one byte buffer
// in the "KVR!" container (skin_package_container.cpp).
//
// Every operation reports through last_error() and returns 0, false or an empty value on failure; the
// store never throws and never shows a message.
#include "skin/core/package/package_layout.h"
#include "skin/core/package/package_slot_table.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

enum class PackageError : int {
    None = 0,
    EmptyKey = 1,
    CapacityBelowOne = 2,
    StoreFull = 3,
    EmptyValue = 4,
    NotOpen = 5,
    ReadOnly = 6, // the store is read-only, or the record is protected
    TableAllocationFailed = 7,
    NameInUse = 8,
    ValueAlreadyStored = 9,
    NoFreeSlot = 10,
    AlreadyOpen = 11,
    Unused = 12,
    EmptyName = 13,
    IdOutOfRange = 14,
    EmptyLookupValue = 15,
    NoSuchRecord = 16,
    BadStoreName = 17,
    // Container checks of load, in check order.
    ContainerTooShort = 18,
    BadMagic = 19,
    BadFormatTag = 20,
    BadStoredLength = 21,
    PayloadHashMismatch = 22,
    EmptyPayload = 23,
    BadDirectory = 24,
    UsedCountCorrected = 25,
    TableReleaseFailed = 26,
};

struct PackageCreateArgs {
    std::optional<std::string> name;              // 1 to 255 bytes
    std::optional<std::vector<std::uint8_t>> key; // scrambles the saved payload; not empty
    std::optional<int> capacity;                  // number of slots; 4096 when not given
    std::optional<bool> read_only;                // written into the directory by save
};

// How get_image_cells cuts an image strip into cells.
struct ImageCellArgs {
    std::vector<int> widths;        // each cell's width in the strip, left to right
    bool gap = false;               // cells are separated by one-pixel gaps
    std::optional<int> cell_width;  // size of each cell made; the strip's cell width when not given
    std::optional<int> cell_height; // the strip's height when not given
};

class GdipBitmap;

struct PackageAddOptions {
    std::optional<int> user_value;
    std::optional<bool> is_protected;
};

// One used record as enumerate() reports it. The pointers point into the store and stay valid until
// that record is changed or the store is closed.
struct PackageRecordInfo {
    std::int32_t id;
    std::int32_t read_count;
    std::int32_t is_protected; // 0 or 1
    std::int32_t user_value;
    const char* name;
    std::int32_t name_length; // with the zero byte; 0 without a name
    const std::uint8_t* value;
    std::int32_t value_length;
};

class SkinPackage {
  public:
    SkinPackage();
    ~SkinPackage();
    SkinPackage(const SkinPackage&) = delete;
    SkinPackage& operator=(const SkinPackage&) = delete;
    SkinPackage(SkinPackage&&) = default;
    SkinPackage& operator=(SkinPackage&&) = default;
    // A deep copy with its own slot table; closing one never affects the other.
    SkinPackage copy() const;

    bool create(const PackageCreateArgs& args = {});
    bool close();
    // The container (skin_package_container.cpp).
    bool load(const std::vector<std::uint8_t>& container,
              const std::optional<std::vector<std::uint8_t>>& key = std::nullopt);
    bool save(std::vector<std::uint8_t>& out);

    // The new id, 0 on failure.
    int add(const std::optional<std::string>& name, const std::vector<std::uint8_t>& value,
            const PackageAddOptions& options = {});
    bool remove(int id);
    bool replace_value(int id, const std::vector<std::uint8_t>& value);
    bool rename(int id, const std::string& name);
    // Each successful read counts in the record's read count, also in a read-only store.
    bool get_value(int id, std::vector<std::uint8_t>& out);
    bool get_value_by_name(const std::string& name, std::vector<std::uint8_t>& out);
    int get_id_by_name(const std::string& name) { return find_by_name(name); }

    // The image helpers (skin_package_images.cpp, part of skin_core: they need GDI+). A picture as a
    // 32-bit ARGB bitmap, empty when the value cannot be read or is no picture.
    GdipBitmap get_image(int id);
    GdipBitmap get_image_by_name(const std::string& name);
    // The value's image strip cut into cells, each encoded as PNG; false without widths or without an
    // image. A cell that cannot be made stays empty.
    bool get_image_cells(int id, const ImageCellArgs& args, std::vector<std::vector<std::uint8_t>>& out);
    bool get_image_cells_by_name(const std::string& name, const ImageCellArgs& args,
                                 std::vector<std::vector<std::uint8_t>>& out);

    int get_user_value(int id);
    bool set_user_value(int id, int value);
    bool set_protected(int id, bool flag);
    bool is_protected(int id);
    std::string entry_name(int id);
    int read_count(int id);
    bool value_intact(int id);
    // True when no record is damaged (its value no longer matches its hash); out lists the damaged ids.
    bool list_damaged(std::vector<int>& out);
    int enumerate(std::vector<PackageRecordInfo>& out);

    std::string store_name();
    std::uint32_t used_count() const { return directory_.used_count; }
    std::uint32_t capacity() const { return directory_.capacity; }
    std::uint32_t format_tag() const { return header_.format_tag; }
    bool is_open() const { return !slots_.empty(); }
    bool allow_duplicates(std::optional<bool> set_to = std::nullopt);
    bool is_read_only() const { return directory_.read_only != 0; }
    bool has_custom_key() const;
    bool id_in_use(int id);
    bool set_key(const std::vector<std::uint8_t>& key);
    bool check_key(const std::vector<std::uint8_t>& key);
    void set_reserved_value(int value) { reserved_value_ = value; }
    int set_last_error(PackageError code);
    PackageError last_error() const { return last_error_; }

    int find_by_value(const std::vector<std::uint8_t>& value);
    int find_by_name(const std::string& name);
    // The scans walk the slots from the first, comparing every slot passed (free ones too), and stop
    // after the last used one; they set no error code.
    int find_by_name_hash(std::uint32_t hash) const;
    int find_by_value_hash(std::uint32_t hash) const;
    bool name_hash_exists(std::uint32_t hash) const;
    bool value_hash_exists(std::uint32_t hash) const;
    int first_free_slot() const;
    int count_used_slots() const;
    std::uint32_t total_data_size() const;

    // The layouts of the open store, for the packer's listing and for tests.
    const PackageHeader& header() const { return header_; }
    const PackageDirectory& directory() const { return directory_; }
    std::uint32_t key_hash() const { return key_hash_; }
    const PackageSlotTable& slot_table() const { return slots_; }

  private:
    struct Record {
        std::string name;
        std::vector<std::uint8_t> value;
    };
    enum class Access { Read, Change, ChangeUnprotected };

    // The checks every operation taking an id makes first; null with the error set on failure.
    PackageEntry* checked_slot(int id, Access access);
    bool fail(PackageError code);
    int fail_zero(PackageError code);
    // Back to the state of a new object, so that nothing of a closed or rejected store carries over.
    void reset_store_state();
    bool read_records(const std::uint8_t* data, std::size_t data_size);
    enum class ScanField { Name, Value };
    int scan(ScanField field, std::uint32_t hash, bool* found) const;

    std::uint32_t format_tag_ = package_format_tag;
    std::uint32_t key_hash_;
    PackageError last_error_ = PackageError::None;
    PackageSlotTable slots_;
    std::map<std::uint32_t, Record> records_; // by id; only used ids have an element
    bool save_read_only_ = false;
    bool allow_duplicates_ = false;
    int reserved_value_ = 0; // stored for callers; read by nothing
    PackageHeader header_{};
    PackageDirectory directory_{};
};

// Cuts an encoded image strip into PNG cells as SkinPackage::get_image_cells does.
bool split_image_strip(const std::vector<std::uint8_t>& strip_bytes, const ImageCellArgs& args,
                       std::vector<std::vector<std::uint8_t>>& out);

// The text of a name as the store keeps it: up to its first zero byte.
std::string package_text(const std::string& text);
