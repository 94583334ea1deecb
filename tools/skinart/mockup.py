"""Review mock-ups: the main window and an error message box put together from the skin the way the
component's painters cut it (same pieces, same stretched slices, nearest-neighbour scaling), at rest and
with the hot looks. Only for looking at; nothing checks them."""

import os

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"


def _font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def piece(src, sx, sy, sw, sh, dst, dx, dy, dw, dh):
    """Draw source (sx, sy, sw, sh) of src into dst at (dx, dy, dw, dh); a source under one pixel wide or
    high stands for its first column or row, as the painters' 0.1 and 0.01 px slices do."""
    dw, dh = int(dw), int(dh)
    if dw <= 0 or dh <= 0:
        return
    box = (int(sx), int(sy), int(sx) + max(1, int(sw)), int(sy) + max(1, int(sh)))
    part = src.crop(box).resize((dw, dh), Image.NEAREST)
    dst.alpha_composite(part, (int(dx), int(dy)))


def average(img):
    return img.convert("RGB").resize((1, 1), Image.BOX).getpixel((0, 0))


def faded_background(picture, w, h):
    """The component's screen-sized copy of the background: the picture on its average colour, its right
    and bottom 50 px blended into that colour."""
    avg = average(picture)
    out = Image.new("RGBA", (w, h), avg + (255,))
    out.alpha_composite(picture.convert("RGBA"), (0, 0))
    pw, ph = picture.size
    band = Image.new("RGBA", (50, ph), avg + (0,))
    for x in range(50):
        band.paste(avg + (20 + 230 * x // 49,), (x, 0, x + 1, ph))
    out.alpha_composite(band, (pw - 49, 0))
    band = Image.new("RGBA", (pw, 50), avg + (0,))
    for y in range(50):
        band.paste(avg + (20 + 230 * y // 49,), (0, y, pw, y + 1))
    out.alpha_composite(band, (0, ph - 49))
    return out


def frame_border(fb, dst, x0, y0, w, h):
    pieces = [((0, 0, 7, 6), (0, 0, 7, 6)), ((10, 0, 7, 6), (w - 7, 0, 7, 6)),
              ((0, 9, 7, 7), (0, h - 7, 7, 7)), ((10, 9, 7, 7), (w - 7, h - 7, 7, 7)),
              ((8, 0, 0.1, 6), (7, 0, w - 14, 6)), ((8, 9, 0.1, 7), (7, h - 7, w - 14, 7)),
              ((0, 7, 7, 0.1), (0, 6, 7, h - 13)), ((10, 10, 7, 0.1), (w - 7, 6, 7, h - 13))]
    for (sx, sy, sw, sh), (dx, dy, dw, dh) in pieces:
        piece(fb, sx, sy, sw, sh, dst, x0 + dx, y0 + dy, dw, dh)


def button_face(btn, cell, w, h):
    cx = 14 * (cell - 1)
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for (sx, sy, sw, sh), (dx, dy, dw, dh) in [
            ((cx, 0, 5, 4), (0, 0, 5, 4)), ((cx + 8, 0, 5, 4), (w - 5, 0, 5, 4)),
            ((cx, 20, 5, 8), (0, h - 8, 5, 8)), ((cx + 8, 20, 5, 8), (w - 5, h - 8, 5, 8)),
            ((cx + 6, 0, 0.01, 4), (5, 0, w - 10, 4)), ((cx + 6, 20, 0.01, 8), (5, h - 8, w - 10, 8)),
            ((cx, 4, 5, 16), (0, 4, 5, h - 12)), ((cx + 8, 4, 5, 16), (w - 5, 4, 5, h - 12)),
            ((cx + 6, 4, 0.01, 16), (5, 4, w - 10, h - 12))]:
        piece(btn, sx, sy, sw, sh, out, dx, dy, dw, dh)
    return out


def label_frame(lab, dst, x, y, w, h, cell, centre=True):
    x0 = (cell - 1) * 23
    pieces = [((x0, 0, 8, 10), (x, y, 8, 10)), ((x0 + 14, 0, 8, 10), (x + w - 8, y, 8, 10)),
              ((x0, 16, 8, 10), (x, y + h - 10, 8, 10)), ((x0 + 14, 16, 8, 10), (x + w - 8, y + h - 10, 8, 10)),
              ((x0 + 9, 0, 2, 10), (x + 8, y, w - 16, 10)), ((x0 + 9, 16, 2, 10), (x + 8, y + h - 10, w - 16, 10)),
              ((x0, 11, 8, 0.5), (x, y + 10, 8, h - 20)), ((x0 + 14, 11, 8, 0.5), (x + w - 8, y + 10, 8, h - 20))]
    if centre:
        pieces.append(((x0 + 9, 11, 2, 0.5), (x + 8, y + 10, w - 16, h - 20)))
    for (sx, sy, sw, sh), (dx, dy, dw, dh) in pieces:
        piece(lab, sx, sy, sw, sh, dst, dx, dy, dw, dh)


def glow_frame(light, dst, x, y, w, h):
    for (sx, sy, sw, sh), (dx, dy, dw, dh) in [
            ((0, 0, 8, 8), (x, y, 8, 8)), ((11, 0, 8, 8), (x + w - 8, y, 8, 8)),
            ((0, 11, 8, 8), (x, y + h - 8, 8, 8)), ((11, 11, 8, 8), (x + w - 8, y + h - 8, 8, 8)),
            ((0, 9, 8, 0.5), (x, y + 8, 8, h - 16)), ((11, 9, 8, 0.5), (x + w - 8, y + 8, 8, h - 16)),
            ((9, 0, 0.1, 8), (x + 8, y, w - 16, 8)), ((9, 11, 0.1, 8), (x + 8, y + h - 8, w - 16, 8))]:
        piece(light, sx, sy, sw, sh, dst, dx, dy, dw, dh)


def text(dst, box, string, size, colour=(0, 0, 0), align="centre"):
    d = ImageDraw.Draw(dst)
    font = _font(size)
    x, y, w, h = box
    l, t, r, b = d.textbbox((0, 0), string, font=font)
    tx = x + (w - (r - l)) // 2 - l if align == "centre" else x - l
    d.text((tx, y + (h - (b - t)) // 2 - t), string, font=font, fill=colour)


def button(skin, dst, x, y, w, h, caption, icon, cell):
    dst.alpha_composite(button_face(skin["imagelist_Button"], cell, w, h), (x, y))
    iy = y + (h - 24) // 2 - 2 + {2: -1, 3: 1}.get(cell, 0)
    dst.alpha_composite(icon, (x + 5, iy))
    text(dst, (x + 24, y, w - 24, h - 3), caption, 12)


def main_window(skin, pics, hot):
    W, H = 671, 350
    win = faded_background(pics["main_window_background.jpg"], W + 10, H + 10).crop((0, 0, W, H))
    frame_border(skin["imagelist_FrameBorder"], win, 0, 0, W, H)
    text(win, (30, 5, W - 78, 20), "Quillon v2.5", 14, align="left")
    close = skin["imagelist_ControlCloseButton"]
    piece(close, 0, 0, 48, 22, win, W - 48, 0, 48, 22)
    if hot:
        piece(close, 49, 0, 46.5, 22, win, W - 48, 0, 46, 22)
    for i, (y, cap, icon) in enumerate([(61, "添加", "add_icon.png"), (125, "删除", "remove_icon.png"),
                                        (210, "添加", "add_icon.png"), (272, "删除", "remove_icon.png")]):
        cell = (2 if i == 0 else 3 if i == 1 else 1) if hot else 1
        button(skin, win, 8, y, 70, 34, cap, pics[icon], cell)
    text(win, (86, 33, 155, 21), "SCH中已加载的库列表：", 12, align="left")
    text(win, (86, 177, 178, 25), "PCB中已加载的库列表：", 12, align="left")
    d = ImageDraw.Draw(win)
    for y in (54, 201):
        d.rectangle([85, y, 85 + 577, y + 105], fill=(255, 255, 255), outline=(130, 135, 144))
        text(win, (89, y + 2, 300, 16), "C:\\Design Explorer 99 SE\\Library\\Sch\\Miscellaneous Devices.ddb",
             12, align="left")
    d.line([1, 170, 670, 170], fill=(160, 160, 160))
    if hot:
        m = skin["imagelist_Button_Hover"]
        face = Image.new("RGBA", (70, 31), (0, 0, 0, 0))
        piece(m, 0, 0, 56, 56, face, 10, 0, 56, 56)
        clip = Image.new("L", (70, 31), 0)
        ImageDraw.Draw(clip).rounded_rectangle([1, 0, 69, 30], radius=3, fill=255)
        face.putalpha(Image.composite(face.getchannel("A"), clip, clip))
        win.alpha_composite(face, (8, 125))
    return win


def message_box(skin, pics):
    W, H = 300, 155
    box = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    back = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    back.alpha_composite(faded_background(pics["main_window_background.jpg"], W, H), (6, 6))
    wash = Image.new("RGBA", (W, H), (255, 255, 255, 0))
    mid = int(H * 0.5 + 10)
    for y in range(mid):
        wash.paste((255, 255, 255, 220 * y // mid), (0, y, W, y + 1))
    wash.paste((255, 255, 255, 220), (0, mid, W, H - 45))
    back.alpha_composite(wash)
    avg = average(pics["main_window_background.jpg"])
    light = avg
    for _ in range(3):
        light = tuple((c + 255) // 2 for c in light)
    for y in range(H - 45, H):
        t = (y - (H - 45)) / 70
        back.paste(tuple(round(a + (b - a) * (1 - t)) for a, b in zip(avg, light)) + (255,), (0, y, W, y + 1))
    twice = tuple((((c + 255) // 2) + 255) // 2 for c in avg)
    back.paste(twice + (255,), (0, H - 45, W, H - 44))
    back.paste((255, 255, 255, 255), (0, H - 44, W, H - 43))
    clip = Image.new("L", (W, H), 0)
    ImageDraw.Draw(clip).rounded_rectangle([8, 8, W - 8, H - 8], radius=4, fill=255)
    box.paste(back, (0, 0), clip)
    fb = skin["imagelist_FrameBorder"]
    for (sx, sy, sw, sh), (dx, dy, dw, dh) in [
            ((0, 0, 7, 6), (7, 7, 7, 6)), ((10, 0, 7, 6), (W - 14, 7, 7, 6)),
            ((0, 9, 7, 7), (7, H - 14, 7, 7)), ((10, 9, 7, 7), (W - 14, H - 14, 7, 7)),
            ((8, 0, 0.1, 6), (14, 7, W - 28, 6)), ((8, 9, 0.1, 7), (14, H - 14, W - 28, 7)),
            ((0, 7, 7, 0.1), (7, 13, 7, H - 27)), ((10, 10, 7, 0.1), (W - 14, 13, 7, H - 27))]:
        piece(fb, sx, sy, sw, sh, box, dx, dy, dw, dh)
    aero = skin["imagelist_Aero"]
    for (sx, sy, sw, sh), (dx, dy, dw, dh) in [
            ((0, 0, 13, 15), (0, 0, 13, 15)), ((16, 0, 13, 15), (W - 13, 0, 13, 15)),
            ((0, 18, 13, 14), (0, H - 14, 13, 14)), ((16, 18, 13, 14), (W - 13, H - 14, 13, 14)),
            ((14, 0, 0.1, 15), (13, 0, W - 26, 15)), ((14, 18, 0.1, 14), (13, H - 14, W - 26, 14)),
            ((0, 16, 13, 0.1), (0, 15, 13, H - 29)), ((16, 16, 13, 0.1), (W - 13, 15, 13, H - 29))]:
        piece(aero, sx, sy, sw, sh, box, dx, dy, dw, dh)
    piece(skin["imagelist_ControlCloseButton"], 0, 0, 48, 22, box, W - 55, 7, 48, 22)
    piece(aero, 16, 0, 13, 15, box, W - 55 + 48 - 6, 0, 13, 15)
    text(box, (13, 13, W - 79, 20), "错误提示", 12, align="left")
    piece(skin["imagelist_MsgBoxIcon"], 96, 0, 47, 57, box, 30, 40, 47, 57)
    text(box, (90, 40, 185, 60), "初始化加载失败，请确认是否已安装protel 99se", 12, align="left")
    box.alpha_composite(button_face(skin["imagelist_Button"], 1, 75, 28), (206, 118))
    text(box, (206, 118, 75, 25), "确定", 12)
    label_frame(skin["imagelist_Label"], box, 20, 92, 60, 22, 2)
    glow_frame(skin["imagelist_Label_Light"], box, 20, 92, 60, 22)
    piece(skin["imagelist_CheckBox"], 22, 0, 21, 16, box, 100, 120, 21, 16)
    piece(skin["imagelist_CheckBox"], 44, 0, 21, 16, box, 100, 120, 21, 16)
    return box


def write(drawn, pics, path_stem):
    skin = {e.name: img for e, img in drawn}
    pics = {k: (v.convert("RGBA") if v.mode != "RGBA" else v) for k, v in pics.items()}
    rest, hot = main_window(skin, pics, False), main_window(skin, pics, True)
    mb = message_box(skin, pics)
    desk = Image.new("RGBA", (671 * 2 + 30, 350 + 40 + 155 * 2 + 30), (58, 110, 165, 255))
    desk.alpha_composite(rest, (10, 10))
    desk.alpha_composite(hot, (671 + 20, 10))
    desk.alpha_composite(mb, (10, 370))
    desk.alpha_composite(mb.resize((600, 310), Image.NEAREST), (330, 370))
    desk.convert("RGB").save(path_stem + "-mockup.png")
    zoom = hot.crop((0, 0, 160, 180)).resize((640, 720), Image.NEAREST)
    corner = hot.crop((671 - 120, 0, 671, 60)).resize((480, 240), Image.NEAREST)
    both = Image.new("RGB", (640 + 480 + 10, 720), (255, 255, 255))
    both.paste(zoom.convert("RGB"), (0, 0))
    both.paste(corner.convert("RGB"), (650, 0))
    both.save(path_stem + "-mockup-zoom.png")
    return os.path.basename(path_stem)
