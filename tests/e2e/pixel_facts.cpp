/*
 * Compares a captured screen with colours and sizes worked out apart from it. PixelFacts tallies
 * single-pixel checks and broader facts into shared counters and message strings, which all_hold
 * turns into one test result, so it is read after the checks. The other functions supply the masks
 * that limit those checks and the expected or measured values: source pictures kept in a cache, a
 * rebuilt backdrop, an average colour and ink extents.
 */
#include "tests/e2e/pixel_facts.h"

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwctype>
#include <cstdlib>
#include <map>
#include <memory>

const Pixels& resource_picture(const std::string& relative) {
    // References handed out stay valid for the whole run, because a std::map never moves its
    // elements when others are added.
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
    // A skipped point is not counted, so a mask that hides every point makes all_hold fail instead
    // of passing with nothing tested.
    if (shown_area_ && !shown_area_(x, y))
        return;
    ++checked_;
    const Rgba got = shown_.at(x, y);
    // A point outside the picture matches no candidate, whatever colour was read for it; an empty
    // candidate list fails too.
    for (const Rgba& c : candidates)
        if (shown_.contains(x, y) && near_colour(got, c, tolerance_))
            return;
    ++failed_;
    // Counted apart from failed_, so broader failures do not use up the eight places for pixel
    // messages.
    if (++failed_pixels_ <= 8)
        first_pixel_failures_ += std::string("\n  ") + what + " at (" + std::to_string(x) + ", " +
                                 std::to_string(y) + "): shown " + describe(got) + ", expected " +
                                 (candidates.empty() ? std::string("?") : describe(candidates.front()));
}

void PixelFacts::expect(const ::testing::AssertionResult& fact) {
    ++checked_;
    if (!fact) {
        ++failed_;
        broader_failures_ += std::string("\n  ") + fact.message();
    }
}

::testing::AssertionResult PixelFacts::all_hold() const {
    if (checked_ == 0)
        return ::testing::AssertionFailure() << "no pixel was checked";
    if (failed_ == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << failed_ << " of " << checked_ << " facts fail:" << broader_failures_ << first_pixel_failures_;
}

namespace {
std::function<bool(int, int)> region_offset_by(HWND window, int dx, int dy) {
    // GetWindowRgn copies into a region that must already exist. It returns ERROR for a window
    // without one, and then every point counts as shown.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(window, region) == ERROR) {
        DeleteObject(region);
        return [](int, int) { return true; };
    }
    OffsetRgn(region, dx, dy);
    // std::function needs a copyable callable, so the copies share the region and the last one
    // deletes it.
    std::shared_ptr<void> owned(region, [](void* r) { DeleteObject(static_cast<HRGN>(r)); });
    return [owned](int x, int y) { return PtInRegion(static_cast<HRGN>(owned.get()), x, y) != 0; };
}
} // namespace

std::function<bool(int, int)> shown_part_of(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    const RECT client = client_area_on_screen(window);
    // Moves the region from window to client coordinates: with the frame's left at 100 and the
    // client's at 108, the shift is -8 and window x 8 becomes client x 0.
    return region_offset_by(window, frame.left - client.left, frame.top - client.top);
}

std::function<bool(int, int)> shown_part_of_window(HWND window) {
    return region_offset_by(window, 0, 0);
}

RECT ink_box(const Pixels& shown, const RECT& area, const std::function<Rgba(int, int)>& backdrop,
             int threshold) {
    // Starts inside out, so the first differing pixel sets all four sides and an area without ink
    // returns right <= left.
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

Rgba one_pixel_average(const Pixels& picture) {
    using namespace Gdiplus::DllExports;
    if (picture.empty() || !gdiplus_started())
        return {};
    // GDI+ does not copy this buffer, so it has to outlive the source bitmap that is made over it.
    std::vector<std::uint32_t> argb;
    argb.reserve(size_t(picture.width()) * picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const Rgba p = picture.at(x, y);
            argb.push_back(std::uint32_t(p.a) << 24 | std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 |
                           std::uint32_t(p.b));
        }
    Gdiplus::GpBitmap* source = nullptr;
    Gdiplus::GpBitmap* one = nullptr;
    Gdiplus::GpGraphics* graphics = nullptr;
    Gdiplus::ARGB v = 0;
    // Each step runs only if the one before succeeded; after a failure v stays 0 and the result is
    // opaque black.
    if (GdipCreateBitmapFromScan0(picture.width(), picture.height(), picture.width() * 4,
                                  PixelFormat32bppARGB, reinterpret_cast<BYTE*>(argb.data()),
                                  &source) == Gdiplus::Ok &&
        GdipCreateBitmapFromScan0(1, 1, 0, PixelFormat32bppARGB, nullptr, &one) == Gdiplus::Ok &&
        GdipGetImageGraphicsContext(one, &graphics) == Gdiplus::Ok) {
        GdipSetInterpolationMode(graphics, Gdiplus::InterpolationModeHighQualityBicubic);
        GdipDrawImageRectI(graphics, source, 0, 0, 1, 1);
        GdipDeleteGraphics(graphics);
        GdipBitmapGetPixel(one, 0, 0, &v);
    }
    if (one)
        GdipDisposeImage(one);
    if (source)
        GdipDisposeImage(source);
    return Rgba{int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF), 255};
}

// For a picture 200 wide, x 150 is still the bare picture, x 151 gets t 0.03 and alpha 27, and x
// 199 gets t 0.99 and alpha 248. The row is not checked against modelled_height, so callers must
// stay above it.
Rgba FadedBackdrop::at(int x, int y) const {
    const int w = picture_.width();
    if (x < w - 49)
        return picture_.at(x, y);
    // The gradient at the pixel's centre, 20 at w - 50 and 250 at w.
    const double t = std::clamp((x + 0.5 - (w - 50)) / 50.0, 0.0, 1.0);
    const Rgba under = x < w ? picture_.at(x, y) : fill_;
    Rgba blend = fill_;
    blend.a = static_cast<int>(std::lround(20 + 230 * t));
    return over(blend, under);
}

SIZE font_ink_extent(const std::wstring& given, const std::wstring& face, int pixel_size) {
    // Blanks at either end leave no ink.
    const size_t first_ink = given.find_first_not_of(L" \t"), last_ink = given.find_last_not_of(L" \t");
    if (first_ink == std::wstring::npos)
        return {0, 0};
    const std::wstring text = given.substr(first_ink, last_ink - first_ink + 1);
    LOGFONTW wanted{};
    wanted.lfHeight = -pixel_size; // the em height, as GDI+ sizes a font in pixels
    wanted.lfCharSet = DEFAULT_CHARSET;
    wanted.lfQuality = ANTIALIASED_QUALITY;
    // copy writes no terminator; the zeroed structure supplies it after at most 31 characters.
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&wanted);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE ink{0, 0};
    wchar_t chosen[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, chosen);
    SIZE advance{};
    // GDI silently substitutes another font for a missing face, so the name actually selected must
    // match exactly or the extent stays empty.
    if (face == chosen && GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &advance)) {
        const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
        auto metrics = [&](wchar_t c) {
            GLYPHMETRICS m{};
            GetGlyphOutlineW(dc, c, GGO_METRICS, &m, 0, nullptr, &identity);
            return m;
        };
        const GLYPHMETRICS first = metrics(text.front()), last = metrics(text.back());
        const int left = first.gmptGlyphOrigin.x;
        // The advance less the last cell is where the last glyph starts. With advance 50, cell 10,
        // origin 1 and box 8, the ink ends at 49.
        const int right = advance.cx - last.gmCellIncX + last.gmptGlyphOrigin.x + int(last.gmBlackBoxX);
        // Glyphs with origins 10 and 7 and heights 10 and 10 give top 10 and bottom -3, so 13
        // rows. If no glyph is measured, top stays below bottom and the extent remains empty.
        int top = INT_MIN, bottom = INT_MAX; // above the base line, upwards
        for (wchar_t c : text) {
            if (iswspace(c))
                continue;
            const GLYPHMETRICS m = metrics(c);
            top = std::max(top, int(m.gmptGlyphOrigin.y));
            bottom = std::min(bottom, int(m.gmptGlyphOrigin.y) - int(m.gmBlackBoxY));
        }
        if (top > bottom)
            ink = {right - left, top - bottom};
    }
    // A font cannot be deleted properly while a DC has it selected, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return ink;
}
