"""Window and message-box frame: frame border, glow frame, caption buttons, size grip, message-box icons."""

import math

from PIL import Image, ImageChops

import style as s
from style import blank, fill, fill_gradient, pixel_rect, ring_mask, round_rect_mask

# Alpha of the frame's rings from the outside in: outline, highlight, then a bevel that fades to nothing.
FRAME_RINGS = ((s.LINE, 210), (s.WHITE, 150), (s.WHITE, 70), (s.WHITE, 42), (s.WHITE, 22), (s.WHITE, 9))


def frame_border(entry):
    """The window outline: every piece is cut from one 17 x 16 rounded frame, so corners and the
    stretched edge samples meet without a seam."""
    w, h = entry.size()
    img = blank(w, h)
    for i, (colour, alpha) in enumerate(FRAME_RINGS):
        ring = ring_mask(w, h, (i, i, w - i, h - i), max(s.FRAME_RADIUS - i, 0))
        fill(img, ring, colour, alpha)
    return img


def _round_rect_distance(px, py, box, radius):
    """Signed distance from a point to a rounded rectangle (negative inside)."""
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    qx = abs(px - cx) - ((x1 - x0) / 2 - radius)
    qy = abs(py - cy) - ((y1 - y0) / 2 - radius)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


def aero_frame(entry):
    """The message box's glow while it is active: a rose halo outside the frame border, which the box
    draws 7 px in from its edge, plus a faint line over the border itself."""
    w, h = entry.size()
    inset = 7
    # The frame border's outline runs along the box's 8th column and row from each side.
    box = (inset, inset, w - inset, h - inset)
    m = Image.new("L", (w, h), 0)
    px = m.load()
    for y in range(h):
        for x in range(w):
            d = _round_rect_distance(x + 0.5, y + 0.5, box, s.FRAME_RADIUS)
            if 0 < d < inset:
                px[x, y] = round(150 * (1 - d / inset) ** 2)
    img = blank(w, h)
    fill(img, m, s.ACCENT)
    fill(img, ring_mask(w, h, box, s.FRAME_RADIUS), s.ACCENT, 110)
    return img


# Caption buttons hang from the window's top edge: square top corners, rounded bottom ones.
TAB_ROWS = 21  # face rows; the row below holds the shadow
BOTTOM_LEFT, BOTTOM_RIGHT, BOTH_BOTTOM, NONE = (False, False, False, True), (False, False, True, False), \
    (False, False, True, True), (False, False, False, False)

STATE_LOOKS = {
    # state: face top, face bottom, outline, outline alpha, highlight, glyph colour, glyph alpha, shadow
    "normal": (s.FACE_TOP, s.FACE_BOTTOM, s.LINE, s.LINE_ALPHA, True, s.INK, 230, (44,)),
    "hot": (s.HOT_TOP, s.HOT_BOTTOM, s.ACCENT, 210, True, s.ACCENT_DEEP, 255, (44,)),
    "pressed": (s.PRESSED_TOP, s.PRESSED_BOTTOM, s.LINE, 230, False, s.INK, 255, (18,)),
    "disabled": (s.DISABLED_FACE, s.DISABLED_FACE, s.LINE, 100, False, s.LINE, 110, ()),
}
CLOSE_LOOKS = dict(STATE_LOOKS)
CLOSE_LOOKS["normal"] = ((255, 247, 250), (245, 218, 229), s.LINE, s.LINE_ALPHA, True, s.INK, 230, (44,))
CLOSE_LOOKS["hot"] = (s.DANGER_TOP, s.DANGER_BOTTOM, (150, 30, 44), 220, True, s.WHITE, 255, (44,))
CLOSE_LOOKS["pressed"] = (s.DANGER_DEEP_TOP, s.DANGER_DEEP_BOTTOM, (130, 24, 38), 230, False, s.WHITE, 255,
                          (18,))


def _tab(w, h, left, right, corners, look):
    top, bottom, line, line_alpha, highlight, _, _, shadow = look
    img = blank(w, h)
    s.face(img, (left, 0, right, TAB_ROWS), s.RADIUS, top, bottom, line, line_alpha, highlight, corners, shadow)
    return img


def _glyph_close(img, cx, cy, colour, alpha):
    for a, b in (((-3.5, -3.5), (3.5, 3.5)), ((-3.5, 3.5), (3.5, -3.5))):
        pts = [(cx + a[0], cy + a[1]), (cx + b[0], cy + b[1])]
        fill(img, s.line_mask(img.width, img.height, pts, 1.9), colour, alpha)


def _glyph_minimise(img, cx, cy, colour, alpha):
    pixel_rect(img, cx - 4, cy + 3, cx + 5, cy + 5, colour, alpha)


def _glyph_maximise(img, cx, cy, colour, alpha):
    x0, y0, x1, y1 = cx - 4, cy - 4, cx + 5, cy + 4
    pixel_rect(img, x0, y0, x1, y0 + 2, colour, alpha)
    pixel_rect(img, x0, y0 + 2, x0 + 1, y1, colour, alpha)
    pixel_rect(img, x1 - 1, y0 + 2, x1, y1, colour, alpha)
    pixel_rect(img, x0 + 1, y1 - 1, x1 - 1, y1, colour, alpha)


def _glyph_restore(img, cx, cy, colour, alpha):
    # The back window: top and right edges only, peeking out behind the front one.
    bx0, by0, bx1 = cx - 2, cy - 5, cx + 5
    pixel_rect(img, bx0, by0, bx1, by0 + 2, colour, alpha)
    pixel_rect(img, bx1 - 1, by0 + 2, bx1, cy + 1, colour, alpha)
    x0, y0, x1, y1 = cx - 4, cy - 2, cx + 3, cy + 5
    pixel_rect(img, x0, y0, x1, y0 + 2, colour, alpha)
    pixel_rect(img, x0, y0 + 2, x0 + 1, y1, colour, alpha)
    pixel_rect(img, x1 - 1, y0 + 2, x1, y1, colour, alpha)
    pixel_rect(img, x0 + 1, y1 - 1, x1 - 1, y1, colour, alpha)


GLYPHS = {"close": _glyph_close, "minimise": _glyph_minimise, "maximise": _glyph_maximise,
          "restore": _glyph_restore}


def _caption_cell(kind, state, w, h, left, right, corners, looks):
    look = looks[state]
    img = _tab(w, h, left, right, corners, look)
    glyph_colour, glyph_alpha = look[5], look[6]
    cx = (max(left, 0) + min(right, w)) // 2
    cy = TAB_ROWS // 2 + (1 if state == "pressed" else 0)
    GLYPHS[kind](img, cx, cy, glyph_colour, glyph_alpha)
    return img


def close_button(entry):
    """The close button alone (window without minimise and maximise, message box). The hot and pressed
    cells are drawn 46.5 px wide, so the tab ends 2 px short of the cell and all three states share the
    cell's last columns (transparent)."""
    img = blank(*entry.size())
    for label, x, y, w, h in entry.run("close").cells():
        img.alpha_composite(_caption_cell("close", label, w, h, 0, w - 2, BOTH_BOTTOM, CLOSE_LOOKS), (x, y))
    return img


def caption_buttons(entry):
    """Minimise, maximise or restore, and close as one joined strip hanging from the top edge. The
    hover fade draws the hot and pressed cells of maximise, restore and close 1 px left of the button,
    so those cells carry their tab 1 px further right to land where the resting tab is."""
    img = blank(*entry.size())
    layout = {
        # kind: resting tab span (left, right), rounded corners, looks
        "minimise": (lambda w: (0, w), BOTTOM_LEFT, STATE_LOOKS),
        "maximise": (lambda w: (-1, w), NONE, STATE_LOOKS),
        "restore": (lambda w: (-1, w), NONE, STATE_LOOKS),
        "close": (lambda w: (-1, w - 2), BOTTOM_RIGHT, CLOSE_LOOKS),
    }
    for kind, (span, corners, looks) in layout.items():
        for label, x, y, w, h in entry.run(kind).cells():
            left, right = span(w)
            if kind != "minimise" and label in ("hot", "pressed"):
                left, right = left + 1, right + 1
            cell = _caption_cell(kind, label, w, h, left, right, corners, looks)
            img.alpha_composite(cell, (x, y))
    return img


def size_grip(entry):
    """Six dots in a triangle toward the corner, each a dark pixel pair over a light one."""
    img = blank(*entry.size())
    for x, y in ((9, 9), (6, 9), (3, 9), (9, 6), (6, 6), (9, 3)):
        pixel_rect(img, x, y, x + 2, y + 2, s.WHITE, 220)
        pixel_rect(img, x - 1, y - 1, x + 1, y + 1, s.LINE, 230)
    return img


# Message-box icons: a round badge over a soft floor shadow, with a white symbol.
BADGE = (2, 2, 45, 45)


def _badge(colour):
    w, h = 47, 57
    img = blank(w, h)
    s.glow(img, 23.5, 51, 17, 4.2, s.SHADOW, 80)
    body = s.ellipse_mask(w, h, BADGE)
    light = tuple(round(c + (255 - c) * 0.35) for c in colour)
    fill_gradient(img, body, light, colour, BADGE[1], BADGE[3])
    gloss = ImageChops.multiply(s.ellipse_mask(w, h, (8, 4, 39, 26)), body)
    fill(img, gloss, s.WHITE, 70)
    dark = tuple(round(c * 0.72) for c in colour)
    edge = ImageChops.subtract(body, s.ellipse_mask(w, h, (BADGE[0] + 1, BADGE[1] + 1, BADGE[2] - 1,
                                                           BADGE[3] - 1)))
    fill(img, edge, dark, 220)
    return img


def symbol_exclamation(img):
    fill(img, round_rect_mask(47, 57, (20.5, 10, 26.5, 29), 3), s.WHITE)
    fill(img, s.ellipse_mask(47, 57, (20.25, 31.5, 26.75, 38)), s.WHITE)


def symbol_information(img):
    fill(img, s.ellipse_mask(47, 57, (20.25, 9, 26.75, 15.5)), s.WHITE)
    fill(img, round_rect_mask(47, 57, (20.5, 18, 26.5, 36), 3), s.WHITE)


def symbol_question(img):
    cx, cy, r = 23.5, 17.5, 7.0
    pts = [(cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a)))
           for a in range(165, -46, -15)]
    pts += [(cx + 1.2, cy + r + 1.5), (cx, cy + r + 4), (cx, cy + r + 5.5)]
    fill(img, s.line_mask(47, 57, pts, 5.2), s.WHITE)
    fill(img, s.ellipse_mask(47, 57, (20.25, 32, 26.75, 38.5)), s.WHITE)


def heart_points(cx, cy, size, steps=72):
    """Outline of a heart about size px wide, centred on (cx, cy)."""
    k = size / 34.0
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * k, cy - (y + 2.5) * k))
    return pts


def symbol_heart(img):
    fill(img, s.polygon_mask(47, 57, heart_points(23.5, 23.5, 24)), s.WHITE)


def message_icons(entry):
    img = blank(*entry.size())
    looks = {"question": (s.QUESTION, symbol_question), "information": (s.INFO, symbol_information),
             "warning_error": (s.ERROR, symbol_exclamation), "other": (s.ACCENT, symbol_heart)}
    for label, x, y, w, h in entry.run("icon").cells():
        colour, symbol = looks[label]
        cell = _badge(colour)
        symbol(cell)
        img.alpha_composite(cell, (x, y))
    return img
