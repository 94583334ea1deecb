/*
 * Converts between GDI+'s flat codec structures and records that own their data. Encoders are read
 * by asking for the size, fetching one block and copying each field out of it; looking up a class
 * id by format searches that list anew on each call. Encoder parameters go both ways: flattening
 * borrows the value bytes from the list, while reading a block back copies them.
 */
#include "gdip/base/gdip_codec.h"

#include <algorithm>
#include <cstring>

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

namespace {
constexpr size_t kFlatParamSize = sizeof(EncoderParameter); // 28 bytes on this target
// The block arithmetic relies on 16 bytes of GUID, two 4-byte numbers and a 4-byte pointer, so a
// 64-bit build stops here.
static_assert(sizeof(EncoderParameter) == 28, "EncoderParameters layout");

std::vector<uint8_t> copy_bytes(const BYTE* from, size_t size) {
    return from && size ? std::vector<uint8_t>(from, from + size) : std::vector<uint8_t>{};
}
} // namespace

int list_image_encoders(std::vector<ImageCodecRecord>& out) {
    UINT count = 0, size = 0;
    // When the size call fails, out keeps what the caller had in it; only the return value of 0
    // and the last status tell.
    if (!store_gdip_status(GdipGetImageEncodersSize(&count, &size)))
        return 0;
    out.assign(count, ImageCodecRecord{});
    if (count == 0 || size < count * sizeof(ImageCodecInfo))
        return static_cast<int>(count);
    // The size covers more than count structures: the names and signature bytes they point to lie
    // in the same block. Everything must therefore be copied into the records before this buffer
    // goes.
    std::vector<uint8_t> buffer(size, 0);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    store_gdip_status(GdipGetImageEncoders(count, size, codecs));
    for (UINT i = 0; i < count; ++i) {
        const ImageCodecInfo& c = codecs[i];
        ImageCodecRecord& r = out[i];
        r.clsid = guid_to_text(c.Clsid);
        r.format_id = guid_to_text(c.FormatID);
        r.codec_name = utf16_to_ansi(c.CodecName);
        r.dll_name = utf16_to_ansi(c.DllName);
        r.format_description = utf16_to_ansi(c.FormatDescription);
        r.filename_extension = utf16_to_ansi(c.FilenameExtension);
        r.mime_type = utf16_to_ansi(c.MimeType);
        r.flags = c.Flags;
        r.version = c.Version;
        r.sig_count = c.SigCount;
        r.sig_size = c.SigSize;
        // Patterns and masks are each SigCount runs of SigSize bytes, stored end to end: 2
        // signatures of 4 bytes give 8 bytes.
        r.sig_pattern = copy_bytes(c.SigPattern, size_t{c.SigCount} * c.SigSize);
        r.sig_mask = copy_bytes(c.SigMask, size_t{c.SigCount} * c.SigSize);
    }
    return static_cast<int>(count);
}

// An empty result also follows a failed size call; the last status distinguishes that from a
// format no encoder has.
std::string find_encoder_clsid(const std::string& format) {
    std::vector<ImageCodecRecord> encoders;
    list_image_encoders(encoders);
    for (const ImageCodecRecord& e : encoders)
        if (e.format_id == format)
            return e.clsid;
    return {};
}

size_t encoder_value_size(uint32_t value_type) {
    switch (value_type) {
    case EncoderParameterValueTypeByte:
    case EncoderParameterValueTypeASCII:
    case EncoderParameterValueTypeUndefined:
        return 1;
    case EncoderParameterValueTypeShort:
        return 2;
    case EncoderParameterValueTypeLong:
        return 4;
    case EncoderParameterValueTypeRational:
    case EncoderParameterValueTypeLongRange:
        return 8;
    case EncoderParameterValueTypeRationalRange:
        return 16;
    default:
        return 0;
    }
}

std::optional<std::vector<uint8_t>> flatten_encoder_params(const EncoderParamList& list) {
    const uint32_t count = std::min<uint32_t>(list.count, static_cast<uint32_t>(list.params.size()));
    // The block has room for every element given, even when count is smaller. A count of 5 with 2
    // elements is written as 2, in a block of 4 + 2 * 28 = 60 bytes.
    std::vector<uint8_t> block(sizeof(UINT) + list.params.size() * kFlatParamSize, 0);
    std::memcpy(block.data(), &count, sizeof count);
    for (size_t i = 0; i < list.params.size(); ++i) {
        const EncoderParam& p = list.params[i];
        const size_t needed = size_t{p.value_count} * encoder_value_size(p.value_type);
        // Three values of type Long need 12 bytes, so 11 are refused. An unknown type has size 0
        // and is refused as soon as it claims a value; an element with no values passes whatever
        // its type.
        if (p.value_count && (needed == 0 || p.values.size() < needed))
            return std::nullopt;
        EncoderParameter flat{};
        flat.Guid = text_to_guid(p.guid);
        flat.NumberOfValues = p.value_count;
        flat.Type = p.value_type;
        flat.Value = p.values.empty() ? nullptr : const_cast<uint8_t*>(p.values.data());
        std::memcpy(block.data() + sizeof(UINT) + i * kFlatParamSize, &flat, kFlatParamSize);
    }
    return block;
}

EncoderParamList read_encoder_params(const uint8_t* block, size_t size) {
    EncoderParamList list;
    if (!block || size < sizeof(UINT))
        return list;
    uint32_t count = 0;
    std::memcpy(&count, block, sizeof count);
    // The stored count is cut to the whole elements that fit, so a 60-byte block yields at most
    // (60 - 4) / 28 = 2, whatever its header claims.
    count = std::min<uint32_t>(count, static_cast<uint32_t>((size - sizeof(UINT)) / kFlatParamSize));
    list.count = count;
    list.params.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        EncoderParameter flat{};
        std::memcpy(&flat, block + sizeof(UINT) + i * kFlatParamSize, kFlatParamSize);
        EncoderParam& p = list.params[i];
        p.guid = guid_to_text(flat.Guid);
        p.value_count = flat.NumberOfValues;
        p.value_type = flat.Type;
        // Value addresses are followed as they stand, so the memory they name must still be alive
        // and as long as count and type say. A null address or an unknown type gives empty values.
        p.values = copy_bytes(static_cast<const BYTE*>(flat.Value),
                              size_t{flat.NumberOfValues} * encoder_value_size(flat.Type));
    }
    return list;
}
