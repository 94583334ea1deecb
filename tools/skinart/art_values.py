"""Value controls: slider track, fill and thumb, the two switch looks, every progress-bar strip and the
progress bar's sweeping light.

Strips are drawn whole at their cell's width and cut by the painters into a left cap, one stretched middle
column and a right cap, so every shape here keeps its curves inside the caps and its middle columns equal.
"""

from PIL import Image, ImageChops

import style as s
from style import blank, fill, fill_gradient, ring_mask, round_rect_mask

# Slider: the track is drawn at its own 28 rows; the fill lies on rows 10 to 18 and the thumb's 16 rows
# start at row 6, so the groove is centred on row 14.5 with a one-pixel rim around the fill.
GROOVE = (2, 9, 15, 20)
GROOVE_RADIUS = 5


def _groove(cell, top, bottom, line, line_alpha):
    w, h = cell.size
    fill_gradient(cell, round_rect_mask(w, h, GROOVE, GROOVE_RADIUS), top, bottom, GROOVE[1], GROOVE[3])
    inner = (GROOVE[0] + 1, GROOVE[1] + 1, GROOVE[2] - 1, GROOVE[3] - 1)
    shade = s.rows_mask(w, h, [0] * (GROOVE[1] + 1) + [60, 24])
    fill(cell, Image.composite(shade, Image.new("L", (w, h), 0),
                               round_rect_mask(w, h, inner, GROOVE_RADIUS - 1)), s.SHADOW)
    # An etched white line under the groove lifts it off any background.
    below = round_rect_mask(w, h, (GROOVE[0], GROOVE[1] + 1, GROOVE[2], GROOVE[3] + 1), GROOVE_RADIUS)
    fill(cell, ImageChops.subtract(below, round_rect_mask(w, h, GROOVE, GROOVE_RADIUS)), s.WHITE, 170)
    fill(cell, ring_mask(w, h, GROOVE, GROOVE_RADIUS), line, line_alpha)


def _slider_track(label, w, h):
    cell = blank(w, h)
    if label == "1":
        _groove(cell, (226, 210, 219), (246, 238, 242), s.LINE, 170)
    elif label == "2":
        # The groove set into a raised plate.
        s.face(cell, (0, 2, w, 26), s.RADIUS, s.FACE_TOP, s.FACE_BOTTOM, shadow=(36, 12))
        _groove(cell, (226, 210, 219), (246, 238, 242), s.LINE, 150)
    elif label == "3":
        _groove(cell, s.PINK, s.PINK_LIGHT, s.ACCENT, 200)
    else:
        _groove(cell, (150, 118, 138), (196, 168, 184), s.darker(s.LINE, 0.25), 220)
    return cell


def slider_track(entry):
    return s.strip_cells(entry, "track", _slider_track)


def _accent_bar(cell, box, radius, colour, gloss=110, line_alpha=210):
    """A lit bar: light-to-full gradient, a white gloss over its upper half, a darker outline."""
    w, h = cell.size
    x0, y0, x1, y1 = box
    body = round_rect_mask(w, h, box, radius)
    fill_gradient(cell, body, s.lighter(colour, 0.4), colour, y0, y1)
    if gloss:
        half = round_rect_mask(w, h, (x0 + 1, y0 + 1, x1 - 1, y0 + max((y1 - y0) // 2, 2)), max(radius - 1, 0))
        fill(cell, half, s.WHITE, gloss)
    fill(cell, ring_mask(w, h, box, radius), s.darker(colour, 0.22), line_alpha)


def slider_fill(entry):
    def cell(_, w, h):
        c = blank(w, h)
        _accent_bar(c, (0, 0, w, h), 4, s.ACCENT, gloss=90)
        return c

    return s.strip_cells(entry, "fill", cell)


THUMB = (1, 2, 14, 15)  # a 13 px knob centred on the groove, its shadow on the last row
THUMB_LOOKS = {
    # state: face top, face bottom, outline, outline alpha, highlight, shadow rows, centre dot
    "normal": (s.FACE_TOP, s.FACE_BOTTOM, s.LINE, 220, True, (60,), s.ACCENT),
    "hot": (s.HOT_TOP, s.HOT_BOTTOM, s.ACCENT, 235, True, (60,), s.ACCENT),
    "pressed": (s.PRESSED_TOP, s.PRESSED_BOTTOM, s.ACCENT_DEEP, 235, False, (24,), s.ACCENT_DEEP),
}


def slider_thumb(entry):
    def cell(label, w, h):
        top, bottom, line, line_alpha, highlight, shadow, dot = THUMB_LOOKS[label]
        c = blank(w, h)
        s.face(c, THUMB, 6.5, top, bottom, line, line_alpha, highlight, shadow=shadow)
        fill(c, s.ellipse_mask(w, h, (5.5, 6.5, 9.5, 10.5)), dot, 230)
        return c

    return s.strip_cells(entry, "thumb", cell)


# Switches. Each look is drawn as a whole pill and cut: the classic knob is the off pill's left 57 px or
# the on pill's right 57 px, so the 21 px of track it leaves bare (right when off, left when on) must
# match: the track is lit on its left half and grey on its right half.
OFF_TOP, OFF_BOTTOM = (226, 212, 220), (244, 236, 240)
ON_TOP, ON_BOTTOM = s.lighter(s.ACCENT, 0.3), s.ACCENT
PILL_ROWS = 22  # face rows; the next row holds the shadow


def _pill_fill(img, box, split, left, right):
    """The pill's body: colours left (top, bottom) up to column split, right after it."""
    w, h = img.size
    body = round_rect_mask(w, h, box, (box[3] - box[1]) / 2)
    for (top, bottom), (x0, x1) in ((left, (0, split)), (right, (split, w))):
        part = Image.new("L", (w, h), 0)
        part.paste(body.crop((x0, 0, x1, h)), (x0, 0))
        fill_gradient(img, part, top, bottom, box[1], box[3])
    inner = (box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1)
    shade = s.rows_mask(w, h, [0] * (box[1] + 1) + [50, 20])
    fill(img, Image.composite(shade, Image.new("L", (w, h), 0), round_rect_mask(w, h, inner,
                                                                                (inner[3] - inner[1]) / 2)),
         s.SHADOW)


def _pill(w, box, split, left, right, line=s.LINE, line_alpha=200, shadow=True):
    img = blank(w, box[3] + 1)
    radius = (box[3] - box[1]) / 2
    if shadow:
        below = round_rect_mask(w, img.height, (box[0], box[1] + 1, box[2], box[3] + 1), radius)
        fill(img, ImageChops.subtract(below, round_rect_mask(w, img.height, box, radius)), s.SHADOW, 40)
    _pill_fill(img, box, split, left, right)
    fill(img, ring_mask(w, img.height, box, radius), line, line_alpha)
    return img


HANDLE_LOOKS = {
    # state: face top, face bottom, outline, outline alpha, highlight, shadow rows
    "rest": (s.FACE_TOP, s.FACE_BOTTOM, s.LINE, 220, True, (70, 26)),
    "hot": (s.HOT_TOP, s.HOT_BOTTOM, s.ACCENT, 240, True, (70, 26)),
    "pressed": (s.PRESSED_TOP, s.PRESSED_BOTTOM, s.ACCENT_DEEP, 240, False, (30,)),
    "disabled": (s.DISABLED_FACE, s.DISABLED_FACE, s.LINE, 120, False, ()),
}


def _handle(img, x, y, d, look):
    top, bottom, line, line_alpha, highlight, shadow = HANDLE_LOOKS[look]
    s.face(img, (x, y, x + d, y + d), d / 2, top, bottom, line, line_alpha, highlight, shadow=shadow)


def _state(label):
    """(on, handle look) of a switch cell label."""
    on = label.startswith("on")
    for look in ("hot", "pressed", "disabled"):
        if label.endswith(look):
            return on, look
    return on, "rest"


def switcher(entry):
    img = blank(*entry.size())
    track = entry.run("track")
    tw = track.w
    box = (0, 0, tw, PILL_ROWS)
    for label, x, y, w, h in entry.run("knob").cells():
        if label == "sliding":
            # Only the handle: the track shows through on both sides while it slides.
            cell = blank(w, h)
            _handle(cell, 19, 1, 20, "rest")
        else:
            on, look = _state(label)
            colours = (ON_TOP, ON_BOTTOM) if on else (OFF_TOP, OFF_BOTTOM)
            whole = _pill(tw, box, tw, colours, colours)
            _handle(whole, tw - 22 if on else 1, 1, 20, look)
            cell = whole.crop((tw - w, 0, tw, h) if on else (0, 0, w, h))
        s.paste_cell(img, cell, x, y)
    for label, x, y, w, h in track.cells():
        if label == "track":
            cell = _pill(w, box, w // 2, (ON_TOP, ON_BOTTOM), (OFF_TOP, OFF_BOTTOM))
        else:
            muted_on = (s.mix(ON_TOP, s.DISABLED_FACE, 0.6), s.mix(ON_BOTTOM, s.DISABLED_FACE, 0.6))
            cell = _pill(w, box, w // 2, muted_on, (s.DISABLED_FACE, s.DISABLED_FACE), line_alpha=110,
                         shadow=False)
        s.paste_cell(img, cell, x, y)
    return img


def switcher_common(entry):
    """The one-piece look: the whole switch per cell, with a white bar on the lit side when on and a
    ring on the grey side when off."""

    def cell(label, w, h):
        on, look = _state(label)
        box = (1, 0, w - 1, PILL_ROWS)
        if look == "disabled":
            colours = (s.mix(ON_TOP, s.DISABLED_FACE, 0.6), s.mix(ON_BOTTOM, s.DISABLED_FACE, 0.6)) if on \
                else (s.DISABLED_FACE, s.DISABLED_FACE)
            img = _pill(w, box, w, colours, colours, line_alpha=110, shadow=False)
            mark_colour, mark_alpha = (s.WHITE, 200) if on else (s.LINE, 90)
        else:
            colours = (ON_TOP, ON_BOTTOM) if on else (OFF_TOP, OFF_BOTTOM)
            img = _pill(w, box, w, colours, colours)
            mark_colour, mark_alpha = (s.WHITE, 255) if on else (s.LINE, 200)
        out = blank(w, h)
        out.alpha_composite(img, (0, 0))
        if on:
            s.pixel_rect(out, 21, 6, 23, 16, mark_colour, mark_alpha)
            _handle(out, w - 23, 1, 20, look)
        else:
            fill(out, ring_mask(w, h, (45, 6, 55, 16), 5, 2), mark_colour, mark_alpha)
            _handle(out, 2, 1, 20, look)
        return out

    return s.strip_cells(entry, "switch", cell)


# Progress bars: a trough (the background cell) and a lit bar drawn inside it from the same left edge.
TROUGH_TOP, TROUGH_BOTTOM = (230, 216, 224), (248, 242, 245)
BAR_COLOURS = {"bar": s.ACCENT, "bar_2": s.QUESTION, "spare": s.ERROR}


def _trough(cell, box, radius, top=TROUGH_TOP, bottom=TROUGH_BOTTOM, line=s.LINE, line_alpha=170,
            etch=True):
    w, h = cell.size
    x0, y0, x1, y1 = box
    if etch and y1 < h:
        below = round_rect_mask(w, h, (x0, y0 + 1, x1, y1 + 1), radius)
        fill(cell, ImageChops.subtract(below, round_rect_mask(w, h, box, radius)), s.WHITE, 170)
    fill_gradient(cell, round_rect_mask(w, h, box, radius), top, bottom, y0, y1)
    inner = (x0 + 1, y0 + 1, x1 - 1, y1 - 1)
    shade = s.rows_mask(w, h, [0] * (y0 + 1) + [56, 22, 8])
    fill(cell, Image.composite(shade, Image.new("L", (w, h), 0), round_rect_mask(w, h, inner,
                                                                                max(radius - 1, 0))),
         s.SHADOW)
    fill(cell, ring_mask(w, h, box, radius), line, line_alpha)


def _progress(trough_box, trough_radius, bar_box, bar_radius, colours=BAR_COLOURS, gloss=110, trough=None):
    """A drawing routine for a progress list whose cells are troughs (labels starting "background") and
    bars of the colours named by their labels."""

    def cell(label, w, h):
        c = blank(w, h)
        if label.startswith("background"):
            if trough:
                trough(c, label)
            else:
                _trough(c, trough_box, trough_radius)
        else:
            _accent_bar(c, bar_box, bar_radius, colours[label], gloss=gloss)
        return c

    return lambda entry: s.strip_cells(entry, "strip", cell)


def _dark_trough(c, label):
    if label == "background":
        _trough(c, (0, 0, 13, 13), 3)
    else:
        _trough(c, (0, 0, 13, 13), 3, (120, 96, 114), (168, 142, 158), s.darker(s.LINE, 0.3), 220)


def _glass_b_trough(c, label):
    _trough(c, (0, 0, 15, 22), 5, (110, 86, 104), (160, 134, 150), s.darker(s.LINE, 0.3), 220)
    w, h = c.size
    fill(c, round_rect_mask(w, h, (1, 1, 14, 11), 4), s.WHITE, 40)


progress = _progress((0, 0, 19, 33), 5, (2, 2, 17, 31), 4)
texture_progress = _progress(None, None, (1, 1, 12, 12), 2.5,
                             {"bar": s.ACCENT, "bar_2": s.lighter(s.QUESTION, 0.1)}, trough=_dark_trough)
user_progress = _progress((0, 0, 13, 13), 5, (1, 1, 12, 12), 4.5, {"bar": s.ACCENT, "bar_2": s.OK_GREEN})
task_progress = _progress((0, 0, 15, 23), 4, (2, 2, 13, 21), 3,
                          {"bar": s.ACCENT, "spare": s.ERROR, "bar_2": (232, 160, 40)})
glass_progress_a = _progress((0, 0, 15, 22), 5, (1, 1, 14, 21), 4,
                             {"bar": s.ACCENT, "spare": s.OK_GREEN, "bar_2": s.INFO}, gloss=150)
glass_progress_b = _progress(None, None, (1, 1, 14, 21), 4, {"bar": s.lighter(s.QUESTION, 0.15)}, gloss=150,
                             trough=_glass_b_trough)
bt_progress = _progress((0, 0, 11, 6), 2.5, (1, 1, 10, 5), 2, gloss=70)

FOUR_COLOURS = (s.ACCENT, s.OK_GREEN, s.INFO, (232, 160, 40))
HEALTH_COLOURS = (s.OK_GREEN, (150, 190, 60), (232, 160, 40), s.ERROR)


def _bars(colours, radius, gloss=110):
    """Lists of bars only (no trough): cell n in colour n, each carrying its own outline."""

    def draw(entry):
        def cell(label, w, h):
            c = blank(w, h)
            colour = colours[int(label.rsplit("_", 1)[1]) - 1]
            _accent_bar(c, (0, 0, w, h), radius, colour, gloss=gloss, line_alpha=230)
            return c

        return s.strip_cells(entry, "strip", cell)

    return draw


rgl_progress = _bars(FOUR_COLOURS, 3)
colour_progress = _bars((s.ERROR, (232, 160, 40), s.OK_GREEN, s.INFO), 6, gloss=80)
health_progress = _bars(HEALTH_COLOURS, 3, gloss=130)


def progress_light(entry):
    """The light that sweeps along a running bar: a white band, brightest in its middle column, fading to
    nothing at both ends; it is stretched to the bar's height."""
    w, h = entry.size()
    m = Image.new("L", (w, h), 0)
    for x in range(w):
        d = (x + 0.5 - w / 2) / (w / 2)
        m.paste(round(150 * max(1 - d * d, 0) ** 2), (x, 0, x + 1, h))
    img = blank(w, h)
    fill(img, m, s.WHITE)
    return img
