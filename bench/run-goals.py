#!/usr/bin/env python3
"""The speed goals side by side with their peers: one line per goal with the
ratio or the figure and the target. Every measurement is repeated and the
median taken; where a peer runs, ours and the peer's runs alternate so that
both see the same load on a shared machine.

usage: bench/run-goals.py [--build DIR] [--runs N]
"""
import argparse
import json
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen")


def timed(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=ENV)
    return time.perf_counter() - start


def paired(runs, *commands):
    """Median wall time of each command, the commands run in turn."""
    times = [[] for _ in commands]
    for _ in range(runs):
        for i, command in enumerate(commands):
            times[i].append(timed(command))
    return [statistics.median(t) for t in times]


def benchmark(build, executable, pattern, runs):
    """Google Benchmark results of one executable, medians of `runs` repetitions."""
    path = build / "bench" / executable
    if not path.exists():
        return None
    out = subprocess.run([str(path), f"--benchmark_filter={pattern}", f"--benchmark_repetitions={runs}",
                          "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True, env=ENV).stdout
    return {b["run_name"]: b for b in json.loads(out)["benchmarks"] if b.get("aggregate_name") == "median"}


def line(goal, text):
    print(f"{goal:<44} {text}", flush=True)


def dense_page(build, work, runs):
    wmf = work / "dense.wmf"
    subprocess.run([str(build / "bench" / "dense_page_wmf"), str(wmf)], check=True, env=ENV)
    ours = [str(build / "tools" / "tessera"), "render", str(wmf), "-o", str(work / "ours.png"),
            "--width", "2550", "--height", "3300"]
    if not shutil.which("wmf2gd"):
        (t,) = paired(runs, ours)
        line("1. dense page to 300-dpi PNG", f"{t * 1000:.0f} ms (wmf2gd not installed)")
        return
    peer = ["wmf2gd", "--maxwidth=2550", "--maxheight=3300", "--maxpect", "-o", str(work / "peer.png"), str(wmf)]
    t, p = paired(runs, ours, peer)
    line("1. dense page to 300-dpi PNG vs wmf2gd",
         f"{p / t:.1f}x faster ({t * 1000:.0f} ms vs {p * 1000:.0f} ms; goal 8x)")


def viewer_playback(build, runs):
    results = benchmark(build, "engine_bench", "BM_PlayDocumentAt150Dpi", runs)
    if not results:
        line("2. Document Viewer playback at 150 dpi", "not built")
        return
    rate = next(iter(results.values()))["pages/s"]
    line("2. Document Viewer playback at 150 dpi", f"{rate:.0f} pages/s (goal 250)")


def merge(build, runs):
    figures = []
    # The invoice's 3 fields at both sizes, then 30 fields as the goal's form.
    for rows, extra in ((10000, 0), (100000, 0), (10000, 27)):
        results = []
        for _ in range(runs):
            out = subprocess.run([sys.executable, str(ROOT / "bench" / "merge_rows.py"), "--tessera",
                                  str(build / "tools" / "tessera"), "--rows", str(rows), "--jobs", "1",
                                  "--extra-fields", str(extra)],
                                 check=True, capture_output=True, text=True, env=ENV).stdout
            # "N rows merged in S s, K KB per page, peak M MB: R pages per second"
            results.append((float(out.split(":")[-1].split()[0]), float(out.split(", ")[1].split()[0]),
                            float(out.split("peak ")[1].split()[0])))
        rate, size, peak = (statistics.median(r[i] for r in results) for i in range(3))
        figures.append(f"{rows:,} rows x {3 + extra} fields {rate:,.0f} pages/s, {size:.2f} KB/page, "
                       f"peak {peak:.1f} MB")
    line("3. merge to PDF, one core", "; ".join(figures) + " (goal 5,000 pages/s, 1 KB, < 40 MB both)")


def printing(build, runs):
    """Goal 4 on a private scheduler with a raw queue (bench/print_cups.sh)."""
    if not (build / "bench" / "print_bench").exists():
        line("4. printing 1,000 pages through CUPS", "not built")
        return
    done = subprocess.run([str(ROOT / "bench" / "print_cups.sh"), str(build), f"--benchmark_repetitions={runs}",
                           "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                          capture_output=True, text=True, env=ENV)
    if done.returncode == 77:
        line("4. printing 1,000 pages through CUPS", f"skipped: {done.stdout.strip()}")
        return
    if done.returncode != 0:
        line("4. printing 1,000 pages through CUPS", f"failed: {done.stderr.strip()[-200:]}")
        return
    medians = {b["run_name"]: b for b in json.loads(done.stdout)["benchmarks"] if b.get("aggregate_name") == "median"}
    ours = next(v for k, v in medians.items() if k.endswith("ThroughCups/iterations:1/real_time"))
    before = next(v for k, v in medians.items() if "JobByJob" in k)
    line("4. printing 1,000 pages through CUPS",
         f"{ours['pages/s']:.0f} pages/s (goal 300; each job made by Qt's printer: {before['pages/s']:.0f})")


def designer(build, runs):
    results = benchmark(build, "view_bench", "BM_(PaintFromPicture|RecordPagePicture)/3334", runs)
    if not results:
        line("5. designer at 10,000 objects", "not built")
        return
    paint = next(v for k, v in results.items() if "Paint" in k)
    record = next(v for k, v in results.items() if "Record" in k)
    to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
    # CPU time: both are one thread, and wall time on a shared machine
    # mostly measures the other processes.
    line("5. designer at 10,000 objects",
         f"paint {paint['cpu_time'] * to_ms[paint['time_unit']]:.1f} ms (goal 15), "
         f"edit {record['cpu_time'] * to_ms[record['time_unit']]:.1f} ms (goal 25), CPU time")


def start_up(build, work, runs):
    sys.path.insert(0, str(ROOT / "bench"))
    import merge_rows
    fonts = work / "fonts.tfl"
    fonts.write_bytes(merge_rows.font_list([(b"Arial", b"F1", 400, 10.0)]))
    form = work / "small.tsw"
    form.write_bytes(merge_rows.form(str(fonts).encode(), []))
    tessera = str(build / "tools" / "tessera")
    (t,) = paired(max(runs, 20), [tessera, "info", str(form)])
    line("6. tessera info start-up", f"{t * 1000:.1f} ms (goal 10)")


def engine_to_pdf(build, runs):
    program = build / "bench" / "engine_pdf_bench"
    if not program.exists():
        line("7. the engine from C, 10,000 x 30 fields to PDF", "not built")
        return
    rates, sizes = [], []
    for _ in range(runs):
        # "... (R pages/s in all), K KB per page"
        out = subprocess.run([str(program), "10000"], check=True, capture_output=True, text=True, env=ENV).stdout
        rates.append(float(out.split("(")[1].split()[0]))
        sizes.append(float(out.split("), ")[1].split()[0]))
    line("7. the engine from C, 10,000 x 30 fields to PDF",
         f"{statistics.median(rates):,.0f} pages/s recorded and written, {statistics.median(sizes):.2f} KB/page "
         "(goal 4,000)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=str(ROOT / "build"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    build = pathlib.Path(args.build)
    print(f"machine: {os.uname().nodename}, {os.cpu_count()} CPUs, "
          f"load {os.getloadavg()[0]:.1f}, {args.runs} runs, medians")
    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        dense_page(build, work, args.runs)
        viewer_playback(build, args.runs)
        merge(build, min(args.runs, 3))
        printing(build, args.runs)
        designer(build, args.runs)
        start_up(build, work, args.runs)
        engine_to_pdf(build, args.runs)


if __name__ == "__main__":
    main()
