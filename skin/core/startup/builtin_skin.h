#pragma once
// The skin package and default background picture built into the component.
#include <cstdint>
#include <vector>

std::vector<std::uint8_t> builtin_skin_package_bytes();
std::vector<std::uint8_t> builtin_default_background_bytes();
