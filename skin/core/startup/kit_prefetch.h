#pragma once
// Start-up work done ahead, on worker threads, while the program's window layer starts (which mostly
// waits for the display): GDI+ started under its own token, the UI font chosen, the default background
// decoded and faded at the first window's size, some pictures decoded, and the built-in skin package
// opened. skin_kit_init takes what was prepared for exactly its inputs and does the rest itself, so the
// results are those of a start without it.
#include "gdip/gdip_bitmap.h"
#include "skin/core/package/skin_package.h"
#include "skin/core/render/picture_loader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct KitPrefetchRequest {
    std::vector<std::uint8_t> background;            // what skin_kit_init will be given
    std::vector<std::vector<std::uint8_t>> pictures; // what load_picture_from_bytes will be asked for
    std::optional<SIZE> first_window_size;           // the faded background built at this size
    bool builtin_package = false;                    // open the built-in package (start_package_prefetch)
};

// Starts the worker; a second call while one is pending does nothing.
void skin_kit_prefetch(KitPrefetchRequest request);
// Opens the built-in package on a worker of its own when the pending request asks for it. The module
// start-up calls this once the LZMA library is mapped; before that the package cannot be read.
void start_package_prefetch();

// What the workers prepared. Only skin_kit_init takes it, with GDI+ already started under the kit's own
// token: taking waits for the workers and then ends the first worker's GDI+ token.
struct KitPrefetch {
    std::optional<std::string> ui_font; // choose_ui_font's answer
    std::vector<std::uint8_t> background_bytes;
    GdipBitmap background;                // empty when the bytes are no picture
    GdipBitmap faded;                     // the faded background as far as the first window reads it
    std::vector<DecodedPicture> pictures; // what load_picture_from_bytes makes of each
    std::vector<std::uint8_t> package_bytes;
    std::optional<SkinPackage> package; // opened from package_bytes; none when not asked or unreadable
};

// The prepared work, or none when skin_kit_prefetch was not called (or was taken already).
std::optional<KitPrefetch> take_kit_prefetch();
// For a kit whose own GDI+ would not start: waits for the workers and releases what they made while
// their GDI+ session still runs, then ends it.
void drop_kit_prefetch();
