"""Reads back the workbooks sarvel-cli writes, with an independent reader (openpyxl), and checks
the sheet, the cell positions, that numbers are stored as numbers, and the chart."""
import os
import re
import subprocess
import sys
import zipfile

import openpyxl

CLI, OUT = sys.argv[1], sys.argv[2]
os.makedirs(OUT, exist_ok=True)

CASES = [
    # code, percent, labels, column of the "K = " note (0-based)
    ("N2O4", "100,0", ["N2O4", "NO2"], 3),
    ("PCl3Cl2", "50,50,0", ["PCl3", "Cl2", "PCl5"], 4),
    ("H2I2", "0,0,100", ["H2", "I2", "HI"], 5),
    ("COH2O", "25,25,25,25", ["CO", "H2O", "CO2", "H2"], 5),
]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


for code, percent, labels, k_column in CASES:
    path = os.path.join(OUT, code + ".xlsx")
    table = subprocess.run(
        [CLI, "--reaction", code, "--percent", percent, "--seconds", "12", "--sample", "2", "--seed", "3",
         "--xlsx", path],
        check=True, capture_output=True).stdout.decode("utf-8")
    lines = table.split("\r\n")[:-1]

    wb = openpyxl.load_workbook(path)
    check(wb.sheetnames == ["Hoja1"], f"{code}: sheets {wb.sheetnames}")
    ws = wb["Hoja1"]
    check(ws["A3"].value == "Nombre de partícules en funció del temps (segons)", f"{code}: A3 {ws['A3'].value}")
    check([c.value for c in ws[4]][:len(labels) + 1] == ["Temps"] + labels, f"{code}: heads {[c.value for c in ws[4]]}")
    note = ws.cell(row=5, column=k_column + 1).value
    check(isinstance(note, str) and note.startswith("K = "), f"{code}: K note {note!r}")
    check(ws.max_row == 2 + len(lines), f"{code}: {ws.max_row} rows for {len(lines)} lines")
    for i, line in enumerate(lines[3:], start=4):
        fields = line.split("\t")
        cells = [ws.cell(row=2 + i, column=k + 1).value for k in range(len(fields))]
        check(all(isinstance(v, (int, float)) for v in cells), f"{code}: row {2 + i} not numbers: {cells}")
        check([float(f) for f in fields] == [float(v) for v in cells], f"{code}: row {2 + i} {cells} != {fields}")
    check(ws.sheet_view.selection[0].activeCell == "A2", f"{code}: selection {ws.sheet_view.selection[0].activeCell}")

    with zipfile.ZipFile(path) as z:
        charts = [n for n in z.namelist() if re.fullmatch(r"xl/charts/chart\d+\.xml", n)]
        check(len(charts) == 1, f"{code}: charts {charts}")
        if charts:
            xml = z.read(charts[0]).decode("utf-8")
            check(xml.count("<c:ser>") == len(labels), f"{code}: {xml.count('<c:ser>')} series")
            last = 2 + len(lines)
            check(f"Hoja1!$A$6:$A${last}" in xml, f"{code}: time range to row {last} missing")

if failures:
    print("\n".join(failures))
    sys.exit(1)
print(f"{len(CASES)} passed, 0 failed")
