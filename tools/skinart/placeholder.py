"""Plain cells of the right geometry for lists whose painters are not built yet: palette colours, one
outline, state told apart by tint. They keep every cell's alpha promise from the table."""

import style as s
from style import blank, fill, ring_mask, round_rect_mask


def _tint(label):
    label = label.lower()
    if "disabled" in label:
        return s.DISABLED_FACE, s.LINE, 90, 150
    if "pressed" in label:
        return s.PRESSED_TOP, s.LINE, 220, 230
    if "hot" in label or "hover" in label or "glow" in label or "band" in label:
        return s.HOT_BOTTOM, s.ACCENT, 200, 200
    if label.startswith(("on", "bar", "fill", "dot", "tick", "selected", "sliding")):
        return s.PINK_DEEP, s.ACCENT_DEEP, 200, 230
    return s.FACE_BOTTOM, s.LINE, 170, 200


def _cell(label, w, h, alpha):
    body, line, line_alpha, body_alpha = _tint(label)
    cell = blank(w, h)
    if alpha != "blend":
        # Opaque (or unchecked) cells are usually stretched or sampled: keep them flat and opaque.
        cell.paste(body + (255,), (0, 0, w, h))
        if w > 2 and h > 2:
            fill(cell, ring_mask(w, h, (0, 0, w, h), 0), line)
        return cell
    radius = min(s.RADIUS, (min(w, h) - 1) / 2)
    box = (0, 0, w, h)
    fill(cell, round_rect_mask(w, h, box, radius), body, body_alpha)
    fill(cell, ring_mask(w, h, box, radius), line, line_alpha)
    if min(w, h) < 3:
        # Too small for rounded corners: leave the cell's last pixel clear so it still blends.
        cell.putpixel((w - 1, h - 1), (0, 0, 0, 0))
    return cell


def draw(entry):
    img = blank(*entry.size())
    for run in entry.runs:
        for label, x, y, w, h in run.cells():
            img.alpha_composite(_cell(label, w, h, run.alpha), (x, y))
    return img
