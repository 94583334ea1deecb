"""The embedded pictures: the main window's background, the component's default background and the
add and remove button icons."""

import random

from PIL import Image, ImageChops

import style as s
from art_frame import heart_points
from style import blank, fill, fill_gradient, pixel_rect, round_rect_mask

JPEG_QUALITY = 86


def _heart_layer(size, hearts, colour):
    """Hearts (cx, cy, width, alpha) drawn antialiased into one layer."""
    w, h = size
    layer = blank(w, h)
    for cx, cy, width, alpha in hearts:
        fill(layer, s.polygon_mask(w, h, heart_points(cx, cy, width)), colour, alpha)
    return layer


def main_window_background():
    """230 x 414, a pink ground with faint hearts. Only its left strip and the bands between the list
    boxes show in the window, and the component blends its right and bottom edges into the average
    colour, so the hearts keep to a few sizes and stay faint."""
    w, h = 230, 414
    img = s.vertical_gradient(w, h, (255, 240, 246), (248, 210, 225))
    rng = random.Random(20)
    hearts = []
    while len(hearts) < 34:
        cx, cy, width = rng.uniform(6, w - 6), rng.uniform(6, h - 6), rng.choice((9, 12, 16, 22))
        if all((cx - x) ** 2 + (cy - y) ** 2 > ((width + wd) * 0.9) ** 2 for x, y, wd, _ in hearts):
            hearts.append((cx, cy, width, rng.choice((26, 34, 44))))
    img.alpha_composite(_heart_layer((w, h), hearts, (236, 120, 160)))
    return img.convert("RGB")


def default_background():
    """1021 x 770, the background of windows that bring none: a soft rose-to-lilac wash with a few
    large, blurred light spots and sparse faint hearts."""
    w, h = 1021, 770
    stops = ((252, 236, 243), (246, 226, 238), (232, 222, 244))
    small = Image.new("RGB", (32, 24))
    for y in range(24):
        for x in range(32):
            t = (x / 31 + y / 23) / 2
            a, b, u = (stops[0], stops[1], t * 2) if t < 0.5 else (stops[1], stops[2], t * 2 - 1)
            small.putpixel((x, y), tuple(round(p + (q - p) * u) for p, q in zip(a, b)))
    img = small.resize((w, h), Image.BICUBIC)
    img = img.convert("RGBA")
    spot = Image.radial_gradient("L").point(lambda v: max(0, 255 - v * 2) * 90 // 255)
    for cx, cy, r in ((180, 150, 260), (760, 260, 330), (430, 640, 280), (960, 700, 200)):
        m = Image.new("L", (w, h), 0)
        m.paste(spot.resize((2 * r, 2 * r)), (cx - r, cy - r))
        layer = Image.new("RGBA", (w, h), s.WHITE + (0,))
        layer.putalpha(m)
        img.alpha_composite(layer)
    rng = random.Random(7)
    hearts = [(rng.uniform(20, w - 20), rng.uniform(20, h - 20), rng.choice((14, 20, 28)), rng.choice((20, 28)))
              for _ in range(26)]
    img.alpha_composite(_heart_layer((w, h), hearts, (226, 120, 170)))
    return img.convert("RGB")


FOLDER_FRONT = (1, 7, 22, 20)
BADGE = (12, 12, 24, 24)


def _folder():
    w = h = 24
    img = blank(w, h)
    # Back panel with its tab, then the front flap over it.
    fill(img, round_rect_mask(w, h, (1, 3, 10, 8), 1.5), s.FOLDER_EDGE)
    fill(img, round_rect_mask(w, h, (2, 4, 9, 8), 1), s.FOLDER_BOTTOM)
    fill(img, round_rect_mask(w, h, (1, 5, 21, 19), 2), s.FOLDER_EDGE)
    fill(img, round_rect_mask(w, h, (2, 6, 20, 18), 1.5), (250, 226, 150))
    s.face(img, FOLDER_FRONT, 2, s.FOLDER_TOP, s.FOLDER_BOTTOM, s.FOLDER_EDGE, 240, True, shadow=(40,))
    return img


def _badge(img, top, bottom):
    w, h = img.size
    halo = (BADGE[0] - 1, BADGE[1] - 1, BADGE[2], BADGE[3])
    fill(img, s.ellipse_mask(w, h, halo), s.WHITE, 235)
    body = s.ellipse_mask(w, h, BADGE)
    fill_gradient(img, body, top, bottom, BADGE[1], BADGE[3])
    edge = ImageChops.subtract(body, s.ellipse_mask(w, h, (BADGE[0] + 1, BADGE[1] + 1, BADGE[2] - 1,
                                                           BADGE[3] - 1)))
    fill(img, edge, tuple(round(c * 0.7) for c in bottom), 230)


def add_icon():
    img = _folder()
    _badge(img, (120, 206, 120), s.OK_GREEN)
    pixel_rect(img, 15, 17, 21, 19, s.WHITE)
    pixel_rect(img, 17, 15, 19, 21, s.WHITE)
    return img


def remove_icon():
    img = _folder()
    _badge(img, (240, 120, 126), s.ERROR)
    pixel_rect(img, 15, 17, 21, 19, s.WHITE)
    return img


# File name (under resources/) -> (draw routine, format).
PICTURES = {
    "main_window_background.jpg": (main_window_background, "JPEG"),
    "default_background.jpg": (default_background, "JPEG"),
    "add_icon.png": (add_icon, "PNG"),
    "remove_icon.png": (remove_icon, "PNG"),
}
