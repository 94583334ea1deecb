"""The one visual style of the skin: palette, corner radii, shadow and highlight, and the drawing primitives.

Shapes are drawn as coverage masks at SS times the size and reduced with a box filter, so edges on the pixel
grid stay hard and only curves get partial alpha. Colour is applied at 1x through the masks.
"""

from PIL import Image, ImageChops, ImageDraw

SS = 4

# Palette (RGB). Everything in the skin takes its colours from here.
INK = (72, 56, 70)  # glyphs and symbols
LINE = (128, 104, 120)  # outlines
WHITE = (255, 255, 255)
FACE_TOP, FACE_BOTTOM = (255, 255, 255), (238, 228, 234)
HOT_TOP, HOT_BOTTOM = (255, 251, 253), (251, 220, 233)
PRESSED_TOP, PRESSED_BOTTOM = (228, 208, 220), (246, 236, 242)
DISABLED_FACE = (244, 240, 242)
ACCENT = (222, 78, 126)  # rose: hot outlines, focus light, glow
ACCENT_DEEP = (176, 48, 96)
DANGER_TOP, DANGER_BOTTOM = (236, 104, 110), (204, 52, 64)  # close button, hot
DANGER_DEEP_TOP, DANGER_DEEP_BOTTOM = (178, 38, 52), (206, 64, 76)  # close button, pressed
SHADOW = (64, 28, 52)
INFO = (70, 132, 206)
QUESTION = (128, 104, 198)
ERROR = (212, 62, 72)
OK_GREEN = (64, 164, 84)
FOLDER_TOP, FOLDER_BOTTOM, FOLDER_EDGE = (255, 222, 120), (242, 180, 56), (196, 132, 28)
PINK_LIGHT, PINK, PINK_DEEP = (255, 238, 244), (250, 212, 226), (236, 160, 188)

# One geometry treatment.
RADIUS = 3  # controls: buttons, boxes, caption tabs
FRAME_RADIUS = 4.5  # window and message-box corners (the window region is a 9 x 9 round rect)
LINE_ALPHA = 190
HIGHLIGHT_ALPHA = 200  # 1 px white line inside the top edge
SHADOW_ROWS = (44, 18, 6)  # drop shadow below a face, row by row


def blank(w, h):
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


def mask(w, h, draw):
    """Coverage mask of what draw(ImageDraw, scale) paints with 255 on a SS-times canvas."""
    big = Image.new("L", (w * SS, h * SS), 0)
    draw(ImageDraw.Draw(big), SS)
    return big.reduce(SS)


def _box(x0, y0, x1, y1, s):
    return [round(x0 * s), round(y0 * s), round(x1 * s) - 1, round(y1 * s) - 1]


def round_rect_mask(w, h, box, radius, corners=(True, True, True, True)):
    """Mask of the rectangle box = (x0, y0, x1, y1), right and bottom exclusive, with rounded corners
    (top left, top right, bottom right, bottom left)."""
    x0, y0, x1, y1 = box

    def draw(d, s):
        bx0, by0, bx1, by1 = _box(x0, y0, x1, y1, s)
        d.rectangle([bx0, by0, bx1, by1], fill=255)
        r = min(round(radius * s), (bx1 - bx0 + 1) // 2, (by1 - by0 + 1) // 2)
        if r <= 0:
            return
        # Clear each rounded corner's square, then put back the quarter disc.
        squares = ((bx0, by0), (bx1 - r + 1, by0), (bx1 - r + 1, by1 - r + 1), (bx0, by1 - r + 1))
        discs = ((bx0, by0), (bx1 - 2 * r + 1, by0), (bx1 - 2 * r + 1, by1 - 2 * r + 1), (bx0, by1 - 2 * r + 1))
        for rounded, (sx, sy), (ex, ey) in zip(corners, squares, discs):
            if rounded:
                d.rectangle([sx, sy, sx + r - 1, sy + r - 1], fill=0)
                d.ellipse([ex, ey, ex + 2 * r - 1, ey + 2 * r - 1], fill=255)

    return mask(w, h, draw)


def ring_mask(w, h, box, radius, width=1, corners=(True, True, True, True)):
    """Mask of an outline of the given width along the inside of a rounded rectangle."""
    x0, y0, x1, y1 = box
    outer = round_rect_mask(w, h, box, radius, corners)
    inner = round_rect_mask(w, h, (x0 + width, y0 + width, x1 - width, y1 - width), max(radius - width, 0),
                            corners)
    return ImageChops.subtract(outer, inner)


def scale_mask(m, alpha):
    """The mask with every value multiplied by alpha / 255."""
    return m.point(lambda v: (v * alpha + 127) // 255)

def inner_shadow(w, h, box, radius, alphas):
    """Rings just inside box whose alpha falls from the first value inward: an inset look."""
    x0, y0, x1, y1 = box
    m = Image.new("L", (w, h), 0)
    for i, a in enumerate(alphas):
        ring = ring_mask(w, h, (x0 + i, y0 + i, x1 - i, y1 - i), max(radius - i, 0))
        m = ImageChops.lighter(m, scale_mask(ring, a))
    return m



def fill(img, m, colour, alpha=255):
    layer = Image.new("RGBA", img.size, colour + (0,))
    layer.putalpha(scale_mask(m, alpha))
    img.alpha_composite(layer)


def vertical_gradient(w, h, top, bottom, y0=0, y1=None):
    """An opaque image whose rows run from colour top at row y0 to colour bottom at row y1 - 1."""
    y1 = h if y1 is None else y1
    img = Image.new("RGBA", (w, h))
    span = max(y1 - y0 - 1, 1)
    for y in range(h):
        t = min(max((y - y0) / span, 0.0), 1.0)
        c = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
        img.paste(c + (255,), (0, y, w, y + 1))
    return img


def fill_gradient(img, m, top, bottom, y0=0, y1=None, alpha=255):
    layer = vertical_gradient(img.width, img.height, top, bottom, y0, y1)
    layer.putalpha(scale_mask(m, alpha))
    img.alpha_composite(layer)


def rows_mask(w, h, rows):
    """A mask that is value rows[y] on each row y (shorter lists leave the rest 0)."""
    m = Image.new("L", (w, h), 0)
    for y, v in enumerate(rows[:h]):
        m.paste(v, (0, y, w, y + 1))
    return m


def face(img, box, radius, top, bottom, line=LINE, line_alpha=LINE_ALPHA, highlight=True,
         corners=(True, True, True, True), shadow=SHADOW_ROWS):
    """The shared control face: soft drop shadow below, gradient body, 1 px outline, inner top highlight."""
    w, h = img.size
    x0, y0, x1, y1 = box
    for i, a in enumerate(shadow or ()):
        shade = round_rect_mask(w, h, (x0, y0 + 1 + i, x1, y1 + 1 + i), radius, corners)
        below = ImageChops.subtract(shade, round_rect_mask(w, h, (x0, y0, x1, y1 + i), radius, corners))
        fill(img, below, SHADOW, a)
    body = round_rect_mask(w, h, box, radius, corners)
    fill_gradient(img, body, top, bottom, y0, y1)
    if highlight:
        inner = (x0 + 1, y0 + 1, x1 - 1, y1 - 1)
        top_line = ImageChops.multiply(ring_mask(w, h, inner, max(radius - 1, 0), 1, corners),
                                       rows_mask(w, h, [0] * (y0 + 1) + [255] + [110] * 2 + [40] * (h)))
        fill(img, top_line, WHITE, HIGHLIGHT_ALPHA)
    fill(img, ring_mask(w, h, box, radius, 1, corners), line, line_alpha)


def pixel_rect(img, x0, y0, x1, y1, colour, alpha=255):
    """A hard-edged rectangle, right and bottom exclusive: glyph strokes stay on whole pixels."""
    m = Image.new("L", img.size, 0)
    m.paste(255, (x0, y0, x1, y1))
    fill(img, m, colour, alpha)


def polygon_mask(w, h, points):
    return mask(w, h, lambda d, s: d.polygon([(x * s, y * s) for x, y in points], fill=255))


def line_mask(w, h, points, width):
    """A stroked polyline with round joints; points in pixel coordinates (pixel centres at .5)."""

    def draw(d, s):
        pts = [(x * s, y * s) for x, y in points]
        d.line(pts, fill=255, width=round(width * s), joint="curve")
        r = width * s / 2
        for x, y in (pts[0], pts[-1]):
            d.ellipse([x - r, y - r, x + r, y + r], fill=255)

    return mask(w, h, draw)


def ellipse_mask(w, h, box):
    x0, y0, x1, y1 = box
    return mask(w, h, lambda d, s: d.ellipse(_box(x0, y0, x1, y1, s), fill=255))


def glow(img, cx, cy, rx, ry, colour, peak):
    """A soft elliptical glow: alpha falls off as (1 - d^2)^2 from peak at the centre to 0 at the radii."""
    w, h = img.size
    m = Image.new("L", (w, h), 0)
    px = m.load()
    for y in range(h):
        for x in range(w):
            d = ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2
            if d < 1:
                px[x, y] = round(peak * (1 - d) ** 2)
    fill(img, m, colour)


def paste_cell(target, cell, x, y):
    """Put a drawn cell into the list image at (x, y)."""
    target.alpha_composite(cell, (x, y))


def horizontal_gradient(w, h, left, right, x0=0, x1=None):
    """An opaque image whose columns run from colour left at column x0 to colour right at column x1 - 1."""
    return vertical_gradient(h, w, left, right, x0, x1).transpose(Image.Transpose.TRANSPOSE)


def fill_hgradient(img, m, left, right, x0=0, x1=None, alpha=255):
    layer = horizontal_gradient(img.width, img.height, left, right, x0, x1)
    layer.putalpha(scale_mask(m, alpha))
    img.alpha_composite(layer)


def mix(a, b, t):
    """Colour a moved the fraction t toward colour b."""
    return tuple(round(p + (q - p) * t) for p, q in zip(a, b))


def lighter(colour, t):
    return mix(colour, WHITE, t)


def darker(colour, t):
    return mix(colour, (0, 0, 0), t)


def strip_cells(entry, run_name, draw_cell):
    """The entry's image with draw_cell(label, w, h) put into every cell of the run."""
    img = blank(*entry.size())
    for label, x, y, w, h in entry.run(run_name).cells():
        paste_cell(img, draw_cell(label, w, h), x, y)
    return img
