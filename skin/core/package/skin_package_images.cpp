// The store's image helpers. They live in skin_core, beside the other GDI+ users, so that the store
// itself (and the build-time packer) needs no GDI+.
#include "skin/core/package/skin_package.h"

#include "gdip/base/gdip_codec.h"
#include "gdip/gdip_graphics.h"
#include "skin/core/render/picture_loader.h"

GdipBitmap SkinPackage::get_image(int id) {
    std::vector<std::uint8_t> bytes;
    if (!get_value(id, bytes))
        return GdipBitmap();
    return load_picture_from_bytes(bytes);
}

GdipBitmap SkinPackage::get_image_by_name(const std::string& name) {
    std::vector<std::uint8_t> bytes;
    if (!get_value_by_name(name, bytes))
        return GdipBitmap();
    return load_picture_from_bytes(bytes);
}

bool split_image_strip(const std::vector<std::uint8_t>& strip_bytes, const ImageCellArgs& args,
                       std::vector<std::vector<std::uint8_t>>& out) {
    out.clear();
    if (args.widths.empty())
        return false;
    GdipBitmap strip;
    if (!strip.load_from_bytes(strip_bytes))
        return false;
    const auto strip_height = static_cast<INT>(strip.get_image_height());
    out.resize(args.widths.size());
    INT x = 0;
    for (std::size_t i = 0; i < args.widths.size(); ++i) {
        const INT width = args.widths[i];
        GdipBitmap cell;
        GdipGraphics graphics;
        const INT cell_width = args.cell_width.value_or(width);
        const INT cell_height = args.cell_height.value_or(strip_height);
        if (cell.create_bitmap(cell_width, cell_height, PixelFormat32bppARGB) &&
            graphics.get_image_graphics_context(cell)) {
            graphics.draw_image_rect_rect_i(strip, 0, 0, cell_width, cell_height, x, 0, width, strip_height);
            graphics.delete_graphics();
            out[i] = cell.save_to_bytes(std::string(kImageFormatPng));
        }
        x += width + (args.gap ? 1 : 0);
    }
    return true;
}

bool SkinPackage::get_image_cells(int id, const ImageCellArgs& args,
                                  std::vector<std::vector<std::uint8_t>>& out) {
    out.clear();
    std::vector<std::uint8_t> bytes;
    if (args.widths.empty() || !get_value(id, bytes))
        return false;
    return split_image_strip(bytes, args, out);
}

bool SkinPackage::get_image_cells_by_name(const std::string& name, const ImageCellArgs& args,
                                          std::vector<std::vector<std::uint8_t>>& out) {
    out.clear();
    std::vector<std::uint8_t> bytes;
    if (args.widths.empty() || !get_value_by_name(name, bytes))
        return false;
    return split_image_strip(bytes, args, out);
}
