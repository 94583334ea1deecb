#include "skin/core/globals.h"

#include "skin/core/lzma_module.h"
#include "skin/core/skin_kit.h"

// The skinned component's globals arrive with the component; until then there is nothing to build.
void init_globals() { reset_skin_kit_state(); }
void destroy_globals() { reset_skin_kit_state(); }
int skin_kit_module_entry() {
    load_lzma_module();
    return 0;
}
