#include "skin/core/globals.h"

#include "skin/core/lzma_module.h"

// The skinned component's globals arrive with the component; until then there is nothing to build.
void init_globals() {}
void destroy_globals() {}
int skin_kit_module_entry() {
    load_lzma_module();
    return 0;
}
