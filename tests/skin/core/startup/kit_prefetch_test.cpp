// Start-up work done ahead on a worker: whatever skin_kit_init takes from it, the kit ends up as a start
// without it would leave it.
#include "skin/core/startup/kit_prefetch.h"

#include "gdip/gdip_graphics.h"
#include "skin/core/render/picture_loader.h"
#include "skin/core/startup/image_lists.h"
#include "skin/core/startup/builtin_skin.h"
#include "skin/core/startup/skin_kit.h"

#include "tests/skin/core/startup/kit_session_fixture.h"
#include "tests/support/import_hook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A picture of two colours side by side, encoded.
Bytes picture(int width, int height, Gdiplus::ARGB left, Gdiplus::ARGB right,
              const char* format = kImageFormatPng) {
    GdipBitmap bitmap;
    EXPECT_TRUE(bitmap.create_bitmap(width, height, PixelFormat32bppARGB));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.bitmap_set_pixel(x, y, x < width / 2 ? left : right);
    return bitmap.save_to_bytes(std::string(format));
}

std::vector<Gdiplus::ARGB> pixels(const GdipBitmap& bitmap) {
    std::vector<Gdiplus::ARGB> out;
    for (UINT y = 0; y < bitmap.get_image_height(); ++y)
        for (UINT x = 0; x < bitmap.get_image_width(); ++x)
            out.push_back(bitmap.bitmap_get_pixel(static_cast<INT>(x), static_cast<INT>(y)));
    return out;
}

// A request for a background and pictures only.
KitPrefetchRequest request(Bytes background, std::vector<Bytes> pictures) {
    KitPrefetchRequest r;
    r.background = std::move(background);
    r.pictures = std::move(pictures);
    return r;
}

class KitPrefetchTest : public KitSessionTest {
  protected:
    void TearDown() override {
        KitSessionTest::TearDown();
        take_kit_prefetch(); // nothing left for the next test
    }

    // What a start without work done ahead leaves.
    struct Outcome {
        int result = -1;
        std::string font;
        Gdiplus::ARGB average = 0;
        std::vector<Gdiplus::ARGB> background, icon;
    };
    static Outcome start(const Bytes& background, const Bytes& icon) {
        Outcome o;
        o.result = skin_kit_init(background);
        if (o.result != 0)
            return o;
        o.font = ui_font_name;
        o.average = theme_colours.average;
        o.background = pixels(default_background);
        o.icon = pixels(load_picture_from_bytes(icon));
        skin_kit_shutdown();
        return o;
    }
};

TEST_F(KitPrefetchTest, TakenWorkGivesWhatAStartWithoutItGives) {
    const Bytes background = picture(64, 48, 0xFF102030, 0xFFE0D0C0, kImageFormatJpeg);
    const Bytes icon = picture(24, 24, 0x80FF0000, 0xFF00FF00);
    const Outcome plain = start(background, icon);
    ASSERT_EQ(plain.result, 0);
    ASSERT_FALSE(plain.icon.empty());

    skin_kit_prefetch(request(background, {icon}));
    ASSERT_EQ(skin_kit_init(background), 0);
    EXPECT_FALSE(take_kit_prefetch()) << "the kit took it";
    EXPECT_EQ(ui_font_name, plain.font);
    EXPECT_EQ(theme_colours.average, plain.average);
    EXPECT_EQ(pixels(default_background), plain.background);

    // Every request gets its own picture: releasing one leaves the next intact.
    GdipBitmap first = load_picture_from_bytes(icon);
    GdipBitmap second = load_picture_from_bytes(icon);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first.native_handle(), second.native_handle());
    EXPECT_EQ(pixels(first), plain.icon);
    first.dispose_image();
    EXPECT_EQ(pixels(second), plain.icon);
    EXPECT_EQ(pixels(load_picture_from_bytes(icon)), plain.icon);
}

TEST_F(KitPrefetchTest, WorkForOtherOrDamagedBytesChangesNothing) {
    const Bytes background = picture(64, 48, 0xFF000000, 0xFF000000);
    const Bytes other = picture(64, 48, 0xFFFFFFFF, 0xFFFFFFFF);
    const Bytes icon = picture(16, 16, 0xFF0000FF, 0xFF0000FF);
    const Bytes damaged{'n', 'o', 'p', 'e'};

    // A background other than the one prepared is decoded from what init is given.
    skin_kit_prefetch(request(other, {icon}));
    ASSERT_EQ(skin_kit_init(background), 0);
    EXPECT_EQ(theme_colours.average, 0xFF000000u);
    skin_kit_shutdown();

    // A damaged background is refused whether it was prepared or not, and nothing stays in the way.
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "prepared" : "not prepared");
        if (ahead)
            skin_kit_prefetch(request(damaged, {damaged}));
        EXPECT_EQ(skin_kit_init(damaged), static_cast<int>(SkinKitResult::BackgroundUnusable));
        EXPECT_EQ(kit_initialised, 0);
        EXPECT_EQ(gdiplus_token, 0u);
        ASSERT_EQ(skin_kit_init(background), 0);
        EXPECT_TRUE(load_picture_from_bytes(damaged).empty());
        skin_kit_shutdown();
    }

    // A prepared picture that is none comes back empty, as its decode does.
    skin_kit_prefetch(request(background, {damaged, icon}));
    ASSERT_EQ(skin_kit_init(background), 0);
    EXPECT_TRUE(load_picture_from_bytes(damaged).empty());
    EXPECT_EQ(load_picture_from_bytes(icon).bitmap_get_pixel(3, 3), 0xFF0000FFu);
}

struct WholeStart {
    std::vector<std::vector<Gdiplus::ARGB>> lists; // every image list, as the painters get it
    std::vector<Gdiplus::ARGB> faded;
};

// The image lists read from the package and the faded background at a window's size after a start.
WholeStart read_whole_start(SIZE window) {
    WholeStart start;
    for (const auto* table : {&component_image_lists[0], &style_image_lists[0]}) {
        const std::size_t count =
            table == &component_image_lists[0] ? component_image_lists.size() : style_image_lists.size();
        for (std::size_t i = 0; i < count; ++i)
            start.lists.push_back(pixels(*table[i].list));
    }
    const GdipBitmap& faded = faded_background.covering(window.cx, window.cy);
    for (int y = 0; y < window.cy; y += 7)
        for (int x = 0; x < window.cx; x += 5)
            start.faded.push_back(faded.bitmap_get_pixel(x, y));
    return start;
}

TEST_F(KitPrefetchTest, ThePackageTheFadedBackgroundAndTheListsAheadAreThoseOfAPlainStart) {
    const Bytes background = picture(300, 200, 0xFF204060, 0xFFC0A080, kImageFormatJpeg);
    const SIZE window{240, 120}; // inside the picture and beyond its 50-pixel fade

    ASSERT_EQ(skin_kit_init(background), 0);
    const WholeStart plain = read_whole_start(window);
    skin_kit_shutdown();
    ASSERT_FALSE(plain.lists.front().empty());

    KitPrefetchRequest whole = request(background, {});
    whole.first_window_size = window;
    whole.builtin_package = true;
    skin_kit_prefetch(whole);
    start_package_prefetch(); // as the module start-up does once the LZMA library is mapped
    ASSERT_EQ(skin_kit_init(background), 0);
    decode_image_lists_ahead({&imagelist_FrameBorder, &imagelist_Button});
    const WholeStart ahead = read_whole_start(window); // may meet the worker halfway
    finish_image_lists_ahead();
    EXPECT_FALSE(imagelist_FrameBorder.waiting());
    EXPECT_TRUE(ahead.lists == plain.lists);
    EXPECT_EQ(ahead.faded, plain.faded);

    // A window larger than the one prepared for gets the faded background built at its own size.
    const SIZE larger{290, 190};
    const GdipBitmap& grown = faded_background.covering(larger.cx, larger.cy);
    EXPECT_GE(grown.get_image_width(), static_cast<UINT>(larger.cx));
    EXPECT_GE(grown.get_image_height(), static_cast<UINT>(larger.cy));
}

TEST_F(KitPrefetchTest, APackageOtherThanTheBuiltInOneIsOpenedFromWhatInitIsGiven) {
    const Bytes background = picture(64, 48, 0xFF000000, 0xFF000000);
    Bytes damaged = builtin_skin_package_bytes();
    damaged.resize(damaged.size() / 2);

    const int refused = skin_kit_init(background, damaged);
    ASSERT_NE(refused, 0);

    KitPrefetchRequest with_package = request(background, {});
    with_package.builtin_package = true;
    skin_kit_prefetch(with_package);
    start_package_prefetch();
    EXPECT_EQ(skin_kit_init(background, damaged), refused) << "the built-in package opened ahead is not used";
    EXPECT_EQ(kit_initialised, 0);
    EXPECT_FALSE(take_kit_prefetch()) << "a refused start still took the work";
}

TEST_F(KitPrefetchTest, AShutdownEndsTheDecodingWorkerSoTheNextStartCanDecodeAhead) {
    const Bytes background = picture(64, 48, 0xFF000000, 0xFF000000);
    const std::vector<const ImageList*> lists{&imagelist_ControlCloseButton, &imagelist_FrameBorder,
                                              &imagelist_Button, &imagelist_Button_Hover};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Shut down while the worker may still be decoding.
        ASSERT_EQ(skin_kit_init(background), 0);
        decode_image_lists_ahead(lists);
        ASSERT_EQ(skin_kit_shutdown(), 0);
        EXPECT_TRUE(imagelist_ControlCloseButton.empty()) << "released";

        // The next start's request is its own: a worker left over would swallow it.
        ASSERT_EQ(skin_kit_init(background), 0);
        for (const ImageList* list : lists)
            ASSERT_TRUE(list->waiting());
        decode_image_lists_ahead(lists);
        finish_image_lists_ahead();
        for (const ImageList* list : lists) {
            EXPECT_FALSE(list->waiting());
            EXPECT_FALSE(list->empty());
        }
        ASSERT_EQ(skin_kit_shutdown(), 0);
    }
}

// A GDI+ that will not start for the kit (on the test's own thread) but does for the workers, and a
// record of the images released and the sessions ended, in their order.
struct GdiplusRecord {
    std::mutex lock;
    DWORD refusing_thread = 0;
    std::vector<ULONG_PTR> worker_tokens;
    std::vector<std::string> events; // "image" for each released image, "end <token>" for each session
    ImportHook* startup = nullptr;
    ImportHook* shutdown = nullptr;
    ImportHook* dispose = nullptr;
} gdiplus_record;

Gdiplus::Status WINAPI refusing_startup(ULONG_PTR* token, const Gdiplus::GdiplusStartupInput* input,
                                        Gdiplus::GdiplusStartupOutput* output) {
    if (GetCurrentThreadId() == gdiplus_record.refusing_thread)
        return Gdiplus::GenericError;
    auto real = reinterpret_cast<decltype(&refusing_startup)>(gdiplus_record.startup->original());
    const Gdiplus::Status status = real(token, input, output);
    std::lock_guard<std::mutex> held(gdiplus_record.lock);
    gdiplus_record.worker_tokens.push_back(*token);
    return status;
}

void WINAPI recording_shutdown(ULONG_PTR token) {
    {
        std::lock_guard<std::mutex> held(gdiplus_record.lock);
        gdiplus_record.events.push_back("end " + std::to_string(token));
    }
    reinterpret_cast<decltype(&recording_shutdown)>(gdiplus_record.shutdown->original())(token);
}

Gdiplus::GpStatus WINAPI recording_dispose(Gdiplus::GpImage* image) {
    {
        std::lock_guard<std::mutex> held(gdiplus_record.lock);
        gdiplus_record.events.push_back("image");
    }
    return reinterpret_cast<decltype(&recording_dispose)>(gdiplus_record.dispose->original())(image);
}

TEST_F(KitPrefetchTest, AKitWhoseGdiplusWillNotStartEndsTheWorkersAndWhatTheyMade) {
    const Bytes background = picture(64, 48, 0xFF102030, 0xFFE0D0C0);
    const Bytes icon = picture(16, 16, 0xFF0000FF, 0xFF0000FF);
    gdiplus_record.refusing_thread = GetCurrentThreadId();
    ImportHook startup("gdiplus.dll", "GdiplusStartup", reinterpret_cast<void*>(refusing_startup));
    ImportHook shutdown("gdiplus.dll", "GdiplusShutdown", reinterpret_cast<void*>(recording_shutdown));
    ImportHook dispose("gdiplus.dll", "GdipDisposeImage", reinterpret_cast<void*>(recording_dispose));
    gdiplus_record.startup = &startup;
    gdiplus_record.shutdown = &shutdown;
    gdiplus_record.dispose = &dispose;
    ASSERT_TRUE(startup.installed() && shutdown.installed() && dispose.installed());

    KitPrefetchRequest whole = request(background, {icon});
    whole.first_window_size = SIZE{40, 30};
    whole.builtin_package = true;
    skin_kit_prefetch(whole);
    start_package_prefetch();
    EXPECT_EQ(skin_kit_init(background), static_cast<int>(SkinKitResult::GdiplusFailed));
    EXPECT_EQ(kit_initialised, 0);
    EXPECT_FALSE(take_kit_prefetch()) << "the workers were left running";

    std::lock_guard<std::mutex> held(gdiplus_record.lock);
    ASSERT_EQ(gdiplus_record.worker_tokens.size(), 1u);
    const std::vector<std::string>& events = gdiplus_record.events;
    const auto end =
        std::find(events.begin(), events.end(), "end " + std::to_string(gdiplus_record.worker_tokens[0]));
    ASSERT_NE(end, events.end()) << "the worker's GDI+ session outlived the failed start";
    EXPECT_EQ(end + 1, events.end()) << "something was released after its session ended";
    // The background, its faded copy and the picture, released before their session ended.
    EXPECT_GE(std::count(events.begin(), end, "image"), 3);
}

} // namespace
