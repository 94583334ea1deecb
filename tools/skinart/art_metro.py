"""The flat look ("Metro"): the same lists without gradients, gloss or drop shadows, square-ish corners
(the flat button's focus region has a 3 x 3 corner), glyphs one pixel thin. The drawn edit of this look
(imagelist_Edit, with its focus light in imagelist_Edit_Light_Metro) lives here too: only the flat
look's edit painter reads it."""

import art_controls
import art_frame
import style as s
from style import blank, fill, pixel_rect, ring_mask, round_rect_mask

RADIUS = 1.5
FLAT = {
    # state: body, body alpha, outline, outline alpha
    "normal": ((250, 244, 247), 255, s.LINE, 170),
    "hot": ((252, 228, 238), 255, s.ACCENT, 230),
    "pressed": ((240, 198, 216), 255, s.ACCENT_DEEP, 230),
    "disabled": (s.DISABLED_FACE, 190, s.LINE, 90),
}


def _flat(cell, box, state, radius=RADIUS):
    body, body_alpha, line, line_alpha = FLAT[state]
    w, h = cell.size
    fill(cell, round_rect_mask(w, h, box, radius), body, body_alpha)
    fill(cell, ring_mask(w, h, box, radius), line, line_alpha)


def button(entry):
    def cell(state, w, h):
        c = blank(w, h)
        _flat(c, (0, 0, w, art_controls.BUTTON_FACE_ROWS), state)
        return c

    return s.strip_cells(entry, "face", cell)


def button_focus_light(entry):
    """A narrower rose light than the classic one's, without its white core."""
    centres = {"top": (28, 0.5, 26, 6), "right": (55.5, 28, 6, 26), "bottom": (28, 52.5, 26, 6),
               "left": (1.5, 28, 6, 26)}

    def cell(label, w, h):
        c = blank(w, h)
        cx, cy, rx, ry = centres[label]
        s.glow(c, cx, cy, rx, ry, s.ACCENT, 200)
        return c

    return s.strip_cells(entry, "sprite", cell)


def check_box(entry):
    box = art_controls.CHECK_BOX

    def cell(state, w, h):
        c = blank(w, h)
        if state == "box":
            fill(c, round_rect_mask(w, h, box, 1), s.WHITE)
            fill(c, ring_mask(w, h, box, 1), s.LINE, 220)
        elif state == "box_disabled":
            fill(c, round_rect_mask(w, h, box, 1), s.DISABLED_FACE)
            fill(c, ring_mask(w, h, box, 1), s.LINE, 100)
        elif state == "box_hot":
            fill(c, ring_mask(w, h, box, 1), s.ACCENT)
            fill(c, ring_mask(w, h, (box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1), 0), s.ACCENT, 60)
        elif state in ("tick", "tick_scaled"):
            fill(c, s.line_mask(w, h, art_controls.TICK, 2.0), s.ACCENT_DEEP)
        elif state == "tick_disabled":
            fill(c, s.line_mask(w, h, art_controls.TICK, 2.0), s.LINE, 140)
        return c

    return s.strip_cells(entry, "cell", cell)


def radio_button(entry):
    ring = (0.5, 0.5, 13.5, 13.5)

    def cell(state, w, h):
        c = blank(w, h)
        if state in ("box", "box_disabled"):
            body, line_alpha = (s.WHITE, 220) if state == "box" else (s.DISABLED_FACE, 100)
            fill(c, s.ellipse_mask(w, h, ring), body)
            fill(c, ring_mask(w, h, ring, 6.5), s.LINE, line_alpha)
        elif state == "box_hot":
            fill(c, ring_mask(w, h, ring, 6.5), s.ACCENT)
        else:
            colour, alpha = (s.ACCENT_DEEP, 255) if state == "dot" else (s.LINE, 150)
            fill(c, s.ellipse_mask(w, h, (4, 4, 10, 10)), colour, alpha)
        return c

    return s.strip_cells(entry, "cell", cell)


def message_icons(entry):
    looks = {"question": (s.QUESTION, art_frame.symbol_question),
             "information": (s.INFO, art_frame.symbol_information),
             "warning_error": (s.ERROR, art_frame.symbol_exclamation), "other": (s.ACCENT, art_frame.symbol_heart)}

    def cell(label, w, h):
        colour, symbol = looks[label]
        c = blank(w, h)
        fill(c, s.ellipse_mask(w, h, art_frame.BADGE), colour)
        symbol(c)
        return c

    return s.strip_cells(entry, "icon", cell)


# Flat caption buttons: the glyph alone at rest, a flat tint under it when hot or pressed.
CAPTION = {
    # state: fill or None, glyph colour, glyph alpha
    "normal": (None, s.INK, 230),
    "hot": ((246, 208, 224), s.ACCENT_DEEP, 255),
    "pressed": ((232, 180, 202), s.INK, 255),
    "disabled": (None, s.LINE, 100),
}
CLOSE_CAPTION = dict(CAPTION)
CLOSE_CAPTION["hot"] = ((220, 64, 76), s.WHITE, 255)
CLOSE_CAPTION["pressed"] = ((176, 38, 52), s.WHITE, 255)


def _thin_close(img, cx, cy, colour, alpha):
    for i in range(-4, 5):
        pixel_rect(img, cx + i, cy + i, cx + i + 1, cy + i + 1, colour, alpha)
        pixel_rect(img, cx + i, cy - i, cx + i + 1, cy - i + 1, colour, alpha)


def _thin_minimise(img, cx, cy, colour, alpha):
    pixel_rect(img, cx - 5, cy, cx + 5, cy + 1, colour, alpha)


def _thin_box(img, x0, y0, x1, y1, colour, alpha):
    pixel_rect(img, x0, y0, x1, y0 + 1, colour, alpha)
    pixel_rect(img, x0, y1 - 1, x1, y1, colour, alpha)
    pixel_rect(img, x0, y0 + 1, x0 + 1, y1 - 1, colour, alpha)
    pixel_rect(img, x1 - 1, y0 + 1, x1, y1 - 1, colour, alpha)


def _thin_maximise(img, cx, cy, colour, alpha):
    _thin_box(img, cx - 5, cy - 5, cx + 5, cy + 5, colour, alpha)


def _thin_restore(img, cx, cy, colour, alpha):
    # The back window's top and right edges peek out behind the front one.
    pixel_rect(img, cx - 3, cy - 5, cx + 5, cy - 4, colour, alpha)
    pixel_rect(img, cx + 4, cy - 4, cx + 5, cy + 3, colour, alpha)
    _thin_box(img, cx - 5, cy - 3, cx + 3, cy + 5, colour, alpha)


THIN_GLYPHS = {"close": _thin_close, "minimise": _thin_minimise, "maximise": _thin_maximise,
               "restore": _thin_restore}


def _caption_cell(kind, state, w, h, width, looks):
    tint, glyph, alpha = looks[state]
    c = blank(w, h)
    if tint:
        # A touch of the frame shows through, as through every caption cell.
        pixel_rect(c, 0, 0, width, h, tint, 235)
    THIN_GLYPHS[kind](c, width // 2, h // 2, glyph, alpha)
    return c


def close_button(entry):
    """The lone close button; its hot and pressed cells are drawn 46.5 px wide, so every cell keeps its
    last two columns clear, as the classic one does."""
    return s.strip_cells(entry, "close", lambda state, w, h: _caption_cell("close", state, w, h, w - 2,
                                                                           CLOSE_CAPTION))


def caption_buttons(entry):
    img = blank(*entry.size())
    for kind in ("minimise", "maximise", "restore", "close"):
        looks = CLOSE_CAPTION if kind == "close" else CAPTION
        for state, x, y, w, h in entry.run(kind).cells():
            s.paste_cell(img, _caption_cell(kind, state, w, h, w, looks), x, y)
    return img


def size_grip(entry):
    img = blank(*entry.size())
    for x, y in ((9, 9), (6, 9), (3, 9), (9, 6), (6, 6), (9, 3)):
        pixel_rect(img, x - 1, y - 1, x + 1, y + 1, s.LINE, 210)
    return img


def _edit(state, w, h, centre):
    c = blank(w, h)
    box = (0, 0, w, h)
    if centre:
        fill(c, round_rect_mask(w, h, box, RADIUS), s.DISABLED_FACE if state == "disabled" else s.WHITE)
    line, alpha, width = {"normal": (s.LINE, 190, 1), "focused": (s.ACCENT, 255, 2), "hot": (s.ACCENT, 170, 1),
                          "disabled": (s.LINE, 100, 1)}[state]
    fill(c, ring_mask(w, h, box, RADIUS, width), line, alpha)
    return c


def edit(entry):
    """The flat edit box: white field, one-pixel outline; disabled greyed."""
    return s.strip_cells(entry, "frame", lambda state, w, h: _edit(state, w, h, True))


def edit_light(entry):
    """Drawn over the edit while it has the focus: the outline only, so the text stays visible."""
    return s.strip_cells(entry, "frame", lambda state, w, h: _edit(state, w, h, False))


def texture_progress(entry):
    def cell(label, w, h):
        c = blank(w, h)
        looks = {"background": ((236, 226, 232), s.LINE, 110, (0, 0, w, h - 1)),
                 "background_2": ((150, 124, 142), s.darker(s.LINE, 0.3), 200, (0, 0, w, h - 1)),
                 "bar": (s.ACCENT, None, 0, (1, 1, w - 1, h - 2)),
                 "bar_2": (s.QUESTION, None, 0, (1, 1, w - 1, h - 2))}
        body, line, alpha, box = looks[label]
        fill(c, round_rect_mask(w, h, box, 1), body)
        if line:
            fill(c, ring_mask(w, h, box, 1), line, alpha)
        return c

    return s.strip_cells(entry, "strip", cell)
