/*
 * Hands out two pictures of embedded data as byte vectors, a separate one per call that the caller
 * owns.
 */
#include "skin/core/startup/builtin_skin.h"

#include "form/byte_array.h"

#include "embedded/builtin_skin_package.h"
#include "embedded/default_background_picture.h"

std::vector<std::uint8_t> builtin_skin_package_bytes() {
    return byte_array_bytes(builtin_skin_package);
}

std::vector<std::uint8_t> builtin_default_background_bytes() {
    return byte_array_bytes(default_background_picture);
}
