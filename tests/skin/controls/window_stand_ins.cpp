// Stand-ins for operations of SkinWindow that the window layers define, compiled only while their
// definitions are missing from the sources (see CMakeLists.txt). Each does what the controls rely on.
#include "skin/core/skin_window.h"
#include "window_stand_ins.h"

int stand_in_redraw_requests = 0;

#ifdef STAND_IN_ITEM_COUNT
std::int32_t SkinWindow::item_count() const {
    return static_cast<std::int32_t>(items.size());
}
#endif

#ifdef STAND_IN_NEXT_ITEM_INDEX
std::int32_t SkinWindow::next_item_index(bool append) {
    if (free_indexes.empty() || append)
        return item_count() + 1;
    const std::int32_t index = free_indexes.front();
    free_indexes.erase(free_indexes.begin());
    return index;
}
#endif

#ifdef STAND_IN_REFOCUS_ITEM
void SkinWindow::refocus_item(std::int32_t index) {
    const SkinItem* item = item_at(index);
    if (item && index == focused_item && (!item->visible || item->disabled))
        focused_item = 0;
}
#endif

#ifdef STAND_IN_FOCUS_ITEM
std::int32_t SkinWindow::focus_item(std::optional<std::int32_t> index) {
    if (index)
        focused_item = *index;
    return focused_item;
}
#endif

#ifdef STAND_IN_REQUEST_REDRAW
LRESULT SkinWindow::request_redraw(bool) {
    ++stand_in_redraw_requests;
    return 0;
}
#endif
