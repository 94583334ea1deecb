/*
 * Saves skin packages to container bytes, loads them back, and checks that sound containers
 * restore their records while damaged ones are refused with a definite error code. The fixture
 * builds one sample store and saves it packed or plain, depending on whether the global LZMA entry
 * pointers are set. Tests then unscramble a payload, change it and seal it again, so that the
 * damage gets past the payload hash and reaches the checks behind it. A table pins the code for
 * each known kind of damage, and a seeded run of random mutants covers what the table does not
 * name. Since the LZMA pointers are shared by every test, whoever clears them has to put them
 * back.
 */
#include "skin/core/loader/lzma_module.h"
#include "tests/skin/core/package/package_test_util.h"
#include "tools/lzma_direct/lzma_direct.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <random>

namespace {

using namespace package_test;

// Everything a record holds, read through the store's own operations.
struct RecordView {
    int id;
    std::string name;
    Bytes value;
    int user_value;
    bool is_protected;
    int read_count;
    // Read counts take part in the comparison, so reading a value between two snapshots makes them
    // differ. Tests that read values compare first, or take a fresh snapshot afterwards.
    bool operator==(const RecordView& o) const {
        return id == o.id && name == o.name && value == o.value && user_value == o.user_value &&
               is_protected == o.is_protected && read_count == o.read_count;
    }
};

std::vector<RecordView> records_of(SkinPackage& package) {
    std::vector<PackageRecordInfo> infos;
    package.enumerate(infos);
    std::vector<RecordView> out;
    for (const auto& info : infos) {
        // The value bytes are copied out of the record info, so a view can still be compared after
        // its package is closed or destroyed, as happens with the records that saved_sample hands
        // back.
        RecordView view{info.id,
                        info.name,
                        Bytes(info.value, info.value + info.value_length),
                        info.user_value,
                        info.is_protected != 0,
                        info.read_count};
        out.push_back(view);
    }
    return out;
}

class ContainerTest : public ::testing::Test {
  protected:
    // The LZMA entry pointers are globals that outlive a test. They are set before each test and
    // again after it, so a test that clears them or loads the library from memory does not change
    // how the next one packs.
    void SetUp() override { use_direct_lzma(); }
    void TearDown() override { use_direct_lzma(); }

    // With the compress entry null, save writes a plain container instead of failing; with the
    // uncompress entry null, a packed container cannot be loaded but a plain one still can.
    static void without_lzma() {
        lzma_compress_entry = nullptr;
        lzma_uncompress_entry = nullptr;
    }

    // The sample store saved as a compressed and as a plain container.
    Bytes saved_sample(bool compressed, std::vector<RecordView>* records = nullptr) {
        SkinPackage package;
        fill_sample(package);
        if (!compressed)
            without_lzma();
        Bytes container;
        // EXPECT and not ASSERT, because an ASSERT returns without a value and so does not compile
        // in a function that returns Bytes.
        EXPECT_TRUE(package.save(container));
        // The library is back before the function returns, so a caller that wants to run without
        // it has to call without_lzma after this helper, not before.
        use_direct_lzma();
        if (records)
            *records = records_of(package);
        return container;
    }
};

TEST_F(ContainerTest, RoundTripRestoresEveryRecord) {
    for (const bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        std::vector<RecordView> before;
        const Bytes container = saved_sample(compressed, &before);
        // Seven records are added by fill_sample and record 5 is removed again, which leaves six
        // used slots with a hole among them.
        ASSERT_EQ(before.size(), 6u);

        const PackageHeader header = header_of(container);
        EXPECT_EQ(std::memcmp(header.magic, "KVR!", 4), 0);
        EXPECT_EQ(header.format_tag, 0x77EE8B2Cu);
        EXPECT_EQ(header.compressed, compressed ? 1u : 0u);
        // The stored length leaves out the 32-byte header, which lies in front of the payload
        // unscrambled.
        EXPECT_EQ(header.stored_length, container.size() - 32);
        if (compressed) {
            // The SDK's properties byte for lc 3, lp 0, pb 2; then the dictionary size, then zeros.
            EXPECT_EQ(header.lzma_properties[0], 0x5D);
            // The dictionary size starts at the second properties byte, so it is not aligned and
            // is read by copying. 1 << 24 is 16 MiB.
            EXPECT_EQ(word_at(Bytes(header.lzma_properties, header.lzma_properties + 8), 1), 1u << 24);
            EXPECT_EQ(header.lzma_properties[5] | header.lzma_properties[6] | header.lzma_properties[7], 0);
            EXPECT_LT(header.stored_length, header.plain_length);
        } else {
            EXPECT_EQ(header.plain_length, header.stored_length);
            for (std::uint8_t b : header.lzma_properties)
                EXPECT_EQ(b, 0);
        }

        SkinPackage loaded;
        ASSERT_TRUE(loaded.load(container));
        EXPECT_EQ(loaded.last_error(), PackageError::None);
        EXPECT_FALSE(loaded.has_custom_key());
        EXPECT_EQ(loaded.store_name(), "sample");
        EXPECT_EQ(loaded.capacity(), 16u);
        EXPECT_EQ(loaded.used_count(), 6u);
        // Compared before any value is read from the loaded store: a read would raise that
        // record's count and the records would no longer match.
        EXPECT_EQ(records_of(loaded), before);
        Bytes value;
        EXPECT_TRUE(loaded.get_value_by_name("imagelist_Text", value));
        // The text record was added last and has the highest id, so it is the last one in the
        // snapshot.
        EXPECT_EQ(value, before.back().value);
        // Saved again, the store gives the same bytes: the layout depends on nothing but the records.
        loaded.close();
        // Loading afresh undoes the read made through get_value_by_name. Read counts are stored in
        // the container, so saving without this step would give different bytes. The close has to
        // come first because an open store refuses to load.
        ASSERT_TRUE(loaded.load(container));
        Bytes again;
        if (!compressed)
            without_lzma();
        ASSERT_TRUE(loaded.save(again));
        EXPECT_EQ(again, container);
    }
}

TEST_F(ContainerTest, MemoryLoadedLibraryPacksAlike) {
    // Made before the library is loaded from memory, because saved_sample ends by setting the
    // direct entries and would undo that load. The two stores can be compared byte for byte since
    // fill_sample draws its values from a fixed seed.
    const Bytes direct = saved_sample(true);
    ASSERT_TRUE(load_lzma_module());
    SkinPackage package;
    fill_sample(package);
    Bytes through_module;
    ASSERT_TRUE(package.save(through_module));
    EXPECT_EQ(header_of(through_module).compressed, 1u);
    // One SDK, one set of parameters: the program's library and the packer's copy write the same bytes.
    EXPECT_EQ(through_module, direct);
    SkinPackage loaded;
    // The other direction: bytes packed by the directly linked copy are unpacked while the library
    // loaded from memory is in place.
    ASSERT_TRUE(loaded.load(direct));
    EXPECT_EQ(loaded.used_count(), 6u);
}

TEST_F(ContainerTest, PlainContainersLoadWithoutTheLibrary) {
    const Bytes plain = saved_sample(false);
    without_lzma();
    SkinPackage loaded;
    EXPECT_TRUE(loaded.load(plain));
    EXPECT_EQ(loaded.used_count(), 6u);
}

TEST_F(ContainerTest, KeysScrambleThePayload) {
    SkinPackage package;
    PackageCreateArgs args;
    args.key = bytes("k1");
    ASSERT_TRUE(package.create(args));
    ASSERT_EQ(package.add(std::string("a"), bytes("value a")), 1);
    Bytes container;
    ASSERT_TRUE(package.save(container));

    const struct {
        const char* what;
        // No key and an empty key are different inputs. Without a key the load falls back to the
        // default key hash and fails on the payload hash; a key that is given but has no bytes is
        // refused with a code of its own.
        std::optional<Bytes> key;
        bool loads;
        PackageError code;
    } cases[] = {
        {"no key", std::nullopt, false, PackageError::PayloadHashMismatch},
        {"another key", bytes("k2"), false, PackageError::PayloadHashMismatch},
        {"an empty key", Bytes{}, false, PackageError::EmptyKey},
        {"the key", bytes("k1"), true, PackageError::None},
    };
    for (const auto& c : cases) {
        SkinPackage loaded;
        EXPECT_EQ(loaded.load(container, c.key), c.loads) << c.what;
        EXPECT_EQ(loaded.last_error(), c.code) << c.what;
        // A refused load leaves the object closed, so it can be used for another create or load.
        EXPECT_EQ(loaded.is_open(), c.loads) << c.what;
        if (c.loads) {
            EXPECT_TRUE(loaded.has_custom_key());
            EXPECT_TRUE(loaded.check_key(bytes("k1")));
        }
    }
}

TEST_F(ContainerTest, ReadOnlyContainers) {
    SkinPackage package;
    PackageCreateArgs args;
    args.read_only = true;
    ASSERT_TRUE(package.create(args));
    // Asking for a read-only package does not block additions while it is being built. The flag
    // takes effect once the saved container is loaded, where the same call returns 0, which is no
    // valid id.
    ASSERT_EQ(package.add(std::string("a"), bytes("1")), 1);
    Bytes container;
    ASSERT_TRUE(package.save(container));

    SkinPackage loaded;
    ASSERT_TRUE(loaded.load(container));
    EXPECT_TRUE(loaded.is_read_only());
    EXPECT_EQ(loaded.add(std::string("b"), bytes("2")), 0);
    EXPECT_EQ(loaded.last_error(), PackageError::ReadOnly);
    // Saving it again clears the flag: this object was not asked for a read-only save.
    Bytes saved;
    ASSERT_TRUE(loaded.save(saved));
    EXPECT_FALSE(loaded.is_read_only());
    ASSERT_TRUE(loaded.close());
    ASSERT_TRUE(loaded.load(saved));
    EXPECT_FALSE(loaded.is_read_only());
    // The new record gets id 2, which shows that record 1 survived both saves and that the refused
    // add used up no slot.
    EXPECT_EQ(loaded.add(std::string("b"), bytes("2")), 2);
}

TEST_F(ContainerTest, LoadOnAnOpenStoreIsRefused) {
    const Bytes container = saved_sample(true);
    SkinPackage package;
    ASSERT_TRUE(package.create());
    EXPECT_FALSE(package.load(container));
    EXPECT_EQ(package.last_error(), PackageError::AlreadyOpen);
    EXPECT_EQ(package.used_count(), 0u);
}

TEST_F(ContainerTest, DamagedRecordStaysReadable) {
    SkinPackage package;
    ASSERT_TRUE(package.create());
    ASSERT_EQ(package.add(std::string("a"), bytes("first value")), 1);
    ASSERT_EQ(package.add(std::string("b"), bytes("second value")), 2);
    // Saved plain so that a byte of the payload is a byte of a record; in a packed payload the
    // same change would damage the LZMA stream instead.
    without_lzma();
    Bytes container;
    ASSERT_TRUE(package.save(container));
    Bytes payload = stored_payload_of(container);
    payload.back() ^= 0x20; // the last byte of record 2's value, re-sealed so the container is sound
    SkinPackage loaded;
    ASSERT_TRUE(loaded.load(seal(payload, header_of(container))));
    EXPECT_TRUE(loaded.value_intact(1));
    // Load accepts the container because its payload hash was taken again after the change. The
    // damage shows only in the record's own check, and the value can still be read: 'e' is 0x65,
    // and 0x65 ^ 0x20 = 0x45 is 'E'.
    EXPECT_FALSE(loaded.value_intact(2));
    std::vector<int> damaged;
    EXPECT_FALSE(loaded.list_damaged(damaged));
    EXPECT_EQ(damaged, std::vector<int>{2});
    Bytes value;
    EXPECT_TRUE(loaded.get_value(2, value));
    EXPECT_EQ(value, bytes("second valuE"));
}

// Offsets in the plain payload of a container saved from a store of capacity 16.
constexpr std::size_t dir_used_count = 272;
constexpr std::size_t dir_capacity = 276;
// Ids start at 1 and each slot has ten 32-bit words. Word 0 is the id, 5 and 6 are the name's
// length and offset, 8 and 9 the value's length and offset, with offsets counted from the data
// area. slot_word(6, 8) is 280 + 5 * 40 + 32 = 512.
constexpr std::size_t slot_word(int id, int word) {
    return 280 + (id - 1) * 40 + word * 4;
}

TEST_F(ContainerTest, CorruptionTable) {
    const Bytes compressed = saved_sample(true);
    const Bytes plain = saved_sample(false);
    const Bytes payload = stored_payload_of(plain);
    const PackageHeader plain_header = header_of(plain);
    // The data area follows the slot table, at 280 + 640 = 920 for the sample's capacity of 16. A
    // sample of another capacity would move it, and the offsets used in the cases below would
    // miss.
    const std::size_t data_area = 280 + 16 * 40;
    const std::size_t data_size = payload.size() - data_area;

    // The payload hash does not cover the header, so an edited field is met by the check meant for
    // it and not by a hash mismatch. The container is taken by value, which keeps the shared
    // sample unchanged for the next case.
    auto edited_header = [](Bytes container, const std::function<void(PackageHeader&)>& edit) {
        PackageHeader header = header_of(container);
        edit(header);
        put_header(container, header);
        return container;
    };
    // A sound container whose plain payload says something hostile.
    auto hostile = [&](const std::function<void(Bytes&)>& edit) {
        // This is the unscrambled payload. Sealing scrambles it and takes the hash again, so the
        // refusal has to come from the directory checks.
        Bytes p = payload;
        edit(p);
        return seal(p, plain_header);
    };

    const struct {
        const char* what;
        Bytes container;
        PackageError code;
    } cases[] = {
        {"empty", Bytes{}, PackageError::ContainerTooShort},
        {"a header alone", Bytes(compressed.begin(), compressed.begin() + 32),
         PackageError::ContainerTooShort},
        {"a truncated header", Bytes(compressed.begin(), compressed.begin() + 20),
         PackageError::ContainerTooShort},
        {"bad magic", edited_header(compressed, [](PackageHeader& h) { h.magic[3] = '?'; }),
         PackageError::BadMagic},
        {"bad format tag", edited_header(compressed, [](PackageHeader& h) { h.format_tag ^= 1; }),
         PackageError::BadFormatTag},
        {"stored length 0", edited_header(compressed, [](PackageHeader& h) { h.stored_length = 0; }),
         PackageError::BadStoredLength},
        {"negative stored length",
         edited_header(compressed, [](PackageHeader& h) { h.stored_length = 0x80000000u; }),
         PackageError::BadStoredLength},
        {"stored length past the end",
         edited_header(compressed, [](PackageHeader& h) { h.stored_length += 1; }),
         PackageError::BadStoredLength},
        {"truncated payload", Bytes(compressed.begin(), compressed.end() - 1), PackageError::BadStoredLength},
        {"flipped payload byte",
         [&] {
             Bytes c = compressed;
             // The middle lies well inside the payload: some 5,500 bytes of the sample are random
             // and hardly pack, so the container is far longer than its header.
             c[c.size() / 2] ^= 0x01;
             return c;
         }(),
         PackageError::PayloadHashMismatch},
        {"flipped payload hash", edited_header(compressed, [](PackageHeader& h) { h.payload_hash ^= 0x100; }),
         PackageError::PayloadHashMismatch},
        {"plain length far too big",
         edited_header(compressed, [](PackageHeader& h) { h.plain_length = 0x7FFFFFFF; }),
         PackageError::EmptyPayload},
        {"plain length longer than the packed data",
         edited_header(compressed, [](PackageHeader& h) { h.plain_length += 4096; }),
         PackageError::EmptyPayload},
        {"plain length too short for the directory",
         edited_header(compressed, [](PackageHeader& h) { h.plain_length = 100; }),
         PackageError::BadDirectory},
        {"damaged LZMA properties",
         edited_header(compressed, [](PackageHeader& h) { h.lzma_properties[0] = 0xFF; }),
         PackageError::EmptyPayload},
        {"packed payload marked plain", edited_header(compressed, [](PackageHeader& h) { h.compressed = 0; }),
         PackageError::BadDirectory},
        {"payload shorter than a directory",
         seal(Bytes(payload.begin(), payload.begin() + 279), plain_header), PackageError::BadDirectory},
        {"capacity 0", hostile([](Bytes& p) { set_word(p, dir_capacity, 0); }), PackageError::BadDirectory},
        {"negative capacity", hostile([](Bytes& p) { set_word(p, dir_capacity, 0xFFFFFFF0u); }),
         PackageError::BadDirectory},
        {"capacity past the payload", hostile([](Bytes& p) { set_word(p, dir_capacity, 0x01000000u); }),
         PackageError::BadDirectory},
        // 0x06666667 x 40 = 0x1'0000'0018: wraps to 24 bytes in 32 bits.
        {"capacity whose table size wraps", hostile([](Bytes& p) { set_word(p, dir_capacity, 0x06666667u); }),
         PackageError::BadDirectory},
        {"used count above capacity", hostile([](Bytes& p) { set_word(p, dir_used_count, 17); }),
         PackageError::BadDirectory},
        {"negative used count", hostile([](Bytes& p) { set_word(p, dir_used_count, 0xFFFFFFFFu); }),
         PackageError::BadDirectory},
        {"entry id of another slot", hostile([](Bytes& p) { set_word(p, slot_word(2, 0), 3); }),
         PackageError::BadDirectory},
        {"entry id past the capacity", hostile([](Bytes& p) { set_word(p, slot_word(3, 0), 0x7FFFFFFF); }),
         PackageError::BadDirectory},
        {"name offset past the end",
         hostile([&](Bytes& p) { set_word(p, slot_word(1, 6), static_cast<std::uint32_t>(data_size)); }),
         PackageError::BadDirectory},
        {"value length past the end",
         hostile([&](Bytes& p) { set_word(p, slot_word(6, 8), static_cast<std::uint32_t>(data_size) + 1); }),
         PackageError::BadDirectory},
        {"value range wrapping 32 bits", hostile([](Bytes& p) {
             // Offset and length add up to 0xFFFFFFF0 + 0x20 = 0x1'0000'0010, which is 0x10 in 32
             // bits and would pass a plain check against the end of the data.
             set_word(p, slot_word(1, 9), 0xFFFFFFF0u);
             set_word(p, slot_word(1, 8), 0x20);
         }),
         PackageError::BadDirectory},
        {"huge value length", hostile([](Bytes& p) { set_word(p, slot_word(1, 8), 0xFFFFFFFFu); }),
         PackageError::BadDirectory},
        {"name without its zero byte", hostile([&](Bytes& p) {
             // The stored name length counts the closing zero, so offset + length - 1 is the zero
             // itself. Record 1 is "imagelist_Part0", 15 characters and the zero, and loses its
             // sixteenth byte.
             p[data_area + word_at(p, slot_word(1, 6)) + word_at(p, slot_word(1, 5)) - 1] = 'x';
         }),
         PackageError::BadDirectory},
        {"junk in a free slot", hostile([](Bytes& p) { set_word(p, slot_word(5, 3), 0x1234); }),
         PackageError::BadDirectory},
        {"records sharing the whole data area", hostile([&](Bytes& p) {
             // Either range fits the data area taken alone; together they claim twice its size.
             // The load has to weigh the records' ranges against each other or in total to refuse
             // this.
             for (int id : {1, 2}) {
                 set_word(p, slot_word(id, 9), 0);
                 set_word(p, slot_word(id, 8), static_cast<std::uint32_t>(data_size));
             }
         }),
         PackageError::BadDirectory},
    };
    for (const auto& c : cases) {
        SkinPackage loaded;
        EXPECT_FALSE(loaded.load(c.container)) << c.what;
        EXPECT_EQ(loaded.last_error(), c.code) << c.what;
        EXPECT_FALSE(loaded.is_open()) << c.what;
        // Nothing of the rejected container reaches the next store.
        EXPECT_TRUE(loaded.create()) << c.what;
        // 4096 is the default capacity; 16 here would mean that the directory of the rejected
        // container had leaked into the new store.
        EXPECT_EQ(loaded.capacity(), 4096u) << c.what;
        EXPECT_EQ(loaded.add(std::string("x"), bytes("y")), 1) << c.what;
    }

    // Without the library a packed container cannot be opened.
    without_lzma();
    SkinPackage loaded;
    EXPECT_FALSE(loaded.load(compressed));
    // A missing library gives the same code as a packed payload that fails to unpack, so the code
    // alone does not tell the two apart.
    EXPECT_EQ(loaded.last_error(), PackageError::EmptyPayload);
}

TEST_F(ContainerTest, WrongUsedCountIsCorrected) {
    const Bytes plain = saved_sample(false);
    Bytes payload = stored_payload_of(plain);
    // 2 lies within the capacity of 16 and passes the range check that refuses 17 and 0xFFFFFFFF
    // in the table above. The load then counts the used slots and arrives at 6.
    set_word(payload, dir_used_count, 2);
    SkinPackage loaded;
    ASSERT_TRUE(loaded.load(seal(payload, header_of(plain))));
    EXPECT_EQ(loaded.last_error(), PackageError::None);
    EXPECT_EQ(loaded.used_count(), 6u);
}

// A loaded store must behave: its counts agree, each record reads back whole, and it saves and
// loads again to the same records.
void expect_consistent(SkinPackage& package, const char* kind, int index) {
    SCOPED_TRACE(std::string(kind) + " mutant " + std::to_string(index));
    ASSERT_TRUE(package.is_open());
    // Compares the count the store keeps with one taken from the slots, since a mutant may carry a
    // wrong count that the load has to correct.
    EXPECT_EQ(package.used_count(), static_cast<std::uint32_t>(package.count_used_slots()));
    std::vector<RecordView> before = records_of(package);
    ASSERT_EQ(before.size(), package.used_count());
    for (const RecordView& record : before) {
        Bytes value;
        EXPECT_TRUE(package.get_value(record.id, value));
        EXPECT_EQ(value, record.value);
        EXPECT_EQ(package.entry_name(record.id), record.name);
    }
    // Taken again because the reads above raised the read counts, which the save below writes into
    // the container.
    before = records_of(package);
    // Saved plain: packing is checked elsewhere, and thousands of packings would cost seconds here.
    lzma_compress_entry = nullptr;
    Bytes saved;
    // The result is held until the library is restored: ASSERT leaves the function at once, and
    // would leave the compress entry null if it came directly after the save.
    const bool saved_ok = package.save(saved);
    use_direct_lzma();
    ASSERT_TRUE(saved_ok);
    SkinPackage again;
    ASSERT_TRUE(again.load(saved));
    EXPECT_EQ(records_of(again), before);
}

// Relies on the order of the enum: the codes a load can end with lie between ContainerTooShort and
// BadDirectory, apart from EmptyKey. A new load error placed outside that range makes the mutation
// run fail.
bool is_load_code(PackageError code) {
    return code == PackageError::EmptyKey ||
           (code >= PackageError::ContainerTooShort && code <= PackageError::BadDirectory);
}

TEST_F(ContainerTest, MutationRun) {
    const Bytes compressed = saved_sample(true);
    const Bytes plain = saved_sample(false);
    const Bytes packed_payload = stored_payload_of(compressed);
    const Bytes plain_payload = stored_payload_of(plain);
    // A fixed seed makes a failure repeatable: the kind and index in the message name the same
    // mutant in each run. Adding or removing a draw changes the mutants that come after it.
    std::mt19937 random(20240611);
    // Gives 0 to n - 1. n must not be 0, since the remainder would be undefined.
    auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    // Values at the edges the load checks: around the capacity of 16, around the 280 bytes ahead
    // of the slots, the signed limits, and the capacity whose table size wraps. Random 32-bit
    // words alone would hardly ever hit them.
    const std::uint32_t special_words[] = {0,           1,
                                           2,           15,
                                           16,          17,
                                           40,          279,
                                           280,         0x7FFFFFFF,
                                           0x80000000u, 0xFFFFFFFFu,
                                           0x06666667u, static_cast<std::uint32_t>(plain.size())};
    auto some_word = [&]() -> std::uint32_t {
        return random() % 2 ? special_words[below(std::size(special_words))]
                            : static_cast<std::uint32_t>(random());
    };
    auto flip_bytes = [&](Bytes& data, std::size_t from) {
        // One to eight hits, each with a nonzero mask so that it changes its byte. Two hits can
        // still fall on the same byte and cancel out.
        for (std::size_t n = 1 + below(8); n > 0; --n)
            data[from + below(data.size() - from)] ^= static_cast<std::uint8_t>(1 + below(255));
    };
    // Directory and the first slots hold the words that steer the load; hit them often.
    auto edit_words = [&](Bytes& payload) {
        for (std::size_t n = 1 + below(3); n > 0; --n) {
            // Three times in four the edit stays within the first 280 + 320 = 600 bytes, which
            // hold the directory and eight slots.
            const std::size_t limit =
                random() % 4 ? std::min<std::size_t>(payload.size(), 280 + 8 * 40) : payload.size();
            // Rounded down to a whole word that fits below the limit: for 600, below(597) gives at
            // most 596, and the word ends exactly at 600.
            set_word(payload, below(limit - 3) & ~std::size_t{3}, some_word());
        }
    };

    const int per_kind = 2000;
    int loaded_count = 0;
    // The first three kinds damage a finished container from outside. The last two change the
    // payload and seal it again, so they get past the hash to the directory checks and the
    // unpacker.
    for (int kind = 0; kind < 5; ++kind) {
        const char* kind_name[] = {"byte flip", "truncation", "header field", "sealed plain payload",
                                   "sealed packed payload"};
        for (int i = 0; i < per_kind; ++i) {
            Bytes mutant;
            switch (kind) {
            case 0:
                mutant = random() % 2 ? compressed : plain;
                flip_bytes(mutant, 0);
                break;
            case 1: {
                const Bytes& base = random() % 2 ? compressed : plain;
                // The new length is at most one less than the original, so at least one byte is
                // always cut off; it can also be 0.
                mutant.assign(base.begin(), base.begin() + below(base.size()));
                break;
            }
            case 2: {
                mutant = random() % 2 ? compressed : plain;
                PackageHeader header = header_of(mutant);
                std::uint32_t* fields[] = {&header.compressed, &header.plain_length, &header.stored_length};
                *fields[below(3)] = some_word();
                put_header(mutant, header);
                break;
            }
            case 3: {
                Bytes payload = plain_payload;
                edit_words(payload);
                if (random() % 2)
                    flip_bytes(payload, 0);
                if (random() % 4 == 0)
                    payload.resize(below(payload.size()) + 1);
                // For a plain header, seal sets both lengths from the payload it is given, so a
                // shortened payload is judged by its directory and not refused for its length.
                mutant = seal(payload, header_of(plain));
                break;
            }
            case 4: {
                Bytes payload = packed_payload;
                flip_bytes(payload, 0);
                // The model header keeps the plain length and properties of the good container, so
                // the unpacker gets correct parameters with a damaged stream.
                mutant = seal(payload, header_of(compressed));
                break;
            }
            }
            SkinPackage package;
            if (package.load(mutant)) {
                ++loaded_count;
                expect_consistent(package, kind_name[kind], i);
            } else {
                EXPECT_TRUE(is_load_code(package.last_error()))
                    << kind_name[kind] << " mutant " << i << " code "
                    << static_cast<int>(package.last_error());
                EXPECT_FALSE(package.is_open());
            }
            // Stops at the first bad mutant. An ASSERT in expect_consistent leaves only that
            // function, so without this check the loop would go on and bury the first failure
            // under later ones.
            if (HasFailure())
                return;
        }
    }
    // Some mutants are harmless (a changed user value, a flipped byte inside a record's value): they load.
    EXPECT_GT(loaded_count, 0);
    // A mutant that hangs the load shows as the harness's timeout.
    std::printf("%d of %d mutants loaded\n", loaded_count, 5 * per_kind);
}

} // namespace
