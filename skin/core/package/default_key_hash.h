#pragma once
// The key hash that scrambles a skin package saved without a key. The embedded skin package is saved with
// it and every thunk page header carries it, so there is exactly one definition.
#include <cstdint>

constexpr std::uint32_t default_key_hash = 0x5D1E4B27u;
