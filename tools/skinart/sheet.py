"""The contact sheet: every entry at 1x and 4x on a checkerboard, cells outlined and numbered at 4x, with a
legend of the cell labels."""

from PIL import Image, ImageDraw, ImageFont

ZOOM = 4
MARGIN = 12
GAP = 16
PAD = 3
TEXT = (40, 40, 40)
OUTLINE = (0, 170, 200)


def _checker(w, h, step=8):
    img = Image.new("RGB", (w, h), (236, 236, 236))
    d = ImageDraw.Draw(img)
    for y in range(0, h, step):
        for x in range((y // step) % 2 * step, w, 2 * step):
            d.rectangle([x, y, x + step - 1, y + step - 1], fill=(206, 206, 206))
    return img


def _on_checker(img):
    back = _checker(*img.size).convert("RGBA")
    back.alpha_composite(img)
    return back.convert("RGB")


def _legend(entry):
    parts = []
    for run in entry.runs:
        cells = ", ".join(f"{n}={label}" for n, label in enumerate(run.labels, 1))
        parts.append(f"{run.name} [{run.w}x{run.h}, step {run.dx},{run.dy}]: {cells}")
    return parts


def contact_sheet(items, title):
    """items: (entry, image) pairs; returns one RGB picture."""
    font = ImageFont.load_default()
    line = 12
    blocks = []
    for entry, img in items:
        # Cell outlines go just outside the cells (into the gaps between them), numbers above the cells.
        zoomed = _on_checker(img.resize((img.width * ZOOM, img.height * ZOOM), Image.NEAREST))
        big = Image.new("RGB", (zoomed.width + 2 * PAD, zoomed.height + 2 * PAD + line), (255, 255, 255))
        big.paste(zoomed, (PAD, PAD + line))
        d = ImageDraw.Draw(big)
        for run in entry.runs:
            for n, (_, x, y, w, h) in enumerate(run.cells(), 1):
                x0, y0 = PAD + x * ZOOM - 1, PAD + line + y * ZOOM - 1
                d.rectangle([x0, y0, x0 + w * ZOOM + 1, y0 + h * ZOOM + 1], outline=OUTLINE)
                if y == 0 and entry.runs[0] is run and w * ZOOM >= 10:
                    d.text((x0 + 2, PAD), str(n), fill=OUTLINE, font=font)
        header = f"{entry.name}  {img.width}x{img.height}  list {entry.list}  look {entry.look}  {entry.art}  " \
                 f"read by {entry.reader}"
        texts = [header] + _legend(entry)
        blocks.append((texts, _on_checker(img), big))
    width = max([MARGIN * 2 + small.width + GAP + big.width for _, small, big in blocks] + [1000])
    height = MARGIN * 2 + line * 2 + sum(len(t) * line + max(s.height, b.height) + GAP + 4 for t, s, b in blocks)
    sheet = Image.new("RGB", (width, height), (255, 255, 255))
    d = ImageDraw.Draw(sheet)
    d.text((MARGIN, MARGIN), title, fill=TEXT, font=font)
    y = MARGIN + line * 2
    for texts, small, big in blocks:
        for t in texts:
            d.text((MARGIN, y), t, fill=TEXT, font=font)
            y += line
        y += 4
        sheet.paste(small, (MARGIN, y))
        sheet.paste(big, (MARGIN + small.width + GAP, y))
        y += max(small.height, big.height) + GAP
    return sheet
