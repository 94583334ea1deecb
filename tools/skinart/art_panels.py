"""Panels and marks: the list border, the eleven group-box borders, navigation-tile frames, the
animation box's background, link icons and the component's badge."""

from PIL import Image, ImageChops

import style as s
from style import blank, fill, fill_gradient, ring_mask, round_rect_mask

LIST_BODY = s.WHITE


def list_border(entry):
    """One rounded white frame 63 rows high, cut into the top band (27 rows), the body (30) and the
    bottom band (6) at the rows the painter reads them from."""
    w = entry.size()[0]
    bands = [entry.run(n) for n in ("top_band", "body", "bottom_band")]
    frame_h = sum(r.h for r in bands)
    frame = blank(w, frame_h)
    body = round_rect_mask(w, frame_h, (0, 0, w, frame_h), s.RADIUS)
    fill(frame, body, LIST_BODY)
    fill(frame, ring_mask(w, frame_h, (0, 0, w, frame_h), s.RADIUS), s.LINE, 200)
    # A faint inner rim lifts the white body off a white window.
    fill(frame, ring_mask(w, frame_h, (1, 1, w - 1, frame_h - 1), s.RADIUS - 1), s.PINK_LIGHT, 255)
    img = blank(*entry.size())
    top = 0
    for run in bands:
        img.alpha_composite(frame.crop((0, top, w, top + run.h)), (run.x, run.y))
        top += run.h
    colour = entry.run("body_colour")
    img.paste(LIST_BODY + (255,), (colour.x, colour.y, colour.x + 1, colour.y + 1))
    return img


def _group_border(style, w, h):
    """Border style 0 to 10 in a w x h cell. Only styles 5 and 7 have their centre drawn, so the others
    keep everything within the 8 px corners and edges."""
    cell = blank(w, h)
    outer = (1, 1, w - 1, h - 1)
    r = s.RADIUS
    if style == 0:  # etched: a dark line with a light one beside it
        fill(cell, ring_mask(w, h, (2, 2, w, h), r), s.WHITE, 220)
        fill(cell, ring_mask(w, h, (1, 1, w - 1, h - 1), r), s.LINE, 160)
    elif style == 1:
        fill(cell, ring_mask(w, h, outer, r), s.LINE, 200)
    elif style == 2:
        fill(cell, ring_mask(w, h, outer, r), s.ACCENT, 220)
    elif style == 3:  # double line
        fill(cell, ring_mask(w, h, outer, r + 1), s.LINE, 180)
        fill(cell, ring_mask(w, h, (3, 3, w - 3, h - 3), r - 1), s.LINE, 120)
    elif style == 4:  # heavy accent
        fill(cell, ring_mask(w, h, outer, r + 1, 2), s.ACCENT, 210)
    elif style == 5:  # white panel
        fill(cell, round_rect_mask(w, h, outer, r), s.WHITE, 170)
        fill(cell, ring_mask(w, h, outer, r), s.LINE, 180)
    elif style == 6:  # raised card edge
        for i, a in enumerate((40, 16)):
            below = ImageChops.subtract(ring_mask(w, h, (1, 2 + i, w - 1, h - 1 + i), r),
                                        round_rect_mask(w, h, outer, r))
            fill(cell, below, s.SHADOW, a)
        fill(cell, ring_mask(w, h, (2, 2, w - 2, h - 2), r - 1), s.WHITE, 200)
        fill(cell, ring_mask(w, h, outer, r), s.LINE, 150)
    elif style == 7:  # pink panel
        fill_gradient(cell, round_rect_mask(w, h, outer, r), s.PINK_LIGHT, s.PINK, 0, h, alpha=190)
        fill(cell, ring_mask(w, h, outer, r), s.ACCENT, 200)
    elif style == 8:  # inset
        fill(cell, ring_mask(w, h, (1, 2, w - 1, h), r), s.WHITE, 220)
        fill(cell, s.inner_shadow(w, h, (2, 2, w - 2, h - 2), r - 1, (40, 16, 6)), s.SHADOW)
        fill(cell, ring_mask(w, h, (1, 1, w - 1, h - 1), r), s.LINE, 190)
    elif style == 9:  # soft, well rounded
        fill(cell, ring_mask(w, h, outer, 7), s.LINE, 140)
        fill(cell, ring_mask(w, h, (2, 2, w - 2, h - 2), 6), s.WHITE, 150)
    else:  # glow
        glow = s.inner_shadow(w, h, (0, 0, w, h), r + 1, (40, 90, 0))
        fill(cell, glow, s.ACCENT)
        fill(cell, ring_mask(w, h, (2, 2, w - 2, h - 2), r), s.ACCENT, 220)
        fill(cell, s.inner_shadow(w, h, (3, 3, w - 3, h - 3), r - 1, (50, 18)), s.ACCENT)
    return cell


def group_box(entry):
    return s.strip_cells(entry, "border", lambda label, w, h: _group_border(int(label), w, h))


def _tile(w, h, selected, plain):
    """A navigation tile's frame, stretched over the tile above its picture and caption: translucent
    enough to show them. plain: the second frame set, a flat card with a bar along the bottom."""
    cell = blank(w, h)
    box = (0, 0, w, h)
    if not plain:
        r = 5
        body = round_rect_mask(w, h, box, r)
        if selected:
            fill_gradient(cell, body, s.lighter(s.ACCENT, 0.7), s.lighter(s.ACCENT, 0.45), 0, h, alpha=90)
            fill(cell, ring_mask(w, h, (1, 1, w - 1, h - 1), r - 1), s.WHITE, 150)
            fill(cell, ring_mask(w, h, box, r, 2), s.ACCENT_DEEP, 200)
        else:
            fill_gradient(cell, body, s.WHITE, s.PINK_LIGHT, 0, h, alpha=80)
            fill(cell, s.inner_shadow(w, h, (1, 1, w - 1, h - 1), r - 1, (90, 40, 14)), s.ACCENT)
            fill(cell, ring_mask(w, h, box, r), s.ACCENT, 170)
        return cell
    r = s.RADIUS
    body = round_rect_mask(w, h, box, r)
    if selected:
        fill(cell, body, s.PINK, 90)
        fill(cell, ring_mask(w, h, box, r), s.LINE, 170)
        fill(cell, round_rect_mask(w, h, (3, h - 5, w - 3, h - 2), 1.5), s.ACCENT)
    else:
        fill(cell, body, s.WHITE, 90)
        fill(cell, ring_mask(w, h, box, r), s.LINE, 110)
        fill(cell, round_rect_mask(w, h, (3, h - 5, w - 3, h - 2), 1.5), s.PINK_DEEP, 150)
    return cell


def navigation(entry):
    plain = entry.name.endswith("Ex")
    return s.strip_cells(entry, "tile", lambda label, w, h: _tile(w, h, label == "selected", plain))


def animation_background(entry):
    w, h = entry.size()
    img = blank(w, h)
    s.face(img, (0, 0, w, h - 2), s.FRAME_RADIUS, s.FACE_TOP, s.PINK_LIGHT, shadow=(30, 10))
    return img


# Link icon: a chevron that steps right and back over the strip's eight cells, so the strip reads the
# same played forwards or backwards and its last cell equals its first.
LINK_STEPS = (0, 1, 2, 3, 3, 2, 1, 0)


def link_icons(entry):
    def cell(label, w, h):
        c = blank(w, h)
        dx = LINK_STEPS[int(label) - 1]
        pts = [(3.5 + dx, 10.0), (7.0 + dx, 14.0), (3.5 + dx, 18.0)]
        fill(c, s.line_mask(w, h, pts, 3.6), s.WHITE, 160)
        fill(c, s.line_mask(w, h, pts, 2.0), s.ACCENT_DEEP)
        return c

    return s.strip_cells(entry, "icon", cell)


# A 5 x 7 pixel face for the badge's word.
GLYPHS = {
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "U": ["#...#"] * 6 + [".###."],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "L": ["#...."] * 6 + ["#####"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "N": ["#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"],
}


def _word(img, text, x, y, colour):
    for ch in text:
        rows = GLYPHS[ch]
        for dy, row in enumerate(rows):
            for dx, bit in enumerate(row):
                if bit == "#":
                    s.pixel_rect(img, x + dx, y + dy, x + dx + 1, y + dy + 1, colour)
        x += len(rows[0]) + 1
    return x


def badge(entry):
    """The component's mark: a heart and the tool's name on a small pill."""
    from art_frame import heart_points

    w, h = entry.size()
    img = blank(w, h)
    s.face(img, (0, 0, w, h - 1), (h - 1) / 2, s.FACE_TOP, s.PINK_LIGHT, s.ACCENT, 200, shadow=(30,))
    fill(img, s.polygon_mask(w, h, heart_points(12.5, 7.5, 10)), s.ACCENT)
    width = sum(len(GLYPHS[c][0]) + 1 for c in "QUILLON") - 1
    _word(img, "QUILLON", 21 + (w - 27 - width) // 2, 4, s.ACCENT_DEEP)
    return img
