// The gallery in every look a user can bring about, read off the window: each look has a face of its
// own, the hot and pressed looks show the skin's own state cells where the painters draw them, and an
// item checked or disabled by its setter looks like one added in that state.
#include "tests/skin/gallery/gallery_looks.h"

#include "skin/core/startup/globals.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace {

constexpr int tolerance = 8; // GDI+ rounds a blend a shade differently from the sums below

// ---- the skin's table of image-list cells ----

struct CellRun {
    std::string list, look, run;
    int x = 0, y = 0, w = 0, h = 0, dx = 0, dy = 0;
    std::vector<std::string> labels;
    std::array<int, 4> slice{}; // left, top, right, bottom
};

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::stringstream in(text);
    for (std::string field; std::getline(in, field, separator);)
        fields.push_back(field);
    if (!text.empty() && text.back() == separator)
        fields.emplace_back();
    return fields;
}

const std::vector<CellRun>& skin_table() {
    static const std::vector<CellRun> runs = [] {
        std::vector<CellRun> rows;
        std::ifstream in(QUILLON_SKIN_TABLE);
        bool header = true;
        for (std::string line; std::getline(in, line);) {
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
                ADD_FAILURE() << "malformed row of the skin table: " << line;
                continue;
            }
            CellRun r;
            r.list = f[1];
            r.look = f[2];
            r.run = f[3];
            r.x = std::stoi(f[4]);
            r.y = std::stoi(f[5]);
            r.w = std::stoi(f[6]);
            r.h = std::stoi(f[7]);
            r.dx = std::stoi(f[8]);
            r.dy = std::stoi(f[9]);
            r.labels = split(f[11], '|');
            const std::vector<std::string> margins = split(f[12], ' ');
            for (std::size_t k = 0; k < margins.size() && k < 4; ++k)
                r.slice[k] = std::stoi(margins[k]);
            rows.push_back(r);
        }
        return rows;
    }();
    return runs;
}

const GdipBitmap* loaded_list(const std::string& name) {
    for (const ImageListGlobal& g : component_image_lists)
        if (name == g.name)
            return &g.list->get();
    for (const ImageListGlobal& g : style_image_lists)
        if (name == g.name)
            return &g.list->get();
    return nullptr;
}

// One cell of a loaded list: where it lies in the list's picture, and its slicing margins.
struct SkinCell {
    const GdipBitmap* image = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    std::array<int, 4> slice{};
};

std::optional<SkinCell> find_cell(const std::string& list, const std::string& run, const std::string& label) {
    for (const CellRun& r : skin_table()) {
        if (r.list != list || r.run != run || (r.look != "classic" && r.look != "both"))
            continue;
        for (std::size_t k = 0; k < r.labels.size(); ++k) {
            if (r.labels[k] != label)
                continue;
            const GdipBitmap* image = loaded_list(list);
            if (!image || image->empty())
                return std::nullopt;
            const int n = static_cast<int>(k);
            return SkinCell{image, r.x + n * r.dx, r.y + n * r.dy, r.w, r.h, r.slice};
        }
    }
    return std::nullopt;
}

// ---- a state's look composed from its cells, as the painters lay them over the resting look ----

// The item rectangle a layer is placed in.
enum class Anchor { Hit, Inner, FirstPart, SecondPart };
// How a layer lies in its anchor: a whole cell at the anchor's corner, centred down its left edge, or
// covering it (which needs an anchor of the cell's size, else the painter scales it); one unscaled
// piece of a sliced cell (its top-left or bottom-right corner, its left or right end); a solid colour
// over the whole anchor; a cell of the gallery's own animation strip.
enum class Place { Whole, CentredDown, Covering, TopLeft, BottomRight, LeftEnd, RightEnd, Fill, StripCell };

struct Layer {
    Place place;
    Anchor anchor;
    const char* list = nullptr;
    const char* run = nullptr;
    const char* label = nullptr;
    Gdiplus::ARGB colour = 0; // Fill
    int strip_cell = 0;       // StripCell
    bool beneath = false;     // lies under the layers above only; its own pixels are not checked
};

Layer cell(Place place, Anchor anchor, const char* list, const char* run, const char* label) {
    return Layer{place, anchor, list, run, label};
}
Layer beneath(Layer layer) {
    layer.beneath = true;
    return layer;
}
Layer fill(Anchor anchor, Gdiplus::ARGB colour) {
    return Layer{Place::Fill, anchor, nullptr, nullptr, nullptr, colour};
}
Layer strip_cell(int n) {
    return Layer{Place::StripCell, Anchor::Hit, nullptr, nullptr, nullptr, 0, n};
}

struct Probe {
    ItemKind kind;
    GalleryState state;
    std::vector<Layer> layers; // bottom first
};

// What each hot and pressed look shows, from the skin's table: the cell each painter draws for that
// state, at its place. Where a painter draws a cell over its resting look, the layer lies over the
// resting look read off the window.
const std::vector<Probe>& probes() {
    using A = Anchor;
    using P = Place;
    static const std::vector<Probe> all = {
        {ItemKind::Button,
         GalleryState::Hot,
         {cell(P::TopLeft, A::Hit, "imagelist_Button", "face", "hot"),
          cell(P::BottomRight, A::Hit, "imagelist_Button", "face", "hot")}},
        {ItemKind::Button,
         GalleryState::Pressed,
         {cell(P::TopLeft, A::Hit, "imagelist_Button", "face", "pressed"),
          cell(P::BottomRight, A::Hit, "imagelist_Button", "face", "pressed")}},
        {ItemKind::CheckBox,
         GalleryState::Hot,
         {cell(P::CentredDown, A::Hit, "imagelist_CheckBox", "cell", "box_hot")}},
        {ItemKind::RadioButton,
         GalleryState::Hot,
         {cell(P::CentredDown, A::Hit, "imagelist_RadioButton", "cell", "box_hot")}},
        {ItemKind::ImageBox, GalleryState::Hot, {fill(A::Hit, picture_hot)}},
        {ItemKind::ImageBox, GalleryState::Pressed, {fill(A::Hit, picture_pressed)}},
        // Focused by the press: the frame drawn once more and the glow over it, whose corners are checked
        // (past them the glow's edges are stretched).
        {ItemKind::Edit,
         GalleryState::Pressed,
         {beneath(cell(P::TopLeft, A::Hit, "imagelist_Label", "frame", "edit")),
          cell(P::TopLeft, A::Hit, "imagelist_Label_Light", "glow", "glow"),
          beneath(cell(P::BottomRight, A::Hit, "imagelist_Label", "frame", "edit")),
          cell(P::BottomRight, A::Hit, "imagelist_Label_Light", "glow", "glow")}},
        // The state's picture in place of the resting one, under the tile's frame.
        {ItemKind::NavigationTile,
         GalleryState::Hot,
         {fill(A::Inner, picture_hot), cell(P::Covering, A::Hit, "imagelist_NavigationEx", "tile", "hover")}},
        {ItemKind::NavigationTile,
         GalleryState::Pressed,
         {fill(A::Inner, picture_pressed),
          cell(P::Covering, A::Hit, "imagelist_NavigationEx", "tile", "selected")}},
        {ItemKind::ScrollBar,
         GalleryState::Hot,
         {cell(P::Whole, A::FirstPart, "imagelist_ScrollBarHRow", "arrow", "left_hot"),
          cell(P::Whole, A::SecondPart, "imagelist_ScrollBarHRow", "arrow", "right_hot"),
          cell(P::LeftEnd, A::Inner, "imagelist_ScrollBarHThumb", "thumb", "hot"),
          cell(P::RightEnd, A::Inner, "imagelist_ScrollBarHThumb", "thumb", "hot")}},
        {ItemKind::ScrollBar,
         GalleryState::Pressed,
         {cell(P::Whole, A::FirstPart, "imagelist_ScrollBarHRow", "arrow", "left_pressed"),
          cell(P::Whole, A::SecondPart, "imagelist_ScrollBarHRow", "arrow", "right_pressed"),
          cell(P::LeftEnd, A::Inner, "imagelist_ScrollBarHThumb", "thumb", "pressed"),
          cell(P::RightEnd, A::Inner, "imagelist_ScrollBarHThumb", "thumb", "pressed")}},
        {ItemKind::Slider, GalleryState::Hot, {cell(P::Whole, A::Hit, "imagelist_Point", "thumb", "hot")}},
        {ItemKind::Slider,
         GalleryState::Pressed,
         {cell(P::Whole, A::Hit, "imagelist_Point", "thumb", "pressed")}},
        {ItemKind::Switch,
         GalleryState::Hot,
         {cell(P::Covering, A::Hit, "imagelist_Switcher", "knob", "off_hot")}},
        {ItemKind::Switch,
         GalleryState::Pressed,
         {cell(P::Covering, A::Hit, "imagelist_Switcher", "knob", "off_pressed")}},
        // The box plays its hover strip (cells 2 to 4) and stays on the last cell.
        {ItemKind::AnimationBox, GalleryState::Hot, {strip_cell(4)}},
        {ItemKind::AnimationBox, GalleryState::Pressed, {strip_cell(4)}},
    };
    return all;
}

ItemRect anchor_rect(const SkinItem& item, Anchor anchor) {
    switch (anchor) {
    case Anchor::Hit:
        return item.hit_rect;
    case Anchor::Inner:
        return item.inner_rect;
    case Anchor::FirstPart:
        return item.part_rect;
    case Anchor::SecondPart:
        return item.anim_rect;
    }
    return {};
}

// A layer placed on the window: its rectangle and its pixel at an offset into it.
struct Placed {
    ItemRect at;
    std::function<Gdiplus::ARGB(int, int)> pixel;
};

std::optional<Placed> place(const Layer& layer, const SkinItem& item, std::string& why) {
    const ItemRect a = anchor_rect(item, layer.anchor);
    if (layer.place == Place::Fill)
        return Placed{a, [colour = layer.colour](int, int) { return colour; }};
    if (layer.place == Place::StripCell) {
        GdipBorrowed<GdipBitmap> image(
            reinterpret_cast<Gdiplus::GpImage*>(static_cast<std::uintptr_t>(gallery_strips().hover.image)));
        const int width = static_cast<int>(image->get_image_width()) / gallery_strips().hover.cell_count;
        const int height = static_cast<int>(image->get_image_height());
        const int left = (layer.strip_cell - 1) * width;
        std::vector<Gdiplus::ARGB> pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(image->bitmap_get_pixel(left + x, y));
        return Placed{ItemRect{a.x, a.y, width, height}, [pixels, width](int x, int y) {
                          return pixels[static_cast<std::size_t>(y * width + x)];
                      }};
    }
    const std::optional<SkinCell> c = find_cell(layer.list, layer.run, layer.label);
    if (!c) {
        why = std::string("no cell ") + layer.list + "/" + layer.run + "/" + layer.label + " in the skin";
        return std::nullopt;
    }
    const auto [left, top, right, bottom] = c->slice;
    ItemRect at{a.x, a.y, c->w, c->h};
    int sx = c->x, sy = c->y;
    switch (layer.place) {
    case Place::Whole:
        break;
    case Place::CentredDown:
        at.y = a.y + (a.height - c->h) / 2;
        break;
    case Place::Covering:
        if (a.width != c->w || a.height != c->h) {
            why = std::string(layer.list) + " is drawn scaled over this item";
            return std::nullopt;
        }
        break;
    case Place::TopLeft:
        at = ItemRect{a.x, a.y, left, top};
        break;
    case Place::BottomRight:
        at = ItemRect{a.x + a.width - right, a.y + a.height - bottom, right, bottom};
        sx += c->w - right;
        sy += c->h - bottom;
        break;
    case Place::LeftEnd:
        at.width = left;
        break;
    case Place::RightEnd:
        at = ItemRect{a.x + a.width - right, a.y, right, c->h};
        sx += c->w - right;
        break;
    default:
        break;
    }
    const GdipBitmap* image = c->image;
    return Placed{at, [image, sx, sy](int x, int y) { return image->bitmap_get_pixel(sx + x, sy + y); }};
}

// Source over an opaque pixel, as GDI+ blends a cell into the window's picture.
Gdiplus::ARGB over(Gdiplus::ARGB source, Gdiplus::ARGB under) {
    const std::uint32_t a = source >> 24;
    Gdiplus::ARGB out = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t s = (source >> shift) & 0xFF, u = (under >> shift) & 0xFF;
        out |= ((s * a + u * (255 - a) + 127) / 255) << shift;
    }
    return out;
}

// The probe's pixels as the painter composes them over the resting look, one entry per pixel any layer
// covers, keyed by its window position.
using Composed = std::map<std::pair<int, int>, Gdiplus::ARGB>;
std::optional<Composed> compose(const Probe& probe, const SkinItem& item, const Pixels& rest,
                                std::string& why) {
    Composed composed;
    std::set<std::pair<int, int>> checked;
    for (const Layer& layer : probe.layers) {
        const std::optional<Placed> placed = place(layer, item, why);
        if (!placed)
            return std::nullopt;
        for (int y = 0; y < placed->at.height; ++y)
            for (int x = 0; x < placed->at.width; ++x) {
                const std::pair<int, int> at{placed->at.x + x, placed->at.y + y};
                const auto found = composed.find(at);
                const Gdiplus::ARGB under =
                    found != composed.end() ? found->second : rest.at(at.first, at.second);
                composed[at] = over(placed->pixel(x, y), under);
                if (!layer.beneath)
                    checked.insert(at);
            }
    }
    for (auto k = composed.begin(); k != composed.end();)
        k = checked.count(k->first) ? std::next(k) : composed.erase(k);
    return composed;
}

bool apart(Gdiplus::ARGB a, Gdiplus::ARGB b) {
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
            tolerance)
            return true;
    return false;
}

int differing(const Composed& expected, const Pixels& actual, std::string* where = nullptr) {
    int count = 0;
    for (const auto& [at, colour] : expected) {
        const Gdiplus::ARGB seen = actual.at(at.first, at.second);
        if (apart(colour, seen) && count++ == 0 && where) {
            char text[96];
            wsprintfA(text, "(%d, %d): %08X, wanted %08X", at.first, at.second, seen, colour);
            *where = text;
        }
    }
    return count;
}

Pixels crop(const Pixels& pixels, const ItemRect& area) {
    Pixels part;
    part.area = area;
    for (int y = area.y; y < area.y + area.height; ++y)
        for (int x = area.x; x < area.x + area.width; ++x)
            part.values.push_back(pixels.at(x, y));
    return part;
}

// The add arguments of an item added already in the state; false when the kind's add takes no such
// argument (a progress bar, an animation box).
bool added_in(GalleryState state, ItemKind kind, GalleryArgs& a) {
    if (state == GalleryState::Checked) {
        switch (kind) {
        case ItemKind::CheckBox:
            a.check_box.checked = 1;
            return true;
        case ItemKind::RadioButton:
            a.radio.checked = 1;
            return true;
        case ItemKind::NavigationTile:
            a.tile.checked = 1;
            return true;
        case ItemKind::Switch:
            a.switch_item.checked = 1;
            return true;
        default:
            return false;
        }
    }
    switch (kind) {
    case ItemKind::Button:
        a.button.disabled = 1;
        return true;
    case ItemKind::Label:
        a.label.disabled = 1;
        return true;
    case ItemKind::Link:
        a.link.disabled = 1;
        return true;
    case ItemKind::CheckBox:
        a.check_box.disabled = 1;
        return true;
    case ItemKind::RadioButton:
        a.radio.disabled = 1;
        return true;
    case ItemKind::OwnerDrawn:
        a.owner_drawn.disabled = 1;
        return true;
    case ItemKind::ImageBox:
        a.image_box.disabled = 1;
        return true;
    case ItemKind::Edit:
        a.edit.disabled = 1;
        return true;
    case ItemKind::GroupBox:
        a.group_box.disabled = 1;
        return true;
    case ItemKind::NavigationTile:
        a.tile.disabled = 1;
        return true;
    case ItemKind::ScrollBar:
        a.scroll_bar.disabled = 1;
        return true;
    case ItemKind::Slider:
        a.slider.disabled = 1;
        return true;
    case ItemKind::Switch:
        a.switch_item.disabled = 1;
        return true;
    default:
        return false;
    }
}

class GalleryStatesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        gallery_environment_setup();
        looks_ = new Looks(take_looks());
    }
    static void TearDownTestSuite() {
        delete looks_;
        looks_ = nullptr;
        gallery_environment_teardown();
    }
    static const Look& look(GalleryState state, ItemKind kind) { return looks_->at({state, kind}); }
    static std::string name(ItemKind kind, GalleryState state) {
        return std::string(kind_name(kind)) + " " + state_name(state);
    }

  private:
    static Looks* looks_;
};
Looks* GalleryStatesTest::looks_ = nullptr;

TEST_F(GalleryStatesTest, EveryStateAKindTakesHasALookOfItsOwn) {
    for (const ItemKind kind : gallery_kinds())
        for (int s = 0; s < gallery_state_count; ++s)
            EXPECT_TRUE(look(static_cast<GalleryState>(s), kind).settled)
                << name(kind, static_cast<GalleryState>(s)) << ": read before the window came to rest";
    // A pressed check box or radio button shows its plain box, a link without a blink style does not
    // change under the pointer, and a slider has no disabled thumb: those are left out.
    using S = GalleryState;
    const std::vector<std::pair<ItemKind, std::vector<S>>> changing = {
        {ItemKind::Button, {S::Hot, S::Pressed, S::Disabled}},
        {ItemKind::Link, {S::Disabled}},
        {ItemKind::CheckBox, {S::Hot, S::Checked, S::Disabled}},
        {ItemKind::RadioButton, {S::Hot, S::Checked, S::Disabled}},
        {ItemKind::ImageBox, {S::Hot, S::Pressed, S::Disabled}},
        {ItemKind::Edit, {S::Pressed, S::Disabled}},
        {ItemKind::NavigationTile, {S::Hot, S::Pressed, S::Checked}},
        {ItemKind::ScrollBar, {S::Hot, S::Pressed}},
        {ItemKind::Slider, {S::Hot, S::Pressed}},
        {ItemKind::Switch, {S::Hot, S::Pressed, S::Checked, S::Disabled}},
        {ItemKind::AnimationBox, {S::Hot, S::Pressed}},
    };
    for (const auto& [kind, wanted] : changing) {
        const Pixels& rest = look(S::Rest, kind).pixels;
        for (const S s : wanted) {
            SCOPED_TRACE(name(kind, s));
            ASSERT_TRUE(look(s, kind).taken);
            EXPECT_GT(count_differences(look(s, kind).pixels, rest, tolerance), 0)
                << "the state has a look of its own";
        }
    }
}

TEST_F(GalleryStatesTest, HotAndPressedLooksShowTheSkinsStateCells) {
    Gallery g; // the items' places
    std::map<std::pair<ItemKind, GalleryState>, Composed> expected;
    for (const Probe& probe : probes()) {
        SCOPED_TRACE(name(probe.kind, probe.state));
        const Look& seen = look(probe.state, probe.kind);
        const Pixels& rest = look(GalleryState::Rest, probe.kind).pixels;
        ASSERT_TRUE(seen.taken);
        std::string why;
        const std::optional<Composed> composed = compose(probe, g.item(probe.kind), rest, why);
        ASSERT_TRUE(composed) << why;
        // The cells tell the state from rest where they are checked.
        ASSERT_GT(differing(*composed, rest), 0) << "the state's cells look like the resting look there";
        std::string where;
        EXPECT_EQ(differing(*composed, seen.pixels, &where), 0)
            << composed->size() << " pixels checked, first wrong at " << where;
        expected[{probe.kind, probe.state}] = *composed;
    }
    // And hot from pressed, so a painter that draws one state's cell for the other fails above.
    for (const Probe& probe : probes()) {
        if (probe.state != GalleryState::Hot || !expected.count({probe.kind, GalleryState::Pressed}))
            continue;
        const Composed& hot = expected[{probe.kind, GalleryState::Hot}];
        const Composed& pressed = expected[{probe.kind, GalleryState::Pressed}];
        int differ = 0;
        for (const auto& [at, colour] : hot) {
            const auto other = pressed.find(at);
            differ += other != pressed.end() && apart(colour, other->second);
        }
        if (probe.kind != ItemKind::AnimationBox) { // the box has one hover strip for both
            EXPECT_GT(differ, 0) << kind_name(probe.kind) << ": its hot and pressed cells look alike";
        }
    }
}

TEST_F(GalleryStatesTest, CheckedAndDisabledBySettersLookLikeItemsAddedSo) {
    Gallery g; // its reference window takes the fresh adds
    for (const GalleryState state : {GalleryState::Checked, GalleryState::Disabled})
        for (const ItemKind kind : gallery_kinds()) {
            const Look& seen = look(state, kind);
            GalleryArgs probe = gallery_args();
            if (!seen.taken || !added_in(state, kind, probe))
                continue;
            SCOPED_TRACE(name(kind, state));
            const Pixels added =
                g.fresh_look(kind, [state, kind](GalleryArgs& a) { added_in(state, kind, a); });
            std::string where;
            EXPECT_EQ(count_differences(crop(seen.pixels, added.area), added, tolerance, &where), 0)
                << "first at " << where;
        }
}

} // namespace
