#!/usr/bin/env python3
"""Makes the walkthrough page's pictures with the headless driver, from the play
script of the whole game, so that the page shows the game as it is.

The page (assets/pages/walkthrough.html) places each picture as
    <img src="walkthrough/NAME.png" data-step="N" ...>
and the play script (tests/scripts/playthrough.drv) numbers its steps in comments
("# 12: ...", "# 7-10: ...", "# 145"); a comment and the lines after it, up to
the next such comment, are the block of those steps. The picture NAME of step N
is taken in the block that holds N: just before the block's last tap on a
Down_btn (the close-up is still open, its work done), or at the block's end
when it closes nothing. The script runs as written, with its checks: a picture
is only ever taken of a game that plays as the script says.

usage:
  walkthrough_pictures.py write  [--clockmaker BIN] [--assets DIR] [--script FILE]
      renders every picture whose step the script reaches into
      assets/pages/walkthrough/ and removes the ones the page no longer uses
  walkthrough_pictures.py check  [...the same options]
      renders into a temporary folder and compares with the committed pictures;
      fails, naming each, when one differs, is missing or is left over. Pictures
      of steps the script does not reach yet are listed and must not be
      committed. Exits 77 (skipped) when there is no play script.
"""

import argparse
import html.parser
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
PAGE = ROOT / "assets/pages/walkthrough.html"
PICTURES = ROOT / "assets/pages/walkthrough"
SKIP = 77

# "# 7-10: ...", "# 2, 3: ...", "# 6": the numbers before the colon.
STEP_COMMENT = re.compile(r"^#\s*(\d+(?:\s*[-,]\s*\d+)*)\s*(?::|$)")


class Pictures(html.parser.HTMLParser):
    """The page's pictures: (name, step) in page order."""

    def __init__(self):
        super().__init__()
        self.found = []

    def handle_starttag(self, tag, attrs):
        if tag != "img":
            return
        a = dict(attrs)
        src = a.get("src", "")
        m = re.fullmatch(r"walkthrough/([a-z0-9-]+)\.png", src)
        if not m:
            return
        step = a.get("data-step")
        if step is None or not step.isdigit():
            sys.exit(f"the page's picture {src} has no data-step=\"N\"")
        self.found.append((m.group(1), int(step)))


def page_pictures(page):
    p = Pictures()
    p.feed(page.read_text(encoding="utf-8"))
    names = [n for n, _ in p.found]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        sys.exit(f"{page.name}: pictures used twice: {', '.join(sorted(dup))}")
    return p.found


def with_screenshots(script_lines, pictures, out_dir):
    """The script with a screenshot in the block of each picture's step; the pictures it reaches."""
    starts = []  # (line index, first step number) of each block
    last_step = -1
    for i, line in enumerate(script_lines):
        m = STEP_COMMENT.match(line)
        if m:
            numbers = [int(n) for n in re.findall(r"\d+", m.group(1))]
            starts.append((i, numbers[0]))
            last_step = max(last_step, *numbers)
    inserts = {}  # line index -> names to take before it (len(lines): at the end)
    reached, unreached = [], []
    for name, step in pictures:
        blocks = [k for k, (_, first) in enumerate(starts) if first <= step]
        if step > last_step or not blocks:
            unreached.append((name, step))
            continue
        k = blocks[-1]
        begin = starts[k][0]
        end = starts[k + 1][0] if k + 1 < len(starts) else len(script_lines)
        closes = [i for i in range(begin, end) if re.match(r"^tap \S*Down_btn\s*$", script_lines[i])]
        at = closes[-1] if closes else end
        inserts.setdefault(at, []).append(name)
        reached.append(name)
    out = []
    for i in range(len(script_lines) + 1):
        for name in inserts.get(i, []):
            out.append(f"screenshot {out_dir / (name + '.png')}")
        if i < len(script_lines):
            out.append(script_lines[i])
    return out, reached, unreached, last_step


def render(args, pictures, out_dir):
    lines = pathlib.Path(args.script).read_text(encoding="utf-8").splitlines()
    script, reached, unreached, last = with_screenshots(lines, pictures, out_dir)
    run = subprocess.run(
        [args.clockmaker, "--headless", "--assets", args.assets, "--script", "-"],
        input="\n".join(script) + "\n",
        text=True,
        capture_output=True,
    )
    if run.returncode != 0:
        sys.stderr.write(run.stdout + run.stderr)
        sys.exit(f"the play script {args.script} did not run through: no pictures")
    for name, step in unreached:
        print(f"not yet: {name} (step {step}; the script ends at step {last})")
    return reached


def pixels(data):
    """(width, height, bytes per pixel, raw rows) of an 8-bit, non-interlaced PNG such as cairo writes."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, head = 8, b"", None
    while pos < len(data):
        n = int.from_bytes(data[pos : pos + 4], "big")
        kind, body = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            head = body
        elif kind == b"IDAT":
            idat += body
    w, h = int.from_bytes(head[0:4], "big"), int.from_bytes(head[4:8], "big")
    depth, colour, interlace = head[8], head[9], head[12]
    bpp = {2: 3, 6: 4}.get(colour)
    if depth != 8 or bpp is None or interlace:
        raise ValueError("not an 8-bit RGB or RGBA picture")
    raw, stride = zlib.decompress(idat), w * bpp
    out, prev = bytearray(), bytearray(stride)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p_ = a + b - c
                pa, pb, pc = abs(p_ - a), abs(p_ - b), abs(p_ - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += line
        prev = line
    return w, h, bpp, bytes(out)


def same_picture(a, b):
    """Equal, or differing only in the faint edge pixels that another build's rounding may give."""
    if a == b:
        return True
    wa, ha, pa, ra = pixels(a)
    wb, hb, pb, rb = pixels(b)
    if (wa, ha, pa) != (wb, hb, pb):
        return False
    off = sum(1 for x, y in zip(ra, rb) if abs(x - y) > 8)
    return off <= len(ra) // 1000


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("mode", choices=["write", "check"])
    ap.add_argument("--clockmaker", default=str(ROOT / "build/release/clockmaker"))
    ap.add_argument("--assets", default=str(ROOT / "build/release/assets"))
    ap.add_argument("--script", default=str(ROOT / "tests/scripts/playthrough.drv"))
    ap.add_argument("--page", default=str(PAGE), help="the walkthrough page (its tests use a stand-in)")
    ap.add_argument("--pictures", default=str(PICTURES), help="the folder of its pictures")
    args = ap.parse_args()
    page, folder = pathlib.Path(args.page), pathlib.Path(args.pictures)
    if not pathlib.Path(args.script).exists():
        print(f"SKIP: no play script {args.script}")
        return SKIP
    pictures = page_pictures(page)
    used = {n for n, _ in pictures}

    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        reached = render(args, pictures, tmp)
        committed = {p.stem for p in folder.glob("*.png")} if folder.is_dir() else set()
        if args.mode == "write":
            folder.mkdir(parents=True, exist_ok=True)
            for name in reached:
                (folder / f"{name}.png").write_bytes((tmp / f"{name}.png").read_bytes())
            for name in committed - set(reached):
                (folder / f"{name}.png").unlink()
                print(f"removed: {name}.png")
            print(f"wrote {len(reached)} pictures into {folder}/")
            return 0

        problems = []
        for name in reached:
            mine = folder / f"{name}.png"
            if not mine.exists():
                problems.append(f"{name}.png is missing")
            elif not same_picture(mine.read_bytes(), (tmp / f"{name}.png").read_bytes()):
                problems.append(f"{name}.png is not what the game shows now")
        for name in sorted(committed - set(reached)):
            why = "the page does not use it" if name not in used else "the script does not reach its step"
            problems.append(f"{name}.png is committed, but {why}")
        if problems:
            for p in problems:
                print(f"stale: {p}")
            print("Make them again with: tools/walkthrough_pictures.py write  (after a release build)")
            return 1
        print(f"ok: {len(reached)} pictures are what the game shows")
        return 0


if __name__ == "__main__":
    sys.exit(main())
