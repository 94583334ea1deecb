// The two LZMA entries live with the store that calls them, so that the store (and the build-time
// packer, which links only the store) needs nothing else of the component; the module start-up sets them.
#include "skin/core/loader/lzma_module.h"

LzmaCompressFunc lzma_compress_entry = nullptr;
LzmaUncompressFunc lzma_uncompress_entry = nullptr;
