// quillon_embed lays a file out as the system's byte array: marker 1, length, bytes.
#include "embedded/embed_empty.h"
#include "embedded/embed_made_at_build.h"
#include "embedded/embed_sample.h"
#include "tests/resources/read_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Copies the four bytes out instead of casting the pointer, so offset needs no alignment; the
// value is read in the machine's byte order.
uint32_t word_at(const uint8_t* bytes, size_t offset) {
    uint32_t value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

// The file's bytes start at 8, after the two four-byte words, and the word at 4 says how many
// there are: a length of 13 takes bytes 8 to 20. A length of 0 gives an empty vector.
std::vector<uint8_t> payload(const uint8_t* array) {
    return std::vector<uint8_t>(array + 8, array + 8 + word_at(array, 4));
}

TEST(Embed, ArrayHoldsMarkerLengthAndTheFileBytes) {
    const std::vector<uint8_t> file = read_file(QUILLON_FIXTURE_DIR "/embed_sample.bin");
    // An unreadable fixture comes back empty, and without this stop it would look like a wrong
    // embedded array.
    ASSERT_EQ(file.size(), 13u) << "fixture unreadable";
    EXPECT_EQ(word_at(embed_sample, 0), 1u);
    EXPECT_EQ(word_at(embed_sample, 4), file.size());
    EXPECT_EQ(embed_sample_size, file.size());
    EXPECT_EQ(payload(embed_sample), file);
    // The bytes that a signed-char or text conversion would mangle come through unchanged.
    EXPECT_EQ(embed_sample[8 + 7], 0x00);
    EXPECT_EQ(embed_sample[8 + 11], 0xFE);
    EXPECT_EQ(embed_sample[8 + 12], 0xFF);
}

TEST(Embed, FileMadeByTheBuildIsEmbeddedToo) {
    EXPECT_EQ(word_at(embed_made_at_build, 0), 1u);
    EXPECT_EQ(payload(embed_made_at_build), payload(embed_sample));
}

TEST(Embed, EmptyFileGivesHeadOnly) {
    EXPECT_EQ(word_at(embed_empty, 0), 1u);
    EXPECT_EQ(word_at(embed_empty, 4), 0u);
    EXPECT_EQ(embed_empty_size, 0u);
}

TEST(Embed, ArraysAreAlignedForTheirWords) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(embed_sample) % 4, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(embed_empty) % 4, 0u);
}

} // namespace
