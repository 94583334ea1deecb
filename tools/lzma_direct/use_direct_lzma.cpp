/*
 * Points the LZMA entries at functions linked into the executable; it only assigns two pointers,
 * so it can be called repeatedly, for instance to restore an entry that a test has cleared.
 */
#include "tools/lzma_direct/lzma_direct.h"

#include "skin/core/loader/lzma_module.h"

#include <windows.h>

extern "C" {
int WINAPI LzmaCompress(unsigned char* dest, size_t* dest_len, const unsigned char* src, size_t src_len,
                        unsigned char* out_props, size_t* out_props_size, int level, unsigned dict_size,
                        int lc, int lp, int pb, int fb, int num_threads);
int WINAPI LzmaUncompress(unsigned char* dest, size_t* dest_len, const unsigned char* src, size_t* src_len,
                          const unsigned char* props, size_t props_size);
}

void use_direct_lzma() {
    lzma_compress_entry = LzmaCompress;
    lzma_uncompress_entry = LzmaUncompress;
}
