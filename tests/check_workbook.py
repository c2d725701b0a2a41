"""Reads back the workbooks sarvel-cli writes, with an independent reader (the zip archive and its
SpreadsheetML parts as the format defines them), and checks the sheet, the cell positions, that
numbers are stored as numbers, the chart, the file's properties and how the sheet prints."""
import os
import re
import subprocess
import sys
import zipfile
import xml.etree.ElementTree as ET

CLI, OUT = sys.argv[1], sys.argv[2]
os.makedirs(OUT, exist_ok=True)

NS = {
    "m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "xdr": "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing",
    "ep": "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties",
}
PX_PER_INCH = 96
EMU_PER_PX = 914400 // PX_PER_INCH
# Paper sizes of SpreadsheetML's pageSetup (ECMA-376 Part 1, 18.3.1.64), inches across x down.
PAPER = {9: (210 / 25.4, 297 / 25.4)}

CASES = [
    # code, percent, labels, column of the "K = " note (0-based), disturbances
    ("N2O4", "100,0", ["N2O4", "NO2"], 3, []),
    ("PCl3Cl2", "50,50,0", ["PCl3", "Cl2", "PCl5"], 4, []),
    ("H2I2", "0,0,100", ["H2", "I2", "HI"], 5, []),
    ("COH2O", "25,25,25,25", ["CO", "H2O", "CO2", "H2"], 5, []),
    # A long table with notes: volume and temperature columns, and notes wider than a column.
    ("N2O4", "100,0", ["N2O4", "NO2"], 3, ["--seconds", "120", "--at", "4:add:NO2:10", "--at", "6:volume:0.5",
                                           "--at", "8:temperature:348.15"]),
]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def column_index(ref):
    letters = re.match(r"[A-Z]+", ref).group(0)
    n = 0
    for ch in letters:
        n = n * 26 + ord(ch) - ord("A") + 1
    return n - 1


class Sheet:
    """The cells of the workbook's first sheet, its column widths, page set-up and drawing."""

    def __init__(self, z):
        self.z = z
        workbook = ET.fromstring(z.read("xl/workbook.xml"))
        self.names = [s.get("name") for s in workbook.find("m:sheets", NS)]
        self.print_area = None
        for d in workbook.iterfind("m:definedNames/m:definedName", NS):
            if d.get("name") == "_xlnm.Print_Area":
                self.print_area = d.text
        strings = []
        if "xl/sharedStrings.xml" in z.namelist():
            for si in ET.fromstring(z.read("xl/sharedStrings.xml")).iterfind("m:si", NS):
                strings.append("".join(t.text or "" for t in si.iter("{%s}t" % NS["m"])))
        self.xml = ET.fromstring(z.read("xl/worksheets/sheet1.xml"))
        self.cells = {}
        for c in self.xml.iterfind("m:sheetData/m:row/m:c", NS):
            ref, kind, v = c.get("r"), c.get("t", "n"), c.find("m:v", NS)
            row = int(re.search(r"\d+", ref).group(0))
            if kind == "s":
                value = strings[int(v.text)]
            elif kind == "inlineStr":
                value = "".join(t.text or "" for t in c.iter("{%s}t" % NS["m"]))
            elif kind == "str":
                value = v.text
            else:
                value = float(v.text)
            self.cells[(row, column_index(ref))] = value
        self.max_row = max(r for r, _ in self.cells)
        self.widths = {}
        for col in self.xml.iterfind("m:cols/m:col", NS):
            for k in range(int(col.get("min")) - 1, int(col.get("max"))):
                self.widths[k] = float(col.get("width"))

    def value(self, row, column):
        return self.cells.get((row, column))

    def column_px(self, k):
        # ECMA-376 18.3.1.13: a width in characters of the widest digit (7 px in the default
        # font) plus 5 px of padding, truncated to whole pixels; the default column is 64 px.
        return int(self.widths[k] * 7 + 0.5) + 5 if k in self.widths else 64

    def x(self, column, offset_emu=0):
        return sum(self.column_px(k) for k in range(column)) + offset_emu / EMU_PER_PX


for code, percent, labels, k_column, extra in CASES:
    name = code + ("-notes" if extra else "")
    path = os.path.join(OUT, name + ".xlsx")
    seconds = [] if "--seconds" in extra else ["--seconds", "12"]
    table = subprocess.run(
        [CLI, "--reaction", code, "--percent", percent, *seconds, "--sample", "2", "--seed", "3", "--xlsx", path,
         *extra],
        check=True, capture_output=True).stdout.decode("utf-8")
    lines = table.split("\r\n")[:-1]

    with zipfile.ZipFile(path) as z:
        check(z.testzip() is None, f"{name}: a damaged member")
        ws = Sheet(z)
        check(ws.names == ["Hoja1"], f"{name}: sheets {ws.names}")
        check(ws.value(3, 0) == "Nombre de partícules en funció del temps (segons)", f"{name}: A3 {ws.value(3, 0)}")
        heads = [ws.value(4, k) for k in range(len(labels) + 1)]
        check(heads == ["Temps"] + labels, f"{name}: heads {heads}")
        note = ws.value(5, k_column)
        check(isinstance(note, str) and note.startswith("K = "), f"{name}: K note {note!r}")
        check(ws.max_row == 2 + len(lines), f"{name}: {ws.max_row} rows for {len(lines)} lines")
        rows = 0
        for i, line in enumerate(lines[3:], start=4):
            fields = line.split("\t")
            if not fields[0].strip():
                continue   # a note's line
            cells = [ws.value(2 + i, k) for k in range(len(fields))]
            check(all(isinstance(v, float) for v in cells), f"{name}: row {2 + i} not numbers: {cells}")
            check([float(f) for f in fields] == cells, f"{name}: row {2 + i} {cells} != {fields}")
            rows += 1
        check(rows >= 6, f"{name}: {rows} timed rows")
        selection = ws.xml.find("m:sheetViews/m:sheetView/m:selection", NS)
        check(selection is not None and selection.get("activeCell") == "A2", f"{name}: selection")

        charts = [n for n in z.namelist() if re.fullmatch(r"xl/charts/chart\d+\.xml", n)]
        check(len(charts) == 1, f"{name}: charts {charts}")
        if charts:
            xml = z.read(charts[0]).decode("utf-8")
            check(xml.count("<c:ser>") == len(labels), f"{name}: {xml.count('<c:ser>')} series")
            last = max(2 + i for i, line in enumerate(lines[3:], start=4) if line.split("\t")[0].strip())
            check(f"Hoja1!$A$6:$A${last}" in xml, f"{name}: time range to row {last} missing")

        # The file names the program that made it.
        app = ET.fromstring(z.read("docProps/app.xml")).find("ep:Application", NS)
        check(app is not None and app.text == "Sarvel", f"{name}: Application {app is not None and app.text!r}")

        # Printed landscape, one page wide (fitToWidth defaults to 1), as many pages tall as needed.
        setup = ws.xml.find("m:pageSetup", NS)
        fit = ws.xml.find("m:sheetPr/m:pageSetUpPr", NS)
        check(setup is not None and setup.get("orientation") == "landscape", f"{name}: not landscape")
        check(setup is not None and setup.get("fitToWidth", "1") == "1" and setup.get("fitToHeight") == "0",
              f"{name}: fit {setup is not None and setup.attrib}")
        check(fit is not None and fit.get("fitToPage") in ("1", "true"), f"{name}: fitToPage not set")
        paper = int(setup.get("paperSize", "1")) if setup is not None else 1
        check(paper in PAPER, f"{name}: paper size {paper}")
        margins = ws.xml.find("m:pageMargins", NS)
        down, across = PAPER.get(paper, (8.5, 11))   # landscape: the long side across
        page_w = (across - float(margins.get("left")) - float(margins.get("right"))) * PX_PER_INCH
        page_h = (down - float(margins.get("top")) - float(margins.get("bottom"))) * PX_PER_INCH

        # The chart beside the table, within the printed width at full size, on one page.
        drawing = ET.fromstring(z.read("xl/drawings/drawing1.xml"))
        anchor = drawing.find("xdr:twoCellAnchor", NS)
        a, b = anchor.find("xdr:from", NS), anchor.find("xdr:to", NS)
        col = lambda e, t: int(e.find("xdr:" + t, NS).text)
        left = ws.x(col(a, "col"), col(a, "colOff"))
        right = ws.x(col(b, "col"), col(b, "colOff"))
        table_right = ws.x(max(k for _, k in ws.cells) + 1)
        top = col(a, "row") * 20 + col(a, "rowOff") / EMU_PER_PX
        bottom = col(b, "row") * 20 + col(b, "rowOff") / EMU_PER_PX
        check(left >= table_right, f"{name}: the chart ({left} px) over the table (to {table_right} px)")
        check(right <= page_w, f"{name}: the chart reaches {right} px, past the page's {page_w:.0f} px")
        check(right - left >= 300 and bottom - top >= 250, f"{name}: a chart of {right - left} x {bottom - top} px")
        check(bottom <= page_h, f"{name}: the chart ends at {bottom} px, past the first page's {page_h:.0f} px")
        # The print area holds the table and the chart.
        m = re.fullmatch(r"Hoja1!\$A\$1:\$([A-Z]+)\$(\d+)", ws.print_area or "")
        check(m is not None, f"{name}: print area {ws.print_area}")
        if m:
            check(column_index(m.group(1)) >= col(b, "col") - (col(b, "colOff") == 0), f"{name}: print area {m.group(0)}")
            check(ws.x(column_index(m.group(1)) + 1) <= page_w, f"{name}: print area wider than the page")
            check(int(m.group(2)) >= max(ws.max_row, col(b, "row") + 1), f"{name}: print area {m.group(0)}")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"{len(CASES)} passed, 0 failed")
