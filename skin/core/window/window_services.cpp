// Cursor, caret and keyboard focus for a window whose controls are drawn items, not child windows.
#include "skin/core/startup/cursor_table.h"
#include "skin/core/window/window_args.h"

namespace {

CursorRole cursor_role_for(const SkinItem* item) {
    if (!item)
        return CursorRole::Normal;
    // Decided before arrow_cursor_only is looked at, so these kinds keep the text cursor even when
    // that switch is on.
    switch (item->kind) {
    case ItemKind::Edit:
    case ItemKind::MovingItem:
        return CursorRole::Text;
    default:
        break;
    }
    if (arrow_cursor_only)
        return CursorRole::Normal;
    switch (item->kind) {
    case ItemKind::GroupBox:
    case ItemKind::OwnerDrawn:
    case ItemKind::Label:
        return CursorRole::Normal;
    default:
        return CursorRole::Link;
    }
}

} // namespace

HCURSOR SkinWindow::set_item_cursor(std::int32_t index, std::int32_t) {
    // Index 0 stands for no item and gives the normal cursor, as does an index for which item_at
    // finds nothing.
    return SetCursor(cursor_for(cursor_role_for(index == 0 ? nullptr : item_at(index))));
}

std::int32_t SkinWindow::show_edit_caret(std::int32_t index) {
    const SkinItem* item = item_at(index);
    if (!item)
        return 0;
    const ItemRect& r = item->inner_rect;
    std::int32_t result = 0;
    // ShowCaret fails while this window owns no caret. One is created then, and it needs a
    // ShowCaret of its own because a new caret starts hidden.
    if (!ShowCaret(hwnd)) {
        CreateCaret(hwnd, nullptr, 1, item->edit_state.caret.height);
        SetCaretPos(r.x, r.y);
        result = ShowCaret(hwnd);
    }
    POINT caret{};
    // A caret left outside this edit, for instance in another one, goes to the top left corner of
    // the inner rectangle.
    if (GetCaretPos(&caret) &&
        (caret.x > r.x + r.width || caret.x < r.x || caret.y > r.y + r.height || caret.y < r.y))
        SetCaretPos(r.x, r.y);
    return result;
}

void SkinWindow::focus_window() {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
}

void SkinWindow::bring_to_front() {
    if (GetForegroundWindow() != hwnd)
        SetForegroundWindow(hwnd);
}

HWND SkinWindow::get_hwnd() const {
    return hwnd;
}
