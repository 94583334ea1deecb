"""Scroll bars: tracks, arrow buttons, thumbs and their grips for both orientations, and the glow over a
pressed wide bar.

A vertical bar is 16 px wide with its thumb in columns 3 to 13; a horizontal bar is 15 px high with its
thumb in rows 3 to 13. Vertical parts are drawn as their horizontal twins and transposed, so the two
orientations cannot drift apart.
"""

from PIL import Image

import style as s
from style import blank, fill, ring_mask, round_rect_mask

TRACK = (248, 242, 245)
CHANNEL = (238, 227, 233)


def _track(length, breadth):
    """A horizontal bar's track, breadth rows high: a separator line on the first row, a faint channel
    along the thumb's rows. Every column is the same, as the painter stretches one of them."""
    img = Image.new("RGBA", (length, breadth), TRACK + (255,))
    rows = {0: s.mix(TRACK, s.LINE, 0.35), 4: s.mix(TRACK, CHANNEL, 0.5), 12: s.mix(TRACK, CHANNEL, 0.5)}
    for y in range(5, 12):
        rows[y] = CHANNEL
    for y, colour in rows.items():
        img.paste(colour + (255,), (0, y, length, y + 1))
    return img


def track_vertical(entry):
    w, h = entry.size()
    return _track(h, w).transpose(Image.Transpose.TRANSPOSE)


def track_horizontal(entry):
    return _track(*entry.size())


# Arrow looks: face (top, bottom, outline, outline alpha, body alpha) or None, and the glyph colour, alpha.
ARROW_LOOKS = {
    "normal": ((255, 255, 255), (246, 238, 242), s.LINE, 90, 150, s.LINE, 230),
    "hot": (s.HOT_TOP, s.HOT_BOTTOM, s.ACCENT, 220, 255, s.ACCENT_DEEP, 255),
    "pressed": (s.PRESSED_TOP, s.PRESSED_BOTTOM, s.ACCENT_DEEP, 220, 255, s.ACCENT_DEEP, 255),
    "disabled": (None, None, None, 0, 0, s.LINE, 90),
}


def _arrow(w, h, forward, look):
    """A horizontal bar's arrow button, w x h, pointing right when forward, else left; the face covers
    the thumb's rows and the glyph is a solid 4-column triangle centred on them."""
    top, bottom, line, line_alpha, body_alpha, glyph, glyph_alpha = ARROW_LOOKS[look]
    cell = blank(w, h)
    if top is not None:
        face = blank(w, h)
        s.face(face, (1, 3, w - 1, 14), s.RADIUS, top, bottom, line, line_alpha, shadow=())
        if body_alpha < 255:
            face.putalpha(s.scale_mask(face.getchannel("A"), body_alpha))
        cell.alpha_composite(face)
    offset = 1 if look == "pressed" else 0
    for i in range(4):
        column = (4 + i if not forward else 7 - i) + offset
        s.pixel_rect(cell, column, 8 - i, column + 1, 9 + i, glyph, glyph_alpha)
    return cell


# The painters read cell 4 twice: as the first arrow's disabled look and as the second arrow's normal
# look. Every enabled bar shows the second arrow at rest, and no painter draws an arrow disabled, so cell
# 4 is the second arrow's normal look.
ARROW_CELLS = [(False, "normal"), (False, "hot"), (False, "pressed"), (True, "normal"), (True, "hot"),
               (True, "pressed"), (True, "disabled")]
# A horizontal bar's cells run the other way: its second (right) arrow takes cells 1 to 4.
H_ARROW_CELLS = [(not forward, look) for forward, look in ARROW_CELLS]


def arrows_vertical(entry):
    img = blank(*entry.size())
    for (_, x, y, w, h), (forward, look) in zip(entry.run("arrow").cells(), ARROW_CELLS):
        # Drawn as a horizontal bar's arrow and transposed: right becomes down, left becomes up.
        cell = _arrow(h, w, forward, look).transpose(Image.Transpose.TRANSPOSE)
        s.paste_cell(img, cell, x, y)
    return img


def arrows_horizontal(entry):
    img = blank(*entry.size())
    for (_, x, y, w, h), (forward, look) in zip(entry.run("arrow").cells(), H_ARROW_CELLS):
        s.paste_cell(img, _arrow(w, h, forward, look), x, y)
    return img


THUMB_LOOKS = {
    # state: face top, face bottom, outline, outline alpha, highlight, body alpha
    "normal": (s.PINK_LIGHT, s.PINK, s.mix(s.LINE, s.ACCENT, 0.25), 200, True, 255),
    "hot": ((255, 244, 248), (248, 196, 216), s.ACCENT, 235, True, 255),
    "pressed": (s.PINK, s.PINK_DEEP, s.ACCENT_DEEP, 240, False, 255),
    "disabled": (s.DISABLED_FACE, s.DISABLED_FACE, s.LINE, 100, False, 200),
}


def _thumb(length, breadth, look):
    top, bottom, line, line_alpha, highlight, body_alpha = THUMB_LOOKS[look]
    cell = blank(length, breadth)
    s.face(cell, (0, 0, length, breadth), s.RADIUS, top, bottom, line, line_alpha, highlight, shadow=())
    if body_alpha < 255:
        cell.putalpha(s.scale_mask(cell.getchannel("A"), body_alpha))
    return cell


def thumb_vertical(entry):
    return s.strip_cells(entry, "thumb", lambda look, w, h: _thumb(h, w, look).transpose(
        Image.Transpose.TRANSPOSE))


def thumb_horizontal(entry):
    return s.strip_cells(entry, "thumb", lambda look, w, h: _thumb(w, h, look))


GRIP_LOOKS = {
    # state: line colour, line alpha, light alpha
    "normal": (s.mix(s.LINE, s.ACCENT, 0.3), 190, 170),
    "hot": (s.ACCENT_DEEP, 220, 190),
    "pressed": (s.ACCENT_DEEP, 240, 120),
    "disabled": (s.LINE, 70, 80),
}


def _grip(w, h, look):
    """Three short ridges across a horizontal thumb, each a dark column with a light one after it."""
    colour, alpha, light = GRIP_LOOKS[look]
    cell = blank(w, h)
    for x in (0, 2, 4):
        s.pixel_rect(cell, x, 3, x + 1, 8, colour, alpha)
        if x < 4:
            s.pixel_rect(cell, x + 1, 3, x + 2, 8, s.WHITE, light)
    return cell


def grip_vertical(entry):
    return s.strip_cells(entry, "grip", lambda look, w, h: _grip(h, w, look).transpose(
        Image.Transpose.TRANSPOSE))


def grip_horizontal(entry):
    return s.strip_cells(entry, "grip", lambda look, w, h: _grip(w, h, look))


def hover_glow(entry):
    """The glow under a pressed wide bar's middle: a flat rose ellipse, faint enough for the thumb and
    track to show through."""
    w, h = entry.size()
    img = blank(w, h)
    s.glow(img, w / 2, h / 2, w / 2, h / 2, s.ACCENT, 110)
    return img
