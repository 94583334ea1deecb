#pragma once
// Every kind of the gallery in each look a user can bring about: at rest, hot (the pointer resting on
// it), pressed (the left button held on it), checked and disabled (their setters), read off the window,
// where the hot and pressed looks are drawn. The states test checks these looks; the gallery_picture
// target lays them out as the README's second picture.
#include "tests/skin/gallery/gallery_fixture.h"

#include <map>
#include <utility>

// The states, in the order of the picture's columns.
enum class GalleryState { Rest, Hot, Pressed, Checked, Disabled };
constexpr int gallery_state_count = 5;
const char* state_name(GalleryState state);

// One look: what the window shows of the item and a margin around it (glows and focus frames reach
// past its rectangle), or nothing when the kind does not take the state.
struct Look {
    bool taken = false;
    bool settled = true; // the window came to rest before the look was read, and again after
    Pixels pixels;
};
using Looks = std::map<std::pair<GalleryState, ItemKind>, Look>;

// One fresh gallery per state, each kind brought into it in turn.
Looks take_looks();

// Rows of kinds, columns of states, each look at its own size in a cell of its column.
GdipBitmap compose_looks(const Looks& looks);
