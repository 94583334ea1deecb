#include "gdip/gdip_mem_stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

GdipMemStream::GdipMemStream(GdipMemStream&& other) noexcept
    : global_memory_(std::exchange(other.global_memory_, nullptr)),
      istream_(std::exchange(other.istream_, nullptr)),
      frees_memory_(std::exchange(other.frees_memory_, false)) {}

GdipMemStream& GdipMemStream::operator=(GdipMemStream&& other) noexcept {
    if (this != &other) {
        release();
        global_memory_ = std::exchange(other.global_memory_, nullptr);
        istream_ = std::exchange(other.istream_, nullptr);
        frees_memory_ = std::exchange(other.frees_memory_, false);
    }
    return *this;
}

IStream* GdipMemStream::create(const std::vector<uint8_t>& bytes, std::optional<size_t> size) {
    release();
    const size_t total = size.value_or(bytes.size());
    global_memory_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, total);
    if (!global_memory_)
        return nullptr;
    // The copy never reads past the caller's array, whatever size was asked for.
    const size_t copied = std::min(total, bytes.size());
    if (copied) {
        void* data = GlobalLock(global_memory_);
        if (data)
            std::memcpy(data, bytes.data(), copied);
        GlobalUnlock(global_memory_);
    }
    if (FAILED(CreateStreamOnHGlobal(global_memory_, TRUE, &istream_))) {
        istream_ = nullptr;
        GlobalFree(std::exchange(global_memory_, nullptr));
        return nullptr;
    }
    // A stream over existing memory starts with the memory's size, so a zero-byte stream is empty.
    ULARGE_INTEGER length;
    length.QuadPart = total;
    istream_->SetSize(length);
    return istream_;
}

void GdipMemStream::release() {
    if (istream_)
        std::exchange(istream_, nullptr)->Release();
    // A stream of our own freed its memory with its last reference (maybe later, when GDI+ lets go).
    HGLOBAL memory = std::exchange(global_memory_, nullptr);
    if (memory && std::exchange(frees_memory_, false))
        GlobalFree(memory);
}

size_t GdipMemStream::global_size() const {
    return global_memory_ ? GlobalSize(global_memory_) : 0;
}

bool GdipMemStream::attach(IStream* stream) {
    release();
    HGLOBAL memory = nullptr;
    if (stream && SUCCEEDED(GetHGlobalFromStream(stream, &memory)))
        global_memory_ = memory;
    istream_ = stream;
    frees_memory_ = global_memory_ != nullptr;
    return global_memory_ != nullptr;
}

std::vector<uint8_t> GdipMemStream::stream_bytes() const {
    // A growing stream may have moved to new memory.
    HGLOBAL memory = global_memory_;
    if (istream_)
        GetHGlobalFromStream(istream_, &memory);
    if (!memory)
        return {};
    // Global memory may be larger than asked for; the stream knows how much of it is content.
    size_t size = GlobalSize(memory);
    STATSTG stat{};
    if (istream_ && SUCCEEDED(istream_->Stat(&stat, STATFLAG_NONAME)))
        size = std::min<size_t>(size, static_cast<size_t>(stat.cbSize.QuadPart));
    std::vector<uint8_t> out(size);
    if (size) {
        const void* data = GlobalLock(memory);
        if (data)
            std::memcpy(out.data(), data, size);
        else
            out.clear();
        GlobalUnlock(memory);
    }
    return out;
}
