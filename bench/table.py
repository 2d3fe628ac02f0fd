#!/usr/bin/env python3
"""Prints the benchmark table of bench/run.sh from its results folder: one subfolder per size
(1: ten years of data, 10: ten times that), each with the Google Benchmark JSON files
(<program>.json), hyperfine's startup.json and memory.json.
Each figure stands at both sizes, with the growth from one to the other, beside the floor it is
compared with (or the budget of a click, 50 ms) and the ratio at each size; the goal column says
what the ratio must stay within, at every size measured."""
import json
import pathlib
import sys

CLICK_MS = 50.0
FRAME_MS = 16.0
SCALES = ("1", "10")


def load(folder):
    times = {}  # benchmark name -> wall time in ms
    for path in folder.glob("*.json"):
        data = json.loads(path.read_text())
        for b in data.get("benchmarks", []):
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            name = "/".join(p for p in b["run_name" if "run_name" in b else "name"].split("/")
                            if p not in ("real_time", "manual_time")
                            and not p.startswith(("min_time:", "iterations:")))
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
            times[f"{path.stem}:{name}"] = b["real_time"] * scale
    startup = folder / "startup.json"
    if startup.exists():
        for r in json.loads(startup.read_text())["results"]:
            times[f"startup:{r['command']}"] = r["median"] * 1e3
    memory = folder / "memory.json"
    if memory.exists():
        mem = json.loads(memory.read_text())
        times["memory:full"], times["memory:empty"] = mem["full_kib"] / 1024, mem["empty_kib"] / 1024
    return times


root = pathlib.Path(sys.argv[1])
results = {s: load(root / s) for s in SCALES if (root / s).is_dir()}

# (figure, its result, what it is compared with, that result or a fixed budget per size, the
# largest ratio allowed)
CLICK = ("budget of a click", {"1": CLICK_MS, "10": CLICK_MS})
KEYSTROKE = ("a frame (×1), a click (×10)", {"1": FRAME_MS, "10": CLICK_MS})
ONE_SECOND = ("budget of a one-time upgrade", {"1": 1000.0, "10": 1000.0})
ROWS = [
    ("Start-up with the data", "startup:full", "start-up, empty database", "startup:empty", 1.3),
    ("Start-up, empty database", "startup:empty", "minimal Qt Widgets window", "startup:floor", None),
    ("NacteniFirem, firm tab shown after start-up", "bench_firms:BM_NacteniFiremShown", *CLICK, 1.0),
    ("NacteniFirem, firm tab shown before the list is ready", "bench_firms:BM_NacteniFiremShownBeforeReady",
     *CLICK, 1.0),
    ("NacteniFirem, longest slice while idle", "bench_firms:BM_NacteniFiremLongestSlice", *CLICK, 1.0),
    ("NacteniFirem, first slice to list ready", "bench_firms:BM_NacteniFiremUntilReady", *CLICK, None),
    ("NacteniFirem, whole list at once", "bench_firms:BM_NacteniFirem", *CLICK, None),
    ("lstFirma_Click", "bench_firms:BM_lstFirma_Click", *CLICK, 1.0),
    ("Firm save (firm editor)", "bench_firms:BM_FirmSave", *CLICK, 1.0),
    ("Firm search, one keystroke", "bench_firms:BM_FirmSearchKeystroke", *KEYSTROKE, 1.0),
    ("NacteniFaktur, whole list up to the list shown", "bench_invoices:BM_NacteniFaktur", *CLICK, 1.0),
    ("lstFaktura_Click", "bench_invoices:BM_lstFaktura_Click", *CLICK, 1.0),
    ("Invoice search, one keystroke", "bench_invoices:BM_InvoiceSearchKeystroke", *KEYSTROKE, 1.0),
    ("Invoice search, first keystroke at once after a refill (worst case)",
     "bench_invoices:BM_InvoiceSearchFirstKeystroke", *KEYSTROKE, 1.0),
    ("Invoice search, that keystroke until all it finds is shown",
     "bench_invoices:BM_InvoiceSearchAtOnceAllShown", "", {}, None),
    ("Choice \"Po splatnosti\" at once after a refill", "bench_invoices:BM_InvoiceOverdueChoiceAtOnce",
     *CLICK, 1.0),
    ("Invoice search, first keystroke after a refill, rows read while idle",
     "bench_invoices:BM_InvoiceSearchFirstKeystrokeAfterIdle", *KEYSTROKE, 1.0),
    ("Overdue figures and search rows known after a refill, nothing paid",
     "bench_invoices:BM_IdleReads", "", {}, None),
    ("Longest pass of the window while they are read", "bench_invoices:BM_IdleReadsLongestPass",
     "longest freeze allowed", {"1": 50.0, "10": 50.0}, 1.0),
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
    ("VypisFirem, preview shown", "bench_documents:BM_VypisFirem", *CLICK, None),
    ("VypisFirem, longest freeze of the window", "bench_documents:BM_VypisFiremLongestFreeze",
     "longest freeze allowed", {"1": 100.0, "10": 100.0}, 1.0),
    ("PDF write, firm directory", "bench_documents:BM_FirmListingPdf",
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
    ("Restore", "bench_backup:BM_Restore", "sqlite3: unsynced page copy + replace",
     "bench_backup:BM_RestoreWithCopyFloor_sqlite3", 1.5),
    ("Restore", "bench_backup:BM_Restore", "sqlite3: replace alone", "bench_backup:BM_RestoreFloor_sqlite3", 1.5),
    ("Upgrade of the data at start-up", "bench_upgrade:BM_UpgradeAtStartup", *ONE_SECOND, 1.0),
    ("Peak memory at start-up", "memory:full", "empty database", "memory:empty", None),
]


def shown(value, unit="ms"):
    if value is None:
        return "—"
    if unit == "MiB":
        return f"{value:.1f} MiB"
    return f"{value:.3f} ms" if value < 1 else f"{value:.1f} ms"


print("| Figure | ×1 | ×10 | Growth | Compared with | Reference ×1 | Reference ×10 "
      "| Ratio ×1 | Ratio ×10 | Goal | Met |")
print("|---|---:|---:|---:|---|---:|---:|---:|---:|---:|:-:|")
missed = 0
for figure, key, against, ref, goal in ROWS:
    unit = "MiB" if key.startswith("memory:") else "ms"
    values, refs, ratios = {}, {}, {}
    for s, times in results.items():
        values[s] = times.get(key)
        refs[s] = ref.get(s) if isinstance(ref, dict) else times.get(ref)
        if values[s] is not None and refs[s]:
            ratios[s] = values[s] / refs[s]
    # A figure measured at no size (a benchmark renamed or crashed) is shown as such and misses
    # its goal.
    measured = any(v is not None for v in values.values())
    growth = ""
    if values.get("1") and values.get("10") is not None:
        growth = f"{values['10'] / values['1']:.1f}×"
    met = ""
    if goal is not None and (ratios or not measured):
        ok = measured and all(r <= goal for r in ratios.values())
        met = "yes" if ok else "**no**"
        missed += not ok
    goal_text = "" if goal is None else (f"< {goal:g}" if isinstance(ref, dict) else f"≤ {goal:g}")
    cells = [figure, shown(values.get("1"), unit), shown(values.get("10"), unit), growth, against,
             shown(refs.get("1"), unit), shown(refs.get("10"), unit),
             f"{ratios['1']:.2f}" if "1" in ratios else "", f"{ratios['10']:.2f}" if "10" in ratios else "",
             goal_text, met]
    print("| " + " | ".join(cells) + " |")
sys.exit(0 if missed == 0 else 1)
