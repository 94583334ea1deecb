// Writes the README's two gallery pictures: the controls at rest (the back buffer of a fresh gallery)
// and every kind in each of its looks. Run by the gallery_picture build target, not by the suite.
//   usage: write_gallery_pictures AT_REST.png STATES.png
#include "tests/skin/gallery/gallery_looks.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_gallery_pictures AT_REST.png STATES.png\n");
        return 2;
    }
    gallery_environment_setup();
    int result = 0;
    {
        Gallery g;
        GdipBitmap picture;
        if (!g.window().live() || !g.settled_at_start()) {
            std::fprintf(stderr, "the gallery did not come to rest\n");
            result = 1;
        } else if (!g.skin().buffer_bitmap.clone_image(picture) || !save_png(picture, argv[1])) {
            std::fprintf(stderr, "could not write %s\n", argv[1]);
            result = 1;
        }
    }
    if (result == 0) {
        const Looks looks = take_looks();
        for (const auto& [key, look] : looks)
            if (!look.settled) {
                std::fprintf(stderr, "the %s %s look was read before the window came to rest\n",
                             kind_name(key.second), state_name(key.first));
                result = 1;
            }
        if (result == 0 && !save_png(compose_looks(looks), argv[2])) {
            std::fprintf(stderr, "could not write %s\n", argv[2]);
            result = 1;
        }
    }
    gallery_environment_teardown();
    return result;
}
