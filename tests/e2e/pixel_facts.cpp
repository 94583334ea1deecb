#include "tests/e2e/pixel_facts.h"

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

const Pixels& resource_picture(const std::string& relative) {
    static std::map<std::string, Pixels> loaded;
    auto found = loaded.find(relative);
    if (found == loaded.end())
        found =
            loaded.emplace(relative, load_picture_file(wine_path(QUILLON_RESOURCES "/" + relative))).first;
    return found->second;
}

void PixelFacts::expect(const char* what, int x, int y, Rgba expected) {
    expect_one_of(what, x, y, {expected});
}

void PixelFacts::expect_one_of(const char* what, int x, int y, const std::vector<Rgba>& candidates) {
    if (shown_area_ && !shown_area_(x, y))
        return;
    ++checked_;
    const Rgba got = shown_.at(x, y);
    for (const Rgba& c : candidates)
        if (shown_.contains(x, y) && near_colour(got, c, tolerance_))
            return;
    if (++failed_ <= 8)
        first_failures_ += std::string("\n  ") + what + " at (" + std::to_string(x) + ", " +
                           std::to_string(y) + "): shown " + describe(got) + ", expected " +
                           (candidates.empty() ? std::string("?") : describe(candidates.front()));
}

::testing::AssertionResult PixelFacts::all_hold() const {
    if (checked_ == 0)
        return ::testing::AssertionFailure() << "no pixel was checked";
    if (failed_ == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << failed_ << " of " << checked_ << " pixels differ:" << first_failures_;
}

namespace {
std::function<bool(int, int)> region_offset_by(HWND window, int dx, int dy) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(window, region) == ERROR) {
        DeleteObject(region);
        return [](int, int) { return true; };
    }
    OffsetRgn(region, dx, dy);
    std::shared_ptr<void> owned(region, [](void* r) { DeleteObject(static_cast<HRGN>(r)); });
    return [owned](int x, int y) { return PtInRegion(static_cast<HRGN>(owned.get()), x, y) != 0; };
}
} // namespace

std::function<bool(int, int)> shown_part_of(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const RECT client = client_area_on_screen(window);
    return region_offset_by(window, frame.left - client.left, frame.top - client.top);
}

std::function<bool(int, int)> shown_part_of_window(HWND window) {
    return region_offset_by(window, 0, 0);
}

RECT ink_box(const Pixels& shown, const RECT& area, const std::function<Rgba(int, int)>& backdrop,
             int threshold) {
    RECT box{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const Rgba p = shown.at(x, y), b = backdrop(x, y);
            if (std::max({std::abs(p.r - b.r), std::abs(p.g - b.g), std::abs(p.b - b.b)}) > threshold) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
    return box;
}

SIZE reference_text_ink(const std::wstring& text, const std::wstring& face, float pixel_size) {
    using namespace Gdiplus::DllExports;
    if (!gdiplus_started())
        return {0, 0};
    const int w = 400, h = 100;
    Gdiplus::GpBitmap* bitmap = nullptr;
    GdipCreateBitmapFromScan0(w, h, 0, PixelFormat32bppARGB, nullptr, &bitmap);
    Gdiplus::GpGraphics* graphics = nullptr;
    GdipGetImageGraphicsContext(bitmap, &graphics);
    GdipGraphicsClear(graphics, 0xFFFFFFFF);
    GdipSetTextRenderingHint(graphics, Gdiplus::TextRenderingHintAntiAlias);
    Gdiplus::GpFontFamily* family = nullptr;
    Gdiplus::GpFont* font = nullptr;
    Gdiplus::GpSolidFill* brush = nullptr;
    SIZE ink{0, 0};
    if (GdipCreateFontFamilyFromName(face.c_str(), nullptr, &family) == Gdiplus::Ok &&
        GdipCreateFont(family, pixel_size, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel, &font) ==
            Gdiplus::Ok) {
        GdipCreateSolidFill(0xFF000000, &brush);
        Gdiplus::RectF layout(10, 10, w - 20.0f, h - 20.0f);
        GdipDrawString(graphics, text.c_str(), -1, font, &layout, nullptr, brush);
        GdipFlush(graphics, Gdiplus::FlushIntentionSync);
        Pixels drawn(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Gdiplus::ARGB v = 0;
                GdipBitmapGetPixel(bitmap, x, y, &v);
                drawn.set(x, y, Rgba{int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF), 255});
            }
        const RECT box = ink_box(drawn, RECT{0, 0, w, h}, [](int, int) { return Rgba{255, 255, 255, 255}; });
        if (box.right > box.left)
            ink = {box.right - box.left, box.bottom - box.top};
    }
    if (brush)
        GdipDeleteBrush(brush);
    if (font)
        GdipDeleteFont(font);
    if (family)
        GdipDeleteFontFamily(family);
    GdipDeleteGraphics(graphics);
    GdipDisposeImage(bitmap);
    return ink;
}
