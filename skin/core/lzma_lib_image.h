#pragma once
// The bytes of LzmaLib.dll, built with the program and mapped from memory at start-up.
#include <cstddef>

extern const unsigned char lzma_lib_image[];
extern const std::size_t lzma_lib_image_size;
