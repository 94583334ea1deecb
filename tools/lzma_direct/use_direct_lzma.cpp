#include "tools/lzma_direct/lzma_direct.h"

#include "skin/core/lzma_module.h"

void use_direct_lzma() {
    lzma_compress_entry = lzma_direct_compress;
    lzma_uncompress_entry = lzma_direct_uncompress;
}
