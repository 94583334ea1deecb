#include "skin/core/item_draw_services.h"

std::int32_t call_draw_handler(std::uintptr_t routine, std::int32_t kind, std::int32_t index, ItemRect* rect,
                               std::int32_t code, void* graphics, void* bitmap) {
    if (!routine)
        return 0;
    return reinterpret_cast<ItemDrawRoutine>(routine)(kind, index, rect, code, graphics, bitmap);
}
