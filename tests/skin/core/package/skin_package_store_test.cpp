/*
 * Checks the package hash and the word XOR against values worked out by hand, then drives the
 * SkinPackage store through its calls for records, lookups, keys and saving. One large table
 * covers single operations: a row's setup prepares a fresh store, its operation runs, and first
 * the result and then last_error are compared. The later tests follow one store through a sequence
 * in which earlier steps decide what later ones return. Record ids start at 1, so 0 serves as the
 * failed result of an add or a lookup. A store must be closed before it is created again, and the
 * read-only flag given to create takes hold at the first save.
 */
#include "skin/core/package/package_hash.h"
#include "skin/core/package/skin_package.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the characters without a terminating zero, so bytes("abc") has three elements. Values are
// hashed in this form, while names are hashed with their zero byte, so the same text gives
// different hashes as a name and as a value.
Bytes bytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Sets the capacity alone and leaves the other arguments at their defaults. The number is passed
// on unchecked, so 0, -3 and INT_MAX reach create() as they are and it has to refuse them.
PackageCreateArgs with_capacity(int capacity) {
    PackageCreateArgs args;
    args.capacity = capacity;
    return args;
}

// The hash runs from the last byte to the first and does hash * 31 + byte + 1 at each step. For
// "abc": 'c' gives 100, 'b' gives 100 * 31 + 99 = 3199, 'a' gives 3199 * 31 + 98 = 99267. A
// trailing zero byte is met first and starts the hash at 1 instead of leaving it at 0, which leads
// to 129058.
TEST(PackageHash, KnownVectors) {
    const struct {
        const char* what;
        Bytes data;
        std::uint32_t hash;
    } cases[] = {
        {"abc", bytes("abc"), 99267u},
        {"abc with its zero byte", Bytes{'a', 'b', 'c', 0}, 129058u},
        {"empty", Bytes{}, 0u},
    };
    for (const auto& c : cases) {
        // The vector form and the pointer form must agree, because the tests use them
        // interchangeably to predict the hashes a store holds.
        EXPECT_EQ(package_hash(c.data), c.hash) << c.what;
        EXPECT_EQ(package_hash_range(c.data.data(), c.data.size()), c.hash) << c.what;
    }
    // A null pointer gives the hash of empty data even with a length of 12; the length must not
    // lead to a read.
    EXPECT_EQ(package_hash_range(nullptr, 12), 0u);
    // Wrap-around is part of the hash: a long run must not saturate or trap.
    const Bytes long_run(100000, 0xFF);
    // Unsigned 32-bit arithmetic wraps modulo 2^32, as the hash has to. The bytes are all 0xFF, so
    // each step adds 255 + 1 = 256 and the direction of the walk makes no difference to the
    // expected value.
    std::uint32_t expected = 0;
    for (std::size_t i = 0; i < long_run.size(); ++i)
        expected = expected * 31u + 256u;
    EXPECT_EQ(package_hash(long_run), expected);
}

// The second argument counts 4-byte words, not bytes. Dividing the size by 4 rounds down, so a
// tail of one to three bytes is left as it was.
TEST(PackageHash, XorWordsTouchesWholeWordsOnly) {
    Bytes three{1, 2, 3};
    // 3 / 4 is 0 words, so a buffer shorter than one word comes back unchanged even with all key
    // bits set.
    xor_words(three.data(), three.size() / 4, 0xFFFFFFFFu);
    EXPECT_EQ(three, (Bytes{1, 2, 3}));

    Bytes six{1, 2, 3, 4, 5, 6};
    xor_words(six.data(), six.size() / 4, 0x01020304u);
    // Little-endian word 0x04030201 ^ 0x01020304 = 0x05010105; the tail stays.
    EXPECT_EQ(six, (Bytes{0x05, 0x01, 0x01, 0x05, 5, 6}));
    // XOR with the same key a second time restores the data, so one function serves both
    // directions.
    xor_words(six.data(), six.size() / 4, 0x01020304u);
    EXPECT_EQ(six, (Bytes{1, 2, 3, 4, 5, 6}));
    xor_words(nullptr, 4, 1); // nothing to do, and no crash
}

// One row: the state to start from, an operation, what it returns and the code it leaves.
struct ErrorCase {
    // Printed when a row fails; the rows share the same two checks, so this text is what tells
    // them apart.
    const char* what;
    // Brings a newly constructed package into the starting state; closed() does nothing and leaves
    // it as constructed.
    std::function<void(SkinPackage&)> setup;
    // Returns long long so that one table can hold calls of different kinds: a bool becomes 0 or
    // 1, while ids, counts and sizes keep their value.
    std::function<long long(SkinPackage&)> operation;
    long long result;
    // The code expected after the whole operation. A result of 0 does not always come with an
    // error: check_key with a different key answers 0 and leaves None, since a mismatch is a valid
    // answer.
    PackageError code;
};

// The setup helpers return void because the ASSERT macros leave the function with a plain return.
// A failed ASSERT ends only the helper, so the calling test still goes on. Capacity 2 makes id 3
// the first one out of range and a third add the first one refused.
void open_small(SkinPackage& p) {
    ASSERT_TRUE(p.create(with_capacity(2)));
}

// A store with record 1 "one" (value "v1") and record 2, protected, "two" (value "v2").
void open_with_two(SkinPackage& p) {
    // Capacity 4 with two records leaves slots 3 and 4 free. The rows use them as ids that are in
    // range but hold no record.
    ASSERT_TRUE(p.create(with_capacity(4)));
    // The two values differ because an equal value is refused unless duplicates are allowed.
    // Record 1 takes default options and stays open to changes.
    ASSERT_EQ(p.add(std::string("one"), bytes("v1")), 1);
    PackageAddOptions protect;
    // Protection blocks remove, replace_value and rename for this record. It still takes a user
    // value, and set_protected can lift the protection again.
    protect.is_protected = true;
    ASSERT_EQ(p.add(std::string("two"), bytes("v2"), protect), 2);
}

// A store whose directory is read-only: created with the flag and saved once.
void open_read_only(SkinPackage& p) {
    PackageCreateArgs args;
    args.read_only = true;
    ASSERT_TRUE(p.create(args));
    // The record must go in before the save below. Until then a store created with the flag takes
    // changes; afterwards add is refused with ReadOnly.
    ASSERT_EQ(p.add(std::string("one"), bytes("v1")), 1);
    Bytes out;
    ASSERT_TRUE(p.save(out));
    ASSERT_TRUE(p.is_read_only());
}

// Setup for rows that need a store not yet opened, either to see NotOpen or to call create
// themselves.
void closed(SkinPackage&) {}

TEST(SkinPackageStore, ErrorCodeTable) {
    // One byte longer than a store name may be. Two rows capture it by reference, so it has to
    // outlive the table.
    const std::string long_name(256, 'n');
    const ErrorCase cases[] = {
        // create
        {"create on an open store", open_small, [](SkinPackage& p) { return p.create(); }, 0,
         PackageError::AlreadyOpen},
        {"create with an empty key", closed,
         [](SkinPackage& p) {
             PackageCreateArgs a;
             // A key that is given but empty is refused, whereas leaving the key out lets create()
             // succeed.
             a.key = Bytes{};
             return p.create(a);
         },
         0, PackageError::EmptyKey},
        {"create with capacity 0", closed, [](SkinPackage& p) { return p.create(with_capacity(0)); }, 0,
         PackageError::CapacityBelowOne},
        {"create with a negative capacity", closed,
         [](SkinPackage& p) { return p.create(with_capacity(-3)); }, 0, PackageError::CapacityBelowOne},
        {"create with a capacity whose table cannot be had", closed,
         [](SkinPackage& p) { return p.create(with_capacity(INT_MAX)); }, 0,
         PackageError::TableAllocationFailed},
        {"create with an empty store name", closed,
         [](SkinPackage& p) {
             PackageCreateArgs a;
             a.name = "";
             return p.create(a);
         },
         0, PackageError::BadStoreName},
        {"create with a 256-byte store name", closed,
         [&](SkinPackage& p) {
             PackageCreateArgs a;
             a.name = long_name;
             return p.create(a);
         },
         0, PackageError::BadStoreName},
        {"create with a 255-byte store name", closed,
         [&](SkinPackage& p) {
             PackageCreateArgs a;
             a.name = long_name.substr(1);
             // substr(1) drops one of the 256 characters and leaves 255, the longest name
             // accepted. Comparing the stored name shows that it was not shortened.
             return p.create(a) && p.store_name() == long_name.substr(1);
         },
         1, PackageError::None},
        // add
        {"add to a closed store", closed, [](SkinPackage& p) { return p.add(std::nullopt, bytes("x")); }, 0,
         PackageError::NotOpen},
        {"add an empty value", open_small, [](SkinPackage& p) { return p.add(std::string("a"), Bytes{}); }, 0,
         PackageError::EmptyValue},
        {"add beyond the capacity", open_small,
         [](SkinPackage& p) {
             // Three different values, so the third add can fail only because both slots are taken
             // and not because its value is already stored.
             p.add(std::nullopt, bytes("1"));
             p.add(std::nullopt, bytes("2"));
             return p.add(std::nullopt, bytes("3"));
         },
         0, PackageError::StoreFull},
        {"add a value already stored", open_with_two,
         [](SkinPackage& p) { return p.add(std::nullopt, bytes("v1")); }, 0,
         PackageError::ValueAlreadyStored},
        {"add a value already stored, duplicates allowed", open_with_two,
         [](SkinPackage& p) {
             // Lifts the refusal of equal values for this store. The repeated "v1" then becomes a
             // record of its own in slot 3, the first one free.
             p.allow_duplicates(true);
             return p.add(std::nullopt, bytes("v1"));
         },
         3, PackageError::None},
        {"add a name in use", open_with_two,
         [](SkinPackage& p) { return p.add(std::string("one"), bytes("v3")); }, 0, PackageError::NameInUse},
        {"add an empty name", open_with_two,
         [](SkinPackage& p) { return p.add(std::string(""), bytes("v3")); }, 0, PackageError::EmptyName},
        {"add two unnamed records", open_small,
         [](SkinPackage& p) { return p.add(std::nullopt, bytes("a")) + p.add(std::nullopt, bytes("b")); }, 3,
         PackageError::None},
        {"add to a read-only store", open_read_only,
         [](SkinPackage& p) { return p.add(std::nullopt, bytes("x")); }, 0, PackageError::ReadOnly},
        // changes of a record
        {"replace a value by an equal one", open_with_two,
         [](SkinPackage& p) { return p.replace_value(1, bytes("v1")); }, 0, PackageError::ValueAlreadyStored},
        {"replace a value by an empty one", open_with_two,
         [](SkinPackage& p) { return p.replace_value(1, Bytes{}); }, 0, PackageError::EmptyValue},
        {"replace a value", open_with_two,
         [](SkinPackage& p) {
             Bytes v;
             // The value is read back, so a replace that reports success without storing the new
             // bytes fails the row.
             return p.replace_value(1, bytes("new")) && p.get_value(1, v) && v == bytes("new");
         },
         1, PackageError::None},
        {"rename to its own name", open_with_two, [](SkinPackage& p) { return p.rename(1, "one"); }, 0,
         PackageError::NameInUse},
        {"rename to another record's name", open_with_two, [](SkinPackage& p) { return p.rename(1, "two"); },
         0, PackageError::NameInUse},
        {"rename to an empty name", open_with_two, [](SkinPackage& p) { return p.rename(1, ""); }, 0,
         PackageError::EmptyName},
        {"rename", open_with_two,
         [](SkinPackage& p) {
             // Checks the lookup and the stored text separately: find_by_name goes by the name's
             // hash, entry_name returns its characters, and a rename must update both.
             return p.rename(1, "uno") && p.find_by_name("uno") == 1 && p.entry_name(1) == "uno";
         },
         1, PackageError::None},
        {"remove a protected record", open_with_two, [](SkinPackage& p) { return p.remove(2); }, 0,
         PackageError::ReadOnly},
        {"replace a protected record's value", open_with_two,
         [](SkinPackage& p) { return p.replace_value(2, bytes("v9")); }, 0, PackageError::ReadOnly},
        {"rename a protected record", open_with_two, [](SkinPackage& p) { return p.rename(2, "deux"); }, 0,
         PackageError::ReadOnly},
        {"a protected record takes a user value", open_with_two,
         [](SkinPackage& p) { return p.set_user_value(2, -7) && p.get_user_value(2) == -7; }, 1,
         PackageError::None},
        {"a protected record can be unprotected, then removed", open_with_two,
         [](SkinPackage& p) { return p.set_protected(2, false) && !p.is_protected(2) && p.remove(2); }, 1,
         PackageError::None},
        {"remove in a read-only store", open_read_only, [](SkinPackage& p) { return p.remove(1); }, 0,
         PackageError::ReadOnly},
        {"replace in a read-only store", open_read_only,
         [](SkinPackage& p) { return p.replace_value(1, bytes("n")); }, 0, PackageError::ReadOnly},
        {"rename in a read-only store", open_read_only, [](SkinPackage& p) { return p.rename(1, "n"); }, 0,
         PackageError::ReadOnly},
        {"set a user value in a read-only store", open_read_only,
         [](SkinPackage& p) { return p.set_user_value(1, 5); }, 0, PackageError::ReadOnly},
        {"protect in a read-only store", open_read_only,
         [](SkinPackage& p) { return p.set_protected(1, true); }, 0, PackageError::ReadOnly},
        {"set a key in a read-only store", open_read_only,
         [](SkinPackage& p) { return p.set_key(bytes("k")); }, 0, PackageError::ReadOnly},
        {"read a read-only store", open_read_only,
         [](SkinPackage& p) {
             Bytes v;
             // Reading is still counted in a read-only store. The operands run left to right, so
             // read_count sees the one read made by get_value.
             return p.get_value(1, v) && v == bytes("v1") && p.read_count(1) == 1;
         },
         1, PackageError::None},
        // ids
        {"get_value of id 0", open_small,
         [](SkinPackage& p) {
             Bytes v;
             return p.get_value(0, v);
         },
         0, PackageError::IdOutOfRange},
        {"get_value of capacity + 1", open_small,
         [](SkinPackage& p) {
             Bytes v;
             // With capacity 2 the valid ids are 1 and 2, so 3 is rejected as out of range before
             // it matters whether a slot is used.
             return p.get_value(3, v);
         },
         0, PackageError::IdOutOfRange},
        {"get_value of a free slot", open_small,
         [](SkinPackage& p) {
             Bytes v;
             // Id 1 is within range but nothing was added, which gives NoSuchRecord instead of
             // IdOutOfRange.
             return p.get_value(1, v);
         },
         0, PackageError::NoSuchRecord},
        {"entry_name of a free slot", open_with_two, [](SkinPackage& p) { return p.entry_name(3).size(); }, 0,
         PackageError::NoSuchRecord},
        {"read_count on a closed store", closed, [](SkinPackage& p) { return p.read_count(1); }, 0,
         PackageError::NotOpen},
        {"remove of a free slot", open_with_two, [](SkinPackage& p) { return p.remove(4); }, 0,
         PackageError::NoSuchRecord},
        {"is_protected of id -1", open_with_two, [](SkinPackage& p) { return p.is_protected(-1); }, 0,
         PackageError::IdOutOfRange},
        // lookups
        {"find_by_name of a missing name", open_with_two,
         [](SkinPackage& p) { return p.find_by_name("three"); }, 0, PackageError::NoSuchRecord},
        {"find_by_name of an empty name", open_with_two, [](SkinPackage& p) { return p.find_by_name(""); }, 0,
         PackageError::EmptyName},
        {"find_by_value of a missing value", open_with_two,
         [](SkinPackage& p) { return p.find_by_value(bytes("v3")); }, 0, PackageError::NoSuchRecord},
        {"find_by_value of an empty value", open_with_two,
         [](SkinPackage& p) { return p.find_by_value(Bytes{}); }, 0, PackageError::EmptyLookupValue},
        {"find_by_value", open_with_two, [](SkinPackage& p) { return p.find_by_value(bytes("v2")); }, 2,
         PackageError::None},
        {"get_value_by_name of a missing name", open_with_two,
         [](SkinPackage& p) {
             // Filled beforehand so the row can tell whether a failed lookup empties the output.
             // The expression below is 0 only if the call returns false and the old bytes are
             // gone.
             Bytes v = bytes("stale");
             return p.get_value_by_name("nope", v) || !v.empty();
         },
         0, PackageError::NoSuchRecord},
        // keys
        {"check_key of the creation key", closed,
         [](SkinPackage& p) {
             PackageCreateArgs a;
             a.key = bytes("secret");
             // has_custom_key is true here because a key was passed to create; a store created
             // without one reports false.
             return p.create(a) && p.check_key(bytes("secret")) && p.has_custom_key();
         },
         1, PackageError::None},
        {"check_key of another key", open_small, [](SkinPackage& p) { return p.check_key(bytes("other")); },
         0, PackageError::None},
        {"check_key of an empty key", open_small, [](SkinPackage& p) { return p.check_key(Bytes{}); }, 0,
         PackageError::EmptyKey},
        {"check_key on a closed store", closed, [](SkinPackage& p) { return p.check_key(bytes("k")); }, 0,
         PackageError::NotOpen},
        {"set_key of an empty key", open_small, [](SkinPackage& p) { return p.set_key(Bytes{}); }, 0,
         PackageError::EmptyKey},
        {"set_key then check it", open_small,
         [](SkinPackage& p) { return p.set_key(bytes("k2")) && p.check_key(bytes("k2")); }, 1,
         PackageError::None},
        // whole-store operations on a closed store
        {"save a closed store", closed,
         [](SkinPackage& p) {
             // The same trick as for the failed lookup: save must clear the old contents even when
             // it refuses to run.
             Bytes out = bytes("stale");
             return p.save(out) || !out.empty();
         },
         0, PackageError::NotOpen},
        {"enumerate a closed store", closed,
         [](SkinPackage& p) {
             std::vector<PackageRecordInfo> out;
             return p.enumerate(out);
         },
         0, PackageError::NotOpen},
        {"store_name of a closed store", closed, [](SkinPackage& p) { return p.store_name().size(); }, 0,
         PackageError::NotOpen},
        {"list_damaged on a closed store", closed,
         [](SkinPackage& p) {
             std::vector<int> out;
             // Returns whether the check could run, not whether damage was found. An open store
             // with nothing damaged returns true and an empty list.
             return p.list_damaged(out);
         },
         0, PackageError::NotOpen},
        {"id_in_use on a closed store", closed, [](SkinPackage& p) { return p.id_in_use(1); }, 0,
         PackageError::NotOpen},
        {"close a closed store keeps the last code", closed,
         [](SkinPackage& p) {
             // Puts a recognisable code in place first. close() returns false on a closed store
             // without setting NotOpen, so EmptyName has to survive.
             p.set_last_error(PackageError::EmptyName);
             return p.close();
         },
         0, PackageError::EmptyName},
        {"set_last_error", closed,
         [](SkinPackage& p) { return p.set_last_error(PackageError::NoSuchRecord); }, 1,
         PackageError::NoSuchRecord},
    };
    for (const ErrorCase& c : cases) {
        // A new package for each row, so no error code, duplicate setting or record carries over
        // from the row before.
        SkinPackage package;
        c.setup(package);
        // The operation runs inside this check, so it has to come before last_error is read below.
        // In a row with several calls, the code is the one left after the last of them.
        EXPECT_EQ(c.operation(package), c.result) << c.what;
        EXPECT_EQ(package.last_error(), c.code) << c.what;
    }
}

TEST(SkinPackageStore, CapacityLimitAndSlotReuse) {
    SkinPackage p;
    ASSERT_TRUE(p.create(with_capacity(2)));
    EXPECT_EQ(p.capacity(), 2u);
    EXPECT_EQ(p.add(std::string("a"), bytes("1")), 1);
    EXPECT_EQ(p.add(std::string("b"), bytes("2")), 2);
    EXPECT_EQ(p.add(std::string("c"), bytes("3")), 0);
    EXPECT_EQ(p.last_error(), PackageError::StoreFull);
    // Ids begin at 1, so 0 means that no slot is free.
    EXPECT_EQ(p.first_free_slot(), 0);

    EXPECT_TRUE(p.remove(1));
    EXPECT_EQ(p.used_count(), 1u);
    EXPECT_FALSE(p.id_in_use(1));
    EXPECT_EQ(p.find_by_name("a"), 0);
    // The freed slot is taken again, so an id stays tied to a record only until that record is
    // removed: id 1 was "a" and is now "c".
    EXPECT_EQ(p.add(std::string("c"), bytes("3")), 1);
    Bytes v;
    EXPECT_TRUE(p.get_value_by_name("c", v));
    EXPECT_EQ(v, bytes("3"));
    EXPECT_EQ(p.used_count(), 2u);
    // The two ways of counting must agree after a remove and a reuse, when a missed update would
    // make them differ.
    EXPECT_EQ(p.count_used_slots(), 2);
    EXPECT_EQ(p.total_data_size(), 2u + 1u + 2u + 1u); // "c\0", "3", "b\0", "2"
}

TEST(SkinPackageStore, ReadCountsAndUserValues) {
    SkinPackage p;
    ASSERT_TRUE(p.create());
    // The capacity used when neither the arguments nor an earlier create of the same object gave
    // one.
    EXPECT_EQ(p.capacity(), 4096u);
    PackageAddOptions options;
    options.user_value = 42;
    const int id = p.add(std::string("img"), bytes("png bytes"), options);
    ASSERT_GT(id, 0);
    EXPECT_EQ(p.get_user_value(id), 42);
    EXPECT_EQ(p.read_count(id), 0);
    Bytes v;
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(p.get_value(id, v));
        EXPECT_EQ(p.read_count(id), i);
    }
    // A read by name adds to the same count as a read by id: three reads in the loop and this one
    // make 4.
    ASSERT_TRUE(p.get_value_by_name("img", v));
    EXPECT_EQ(p.read_count(id), 4);
    // A failed read counts nothing.
    EXPECT_FALSE(p.get_value(id + 1, v));
    // v still held the value from the read before, so this shows that a failed get_value clears
    // its output.
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(p.read_count(id), 4);
}

TEST(SkinPackageStore, EnumerateAndIntegrity) {
    SkinPackage p;
    ASSERT_TRUE(p.create(with_capacity(8)));
    ASSERT_EQ(p.add(std::string("first"), bytes("AAAA")), 1);
    ASSERT_EQ(p.add(std::nullopt, bytes("BB")), 2);
    PackageAddOptions options;
    options.user_value = 9;
    options.is_protected = true;
    ASSERT_EQ(p.add(std::string("third"), bytes("C"), options), 3);
    // Leaves a hole between records 1 and 3. Enumeration must skip it, so a position in the list
    // is not an id: records[1] has id 3.
    ASSERT_TRUE(p.remove(2));

    std::vector<PackageRecordInfo> records;
    ASSERT_EQ(p.enumerate(records), 2);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].id, 1);
    EXPECT_STREQ(records[0].name, "first");
    // The length counts the zero byte, 5 + 1 for "first". A value has no such byte, so "AAAA" is
    // reported as 4 and compared by length.
    EXPECT_EQ(records[0].name_length, 6);
    EXPECT_EQ(std::memcmp(records[0].value, "AAAA", 4), 0);
    EXPECT_EQ(records[0].value_length, 4);
    EXPECT_EQ(records[1].id, 3);
    EXPECT_EQ(records[1].is_protected, 1);
    EXPECT_EQ(records[1].user_value, 9);
    EXPECT_STREQ(records[1].name, "third");

    // The 99 is there to be cleared; a list that is only appended to would still hold it and look
    // like damage.
    std::vector<int> damaged{99};
    EXPECT_TRUE(p.list_damaged(damaged));
    EXPECT_TRUE(damaged.empty());
    EXPECT_TRUE(p.value_intact(1));
    EXPECT_TRUE(p.value_intact(3));
}

// The scans by hash look at raw slots up to the last used one, free slots included. A removed
// record leaves zeros behind, so a search for hash 0 can stop at a slot that holds no record.
TEST(SkinPackageStore, HashScansCompareFreeSlotsToo) {
    SkinPackage p;
    ASSERT_TRUE(p.create(with_capacity(4)));
    ASSERT_EQ(p.add(std::nullopt, bytes("unnamed")), 1);
    ASSERT_EQ(p.add(std::string("x"), bytes("y")), 2);
    // An unnamed record has name hash 0.
    EXPECT_EQ(p.find_by_name_hash(0), 1);
    ASSERT_TRUE(p.remove(1));
    // Now slot 1 is free (all zero) and lies before the last used slot: a key of 0 meets it first.
    EXPECT_EQ(p.find_by_name_hash(0), 0);
    // The exists calls report a match on any slot scanned, so the free slot 1 counts here,
    // although find_by_name_hash returned 0 for the same key.
    EXPECT_TRUE(p.name_hash_exists(0));
    EXPECT_TRUE(p.value_hash_exists(0));
    // Length 2 takes in the zero byte after "x", as stored names are hashed: 1, then 1 * 31 + 120
    // + 1 = 152. Without it the result would be 121 and the lookup would miss.
    const std::uint32_t x_hash = package_hash_range("x", 2);
    EXPECT_EQ(p.find_by_name_hash(x_hash), 2);
    // A value is hashed without a zero byte, so "y" gives 121 + 1 = 122.
    EXPECT_EQ(p.find_by_value_hash(package_hash(bytes("y"))), 2);
    EXPECT_FALSE(p.name_hash_exists(12345));
    // With the last record gone there is no last used slot and the scan covers nothing, so the
    // zeros left in slots 1 and 2 are not met.
    ASSERT_TRUE(p.remove(2));
    // An empty store matches nothing, not even 0.
    EXPECT_FALSE(p.name_hash_exists(0));
}

TEST(SkinPackageStore, NamesCollideByHashOnly) {
    // Lookups compare hashes: a different name with the same hash counts as the same name.
    // With the zero byte, "Ab" hashes to (32 + 'b') * 31 + 'A' + 1 = 4096, and so does "`a".
    EXPECT_EQ(package_hash_range("Ab", 3), 4096u);
    // The zero byte gives 1, 'a' gives 31 + 97 + 1 = 129, and '`' gives 129 * 31 + 96 + 1 = 4096.
    EXPECT_EQ(package_hash_range("`a", 3), 4096u);
    SkinPackage p;
    ASSERT_TRUE(p.create());
    ASSERT_EQ(p.add(std::string("Ab"), bytes("1")), 1);
    // The value differs from the first record's, so the name's hash alone causes the refusal.
    EXPECT_EQ(p.add(std::string("`a"), bytes("2")), 0);
    EXPECT_EQ(p.last_error(), PackageError::NameInUse);
    // The lookup returns the record named "Ab". A caller that needs the exact name has to compare
    // entry_name itself.
    EXPECT_EQ(p.find_by_name("`a"), 1);
}

TEST(SkinPackageStore, CloseKeepsTheStoreNameAndCapacityButNotItsReadOnlyState) {
    SkinPackage p;
    // A read-only, named, small store with a key...
    PackageCreateArgs args;
    args.name = "old";
    args.key = bytes("k");
    args.capacity = 1;
    args.read_only = true;
    ASSERT_TRUE(p.create(args));
    ASSERT_EQ(p.add(std::string("a"), bytes("1")), 1);
    Bytes out;
    // Without this save the store would not yet be read-only, and the checks after close would
    // prove nothing about that state being dropped.
    ASSERT_TRUE(p.save(out));
    ASSERT_TRUE(p.is_read_only());
    ASSERT_TRUE(p.close());
    EXPECT_FALSE(p.is_open());
    EXPECT_FALSE(p.has_custom_key());

    // ...leaves its name and capacity to a create that gives none, but a store that takes changes and
    // saves writable.
    ASSERT_TRUE(p.create());
    EXPECT_EQ(p.store_name(), "old");
    EXPECT_EQ(p.capacity(), 1u);
    EXPECT_FALSE(p.is_read_only());
    EXPECT_FALSE(p.has_custom_key());
    EXPECT_EQ(p.add(std::string("a"), bytes("1")), 1);
    // Proves that the kept capacity of 1 is applied and not just reported: the second record no
    // longer fits.
    EXPECT_EQ(p.add(std::string("b"), bytes("2")), 0);
    EXPECT_EQ(p.last_error(), PackageError::StoreFull);
    // The earlier store turned read-only at its save. Saving again here shows that the request for
    // it did not outlive the close.
    ASSERT_TRUE(p.save(out));
    EXPECT_FALSE(p.is_read_only());
    ASSERT_TRUE(p.close());

    // A refused create changes neither; a given name and capacity replace them.
    PackageCreateArgs refused;
    refused.name = "never";
    // The name is valid and only the capacity is wrong. create() must therefore check everything
    // before it stores anything, or "never" would replace "old".
    refused.capacity = 0;
    EXPECT_FALSE(p.create(refused));
    ASSERT_TRUE(p.create());
    EXPECT_EQ(p.store_name(), "old");
    EXPECT_EQ(p.capacity(), 1u);
    ASSERT_TRUE(p.close());
    PackageCreateArgs renamed;
    renamed.name = "new";
    renamed.capacity = 3;
    ASSERT_TRUE(p.create(renamed));
    EXPECT_EQ(p.store_name(), "new");
    EXPECT_EQ(p.capacity(), 3u);
    ASSERT_TRUE(p.close());

    // A store loaded read-only and closed leaves a writable one to the next create.
    SkinPackage source;
    open_read_only(source);
    Bytes read_only_container;
    // A read-only store can still be saved, and the container carries the state: the loaded store
    // is read-only at once, with no save of its own.
    ASSERT_TRUE(source.save(read_only_container));
    SkinPackage loaded;
    ASSERT_TRUE(loaded.load(read_only_container));
    ASSERT_TRUE(loaded.is_read_only());
    ASSERT_TRUE(loaded.close());
    ASSERT_TRUE(loaded.create());
    EXPECT_FALSE(loaded.is_read_only());
    EXPECT_EQ(loaded.add(std::string("x"), bytes("y")), 1);
}

TEST(SkinPackageStore, CopyHasItsOwnTable) {
    SkinPackage p;
    ASSERT_TRUE(p.create(with_capacity(3)));
    ASSERT_EQ(p.add(std::string("a"), bytes("1")), 1);
    SkinPackage c = p.copy();
    // The original is closed before the copy is used. If the two shared a table, the read and the
    // add below would work on one already given up.
    ASSERT_TRUE(p.close());
    ASSERT_TRUE(c.is_open());
    Bytes v;
    EXPECT_TRUE(c.get_value_by_name("a", v));
    EXPECT_EQ(v, bytes("1"));
    EXPECT_EQ(c.add(std::string("b"), bytes("2")), 2);
    EXPECT_EQ(c.capacity(), 3u);
}

TEST(SkinPackageStore, NameTextEndsAtItsFirstZeroByte) {
    SkinPackage p;
    ASSERT_TRUE(p.create());
    // The explicit length 9 is 4 + 1 + 4. Without it the string would end at the zero byte and
    // "tail" would never reach add().
    const int id = p.add(std::string("name\0tail", 9), bytes("v"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(p.entry_name(id), "name");
    // The name's hash also stops at the first zero byte, so the short name finds the record.
    // Hashing all nine characters would make it unreachable by the text that entry_name returns.
    EXPECT_EQ(p.find_by_name("name"), id);
}

} // namespace
