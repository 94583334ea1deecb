#pragma once
// Image encoders and encoder parameters as plain records, with GUIDs as registry-form texts.

#include "gdip/base/gdip_object.h"

struct EncoderParam {
    std::string guid; // the parameter category
    uint32_t value_count = 0;
    uint32_t value_type = 0; // EncoderParameterValueType
    std::vector<uint8_t> values;
};

struct EncoderParamList {
    uint32_t count = 0;
    std::vector<EncoderParam> params;
};

struct ImageCodecRecord {
    std::string clsid;
    std::string format_id;
    std::string codec_name;
    std::string dll_name;
    std::string format_description;
    std::string filename_extension;
    std::string mime_type;
    uint32_t flags = 0;
    uint32_t version = 0;
    uint32_t sig_count = 0;
    uint32_t sig_size = 0;
    std::vector<uint8_t> sig_pattern;
    std::vector<uint8_t> sig_mask;
};

// The GDI+ format texts the system names.
inline constexpr char kImageFormatPng[] = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr char kImageFormatJpeg[] = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr char kImageFormatBmp[] = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";

// Every installed encoder, in GDI+'s order; returns their number (0 when the size call fails).
int list_image_encoders(std::vector<ImageCodecRecord>& out);
// The encoder class id text for a format text, compared byte for byte (GDI+'s texts are upper-case);
// empty when no encoder has that format.
std::string find_encoder_clsid(const std::string& format);

// Bytes of one value of an EncoderParameterValueType; 0 for a type GDI+ does not define.
size_t encoder_value_size(uint32_t value_type);

// The EncoderParameters block GDI+ reads: count, then 28 bytes per element (GUID, value count, type,
// address of the values). The addresses point into list, which must outlive the call. GDI+ reads count
// elements, so count is capped at the elements given; an element whose values are shorter than its value
// count needs, or of an unknown type with values, makes the list unusable (nullopt).
std::optional<std::vector<uint8_t>> flatten_encoder_params(const EncoderParamList& list);

// Reads a flat EncoderParameters block back into a list, values copied.
EncoderParamList read_encoder_params(const uint8_t* block, size_t size);
