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
LINE_LINE = re.compile(
    r"^line round (\d+): at ([0-9.]+)s rows (\d+) timed ([01]) interval (\d+) colours (\d+) new (\d+) board (\d+)")
FIELDS = ["pet", "boosters", "round", "seed", "score", "coins", "shots", "combo", "game_seconds"]
LINE_FIELDS = ["pet", "boosters", "round", "seed", "at_seconds", "rows", "timed", "curve_interval_ms",
               "curve_colours", "new_row_colours", "board_colours", "since_last_line_s"]
# The random source's curves: (elapsed ms up to which the value holds, value); past the last bound the last value.
INTERVAL_CURVE = [(20000, 10000), (30000, 9000), (40000, 8000), (50000, 7000), (60000, 6000), (70000, 5000),
                  (80000, 4000), (None, 3000)]
COLOUR_CURVE = [(20000, 3), (30000, 4), (40000, 5), (55000, 6), (75000, 7), (None, 8)]
# Width of the time bins the medians over rounds are taken in.
BIN_SECONDS = 5
# The curves' plots end here at the latest: the last step of both curves lies at 80 s, later rounds run flat.
CURVE_PLOT_SECONDS = 150
# Twenty distinct colours, so the 13 pets' lines never share one.
GROUP_COLOURS = plt.cm.tab20.colors
# Every pet kind, 29 (the bear alone) to 41.
DEFAULT_PETS = list(range(29, 42))


def play(bubble, assets, pet, boosters, rounds, seed):
    """Runs one headless autoplay run and returns its rounds as dicts."""
    with tempfile.TemporaryDirectory(prefix="bubble_balance_") as data:
        cmd = [bubble, "--headless", "--autoplay", "--rounds", str(rounds), "--seed", str(seed), "--pet", str(pet),
               "--data-dir", data, "--timeline"]
        if boosters:
            cmd += ["--boosters", boosters]
        if assets:
            cmd += ["--assets", assets]
        run = subprocess.run(cmd, capture_output=True, text=True)
    rows, events = [], []
    last_line = {}
    for line in run.stdout.splitlines():
        m = ROUND_LINE.match(line)
        if m:
            rows.append({"pet": pet, "boosters": boosters or "none", "round": int(m[1]), "seed": int(m[2]),
                         "score": int(m[4]), "coins": int(m[5]), "shots": int(m[6]), "combo": int(m[7]),
                         "game_seconds": float(m[8])})
            continue
        m = LINE_LINE.match(line)
        if m:
            number, at, timed = int(m[1]), float(m[2]), m[4] == "1"
            # A timed line comes when the board timer, set back to 0 by the previous insertion of either kind,
            # passes the interval: its spacing counts from the round's previous line (or from the start).
            since = round(at - last_line.get(number, 0.0), 2) if timed else ""
            last_line[number] = at
            events.append({"pet": pet, "boosters": boosters or "none", "round": number, "seed": seed + number - 1,
                           "at_seconds": at, "rows": int(m[3]), "timed": int(timed), "curve_interval_ms": int(m[5]),
                           "curve_colours": int(m[6]), "new_row_colours": int(m[7]), "board_colours": int(m[8]),
                           "since_last_line_s": since})
    if run.returncode != 0 or len(rows) != rounds:
        sys.stderr.write("balance: pet %s boosters %s: %d of %d rounds (exit %d)\n%s\n" %
                         (pet, boosters or "none", len(rows), rounds, run.returncode, run.stderr[-400:]))
    # Only the lines of rounds that were played to their end.
    played = {r["round"] for r in rows}
    return rows, [e for e in events if e["round"] in played]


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
    ax.set_prop_cycle(color=GROUP_COLOURS)
    for k, rows in groups.items():
        ax.hist([r[field] for r in rows], bins=30, histtype="step", label=k)
    ax.set_title(title)
    ax.set_xlabel(xlabel)
    ax.set_ylabel("rounds")
    ax.legend(fontsize="x-small", ncol=4)
    return figure_png(fig)


def step_curve(curve, until_s):
    """The step function as x (seconds) and y lists for a plot with drawstyle steps-post."""
    xs, ys, start = [], [], 0.0
    for bound, value in curve:
        end = until_s if bound is None else min(bound / 1000.0, until_s)
        if end > start or not xs:
            xs += [start]
            ys += [value]
        start = end
        if bound is None or bound / 1000.0 >= until_s:
            break
    xs.append(until_s)
    ys.append(ys[-1])
    return xs, ys


def binned(points, until_s):
    """Median and quartiles of (x, y) points in BIN_SECONDS-wide bins, bins with at least 5 points."""
    bins = {}
    for x, y in points:
        bins.setdefault(int(x // BIN_SECONDS), []).append(y)
    centres, lows, mids, highs = [], [], [], []
    for b in sorted(bins):
        ys = sorted(bins[b])
        if len(ys) < 5 or b * BIN_SECONDS > until_s:
            continue
        centres.append((b + 0.5) * BIN_SECONDS)
        lows.append(ys[len(ys) // 4])
        mids.append(ys[len(ys) // 2])
        highs.append(ys[(3 * len(ys)) // 4])
    return centres, lows, mids, highs


def round_time_limit(rows):
    """The time axis' end: the 95th percentile of the round lengths, so a few long rounds do not squeeze the rest."""
    lengths = sorted(r["game_seconds"] for r in rows)
    return max(30.0, lengths[min(len(lengths) - 1, (95 * len(lengths)) // 100)])


def interval_plot(events, until_s):
    """Seconds from the previous new line to each timed one against the round time, with the random source's
    curve."""
    pts = [(e["at_seconds"], e["since_last_line_s"]) for e in events if e["timed"] and e["at_seconds"] <= until_s]
    fig, ax = plt.subplots(figsize=(11, 4.5))
    if pts:
        ax.scatter([p[0] for p in pts], [p[1] for p in pts], s=4, alpha=0.15, color="tab:blue",
                   label="one timed line (all rounds)")
        c, lo, mid, hi = binned(pts, until_s)
        ax.fill_between(c, lo, hi, color="tab:blue", alpha=0.2, label="quartiles per %d s" % BIN_SECONDS)
        ax.plot(c, mid, color="tab:blue", linewidth=2, label="median per %d s" % BIN_SECONDS)
    xs, ys = step_curve(INTERVAL_CURVE, until_s)
    ax.plot(xs, [y / 1000.0 for y in ys], drawstyle="steps-post", color="black", linewidth=2,
            label="curve: interval between new lines")
    ax.set_title("New-line interval over a round: the timer's lines")
    ax.set_xlabel("round time (s)")
    ax.set_ylabel("seconds since the previous new line")
    ax.set_xlim(0, until_s)
    spans = sorted(p[1] for p in pts)
    ax.set_ylim(0, max(14.0, spans[(99 * len(spans)) // 100] if spans else 0) * 1.05)
    ax.grid(alpha=0.3)
    ax.legend(fontsize="small", loc="upper right")
    return figure_png(fig)


def colour_plot(events, until_s):
    """Colours of the new rows and of the board at each new line against the round time, with the colour curve."""
    fig, ax = plt.subplots(figsize=(11, 4.5))
    # The curve first, wide and pale, so the measured lines that follow it stay visible on top.
    xs, ys = step_curve(COLOUR_CURVE, until_s)
    ax.plot(xs, ys, drawstyle="steps-post", color="black", linewidth=7, alpha=0.25, label="curve: colours in play")
    for field, colour, label in (("board_colours", "tab:green", "colours on the board"),
                                 ("new_row_colours", "tab:orange", "colours in the new rows")):
        pts = [(e["at_seconds"], e[field]) for e in events if e["at_seconds"] <= until_s]
        c, lo, mid, hi = binned(pts, until_s)
        ax.fill_between(c, lo, hi, color=colour, alpha=0.2, step="mid")
        ax.plot(c, mid, color=colour, linewidth=2, drawstyle="steps-mid",
                label="%s: median and quartiles per %d s" % (label, BIN_SECONDS))
    ax.set_title("Colour count over a round, at every new line")
    ax.set_xlabel("round time (s)")
    ax.set_ylabel("colours")
    ax.set_xlim(0, until_s)
    ax.set_ylim(0, 8.8)
    ax.set_yticks(range(0, 9))
    ax.grid(alpha=0.3)
    ax.legend(fontsize="small", loc="lower right")
    return figure_png(fig)


def survival_plot(groups, until_s):
    """Share of the rounds still running at each round time, per group: how long the curves keep a player in."""
    fig, ax = plt.subplots(figsize=(11, 4))
    ax.set_prop_cycle(color=GROUP_COLOURS)
    steps = [until_s * i / 100.0 for i in range(101)]
    for k, rows in groups.items():
        n = len(rows)
        ax.plot(steps, [sum(1 for r in rows if r["game_seconds"] > t) / n for t in steps], label=k, linewidth=1)
    for bound, _ in INTERVAL_CURVE:
        if bound is not None and bound / 1000.0 < until_s:
            ax.axvline(bound / 1000.0, color="grey", linewidth=0.5, linestyle=":")
    ax.set_title("Rounds still running (dotted: the interval curve's steps)")
    ax.set_xlabel("round time (s)")
    ax.set_ylabel("share of rounds")
    ax.set_xlim(0, until_s)
    ax.set_ylim(0, 1.02)
    ax.grid(alpha=0.3)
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
    ap.add_argument("--out", default="balance-report", help="directory of report.html, rounds.csv and lines.csv")
    ap.add_argument("--png", action="store_true", help="also write each plot as a PNG file beside the page")
    a = ap.parse_args()
    if not os.access(a.bubble, os.X_OK):
        sys.exit("balance: no program at %s (build the bubble target first)" % a.bubble)
    pets = [int(p) for p in a.pets.split(",") if p]
    sets = a.boosters if a.boosters else [""]
    jobs = [(p, b) for b in sets for p in pets]
    rows, events = [], []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        for result, lines in pool.map(lambda job: play(a.bubble, a.assets, job[0], job[1], a.rounds, a.seed), jobs):
            rows += result
            events += lines
    if not rows:
        sys.exit("balance: no round was played")
    os.makedirs(a.out, exist_ok=True)
    with open(os.path.join(a.out, "rounds.csv"), "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=FIELDS)
        w.writeheader()
        w.writerows(rows)
    with open(os.path.join(a.out, "lines.csv"), "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=LINE_FIELDS)
        w.writeheader()
        w.writerows(events)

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
    until = round_time_limit(rows)
    curves_until = min(until, CURVE_PLOT_SECONDS)
    plots += [
        ("New-line interval over a round", interval_plot(events, curves_until)),
        ("Colour count over a round", colour_plot(events, curves_until)),
        ("Rounds still running", survival_plot(groups, until)),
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
        f.write("<p>%d rounds per group, seeds %d to %d, headless autoplay. Numbers: rounds.csv (one row a round) "
                "and lines.csv (one row for every insertion of new rows: round time, rows, timer or event, the "
                "curves' interval and colour count at that time, the colours of the new rows and of the board).</p>" %
                (a.rounds, a.seed, a.seed + a.rounds - 1))
        f.write("<table>%s</table>" % "".join(summary))
        for title, png in plots:
            if a.png:
                name = re.sub(r"[^a-z0-9]+", "-", title.lower()).strip("-") + ".png"
                with open(os.path.join(a.out, name), "wb") as p:
                    p.write(png)
            f.write("<h2>%s</h2><img alt='%s' src='data:image/png;base64,%s'>" %
                    (title, title, base64.b64encode(png).decode()))
        f.write("</body></html>\n")
    print("balance: %d rounds in %s" % (len(rows), os.path.join(a.out, "report.html")))


if __name__ == "__main__":
    main()
