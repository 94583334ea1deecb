"""Controls: button face and its focus light, check box, label and edit frames, focus glow."""

from PIL import Image, ImageChops

import style as s
from style import blank, fill, ring_mask, round_rect_mask

# Button cells are nine-sliced 13 x 28: the face takes rows 0 to 24, the last three rows its shadow (the
# button's text area ends 3 px above its bottom, and the focus region too).
BUTTON_FACE_ROWS = 25
BUTTON_LOOKS = {
    # state: face top, face bottom, outline, outline alpha, highlight, shadow rows, body alpha
    "normal": (s.FACE_TOP, s.FACE_BOTTOM, s.LINE, s.LINE_ALPHA, True, s.SHADOW_ROWS, 255),
    "hot": (s.HOT_TOP, s.HOT_BOTTOM, s.ACCENT, 210, True, s.SHADOW_ROWS, 255),
    "pressed": (s.PRESSED_TOP, s.PRESSED_BOTTOM, s.LINE, 230, False, (22, 8), 255),
    "disabled": (s.DISABLED_FACE, s.DISABLED_FACE, s.LINE, 110, False, (), 190),
}


def _button_cell(w, h, state):
    top, bottom, line, line_alpha, highlight, shadow, body_alpha = BUTTON_LOOKS[state]
    cell = blank(w, h)
    s.face(cell, (0, 0, w, BUTTON_FACE_ROWS), s.RADIUS, top, bottom, line, line_alpha, highlight,
           shadow=shadow)
    if body_alpha < 255:
        cell.putalpha(s.scale_mask(cell.getchannel("A"), body_alpha))
    return cell


def button(entry):
    img = blank(*entry.size())
    for label, x, y, w, h in entry.run("face").cells():
        img.alpha_composite(_button_cell(w, h, label), (x, y))
    return img


def button_focus_light(entry):
    """The light that runs clockwise around a focused button's edge: one sprite per edge, clipped to the
    face by the painter. Each is a rose glow with a white core, centred on the edge it travels."""
    img = blank(*entry.size())
    centres = {"top": (28, 0.5, 28, 11), "right": (55.5, 28, 11, 28), "bottom": (28, 52.5, 28, 11),
               "left": (1.5, 28, 11, 28)}
    for label, x, y, w, h in entry.run("sprite").cells():
        cx, cy, rx, ry = centres[label]
        cell = blank(w, h)
        s.glow(cell, cx, cy, rx, ry, s.ACCENT, 150)
        s.glow(cell, cx, cy, rx * 0.5, ry * 0.4, s.WHITE, 210)
        img.alpha_composite(cell, (x, y))
    return img


CHECK_BOX = (2, 1, 16, 15)  # the 14 x 14 square inside the 21 x 16 cell
TICK = [(5.5, 8.0), (8.5, 11.0), (15.8, 2.6)]


def _check_box(state):
    w, h = 21, 16
    cell = blank(w, h)
    if state == "box":
        s.face(cell, CHECK_BOX, s.RADIUS, s.FACE_TOP, s.FACE_BOTTOM, shadow=(36,))
    elif state == "box_disabled":
        s.face(cell, CHECK_BOX, s.RADIUS, s.DISABLED_FACE, s.DISABLED_FACE, line_alpha=100, highlight=False,
               shadow=())
    elif state == "box_hot":
        # Drawn over the resting box: accent outline and a soft inner rim, transparent in the middle.
        fill(cell, ring_mask(w, h, CHECK_BOX, s.RADIUS), s.ACCENT, 230)
        inner = (CHECK_BOX[0] + 1, CHECK_BOX[1] + 1, CHECK_BOX[2] - 1, CHECK_BOX[3] - 1)
        fill(cell, ring_mask(w, h, inner, s.RADIUS - 1), s.ACCENT, 70)
    elif state in ("tick", "tick_scaled"):
        fill(cell, s.line_mask(w, h, TICK, 4.2), s.WHITE, 170)
        fill(cell, s.line_mask(w, h, TICK, 2.4), s.ACCENT_DEEP)
    elif state == "tick_disabled":
        fill(cell, s.line_mask(w, h, TICK, 2.4), s.LINE, 150)
    return cell


def check_box(entry):
    img = blank(*entry.size())
    for label, x, y, w, h in entry.run("cell").cells():
        img.alpha_composite(_check_box(label), (x, y))
    return img


def _label_cell(state, w, h):
    box = (0, 0, w, h)
    cell = blank(w, h)
    body = round_rect_mask(w, h, box, s.RADIUS)
    if state == "label":
        fill(cell, body, s.WHITE, 120)
        fill(cell, ring_mask(w, h, (1, 1, w - 1, h - 1), s.RADIUS - 1), s.WHITE, 120)
        fill(cell, ring_mask(w, h, box, s.RADIUS), s.LINE, 150)
    elif state in ("edit", "spare"):
        fill(cell, body, s.WHITE, 238)
        fill(cell, s.inner_shadow(w, h, (1, 1, w - 1, h - 1), s.RADIUS - 1, (26, 10)), s.SHADOW)
        line, alpha = (s.LINE, s.LINE_ALPHA) if state == "edit" else (s.ACCENT, 210)
        fill(cell, ring_mask(w, h, box, s.RADIUS), line, alpha)
    elif state == "pressed":
        # Painted without its centre: only the rim shows, so the inset shade lives in the margins.
        fill(cell, s.inner_shadow(w, h, (1, 1, w - 1, h - 1), s.RADIUS - 1, (70, 40, 18, 6)), s.SHADOW)
        fill(cell, ring_mask(w, h, box, s.RADIUS), s.LINE, 210)
    return cell


def label_frames(entry):
    img = blank(*entry.size())
    for label, x, y, w, h in entry.run("frame").cells():
        img.alpha_composite(_label_cell(label, w, h), (x, y))
    return img


def focus_glow(entry):
    """The focus glow of an edit box: drawn inside the box's rectangle over its frame, so the accent
    outline takes the place of the resting one and fades inward."""
    w, h = entry.size()
    img = blank(w, h)
    fill(img, s.inner_shadow(w, h, (1, 1, w - 1, h - 1), s.RADIUS - 1, (110, 50, 18)), s.ACCENT)
    fill(img, ring_mask(w, h, (0, 0, w, h), s.RADIUS), s.ACCENT, 230)
    return img


RADIO = (0.5, 0, 13.5, 13)  # the 13 px mark inside the 14 x 14 cell; its shadow takes the last row
RADIO_DOT = (4, 3.5, 10, 9.5)


def _radio(state, w, h, square):
    cell = blank(w, h)
    radius = s.RADIUS if square else (RADIO[2] - RADIO[0]) / 2
    dot_radius = 1.5 if square else 3
    if state == "box":
        s.face(cell, RADIO, radius, s.FACE_TOP, s.FACE_BOTTOM, shadow=(36,))
    elif state == "box_disabled":
        s.face(cell, RADIO, radius, s.DISABLED_FACE, s.DISABLED_FACE, line_alpha=100, highlight=False,
               shadow=())
    elif state == "box_hot":
        fill(cell, ring_mask(w, h, RADIO, radius), s.ACCENT, 230)
        inner = (RADIO[0] + 1, RADIO[1] + 1, RADIO[2] - 1, RADIO[3] - 1)
        fill(cell, ring_mask(w, h, inner, radius - 1), s.ACCENT, 70)
    elif state == "dot":
        x0, y0, x1, y1 = RADIO_DOT
        fill(cell, round_rect_mask(w, h, (x0 - 1, y0 - 1, x1 + 1, y1 + 1), dot_radius + 1), s.WHITE, 150)
        s.fill_gradient(cell, round_rect_mask(w, h, RADIO_DOT, dot_radius), s.ACCENT, s.ACCENT_DEEP, 3, 10)
    elif state == "dot_disabled":
        fill(cell, round_rect_mask(w, h, RADIO_DOT, dot_radius), s.LINE, 150)
    return cell


def radio_button(entry):
    square = entry.name.endswith("_Square")
    return s.strip_cells(entry, "cell", lambda label, w, h: _radio(label, w, h, square))
