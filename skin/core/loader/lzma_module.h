#pragma once
// Entry points of the memory-loaded LZMA library, with the LZMA SDK's LzmaLib signatures (stdcall).
#include <cstddef>

using LzmaCompressFunc = int(__stdcall*)(unsigned char* dest, size_t* dest_len, const unsigned char* src,
                                         size_t src_len, unsigned char* out_props, size_t* out_props_size,
                                         int level, unsigned dict_size, int lc, int lp, int pb, int fb,
                                         int num_threads);
using LzmaUncompressFunc = int(__stdcall*)(unsigned char* dest, size_t* dest_len, const unsigned char* src,
                                           size_t* src_len, const unsigned char* props, size_t props_size);

// Set once by the module start-up; null until then (or when the library could not be mapped).
extern LzmaCompressFunc lzma_compress_entry;
extern LzmaUncompressFunc lzma_uncompress_entry;

// Maps the embedded LzmaLib.dll from memory (it stays mapped until the process ends) and sets both
// entries; true when both exports were found.
bool load_lzma_module();
