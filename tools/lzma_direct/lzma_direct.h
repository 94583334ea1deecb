#pragma once
// The program's LzmaLib layer linked into a build-time tool or a test, so that SkinPackage can pack
// without the memory-loaded library.

// Points lzma_compress_entry and lzma_uncompress_entry at the directly linked LzmaCompress and
// LzmaUncompress.
void use_direct_lzma();
