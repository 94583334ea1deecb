"""The skin generator's table and drift check: malformed tables are refused, and any difference between the
committed images and the drawings is reported."""

import contextlib
import io
import os
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "skinart"))

from PIL import Image  # noqa: E402

import skinart  # noqa: E402
from table import TableError, read_table  # noqa: E402

HEADER = "entry,list,look,run,x,y,w,h,dx,dy,count,labels,slice,alpha,reader,art\n"
GOOD_ROW = "imagelist_Point,imagelist_Point,classic,thumb,0,0,15,16,16,0,3,a|b|c,,blend,draw_slider_thumb,placeholder\n"


def quiet(fn, *args):
    with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()) as err:
        result = fn(*args)
    return result, err.getvalue()


class TableTest(unittest.TestCase):
    def read(self, text):
        with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as f:
            f.write(text)
        try:
            return read_table(f.name)
        finally:
            os.unlink(f.name)

    def test_good_row_and_comments(self):
        entries = self.read("# comment\n" + HEADER + "\n" + GOOD_ROW)
        self.assertEqual(len(entries), 1)
        self.assertEqual(entries[0].size(), (47, 16))
        self.assertEqual([c[1] for c in entries[0].runs[0].cells()], [0, 16, 32])

    def test_malformed_rows_are_refused(self):
        cases = {
            "overlapping cells": GOOD_ROW.replace(",16,0,3,", ",10,0,3,"),
            "label count": GOOD_ROW.replace("a|b|c", "a|b"),
            "not a number": GOOD_ROW.replace(",15,16,", ",15,x,"),
            "negative": GOOD_ROW.replace(",0,0,15,", ",-1,0,15,"),
            "empty cell": GOOD_ROW.replace(",15,16,16,", ",0,16,16,"),
            "slice too wide": GOOD_ROW.replace(",,blend,", ",8 0 8 0,blend,"),
            "slice malformed": GOOD_ROW.replace(",,blend,", ",1 2 3,blend,"),
            "unknown alpha": GOOD_ROW.replace(",blend,", ",glass,"),
            "unknown look": GOOD_ROW.replace(",classic,", ",retro,"),
            "bad name": GOOD_ROW.replace("imagelist_Point,imagelist_Point", "Point,imagelist_Point"),
            "missing column": GOOD_ROW.replace(",placeholder", ""),
            "rows disagree": GOOD_ROW + GOOD_ROW.replace(",thumb,", ",other,").replace(",classic,", ",metro,"),
            "duplicate run": GOOD_ROW + GOOD_ROW.replace(",0,0,15,", ",0,20,15,"),
        }
        for name, rows in cases.items():
            with self.subTest(name):
                with self.assertRaises(TableError):
                    self.read(HEADER + rows)
        with self.assertRaises(TableError):
            self.read(HEADER.replace("alpha", "alfa") + GOOD_ROW)

    def test_only_final_art_is_drawn(self):
        # A row the table still marks as a placeholder fails, and so does a drawn row without a routine.
        cases = {"placeholder": GOOD_ROW,
                 "no routine": GOOD_ROW.replace("imagelist_Point,imagelist_Point", "imagelist_New,imagelist_New")
                 .replace("placeholder", "drawn")}
        for name, row in cases.items():
            with self.subTest(name):
                entry = self.read(HEADER + row)[0]
                with self.assertRaises(TableError):
                    skinart.draw_entry(entry)

    def test_every_row_is_final_art(self):
        for e in read_table(skinart.table_path(ROOT)):
            with self.subTest(e.name):
                self.assertEqual(e.art, "drawn")
                self.assertIn(e.name, skinart.ROUTINES)

    def test_cells_keep_their_alpha_promise(self):
        # Three cells of one run, each breaking a different rule, and a well-drawn run that passes.
        row = GOOD_ROW.replace("placeholder", "drawn")
        img = Image.new("RGBA", (47, 16), (0, 0, 0, 0))
        img.paste((200, 100, 100, 255), (16, 0, 31, 16))  # cell 2: opaque
        img.paste((200, 100, 100, 128), (32, 0, 47, 16))  # cell 3: translucent
        blend = self.read(HEADER + row)[0]
        problems = skinart.cell_problems(blend, img)
        self.assertEqual(len(problems), 2, problems)
        self.assertIn("cell 1 is empty", problems[0])
        self.assertIn("cell 2 is opaque", problems[1])
        opaque = self.read(HEADER + row.replace(",blend,", ",opaque,"))[0]
        problems = skinart.cell_problems(opaque, img)
        self.assertEqual(len(problems), 2, problems)
        self.assertIn("cell 3 must be opaque", problems[1])
        good = img.copy()
        good.paste((200, 100, 100, 128), (0, 0, 15, 16))
        good.putpixel((20, 5), (200, 100, 100, 40))
        self.assertEqual(skinart.cell_problems(blend, good), [])

    def test_every_drawn_cell_keeps_its_alpha_promise(self):
        for e in read_table(skinart.table_path(ROOT)):
            with self.subTest(e.name):
                self.assertEqual(skinart.cell_problems(e, skinart.ROUTINES[e.name](e)), [])

    def test_table_covers_what_the_painters_read(self):
        # The furthest source pixel each painter's rectangles reach, read from the painters themselves.
        reach = {
            "imagelist_FrameBorder": (17, 16), "imagelist_Aero": (29, 32), "imagelist_Label": (91, 26),
            "imagelist_Label_Light": (19, 19), "imagelist_Button": (55, 28), "imagelist_CheckBox": (131, 16),
            "imagelist_MsgBoxIcon": (191, 57), "imagelist_ControlCloseButton": (145, 22),
            "imagelist_ControlButton": (559, 22), "imagelist_ControlButton_Metro": (519, 20),
            "imagelist_Button_Hover": (227, 56), "imagelist_SizeRegulator": (12, 12),
            "imagelist_ListBorder": (11, 85), "imagelist_GroupBox": (296, 26), "imagelist_Switcher": (562, 23),
            "imagelist_Switcher_Common": (591, 24), "imagelist_Navigation": (149, 69),
            "imagelist_ScrollBarVRow": (118, 12), "imagelist_ScrollBarHRow": (12, 111),
            "imagelist_ProgressLight": (90, 24), "imagelist_ScrollBarHover": (233, 9),
        }
        entries = {e.name: e for e in read_table(skinart.table_path(ROOT))}
        for name, (w, h) in reach.items():
            with self.subTest(name):
                ew, eh = entries[name].size()
                self.assertTrue(ew >= w and eh >= h, f"{ew} x {eh} is smaller than {w} x {h}")

    def test_the_lists_and_their_entries(self):
        entries = read_table(skinart.table_path(ROOT))
        self.assertEqual(len({e.list for e in entries}), 47)
        self.assertEqual(len(entries), 56)
        for e in entries:
            with self.subTest(e.name):
                expected = e.list if e.look != "metro" or e.list.endswith("_Metro") else e.list + "_Metro"
                self.assertEqual(e.name, expected)


class DriftTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.base = tempfile.mkdtemp(prefix="skinart-")
        shutil.copytree(os.path.join(ROOT, "resources"), os.path.join(cls.base, "clean", "resources"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.base)

    def fresh_root(self, name):
        root = os.path.join(self.base, name)
        shutil.copytree(os.path.join(self.base, "clean"), root)
        return root

    def test_committed_images_pass(self):
        result, err = quiet(skinart.check, os.path.join(self.base, "clean"), None)
        self.assertEqual(result, 0, err)

    def test_every_kind_of_drift_is_reported(self):
        def one_pixel(path):
            with Image.open(path) as img:
                img = img.copy()
            r, g, b, a = img.getpixel((0, 0))
            img.putpixel((0, 0), (r, g, b, 255 - a))
            img.save(path)

        def drop_alpha(path):
            with Image.open(path) as img:
                img.convert("RGB").save(path)

        def grow(path):
            with Image.open(path) as img:
                big = Image.new("RGBA", (img.width + 1, img.height))
                big.paste(img, (0, 0))
            big.save(path)

        def blot(path):
            with Image.open(path) as img:
                img = img.convert("RGB")
            img.paste((40, 200, 40), (20, 20, 60, 60))
            img.save(path, "JPEG", quality=skinart.pictures.JPEG_QUALITY)

        def stray(path):
            shutil.copy(path, os.path.join(os.path.dirname(path), "imagelist_Unknown.png"))

        skin = os.path.join("resources", "skin")
        cases = [
            ("one pixel", os.path.join(skin, "imagelist_Button.png"), one_pixel, "pixels differ"),
            ("alpha dropped", os.path.join(skin, "imagelist_CheckBox.png"), drop_alpha, "mode RGB"),
            ("size", os.path.join(skin, "imagelist_Aero.png"), grow, "expected PNG"),
            ("missing", os.path.join(skin, "imagelist_Label.png"), os.remove, "missing"),
            ("stray file", os.path.join(skin, "imagelist_Point.png"), stray, "not in the table"),
            ("picture", os.path.join("resources", "main_window_background.jpg"), blot, "differs"),
            ("icon", os.path.join("resources", "add_icon.png"), one_pixel, "pixels differ"),
        ]
        for name, rel, mutate, message in cases:
            with self.subTest(name):
                root = self.fresh_root(name.replace(" ", "_"))
                mutate(os.path.join(root, rel))
                result, err = quiet(skinart.check, root, None)
                self.assertEqual(result, 1)
                self.assertIn(message, err)


if __name__ == "__main__":
    unittest.main()
