#pragma once
// A COM stream over movable global memory: the memory an image loaded from bytes is decoded from (GDI+
// reads it for the image's whole life), and the target of saving to bytes.
//
// A stream made by create owns its memory and frees it with its last reference, so anything GDI+ still
// holds (an image, a clone sharing its decoder) keeps the bytes alive; this object drops its reference.

#include "gdip/base/gdiplus_api.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class GdipMemStream {
  public:
    GdipMemStream() = default;
    GdipMemStream(GdipMemStream&& other) noexcept;
    GdipMemStream& operator=(GdipMemStream&& other) noexcept;
    GdipMemStream(const GdipMemStream&) = delete;
    GdipMemStream& operator=(const GdipMemStream&) = delete;
    ~GdipMemStream() { release(); }

    // A new stream of size bytes (bytes.size() when not given), zero-filled, holding the first
    // min(size, bytes.size()) bytes; position 0. Releases the stream held before. Null on failure.
    IStream* create(const std::vector<uint8_t>& bytes = {}, std::optional<size_t> size = std::nullopt);
    // Drops the stream and frees its memory; nothing happens when there is none.
    void release();
    size_t global_size() const;
    IStream* stream() const { return istream_; }
    HGLOBAL hglobal() const { return global_memory_; }
    // Takes over one reference to a stream made by CreateStreamOnHGlobal without delete-on-release, and
    // its memory, which release then frees. True when the stream has global memory.
    bool attach(IStream* stream);
    // The stream's content: its size, never more than the memory holds.
    std::vector<uint8_t> stream_bytes() const;

  private:
    HGLOBAL global_memory_ = nullptr;
    IStream* istream_ = nullptr;
    bool frees_memory_ = false; // attached: the memory is ours to free, not the stream's
};
