#!/usr/bin/env python3
"""Prints the benchmark table of bench/run.sh from the results in one folder: the Google
Benchmark JSON files (<program>.json), hyperfine's startup.json and memory.json.
Each figure stands beside the floor it is compared with (or the 50 ms budget of a click) and the
ratio; the goal column says what the ratio must stay within."""
import json
import pathlib
import re
import sys

CLICK_MS = 50.0

folder = pathlib.Path(sys.argv[1])
times = {}  # benchmark name -> wall time in ms
for path in folder.glob("*.json"):
    data = json.loads(path.read_text())
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = "/".join(p for p in b["run_name" if "run_name" in b else "name"].split("/")
                        if p != "real_time" and not p.startswith("min_time:"))
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        times[f"{path.stem}:{name}"] = b["real_time"] * scale
startup = folder / "startup.json"
if startup.exists():
    for r in json.loads(startup.read_text())["results"]:
        times[f"startup:{r['command']}"] = r["median"] * 1e3
memory = folder / "memory.json"
mem = json.loads(memory.read_text()) if memory.exists() else {}

# (figure, its result, what it is compared with, that result, the largest ratio allowed); the
# result compared with may be a fixed budget in ms instead of a measured figure.
CLICK = ("budget of a click", None)
ONE_SECOND = ("budget of a one-time upgrade", 1000.0)
ROWS = [
    ("Start-up, ten years of data", "startup:full", "start-up, empty database", "startup:empty", 1.3),
    ("Start-up, empty database", "startup:empty", "minimal Qt Widgets window", "startup:floor", None),
    ("NacteniFirem, 10,000 firms", "bench_firms:BM_NacteniFirem", *CLICK, 1.0),
    ("lstFirma_Click", "bench_firms:BM_lstFirma_Click", *CLICK, 1.0),
    ("Firm save (firm editor)", "bench_firms:BM_FirmSave", *CLICK, 1.0),
    ("NacteniFaktur, 20,000 invoices", "bench_invoices:BM_NacteniFaktur", *CLICK, 1.0),
    ("lstFaktura_Click", "bench_invoices:BM_lstFaktura_Click", *CLICK, 1.0),
    ("NacteniPolozek, 10 items", "bench_invoices:BM_NacteniPolozek/10", *CLICK, 1.0),
    ("NacteniPolozek, 1,000 items", "bench_invoices:BM_NacteniPolozek/1000", *CLICK, 1.0),
    ("Next invoice number", "bench_invoices:BM_NextInvoiceNumber", *CLICK, 1.0),
    ("NovaFaktura, window shown", "bench_invoices:BM_NovaFaktura", *CLICK, 1.0),
    ("Item save, invoice of 10 items", "bench_items:BM_ItemSave/10", *CLICK, 1.0),
    ("Item save, invoice of 1,000 items", "bench_items:BM_ItemSave/1000", *CLICK, 1.0),
    ("NahledFaktury, 10 items, QR code, preview shown", "bench_documents:BM_NahledFaktury/10", *CLICK, 1.0),
    ("NahledFaktury, 1,000 items, QR code, preview shown", "bench_documents:BM_NahledFaktury/1000", *CLICK, 1.0),
    ("PDF write, tax document of 1,000 items", "bench_documents:BM_TaxDocumentPdf/1000",
     "raw QPdfWriter, same strings", "bench_documents:BM_TaxDocumentRawPdf/1000", 1.1),
    ("PDF write, tax document of 10 items", "bench_documents:BM_TaxDocumentPdf/10",
     "raw QPdfWriter, same strings", "bench_documents:BM_TaxDocumentRawPdf/10", 1.1),
    ("VypisFirem, 10,000 firms, preview shown", "bench_documents:BM_VypisFirem", *CLICK, None),
    ("PDF write, firm directory of 10,000 firms", "bench_documents:BM_FirmListingPdf",
     "raw QPdfWriter, same strings", "bench_documents:BM_FirmListingRawPdf", 1.1),
    ("PDF write, 50-page listing (engine)", "bench_print:BM_WritePdf",
     "raw QPdfWriter, same strings", "bench_print:BM_RawPdfFloor", 1.1),
    ("Paste of 10 MB into the firm note", "bench_paste:BM_PasteFirmNote", *CLICK, 1.0),
    ("Paste of 10 MB into a firm name", "bench_paste:BM_PasteFirmName", *CLICK, 1.0),
    ("Paste of 10 MB into an invoice header field", "bench_paste:BM_PasteInvoiceStreet", *CLICK, None),
    ("Paste of 10 MB into the item name", "bench_paste:BM_PasteItemName", *CLICK, 1.0),
    ("ISDOC export of a period, 20,000 invoices", "bench_isdoc:BM_IsdocPeriodExport",
     "raw QXmlStreamWriter, same elements and files", "bench_isdoc:BM_IsdocRawFloor", 1.5),
    ("Backup", "bench_backup:BM_Backup", "sqlite3: VACUUM INTO", "bench_backup:BM_BackupFloor_sqlite3", 1.2),
    ("Restore", "bench_backup:BM_Restore", "sqlite3: .backup copy + replace",
     "bench_backup:BM_RestoreWithCopyFloor_sqlite3", 1.5),
    ("Restore", "bench_backup:BM_Restore", "sqlite3: replace alone", "bench_backup:BM_RestoreFloor_sqlite3", 1.5),
    ("Upgrade of ten years of data at start-up", "bench_upgrade:BM_UpgradeAtStartup", *ONE_SECOND, 1.0),
]


def ms(value):
    return "—" if value is None else (f"{value:.3f} ms" if value < 1 else f"{value:.1f} ms")


print("| Figure | Result | Compared with | Reference | Ratio | Goal | Met |")
print("|---|---:|---|---:|---:|---:|:-:|")
missed = 0
for figure, key, against, ref_key, goal in ROWS:
    value = times.get(key)
    fixed = ref_key is None or isinstance(ref_key, float)
    reference = CLICK_MS if ref_key is None else (ref_key if fixed else times.get(ref_key))
    if value is None or reference is None:
        print(f"| {figure} | not measured | {against} | {ms(reference)} | | | |")
        continue
    ratio = value / reference
    met = "" if goal is None else ("yes" if ratio <= goal else "**no**")
    missed += met == "**no**"
    goal_text = "" if goal is None else (f"< {goal:g}" if fixed else f"≤ {goal:g}")
    print(f"| {figure} | {ms(value)} | {against} | {ms(reference)} | {ratio:.2f} | {goal_text} | {met} |")
if mem:
    full, empty = mem["full_kib"] / 1024, mem["empty_kib"] / 1024
    print(f"| Peak memory, ten years of data | {full:.1f} MiB | empty database | {empty:.1f} MiB | "
          f"{full / empty:.2f} | | |")
sys.exit(0 if missed == 0 else 1)
