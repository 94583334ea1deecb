"""The image-list table (resources/skin/imagelists.csv): one row per run of equal cells."""

import csv
from dataclasses import dataclass, field

COLUMNS = ["entry", "list", "look", "run", "x", "y", "w", "h", "dx", "dy", "count",
           "labels", "slice", "alpha", "reader", "art"]
LOOKS = {"classic", "metro", "both"}
ALPHAS = {"blend", "opaque", "any"}
ARTS = {"drawn", "placeholder"}


class TableError(Exception):
    pass


@dataclass
class Run:
    name: str
    x: int
    y: int
    w: int
    h: int
    dx: int
    dy: int
    count: int
    labels: list
    slice: tuple  # (left, top, right, bottom) or None
    alpha: str
    readers: list

    def cells(self):
        """(label, x, y, w, h) of every cell, first to last."""
        return [(self.labels[i], self.x + i * self.dx, self.y + i * self.dy, self.w, self.h)
                for i in range(self.count)]

    def extent(self):
        last = self.cells()[-1]
        return last[1] + last[3], last[2] + last[4]


@dataclass
class Entry:
    name: str
    list: str
    look: str
    art: str
    runs: list = field(default_factory=list)

    @property
    def reader(self):
        names = []
        for r in self.runs:
            names += [n for n in r.readers if n not in names]
        return ", ".join(names)

    def size(self):
        """The smallest image that holds every cell of the entry."""
        extents = [r.extent() for r in self.runs]
        return max(e[0] for e in extents), max(e[1] for e in extents)

    def run(self, name):
        for r in self.runs:
            if r.name == name:
                return r
        raise TableError(f"{self.name}: no run {name}")


def _int(row, key, line):
    try:
        value = int(row[key])
    except ValueError:
        raise TableError(f"line {line}: {key} is not a whole number: {row[key]!r}")
    if value < 0:
        raise TableError(f"line {line}: {key} is negative")
    return value


def _parse_run(row, line):
    r = Run(row["run"], *(_int(row, k, line) for k in ("x", "y", "w", "h", "dx", "dy", "count")),
            labels=row["labels"].split("|"), slice=None, alpha=row["alpha"], readers=row["reader"].split(";"))
    if r.w == 0 or r.h == 0 or r.count == 0:
        raise TableError(f"line {line}: empty cell or no cells")
    if r.count > 1 and r.dx < r.w and r.dy < r.h:
        raise TableError(f"line {line}: cells of {r.name} overlap")
    if len(r.labels) != r.count:
        raise TableError(f"line {line}: {len(r.labels)} labels for {r.count} cells")
    if r.alpha not in ALPHAS:
        raise TableError(f"line {line}: alpha must be one of {sorted(ALPHAS)}")
    if row["slice"]:
        parts = row["slice"].split()
        if len(parts) != 4 or not all(p.isdigit() for p in parts):
            raise TableError(f"line {line}: slice must be four margins")
        left, top, right, bottom = (int(p) for p in parts)
        if left + right > r.w or top + bottom > r.h:
            raise TableError(f"line {line}: slice margins exceed the cell")
        r.slice = (left, top, right, bottom)
    return r


def read_table(path):
    """Entries in table order; raises TableError on any malformed or inconsistent row."""
    with open(path, newline="", encoding="utf-8") as f:
        lines = [(n, text) for n, text in enumerate(f, 1) if text.strip() and not text.startswith("#")]
    if not lines:
        raise TableError("empty table")
    reader = csv.DictReader((text for _, text in lines))
    if reader.fieldnames != COLUMNS:
        raise TableError(f"columns must be {','.join(COLUMNS)}")
    entries = {}
    for (line, _), row in zip(lines[1:], reader):
        if None in row or any(v is None for v in row.values()):
            raise TableError(f"line {line}: wrong number of columns")
        if not row["entry"].startswith("imagelist_") or not row["list"].startswith("imagelist_"):
            raise TableError(f"line {line}: names start with imagelist_")
        if row["look"] not in LOOKS or row["art"] not in ARTS:
            raise TableError(f"line {line}: bad look or art")
        entry = entries.get(row["entry"])
        if entry is None:
            entry = entries[row["entry"]] = Entry(row["entry"], row["list"], row["look"], row["art"])
        elif (entry.list, entry.look, entry.art) != (row["list"], row["look"], row["art"]):
            raise TableError(f"line {line}: rows of {entry.name} disagree on list, look or art")
        run = _parse_run(row, line)
        if any(r.name == run.name for r in entry.runs):
            raise TableError(f"line {line}: {entry.name} has two runs named {run.name}")
        entry.runs.append(run)
    return list(entries.values())
