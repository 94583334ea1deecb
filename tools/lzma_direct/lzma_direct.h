#pragma once
// The LZMA SDK linked into a build-time tool or a test, with the LzmaLib entry signatures, so that
// SkinPackage can pack without the memory-loaded library.
#include <cstddef>

extern "C" {
int __stdcall lzma_direct_compress(unsigned char* dest, size_t* dest_len, const unsigned char* src,
                                   size_t src_len, unsigned char* out_props, size_t* out_props_size,
                                   int level, unsigned dict_size, int lc, int lp, int pb, int fb,
                                   int num_threads);
int __stdcall lzma_direct_uncompress(unsigned char* dest, size_t* dest_len, const unsigned char* src,
                                     size_t* src_len, const unsigned char* props, size_t props_size);
}

// Points lzma_compress_entry and lzma_uncompress_entry at the two functions above.
void use_direct_lzma();
