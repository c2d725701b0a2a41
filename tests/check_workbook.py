"""Reads back the workbooks sarvel-cli writes, with an independent reader (openpyxl), and checks
the sheet, the cell positions, that numbers are stored as numbers, and the chart; and, reading
the archive's members as the format defines them, the file's properties and how the sheet prints:
on A4 landscape, one page wide, the chart beside the table within the printed width."""
import os
import re
import subprocess
import sys
import zipfile
import xml.etree.ElementTree as ET

import openpyxl

CLI, OUT = sys.argv[1], sys.argv[2]
os.makedirs(OUT, exist_ok=True)

NS = {
    "m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "xdr": "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing",
    "ep": "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties",
}
PX_PER_INCH = 96
EMU_PER_PX = 914400 // PX_PER_INCH
ROW_PX = 20   # the default row, 15 points
# Paper sizes of SpreadsheetML's pageSetup by code, inches (short side, long side).
PAPER = {9: (210 / 25.4, 297 / 25.4)}

CASES = [
    # code, percent, labels, column of the "K = " note (0-based), further flags
    ("N2O4", "100,0", ["N2O4", "NO2"], 3, []),
    ("PCl3Cl2", "50,50,0", ["PCl3", "Cl2", "PCl5"], 4, []),
    ("H2I2", "0,0,100", ["H2", "I2", "HI"], 5, []),
    ("COH2O", "25,25,25,25", ["CO", "H2O", "CO2", "H2"], 5, []),
    # Notes wider than a column, and the volume and temperature columns after them.
    ("N2O4", "100,0", ["N2O4", "NO2"], 3, ["--at", "4:add:NO2:10", "--at", "6:volume:0.5",
                                           "--at", "8:temperature:348.15"]),
]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def column_index(ref):
    n = 0
    for ch in re.match(r"[A-Z]+", ref).group(0):
        n = n * 26 + ord(ch) - ord("A") + 1
    return n - 1


def column_px(widths, k):
    # A width in characters of the default font's widest digit (7 px) plus 5 px of padding,
    # truncated to whole pixels; a column of the default width is 64 px.
    return int(widths[k] * 7 + 0.5) + 5 if k in widths else 64


def check_printing(name, z):
    """The maker named in docProps/app.xml, the page set-up, and the chart's place on the page."""
    app = ET.fromstring(z.read("docProps/app.xml")).find("ep:Application", NS)
    check(app is not None and app.text == "Sarvel", f"{name}: Application {None if app is None else app.text!r}")

    sheet = ET.fromstring(z.read("xl/worksheets/sheet1.xml"))
    setup = sheet.find("m:pageSetup", NS)
    fit = sheet.find("m:sheetPr/m:pageSetUpPr", NS)
    if setup is None or fit is None:
        check(False, f"{name}: no page set-up")
        return
    check(setup.get("orientation") == "landscape", f"{name}: orientation {setup.get('orientation')}")
    # fitToWidth is 1 where it is left out (ECMA-376, CT_PageSetup); 0 pages tall: as many as needed.
    check(setup.get("fitToWidth", "1") == "1" and setup.get("fitToHeight") == "0", f"{name}: fit {setup.attrib}")
    check(fit.get("fitToPage") in ("1", "true"), f"{name}: fitToPage {fit.attrib}")
    paper = int(setup.get("paperSize", "1"))
    check(paper in PAPER, f"{name}: paper size {paper}")
    short, long = PAPER.get(paper, (8.5, 11))
    margins = sheet.find("m:pageMargins", NS)
    page_w = (long - float(margins.get("left")) - float(margins.get("right"))) * PX_PER_INCH
    page_h = (short - float(margins.get("top")) - float(margins.get("bottom"))) * PX_PER_INCH

    widths = {}
    for c in sheet.iterfind("m:cols/m:col", NS):
        for k in range(int(c.get("min")) - 1, int(c.get("max"))):
            widths[k] = float(c.get("width"))
    x = lambda column, offset=0: sum(column_px(widths, k) for k in range(column)) + offset / EMU_PER_PX
    last_column = max(column_index(c.get("r")) for c in sheet.iterfind("m:sheetData/m:row/m:c", NS))
    last_row = max(int(r.get("r")) for r in sheet.iterfind("m:sheetData/m:row", NS))

    anchor = ET.fromstring(z.read("xl/drawings/drawing1.xml")).find("xdr:twoCellAnchor", NS)
    get = lambda end, tag: int(anchor.find(f"xdr:{end}/xdr:{tag}", NS).text)
    left, right = x(get("from", "col"), get("from", "colOff")), x(get("to", "col"), get("to", "colOff"))
    top = get("from", "row") * ROW_PX + get("from", "rowOff") / EMU_PER_PX
    bottom = get("to", "row") * ROW_PX + get("to", "rowOff") / EMU_PER_PX
    check(left >= x(last_column + 1), f"{name}: the chart at {left} px over the table, which ends at "
                                      f"{x(last_column + 1)} px")
    check(right <= page_w, f"{name}: the chart reaches {right} px, past the page's {page_w:.0f} px")
    check(right - left >= 300 and bottom - top >= 250, f"{name}: a chart of {right - left} x {bottom - top} px")
    check(bottom <= page_h, f"{name}: the chart ends {bottom} px down, past the first page's {page_h:.0f} px")

    # The print area: from A1 over the table and the chart, no wider than the page.
    workbook = ET.fromstring(z.read("xl/workbook.xml"))
    areas = [d.text for d in workbook.iterfind("m:definedNames/m:definedName", NS)
             if d.get("name") == "_xlnm.Print_Area"]
    m = re.fullmatch(r"Hoja1!\$A\$1:\$([A-Z]+)\$(\d+)", areas[0] if areas else "")
    check(m is not None, f"{name}: print area {areas}")
    if m:
        end = column_index(m.group(1)) + 1
        check(x(end) >= right and x(end) <= page_w, f"{name}: print area {m.group(0)} for a chart to {right} px")
        check(int(m.group(2)) >= last_row and int(m.group(2)) * ROW_PX >= bottom, f"{name}: print area {m.group(0)}")


for code, percent, labels, k_column, extra in CASES:
    name = code + ("-notes" if extra else "")
    path = os.path.join(OUT, name + ".xlsx")
    table = subprocess.run(
        [CLI, "--reaction", code, "--percent", percent, "--seconds", "12", "--sample", "2", "--seed", "3",
         "--xlsx", path, *extra],
        check=True, capture_output=True).stdout.decode("utf-8")
    lines = table.split("\r\n")[:-1]

    wb = openpyxl.load_workbook(path)
    check(wb.sheetnames == ["Hoja1"], f"{name}: sheets {wb.sheetnames}")
    ws = wb["Hoja1"]
    check(ws["A3"].value == "Nombre de partícules en funció del temps (segons)", f"{name}: A3 {ws['A3'].value}")
    check([c.value for c in ws[4]][:len(labels) + 1] == ["Temps"] + labels, f"{name}: heads {[c.value for c in ws[4]]}")
    note = ws.cell(row=5, column=k_column + 1).value
    check(isinstance(note, str) and note.startswith("K = "), f"{name}: K note {note!r}")
    check(ws.max_row == 2 + len(lines), f"{name}: {ws.max_row} rows for {len(lines)} lines")
    for i, line in enumerate(lines[3:], start=4):
        fields = line.split("\t")
        if not fields[0].strip():
            continue   # a note
        cells = [ws.cell(row=2 + i, column=k + 1).value for k in range(len(fields))]
        check(all(isinstance(v, (int, float)) for v in cells), f"{name}: row {2 + i} not numbers: {cells}")
        check([float(f) for f in fields] == [float(v) for v in cells], f"{name}: row {2 + i} {cells} != {fields}")
    check(ws.sheet_view.selection[0].activeCell == "A2", f"{name}: selection {ws.sheet_view.selection[0].activeCell}")

    with zipfile.ZipFile(path) as z:
        charts = [n for n in z.namelist() if re.fullmatch(r"xl/charts/chart\d+\.xml", n)]
        check(len(charts) == 1, f"{name}: charts {charts}")
        if charts:
            xml = z.read(charts[0]).decode("utf-8")
            check(xml.count("<c:ser>") == len(labels), f"{name}: {xml.count('<c:ser>')} series")
            last = 2 + len(lines)
            check(f"Hoja1!$A$6:$A${last}" in xml, f"{name}: time range to row {last} missing")
        check_printing(name, z)

if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"{len(CASES)} passed, 0 failed")
