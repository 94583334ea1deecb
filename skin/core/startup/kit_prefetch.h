#pragma once
// Start-up work done ahead, on a worker thread, while the program's window layer starts (which mostly
// waits for the display): GDI+ started under its own token, the UI font chosen, the default background
// and some pictures decoded. skin_kit_init takes what was prepared for exactly its inputs and does the
// rest itself, so the results are those of a start without it.
#include "gdip/gdip_bitmap.h"
#include "skin/core/render/picture_loader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Starts the worker; a second call while one is pending does nothing. pictures: bytes that
// load_picture_from_bytes will be asked for (item icons).
void skin_kit_prefetch(std::vector<std::uint8_t> background, std::vector<std::vector<std::uint8_t>> pictures);

// What the worker prepared. Only skin_kit_init takes it, with GDI+ already started under the kit's own
// token: taking waits for the worker and then ends the worker's GDI+ token.
struct KitPrefetch {
    std::optional<std::string> ui_font; // choose_ui_font's answer
    std::vector<std::uint8_t> background_bytes;
    GdipBitmap background;                // empty when the bytes are no picture
    std::vector<DecodedPicture> pictures; // what load_picture_from_bytes makes of each
};

// The prepared work, or none when skin_kit_prefetch was not called (or was taken already).
std::optional<KitPrefetch> take_kit_prefetch();
