#!/usr/bin/python3
"""Balancing report: plays seeded headless autoplay rounds per pet and per booster set and writes a self-contained
HTML page with plots (matplotlib, embedded as PNG) and the numbers as CSV.

    tools/balance/balance.py --bubble build/rel/platform/desktop/bubble --rounds 200 --out report/
    tools/balance/balance.py --pets 29,35 --boosters "" --boosters 1,3,7 --rounds 50 --out report/

Every round of a run has its own seed (the first seed, then one more per round), so a report is the same each time.
"""
import argparse
import base64
import concurrent.futures
import csv
import html
import io
import os
import re
import subprocess
import sys
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

ROUND_LINE = re.compile(
    r"^round (\d+): seed (\d+) pet (\d+) score (\d+) coins (\d+) shots (\d+) combo (\d+) game ([0-9.]+)s")
FIELDS = ["pet", "boosters", "round", "seed", "score", "coins", "shots", "combo", "game_seconds"]
DEFAULT_PETS = list(range(29, 41))


def play(bubble, assets, pet, boosters, rounds, seed):
    """Runs one headless autoplay run and returns its rounds as dicts."""
    with tempfile.TemporaryDirectory(prefix="bubble_balance_") as data:
        cmd = [bubble, "--headless", "--autoplay", "--rounds", str(rounds), "--seed", str(seed), "--pet", str(pet),
               "--data-dir", data]
        if boosters:
            cmd += ["--boosters", boosters]
        if assets:
            cmd += ["--assets", assets]
        run = subprocess.run(cmd, capture_output=True, text=True)
    rows = []
    for line in run.stdout.splitlines():
        m = ROUND_LINE.match(line)
        if m:
            rows.append({"pet": pet, "boosters": boosters or "none", "round": int(m[1]), "seed": int(m[2]),
                         "score": int(m[4]), "coins": int(m[5]), "shots": int(m[6]), "combo": int(m[7]),
                         "game_seconds": float(m[8])})
    if run.returncode != 0 or len(rows) != rounds:
        sys.stderr.write("balance: pet %s boosters %s: %d of %d rounds (exit %d)\n%s\n" %
                         (pet, boosters or "none", len(rows), rounds, run.returncode, run.stderr[-400:]))
    return rows


def figure_png(fig):
    buf = io.BytesIO()
    fig.savefig(buf, format="png", dpi=90, bbox_inches="tight")
    plt.close(fig)
    return buf.getvalue()


def box_plot(groups, field, title, ylabel):
    labels = list(groups)
    fig, ax = plt.subplots(figsize=(11, 4))
    ax.boxplot([[r[field] for r in groups[k]] for k in labels], labels=labels, showmeans=True)
    ax.set_title(title)
    ax.set_ylabel(ylabel)
    ax.tick_params(axis="x", rotation=45)
    ax.grid(axis="y", alpha=0.3)
    return figure_png(fig)


def histogram(groups, field, title, xlabel):
    fig, ax = plt.subplots(figsize=(11, 4))
    for k, rows in groups.items():
        ax.hist([r[field] for r in rows], bins=30, histtype="step", label=k)
    ax.set_title(title)
    ax.set_xlabel(xlabel)
    ax.set_ylabel("rounds")
    ax.legend(fontsize="x-small", ncol=4)
    return figure_png(fig)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--bubble", default="build/rel/platform/desktop/bubble", help="the bubble program")
    ap.add_argument("--rounds", type=int, default=200, help="rounds per pet and booster set")
    ap.add_argument("--seed", type=int, default=1, help="seed of the first round")
    ap.add_argument("--pets", default=",".join(map(str, DEFAULT_PETS)), help="pet kinds, comma-separated")
    ap.add_argument("--boosters", action="append", help="a booster set like 1,3,7 ('' = none); repeatable")
    ap.add_argument("--assets", help="the generated resource tree (default: next to the program)")
    ap.add_argument("--jobs", type=int, default=4, help="runs at once")
    ap.add_argument("--out", default="balance-report", help="directory of report.html and rounds.csv")
    a = ap.parse_args()
    if not os.access(a.bubble, os.X_OK):
        sys.exit("balance: no program at %s (build the bubble target first)" % a.bubble)
    pets = [int(p) for p in a.pets.split(",") if p]
    sets = a.boosters if a.boosters else [""]
    jobs = [(p, b) for b in sets for p in pets]
    rows = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        for result in pool.map(lambda job: play(a.bubble, a.assets, job[0], job[1], a.rounds, a.seed), jobs):
            rows += result
    if not rows:
        sys.exit("balance: no round was played")
    os.makedirs(a.out, exist_ok=True)
    with open(os.path.join(a.out, "rounds.csv"), "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=FIELDS)
        w.writeheader()
        w.writerows(rows)

    groups = {}
    for r in rows:
        key = "pet %d" % r["pet"] + ("" if r["boosters"] == "none" else " +" + r["boosters"])
        groups.setdefault(key, []).append(r)
    plots = [
        ("Score per round", box_plot(groups, "score", "Score per round", "score")),
        ("Score distribution", histogram(groups, "score", "Score distribution", "score")),
        ("Round length", box_plot(groups, "game_seconds", "Round length", "game seconds")),
        ("Round length distribution", histogram(groups, "game_seconds", "Round length distribution", "game seconds")),
        ("Coins per round", box_plot(groups, "coins", "Coins per round", "coins")),
        ("Highest combo", box_plot(groups, "combo", "Highest combo per round", "combo")),
    ]
    summary = ["<tr><th>group</th><th>rounds</th><th>mean score</th><th>median score</th><th>mean length (s)</th>"
               "<th>mean coins</th><th>mean highest combo</th></tr>"]
    for k, g in groups.items():
        scores = sorted(r["score"] for r in g)
        summary.append("<tr><td>%s</td><td>%d</td><td>%.0f</td><td>%d</td><td>%.1f</td><td>%.1f</td><td>%.2f</td></tr>" % (
            html.escape(k), len(g), sum(scores) / len(g), scores[len(g) // 2],
            sum(r["game_seconds"] for r in g) / len(g), sum(r["coins"] for r in g) / len(g),
            sum(r["combo"] for r in g) / len(g)))
    with open(os.path.join(a.out, "report.html"), "w") as f:
        f.write("<!DOCTYPE html><html><head><meta charset='utf-8'><title>Balancing report</title>"
                "<style>body{font-family:sans-serif;margin:2em}td,th{padding:2px 8px;text-align:right}</style>"
                "</head><body><h1>Balancing report</h1>")
        f.write("<p>%d rounds per group, seeds %d to %d, headless autoplay. Numbers: rounds.csv.</p>" %
                (a.rounds, a.seed, a.seed + a.rounds - 1))
        f.write("<table>%s</table>" % "".join(summary))
        for title, png in plots:
            f.write("<h2>%s</h2><img alt='%s' src='data:image/png;base64,%s'>" %
                    (title, title, base64.b64encode(png).decode()))
        f.write("</body></html>\n")
    print("balance: %d rounds in %s" % (len(rows), os.path.join(a.out, "report.html")))


if __name__ == "__main__":
    main()
