/*
 * Checks the stream wrapper that keeps bytes in global memory, comparing what the wrapper reports
 * with what a reader gets through IStream. The tests cover filling, growing, replacing, moving and
 * releasing the stream, then the two ownership cases: a caller holding its own reference, and a
 * stream made elsewhere and attached.
 */
#include "gdip/gdip_mem_stream.h"

#include <gtest/gtest.h>

namespace {

// Reads from the start whatever the current position is. One read of at most 256 bytes is enough
// for the few bytes used here, and the list is cut to the count actually read.
std::vector<uint8_t> read_all(IStream* stream) {
    LARGE_INTEGER zero{};
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    std::vector<uint8_t> out(256);
    ULONG got = 0;
    stream->Read(out.data(), static_cast<ULONG>(out.size()), &got);
    out.resize(got);
    return out;
}

TEST(GdipMemStream, CreateCopiesNoMoreThanTheArrayHolds) {
    const std::vector<uint8_t> bytes = {1, 2, 3, 4};
    const struct {
        std::optional<size_t> size;
        std::vector<uint8_t> want;
    } cases[] = {
        {std::nullopt, {1, 2, 3, 4}},
        {2, {1, 2}},
        {0, {}},
        {7, {1, 2, 3, 4, 0, 0, 0}}, // larger than the array: zero-filled, never read past it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want.size());
        GdipMemStream s;
        IStream* stream = s.create(bytes, c.size);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(s.stream(), stream);
        EXPECT_NE(s.hglobal(), nullptr);
        EXPECT_EQ(s.stream_bytes(), c.want);
        EXPECT_EQ(read_all(stream), c.want);
        // Global memory may be rounded up to a larger block, so its size is only a lower bound;
        // the exact length comes from stream_bytes.
        EXPECT_GE(s.global_size(), c.want.size());
    }
}

TEST(GdipMemStream, EmptyStreamGrowsWhenWritten) {
    GdipMemStream s;
    IStream* stream = s.create();
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(s.stream_bytes().empty());
    const uint8_t data[] = {9, 8, 7};
    ULONG written = 0;
    ASSERT_EQ(stream->Write(data, sizeof data, &written), S_OK);
    EXPECT_EQ(s.stream_bytes(), (std::vector<uint8_t>{9, 8, 7}));
}

TEST(GdipMemStream, ReleaseCreateAgainAndMove) {
    GdipMemStream s;
    s.release(); // nothing held: nothing happens
    ASSERT_NE(s.create({5, 6}), nullptr);
    ASSERT_NE(s.create({7}), nullptr); // the first stream is released
    EXPECT_EQ(s.stream_bytes(), std::vector<uint8_t>{7});

    // After the move the source must be empty but still usable, and the bytes are reached through
    // the new owner alone.
    GdipMemStream moved(std::move(s));
    EXPECT_EQ(s.stream(), nullptr);
    EXPECT_TRUE(s.stream_bytes().empty());
    EXPECT_EQ(moved.stream_bytes(), std::vector<uint8_t>{7});
    moved.release();
    EXPECT_EQ(moved.stream(), nullptr);
    EXPECT_EQ(moved.hglobal(), nullptr);
    EXPECT_EQ(moved.global_size(), 0u);
}

TEST(GdipMemStream, BytesOutliveTheObjectWhileSomeoneHoldsTheStream) {
    IStream* kept = nullptr;
    {
        GdipMemStream s;
        kept = s.create({1, 2, 3});
        kept->AddRef(); // as GDI+ does for an image it decodes from the stream
    }
    // The wrapper is gone by now; the extra reference alone keeps the stream and its memory alive
    // until the Release below.
    EXPECT_EQ(read_all(kept), (std::vector<uint8_t>{1, 2, 3}));
    kept->Release();
}

TEST(GdipMemStream, AttachTakesOverAStreamAndItsMemory) {
    // CreateStreamOnHGlobal needs movable memory, which has to be locked to get a pointer for
    // writing and unlocked afterwards.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, 3);
    auto* data = static_cast<uint8_t*>(GlobalLock(memory));
    data[0] = 4, data[1] = 5, data[2] = 6;
    GlobalUnlock(memory);
    IStream* stream = nullptr;
    // FALSE means the stream's last Release does not free the memory. After attach the test itself
    // calls neither Release nor GlobalFree, leaving both to s.
    ASSERT_EQ(CreateStreamOnHGlobal(memory, FALSE, &stream), S_OK);

    GdipMemStream s;
    EXPECT_TRUE(s.attach(stream));
    EXPECT_EQ(s.hglobal(), memory);
    EXPECT_EQ(s.stream_bytes(), (std::vector<uint8_t>{4, 5, 6}));
    s.release();
    EXPECT_EQ(s.hglobal(), nullptr);

    EXPECT_FALSE(s.attach(nullptr));
}

} // namespace
