"""Review board: every control kind put together from its image lists the way its painters cut them
(caps, stretched middle columns, nine slices, knob and thumb positions), in each look a painter can show,
classic and flat, on the window's pink ground. Only for looking at; nothing checks it."""

from PIL import Image, ImageDraw

from mockup import button_face, glow_frame, label_frame, piece, text

GROUND_TOP, GROUND_BOTTOM = (255, 240, 246), (248, 214, 228)


def _ground(w, h):
    img = Image.new("RGBA", (w, h))
    for y in range(h):
        t = y / max(h - 1, 1)
        img.paste(tuple(round(a + (b - a) * t) for a, b in zip(GROUND_TOP, GROUND_BOTTOM)) + (255,),
                  (0, y, w, y + 1))
    return img


def strip(src, cell, pitch, c, h, m, k, sw, dst, x, y, w):
    """A three-part strip: left cap, a stretched middle column, right cap (both caps side by side when
    the width is under two caps)."""
    o = (cell - 1) * pitch
    if w < 2 * c:
        w = 0
    piece(src, o, 0, c, h, dst, x, y, c, h)
    if w:
        piece(src, o + m, 0, sw, h, dst, x + c, y, w - 2 * c, h)
        piece(src, o + k, 0, c, h, dst, x + w - c, y, c, h)
    else:
        piece(src, o + k, 0, c, h, dst, x + c, y, c, h)


PROGRESS = {
    # style: (list, c, h, pitch, m, k, background cell, bar cell)
    1: ("imagelist_Progress", 7, 34, 20, 8, 12, 1, 2),
    2: ("imagelist_TextureProgress", 5, 14, 14, 6, 8, 1, 2),
    3: ("imagelist_TextureProgress", 5, 14, 14, 6, 8, 3, 4),
    4: ("imagelist_UserProgress", 5, 13, 14, 6, 8, 1, 2),
    5: ("imagelist_UserProgress", 5, 13, 14, 6, 8, 1, 3),
    6: ("imagelist_TaskProgress", 6, 24, 16, 7, 9, 1, 2),
    7: ("imagelist_TaskProgress", 6, 24, 16, 7, 9, 1, 4),
    8: ("imagelist_GlassProgressA", 6, 23, 16, 7, 9, 1, 2),
    9: ("imagelist_GlassProgressA", 6, 23, 16, 7, 9, 1, 4),
    10: ("imagelist_GlassProgressB", 6, 23, 16, 7, 9, 1, 2),
    11: ("imagelist_BtProgress", 4, 7, 12, 5, 7, 1, 2),
}
for _s in range(12, 24):
    _name, _geo = (("imagelist_RglProgress", (3, 13, 11, 5, 7)) if _s < 16 else
                   ("imagelist_ColorProgress", (6, 13, 16, 7, 9)) if _s < 20 else
                   ("imagelist_HealthProgress", (7, 13, 18, 8, 10)))
    PROGRESS[_s] = (_name,) + _geo + (None, (_s - 11) if _s < 16 else (_s - 15) if _s < 20 else (_s - 19))


def progress(skin, dst, style, x, y, w, fraction, metro=False):
    name, c, h, pitch, m, k, back, bar = PROGRESS[style]
    if metro and name == "imagelist_TextureProgress":
        name += "_Metro"
    src = skin[name]
    if back:
        strip(src, back, pitch, c, h, m, k, 0.01, dst, x, y, w)
    strip(src, bar, pitch, c, h, m, k, 0.01, dst, x, y, int(w * fraction))


def slider(skin, dst, x, y, w, style, fraction, thumb_cell):
    if style:
        strip(skin["imagelist_SliderBkg"], style, 18, 7, 28, 8, 10, 0.1, dst, x, y, w)
    fy = y + (10 if style else 4)
    strip(skin["imagelist_SliderProgress"], 1, 0, 5, 9, 6, 8, 0.1, dst, x + 5, fy, int((w - 10) * fraction))
    tx = x + 3 + int(fraction * (w - 20))
    piece(skin["imagelist_Point"], 16 * (thumb_cell - 1), 0, 15, 16, dst, tx, y + (6 if style else 0), 15, 16)


def switch(skin, dst, x, y, on, knob_x=None, disabled=False):
    sw = skin["imagelist_Switcher"]
    piece(sw, 484 if disabled else 406, 0, 78, 23, dst, x, y, 78, 23)
    if knob_x is None:
        knob_x = 174 if on else 0
    piece(sw, knob_x, 0, 57, 23, dst, x + (21 if on else 0), y, 57, 23)


def scroll_bar(skin, dst, x, y, length, vertical, state, thumb_at, thumb_len, metro=False):
    """A bar with arrows in look state (1 normal, 2 hot, 3 pressed) and its thumb in the same look,
    or a disabled bar (state 4: arrows normal, thumb disabled)."""
    arrows = 1 if state == 4 else state
    if vertical:
        piece(skin["imagelist_ScrollBarVBkg"], 0, 0, 16, 0.01, dst, x, y, 16, length)
        row = skin["imagelist_ScrollBarVRow"]
        piece(row, 17 * (arrows - 1), 0, 16, 12, dst, x, y, 16, 12)
        piece(row, 17 * (arrows + 2), 0, 16, 12, dst, x, y + length - 12, 16, 12)
        tx, ty, tw, th = x + 3, y + 12 + thumb_at, 11, thumb_len
    else:
        piece(skin["imagelist_ScrollBarHBkg"], 0, 0, 0.01, 15, dst, x, y, length, 15)
        row = skin["imagelist_ScrollBarHRow"]
        piece(row, 0, 16 * (arrows + 2), 12, 15, dst, x, y, 12, 15)
        piece(row, 0, 16 * (arrows - 1), 12, 15, dst, x + length - 12, y, 12, 15)
        tx, ty, tw, th = x + 12 + thumb_at, y + 3, thumb_len, 11
    if state == 3 and not vertical and length > 233:
        piece(skin["imagelist_ScrollBarHover"], 0, 0, 233, 9, dst, x + (length - 233) // 2, y + 6, 233, 9)
    if metro:
        colour = {1: (0xBE, 0xC7, 0xD1), 2: (0xA3, 0xB0, 0xBD), 3: (0x92, 0xA2, 0xB2), 4: (0xF2, 0xF6, 0xF9)}[state]
        layer = Image.new("RGBA", dst.size, (0, 0, 0, 0))
        ImageDraw.Draw(layer).rectangle([tx, ty, tx + tw - 1, ty + th - 1], fill=colour + (250,))
        dst.alpha_composite(layer)
        return
    s = state - 1
    if vertical:
        th_img = skin["imagelist_ScrollBarVThumb"]
        cx = 12 * s
        piece(th_img, cx, 0, 11, 5, dst, tx, ty, 11, 5)
        piece(th_img, cx, 6, 11, 0.1, dst, tx, ty + 5, 11, th - 10)
        piece(th_img, cx, 8, 11, 5, dst, tx, ty + th - 5, 11, 5)
        piece(skin["imagelist_ScrollBarVDecorate"], cx, 0, 11, 5, dst, tx, ty + int((th - 5) / 2 + 1), 11, 5)
    else:
        th_img = skin["imagelist_ScrollBarHThumb"]
        cx = 16 * s
        piece(th_img, cx, 0, 6, 11, dst, tx, ty, 6, 11)
        piece(th_img, cx + 7, 0, 0.1, 11, dst, tx + 6, ty, tw - 12, 11)
        piece(th_img, cx + 9, 0, 6, 11, dst, tx + tw - 6, ty, 6, 11)
        piece(skin["imagelist_ScrollBarHDecorate"], 6 * s, 0, 5, 11, dst, tx + int((tw - 5) / 2 + 1), ty, 5, 11)


def group_box(skin, dst, x, y, w, h, style):
    o = 27 * style
    src = skin["imagelist_GroupBox"]
    pieces = [((o, 0, 8, 8), (x, y, 8, 8)), ((o + 18, 0, 8, 8), (x + w - 8, y, 8, 8)),
              ((o, 18, 8, 8), (x, y + h - 8, 8, 8)), ((o + 18, 18, 8, 8), (x + w - 8, y + h - 8, 8, 8)),
              ((o + 9, 0, 4, 8), (x + 8, y, w - 16, 8)), ((o + 9, 18, 4, 8), (x + 8, y + h - 8, w - 16, 8)),
              ((o, 9, 8, 4), (x, y + 8, 8, h - 16)), ((o + 18, 9, 8, 4), (x + w - 8, y + 8, 8, h - 16))]
    if style in (5, 7):
        pieces.append(((o + 9, 9, 4, 4), (x + 8, y + 8, w - 16, h - 16)))
    for (sx, sy, sw, sh), (dx, dy, dw, dh) in pieces:
        piece(src, sx, sy, sw, sh, dst, dx, dy, dw, dh)
    text(dst, (x + 10, y - 7, 50, 14), f"样式 {style}", 11, align="left")


def list_border(skin, dst, x, y, w, h):
    src = skin["imagelist_ListBorder"]
    for (sx, sy, sw, sh), (dx, dy, dw, dh) in [
            ((0, 0, 4, 27), (x, y, 4, 27)), ((5, 0, 0.5, 27), (x + 4, y, w - 8, 27)),
            ((7, 0, 4, 27), (x + w - 4, y, 4, 27)), ((0, 28, 4, 30), (x, y + 27, 4, h - 33)),
            ((5, 28, 0.5, 30), (x + 4, y + 27, w - 8, h - 33)), ((7, 28, 4, 30), (x + w - 4, y + 27, 4, h - 33)),
            ((0, 79, 4, 6), (x, y + h - 6, 4, 6)), ((5, 79, 0.5, 6), (x + 4, y + h - 6, w - 8, 6)),
            ((7, 79, 4, 6), (x + w - 4, y + h - 6, 4, 6))]:
        piece(src, sx, sy, sw, sh, dst, dx, dy, dw, dh)
    colour = src.getpixel((5, 28))
    ImageDraw.Draw(dst).rectangle([x + 1, y + 1, x + w - 2, y + 27], fill=colour)


def _picture(w, h):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, w - 1, h - 1], radius=6, fill=(120, 170, 220, 255))
    d.ellipse([w // 4, h // 4, 3 * w // 4, 3 * h // 4], fill=(255, 230, 120, 255))
    return img


def board(skin, metro):
    W, H = 1000, 700
    b = _ground(W, H)
    look = "_Metro" if metro else ""
    btn = skin["imagelist_Button" + look]
    chk = skin["imagelist_CheckBox" + look]
    rad = skin["imagelist_RadioButton" + look]
    text(b, (10, 4, 600, 16), "扁平外观 (Metro)" if metro else "经典外观", 12, align="left")
    # Buttons: normal, hot, pressed, disabled, focused with its light.
    for i, cell in enumerate((1, 2, 3, 4)):
        b.alpha_composite(button_face(btn, cell, 80, 30), (10 + i * 90, 26))
        text(b, (10 + i * 90, 26, 80, 27), ("按钮", "热点", "按下", "禁用")[i], 12,
             (150, 150, 150) if cell == 4 else (0, 0, 0))
    # Check boxes: unchecked, hot, checked, checked hot, disabled, disabled checked.
    for i, cells in enumerate(((2,), (2, 6), (2, 3), (2, 6, 3), (5,), (5, 4))):
        for c in cells:
            piece(chk, 22 * (c - 1), 0, 21, 16, b, 380 + i * 26, 32, 21, 16)
    # Radio buttons, round and square.
    for j, name in enumerate(("imagelist_RadioButton" + look, "imagelist_RadioButton_Square")):
        r = rad if j == 0 else skin[name]
        for i, cells in enumerate(((1,), (1, 5), (1, 2), (1, 5, 2), (4,), (4, 3))):
            for c in cells:
                piece(r, 15 * (c - 1), 0, 14, 14, b, 550 + i * 20 + j * 130, 33, 14, 14)
    # Edits: resting, focused, disabled.
    for i, state in enumerate((1, 2, 4)):
        x = 10 + i * 130
        if metro:
            label_frame(skin["imagelist_Edit"], b, x, 70, 120, 24, 4 if state == 4 else 1)
            if state == 2:
                label_frame(skin["imagelist_Edit_Light_Metro"], b, x, 70, 120, 24, 2)
        else:
            label_frame(skin["imagelist_Label"], b, x, 70, 120, 24, 1 if state == 4 else 2)
            if state == 2:
                glow_frame(skin["imagelist_Label_Light"], b, x, 70, 120, 24)
        text(b, (x + 6, 70, 100, 24), ("文本", "焦点", "禁用")[i], 12, align="left")
    # Link with its icon strip.
    for i in range(8):
        piece(skin["imagelist_Link_Icon"], 13 * i, 0, 12, 28, b, 420 + i * 14, 68, 12, 28)
    text(b, (540, 68, 80, 28), "链接文字", 12, (176, 48, 96), align="left")
    # Switches: classic off, on, hot, pressed, sliding, disabled; one-piece cells.
    sx = 10
    for on, knob, dis in ((False, None, False), (True, None, False), (False, 58, False), (True, 232, False),
                          (False, 116, False), (True, 290, False), (False, None, True), (True, None, True)):
        switch(skin, b, sx, 110, on, knob, dis)
        sx += 86
    for step in (2, 4, 6):
        x = sx
        piece(skin["imagelist_Switcher"], 406, 0, 78, 23, b, x, 110, 78, 23)
        piece(skin["imagelist_Switcher"], 348, 0, 57, 23, b, x + 3 * step, 110, 57, 23)
        sx += 86
    for i in range(8):
        piece(skin["imagelist_Switcher_Common"], 74 * i, 0, 73, 24, b, 10 + i * 82, 142, 73, 24)
    # Sliders: every track style, rest, hot and pressed thumbs, and no track.
    for i, style in enumerate((1, 2, 3, 4, 0)):
        slider(skin, b, 10 + (i % 3) * 200, 176 + (i // 3) * 34, 180, style, (0.1, 0.35, 0.6, 0.85, 0.5)[i],
               (1, 2, 3, 1, 2)[i])
    # Progress bars, every style at 60 %.
    for style in range(1, 24):
        col, row = (style - 1) % 4, (style - 1) // 4
        x, y = 10 + col * 245, 250 + row * 37
        progress(skin, b, style, x, y, 200, 0.6, metro)
        text(b, (x + 204, y, 30, 14), str(style), 10, align="left")
    # The sweeping light over style 1.
    light = Image.new("RGBA", (120, 30), (0, 0, 0, 0))
    progress(skin, light, 1, 0, 0, 120, 1.0)
    piece(skin["imagelist_ProgressLight"], 0, 0, 90, 24, light, 20, 3, 90, 28)
    b.alpha_composite(light, (750, 560))
    # Scroll bars: vertical and horizontal, rest, hot, pressed, disabled.
    for i, state in enumerate((1, 2, 3, 4)):
        scroll_bar(skin, b, 10 + i * 24, 560, 130, True, state, 30, 40, metro)
        scroll_bar(skin, b, 110, 560 + i * 20, 250 if i == 2 else 200, False, state, 40 + i * 10, 50, metro)
    # List border, group boxes, navigation tiles.
    list_border(skin, b, 380, 555, 150, 135)
    for i in range(11):
        group_box(skin, b, 10 + i * 90, 488, 80, 50, i)
    for i, (name, sel, hover) in enumerate((("imagelist_Navigation", False, True), ("imagelist_Navigation", True,
                                                                                   False),
                                            ("imagelist_NavigationEx", False, True),
                                            ("imagelist_NavigationEx", True, False))):
        x = 550 + (i % 2) * 84
        y = 555 if i < 2 else 628
        tile = Image.new("RGBA", (74, 69), (0, 0, 0, 0))
        tile.alpha_composite(_picture(44, 34), (15, 6))
        text(tile, (0, 46, 74, 18), "导航", 11)
        src = skin[name]
        if hover:
            piece(src, 0, 0, 74, 69, tile, 0, 0, 74, 69)
        if sel:
            piece(src, 75, 0, 74, 69, tile, 0, 0, 74, 69)
        b.alpha_composite(tile, (x, y))
    return b


def write(drawn, path_stem):
    skin = {e.name: img for e, img in drawn}
    out = Image.new("RGBA", (1000, 1410), (58, 110, 165, 255))
    out.alpha_composite(board(skin, False), (0, 0))
    out.alpha_composite(board(skin, True), (0, 710))
    out.convert("RGB").save(path_stem + "-controls.png")
