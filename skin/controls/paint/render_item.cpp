// The renderer's one call into the controls: an item drawn into the back buffer by the painter of its
// kind; the frame's own items (1 to 7) by the frame painters.
#include "skin/controls/paint/item_painters.h"
#include "skin/controls/items/item_store.h"
#include "skin/core/render/render.h"
#include "skin/core/window/skin_window.h"

void SkinWindow::render_item(std::int32_t index) {
    SkinItem* item = item_at(index);
    if (!item)
        return;
    if (index > frame_item_count) {
        render_item_by_kind(buffer_graphics, *item, buffer_bitmap);
        return;
    }
    switch (item->kind) {
    case ItemKind::FrameBody:
        if (item->visible)
            draw_caption_gradient(buffer_graphics, *item);
        return;
    case ItemKind::ImageBox: // the window icon
        paint_image_box(buffer_graphics, *item, buffer_bitmap);
        return;
    case ItemKind::Label: // the title
        paint_label(buffer_graphics, *item, buffer_bitmap);
        return;
    default: // caption buttons and the moving item
        draw_caption_button(buffer_graphics, *item, buffer_bitmap);
        return;
    }
}
