// Every committed skin image decodes through the GDI+ wrappers, is at least as large as its table rows
// need, and its cells have alpha where the table says the painters blend them.
#include "gdip/gdip_bitmap.h"
#include "tests/resources/read_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

using namespace Gdiplus;

namespace {

// Keeps GDI+ started from before the first test until after the last; shutdown needs the token
// that startup filled in.
class GdiplusSession : public ::testing::Environment {
  public:
    void SetUp() override {
        GdiplusStartupInput input;
        ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
    }
    void TearDown() override { GdiplusShutdown(token_); }

  private:
    ULONG_PTR token_ = 0;
};
const auto* const g_session = ::testing::AddGlobalTestEnvironment(new GdiplusSession);

// The component's image lists as it loads them: 28 lists, then the 19 style lists.
const char* const kLists[] = {
    "imagelist_CopyRight", "imagelist_FrameBorder", "imagelist_Aero", "imagelist_Label",
    "imagelist_Label_Light", "imagelist_Link_Icon", "imagelist_Edit", "imagelist_RadioButton_Square",
    "imagelist_SliderBkg", "imagelist_Point", "imagelist_SliderProgress", "imagelist_Switcher",
    "imagelist_Switcher_Common", "imagelist_Progress", "imagelist_UserProgress", "imagelist_TaskProgress",
    "imagelist_GlassProgressA", "imagelist_GlassProgressB", "imagelist_BtProgress", "imagelist_RglProgress",
    "imagelist_ColorProgress", "imagelist_HealthProgress", "imagelist_ProgressLight", "imagelist_AniImageBkg",
    "imagelist_ListBorder", "imagelist_Navigation", "imagelist_NavigationEx", "imagelist_GroupBox",
    // Style lists; the first ten have a flat-look entry (name + "_Metro"), the last nine one entry.
    "imagelist_Button", "imagelist_CheckBox", "imagelist_RadioButton", "imagelist_MsgBoxIcon",
    "imagelist_ControlCloseButton", "imagelist_ControlButton", "imagelist_SizeRegulator",
    "imagelist_Edit_Light_Metro", "imagelist_TextureProgress", "imagelist_Button_Hover",
    "imagelist_ScrollBarVBkg", "imagelist_ScrollBarHBkg", "imagelist_ScrollBarVRow",
    "imagelist_ScrollBarHRow", "imagelist_ScrollBarVThumb", "imagelist_ScrollBarHThumb",
    "imagelist_ScrollBarVDecorate", "imagelist_ScrollBarHDecorate", "imagelist_ScrollBarHover"};
// Index of the first style list in kLists, and below it the number of lists from there on that are
// looked up by look. Both slice the array by position, so adding or moving a name can mean
// changing them too.
constexpr size_t kFirstStyleList = 28;
constexpr size_t kLookedUpByLook = 10;

// One table row: count equal cells of w by h pixels, the first at (x, y) and each next one (dx,
// dy) further. read_table fills the fields by position, so their order must match its initializer.
struct CellRun {
    std::string entry, list, look, name, alpha;
    int x, y, w, h, dx, dy, count;
};

std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, separator);)
        fields.push_back(field);
    // std::getline yields nothing after a final separator, so the empty last field is added here:
    // "a,b," gives three fields, not two. Without it, a row with an empty last column would count
    // as too short.
    if (!line.empty() && line.back() == separator)
        fields.emplace_back();
    return fields;
}

// Comments and blank lines are dropped, then the first remaining line is taken as the header. A
// missing file gives an empty result, which the tests catch through their counts and set
// comparisons.
std::vector<CellRun> read_table() {
    const std::vector<uint8_t> bytes = read_file(QUILLON_SKIN_DIR "/imagelists.csv");
    std::stringstream in(std::string(bytes.begin(), bytes.end()));
    std::vector<CellRun> runs;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        // The file was read as binary, so a CRLF line still ends in a carriage return, which would
        // otherwise stick to the last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (header) {
            header = false;
            continue;
        }
        const std::vector<std::string> f = split(line, ',');
        if (f.size() != 16) {
            ADD_FAILURE() << "malformed row: " << line;
            continue;
        }
        // Columns 11, 12, 14 and 15, counted from 0, are not used. std::stoi throws on text that
        // is not a number, so such a field ends the calling test instead of being reported as a
        // malformed row.
        runs.push_back({f[0], f[1], f[2], f[3], f[13], std::stoi(f[4]), std::stoi(f[5]), std::stoi(f[6]),
                        std::stoi(f[7]), std::stoi(f[8]), std::stoi(f[9]), std::stoi(f[10])});
    }
    return runs;
}

// The picture's pixels as 32-bit ARGB, row by row.
struct Pixels {
    int width = 0, height = 0;
    std::vector<ARGB> argb;
    // No bounds check: the caller must keep x and y inside the picture, as check_image does by
    // comparing the cells' extent first.
    uint8_t alpha(int x, int y) const { return static_cast<uint8_t>(argb[y * width + x] >> 24); }
};

bool read_pixels(GdipBitmap& image, Pixels& out) {
    out.width = static_cast<int>(image.get_image_width());
    out.height = static_cast<int>(image.get_image_height());
    BitmapData data{};
    if (!image.bitmap_lock_bits(Rect(0, 0, out.width, out.height), ImageLockModeRead, PixelFormat32bppARGB,
                                data))
        return false;
    out.argb.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // Rows lie Stride bytes apart, which may be more than width * 4 and is negative for
        // bottom-up data, hence the signed offset. The pixels are copied out because Scan0 is
        // valid only until the unlock.
        const auto* row = static_cast<const uint8_t*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride;
        std::copy_n(reinterpret_cast<const ARGB*>(row), out.width, out.argb.begin() + y * out.width);
    }
    return image.bitmap_unlock_bits(data);
}

TEST(SkinImages, TableNamesEveryListTheComponentLoads) {
    const std::vector<CellRun> runs = read_table();
    std::set<std::string> lists, entries;
    for (const CellRun& r : runs) {
        lists.insert(r.list);
        entries.insert(r.entry);
    }
    std::set<std::string> wanted_lists(std::begin(kLists), std::end(kLists)), wanted_entries;
    for (size_t i = 0; i < std::size(kLists); ++i) {
        const std::string name = kLists[i];
        // These ten style lists need an entry for the flat look as well. A name that already ends
        // in _Metro has just that one entry, so the 47 lists give 46 plain names plus 10 with the
        // suffix, 56 entries.
        const bool by_look = i >= kFirstStyleList && i < kFirstStyleList + kLookedUpByLook;
        if (name.size() < 6 || name.compare(name.size() - 6, 6, "_Metro") != 0)
            wanted_entries.insert(name);
        if (by_look)
            wanted_entries.insert(name.compare(name.size() - 6, 6, "_Metro") == 0 ? name : name + "_Metro");
    }
    EXPECT_EQ(lists, wanted_lists);
    EXPECT_EQ(entries, wanted_entries);
    EXPECT_EQ(wanted_lists.size(), 47u);
}

// One image against its rows; a failed assertion ends this image's checks only.
void check_image(const std::string& entry, const std::vector<CellRun>& runs) {
    SCOPED_TRACE(entry);
    const std::vector<uint8_t> bytes = read_file(std::string(QUILLON_SKIN_DIR "/") + entry + ".png");
    ASSERT_FALSE(bytes.empty()) << "no image";
    GdipBitmap image;
    ASSERT_TRUE(image.load_from_bytes(bytes)) << "status " << last_gdip_status();
    EXPECT_TRUE(image.get_image_pixel_format() & PixelFormatAlpha);
    Pixels px;
    ASSERT_TRUE(read_pixels(image, px));
    for (const CellRun& r : runs) {
        SCOPED_TRACE(r.name);
        // Origin of the last cell. Four cells from x 0 at a step of 14, each 14 wide, put it at
        // 42, so the picture must be at least 56 wide. The size check comes before the pixel loops
        // because alpha would otherwise read outside the vector.
        const int last_x = r.x + (r.count - 1) * r.dx, last_y = r.y + (r.count - 1) * r.dy;
        if (px.width < last_x + r.w || px.height < last_y + r.h) {
            ADD_FAILURE() << "image is " << px.width << " x " << px.height << ", the cells reach "
                          << last_x + r.w << " x " << last_y + r.h;
            continue;
        }
        for (int n = 0; n < r.count; ++n) {
            const int cx = r.x + n * r.dx, cy = r.y + n * r.dy;
            // clear counts pixels below full alpha, half-transparent ones included. A blend cell
            // needs at least one, an opaque cell none, and any other word in the column leaves the
            // cell unchecked.
            int clear = 0, total = 0;
            for (int y = cy; y < cy + r.h; ++y)
                for (int x = cx; x < cx + r.w; ++x, ++total)
                    clear += px.alpha(x, y) < 255;
            if (r.alpha == "blend") {
                EXPECT_GT(clear, 0) << "cell " << n + 1 << " is opaque, but it is drawn over something";
            } else if (r.alpha == "opaque") {
                EXPECT_EQ(clear, 0) << "cell " << n + 1 << " has " << clear << " of " << total
                                    << " pixels not opaque";
            }
        }
    }
}

TEST(SkinImages, EveryImageDecodesLargeEnoughWithAlphaWhereItBlends) {
    std::map<std::string, std::vector<CellRun>> by_entry;
    for (const CellRun& r : read_table())
        by_entry[r.entry].push_back(r);
    // An unreadable table has no rows and stops here, rather than passing with nothing to check.
    ASSERT_EQ(by_entry.size(), 56u) << "table at " QUILLON_SKIN_DIR;
    for (const auto& [entry, runs] : by_entry)
        check_image(entry, runs);
}

// Spot checks of what the painters sample, on the drawn lists: the stretched slices must not be blank.
TEST(SkinImages, SampledSlicesOfTheDrawnListsCarryTheirLook) {
    struct Sample {
        const char* entry;
        int x, y;
        int min_alpha;
    };
    // Where x is a sum, the first part is the start of the cell: 14 * 3 + 6 = 48 is column 6 of
    // the fourth 14-pixel cell.
    const Sample samples[] = {
        {"imagelist_FrameBorder", 8, 0, 150},    // top edge, outline row
        {"imagelist_FrameBorder", 16, 10, 150},  // right edge sample row, outline column
        {"imagelist_Button", 6, 10, 255},        // centre column of the normal face
        {"imagelist_Button", 14 * 3 + 6, 10, 1}, // disabled face still shows
        {"imagelist_Label", 23 + 9, 11, 200},    // edit frame centre: the edit text's background
        {"imagelist_Label_Light", 0, 9, 150},    // glow left edge
        {"imagelist_Aero", 6, 16, 1},            // glow just outside the box edge
        {"imagelist_ControlCloseButton", 20, 10, 255},
        {"imagelist_MsgBoxIcon", 48 + 23, 28, 255},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(std::string(s.entry) + " at " + std::to_string(s.x) + "," + std::to_string(s.y));
        GdipBitmap image;
        // This assertion sits in the test body, so one unreadable image ends the remaining samples
        // too.
        ASSERT_TRUE(image.load_from_bytes(read_file(std::string(QUILLON_SKIN_DIR "/") + s.entry + ".png")));
        EXPECT_GE(static_cast<int>(image.bitmap_get_pixel(s.x, s.y) >> 24), s.min_alpha);
    }
}

} // namespace
