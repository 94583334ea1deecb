#!/usr/bin/python3
"""Draws the skin's image lists from resources/skin/imagelists.csv and the embedded pictures.

    skinart.py build [--root DIR]                write every image under DIR/resources
    skinart.py check [--root DIR] [--sheet PNG]  compare the committed images with fresh drawings
    skinart.py sheet PNG [--root DIR]            write the contact sheet for review

PNG output is compared pixel for pixel; JPEG, which is lossy, within a small error of the drawing.
"""

import argparse
import io
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageChops, ImageStat  # noqa: E402

import art_controls  # noqa: E402
import art_frame  # noqa: E402
import art_metro  # noqa: E402
import art_panels  # noqa: E402
import art_scroll  # noqa: E402
import art_values  # noqa: E402
import mockup  # noqa: E402
import mockup_controls  # noqa: E402
import pictures  # noqa: E402
from sheet import contact_sheet  # noqa: E402
from table import TableError, read_table  # noqa: E402

ROUTINES = {
    "imagelist_FrameBorder": art_frame.frame_border,
    "imagelist_Aero": art_frame.aero_frame,
    "imagelist_ControlCloseButton": art_frame.close_button,
    "imagelist_ControlButton": art_frame.caption_buttons,
    "imagelist_SizeRegulator": art_frame.size_grip,
    "imagelist_MsgBoxIcon": art_frame.message_icons,
    "imagelist_Button": art_controls.button,
    "imagelist_Button_Hover": art_controls.button_focus_light,
    "imagelist_CheckBox": art_controls.check_box,
    "imagelist_Label": art_controls.label_frames,
    "imagelist_Label_Light": art_controls.focus_glow,
    "imagelist_RadioButton": art_controls.radio_button,
    "imagelist_RadioButton_Square": art_controls.radio_button,
    "imagelist_CopyRight": art_panels.badge,
    "imagelist_Link_Icon": art_panels.link_icons,
    "imagelist_AniImageBkg": art_panels.animation_background,
    "imagelist_ListBorder": art_panels.list_border,
    "imagelist_GroupBox": art_panels.group_box,
    "imagelist_Navigation": art_panels.navigation,
    "imagelist_NavigationEx": art_panels.navigation,
    "imagelist_SliderBkg": art_values.slider_track,
    "imagelist_SliderProgress": art_values.slider_fill,
    "imagelist_Point": art_values.slider_thumb,
    "imagelist_Switcher": art_values.switcher,
    "imagelist_Switcher_Common": art_values.switcher_common,
    "imagelist_Progress": art_values.progress,
    "imagelist_TextureProgress": art_values.texture_progress,
    "imagelist_UserProgress": art_values.user_progress,
    "imagelist_TaskProgress": art_values.task_progress,
    "imagelist_GlassProgressA": art_values.glass_progress_a,
    "imagelist_GlassProgressB": art_values.glass_progress_b,
    "imagelist_BtProgress": art_values.bt_progress,
    "imagelist_RglProgress": art_values.rgl_progress,
    "imagelist_ColorProgress": art_values.colour_progress,
    "imagelist_HealthProgress": art_values.health_progress,
    "imagelist_ProgressLight": art_values.progress_light,
    "imagelist_ScrollBarVBkg": art_scroll.track_vertical,
    "imagelist_ScrollBarHBkg": art_scroll.track_horizontal,
    "imagelist_ScrollBarVRow": art_scroll.arrows_vertical,
    "imagelist_ScrollBarHRow": art_scroll.arrows_horizontal,
    "imagelist_ScrollBarVThumb": art_scroll.thumb_vertical,
    "imagelist_ScrollBarHThumb": art_scroll.thumb_horizontal,
    "imagelist_ScrollBarVDecorate": art_scroll.grip_vertical,
    "imagelist_ScrollBarHDecorate": art_scroll.grip_horizontal,
    "imagelist_ScrollBarHover": art_scroll.hover_glow,
    "imagelist_Button_Metro": art_metro.button,
    "imagelist_Button_Hover_Metro": art_metro.button_focus_light,
    "imagelist_CheckBox_Metro": art_metro.check_box,
    "imagelist_RadioButton_Metro": art_metro.radio_button,
    "imagelist_MsgBoxIcon_Metro": art_metro.message_icons,
    "imagelist_ControlCloseButton_Metro": art_metro.close_button,
    "imagelist_ControlButton_Metro": art_metro.caption_buttons,
    "imagelist_SizeRegulator_Metro": art_metro.size_grip,
    "imagelist_Edit": art_metro.edit,
    "imagelist_Edit_Light_Metro": art_metro.edit_light,
    "imagelist_TextureProgress_Metro": art_metro.texture_progress,
}

# A committed JPEG must stay this close to the drawing it was encoded from (0..255 scale).
JPEG_MAX_MEAN_ERROR = 2.0
JPEG_MAX_RMS_ERROR = 3.5


def table_path(root):
    return os.path.join(root, "resources", "skin", "imagelists.csv")


def draw_entry(entry):
    routine = ROUTINES.get(entry.name)
    if entry.art != "drawn":
        raise TableError(f"{entry.name}: the table marks it {entry.art}; every list needs its final art")
    if routine is None:
        raise TableError(f"{entry.name}: the generator has no drawing routine")
    img = routine(entry)
    if img.size != entry.size() or img.mode != "RGBA":
        raise TableError(f"{entry.name}: drawn {img.mode} {img.size}, table needs RGBA {entry.size()}")
    problems = cell_problems(entry, img)
    if problems:
        raise TableError("; ".join(problems))
    return img


def cell_problems(entry, img):
    """Why cells of a drawn entry break the table's alpha promise: every cell shows something, a blended
    cell has pixels that let what is under it through, an opaque cell has none."""
    problems = []
    for run in entry.runs:
        for n, (_, x, y, w, h) in enumerate(run.cells(), 1):
            low, high = img.getchannel("A").crop((x, y, x + w, y + h)).getextrema()
            where = f"{entry.name} {run.name} cell {n}"
            if high == 0:
                problems.append(f"{where} is empty")
            elif run.alpha == "blend" and low == 255:
                problems.append(f"{where} is opaque, but its painter draws it over something")
            elif run.alpha == "opaque" and low < 255:
                problems.append(f"{where} must be opaque")
    return problems


def encode(img, fmt):
    out = io.BytesIO()
    if fmt == "PNG":
        img.save(out, "PNG", optimize=True)
    else:
        img.save(out, "JPEG", quality=pictures.JPEG_QUALITY, optimize=True, progressive=False, subsampling=2)
    return out.getvalue()


def outputs(root):
    """(path, image, format) of everything the generator makes, and the drawn entries for the sheet."""
    entries = read_table(table_path(root))
    drawn = [(e, draw_entry(e)) for e in entries]
    files = [(os.path.join(root, "resources", "skin", e.name + ".png"), img, "PNG") for e, img in drawn]
    for name, (routine, fmt) in pictures.PICTURES.items():
        files.append((os.path.join(root, "resources", name), routine(), fmt))
    return files, drawn


def build(root):
    files, _ = outputs(root)
    for path, img, fmt in files:
        data = encode(img, fmt)
        with open(path, "wb") as f:
            f.write(data)
    print(f"skinart: wrote {len(files)} images")
    return 0


def _compare(path, img, fmt):
    """A reason why the committed file differs from the drawing, or None."""
    if not os.path.exists(path):
        return "missing"
    with Image.open(path) as committed:
        committed.load()
        if committed.format != fmt or committed.size != img.size:
            return f"is {committed.format} {committed.size}, expected {fmt} {img.size}"
        if fmt == "PNG":
            if committed.mode != "RGBA":
                return f"has mode {committed.mode}, expected RGBA"
            if ImageChops.difference(committed, img).getbbox() is not None:
                return "pixels differ from the drawing"
            return None
        diff = ImageStat.Stat(ImageChops.difference(committed.convert("RGB"), img.convert("RGB")))
        mean, rms = max(diff.mean), max(diff.rms)
        if mean > JPEG_MAX_MEAN_ERROR or rms > JPEG_MAX_RMS_ERROR:
            return f"differs from the drawing (mean error {mean:.2f}, rms {rms:.2f})"
    return None


def check(root, sheet_path):
    files, drawn = outputs(root)
    problems = []
    for path, img, fmt in files:
        reason = _compare(path, img, fmt)
        if reason:
            problems.append(f"{os.path.relpath(path, root)}: {reason}")
    skin_dir = os.path.join(root, "resources", "skin")
    expected = {os.path.basename(p) for p, _, _ in files}
    for name in sorted(os.listdir(skin_dir)):
        if name.endswith(".png") and name not in expected:
            problems.append(f"resources/skin/{name}: not in the table")
    if sheet_path:
        write_sheet(drawn, sheet_path)
    for p in problems:
        print(f"skinart: {p}", file=sys.stderr)
    if problems:
        print("skinart: the committed images are not what the generator draws; run "
              "'tools/skinart/skinart.py build' and commit the result", file=sys.stderr)
        return 1
    print(f"skinart: {len(files)} images match the generator")
    return 0


def write_sheet(drawn, path):
    extra = [(name, routine()) for name, (routine, _) in pictures.PICTURES.items()]
    sheet = contact_sheet(drawn, "Quillon skin: image lists (1x and 4x, cells numbered)")
    sheet.save(path)
    # Pictures on a sheet of their own, at 1x.
    pics = Image.new("RGB", (sum(i.width for _, i in extra) + 16 * (len(extra) + 1),
                             max(i.height for _, i in extra) + 32), (255, 255, 255))
    x = 16
    for _, img in extra:
        pics.paste(img.convert("RGBA"), (x, 16), img.convert("RGBA"))
        x += img.width + 16
    stem, ext = os.path.splitext(path)
    pics.save(stem + "-pictures" + ext)
    mockup.write(drawn, dict(extra), stem)
    mockup_controls.write(drawn, stem)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("command", choices=["build", "check", "sheet"])
    parser.add_argument("sheet_out", nargs="?", help="output picture of the sheet command")
    parser.add_argument("--root", default=os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..")))
    parser.add_argument("--sheet", help="check: also write the contact sheet here")
    args = parser.parse_args(argv)
    try:
        if args.command == "build":
            return build(args.root)
        if args.command == "check":
            return check(args.root, args.sheet)
        if not args.sheet_out:
            parser.error("sheet needs an output file")
        write_sheet(outputs(args.root)[1], args.sheet_out)
        return 0
    except TableError as e:
        print(f"skinart: {e}", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
