#!/usr/bin/env python3
"""tools/walkthrough_pictures.py on a stand-in: a short play script of the real
game in numbered steps and a page with three pictures, one of a step the script
does not reach. The pictures are written, found current, found stale when the
game would show something else, and a picture of an unreached step is refused.

usage: walkthrough_pictures_test.py CLOCKMAKER ASSET_DIR
"""

import pathlib
import subprocess
import sys
import tempfile

TOOL = pathlib.Path(__file__).resolve().parents[2] / "tools/walkthrough_pictures.py"

SCRIPT = """# A stand-in for the whole game's script.
# 0: the title, the instructions, the hall.
goto playpage
tap play_btn
tap next_btn
# 1-3: the hall table: the close-up, then back.
tap Hot_s1_2
expect MyVar.TopCount == 2
tap Symbol7_82/Down_btn
expect MyVar.TopCount == 0
"""

PAGE = """<!doctype html><title>stand-in</title>
<img src="walkthrough/hall.png" data-step="0" alt="">
<img src="walkthrough/table.png" data-step="2" alt="">
<img src="walkthrough/later.png" data-step="9" alt="">
"""


def run(bin_, assets, work, mode, script="play.drv"):
    r = subprocess.run(
        [sys.executable, str(TOOL), mode, "--clockmaker", bin_, "--assets", assets, "--script", str(work / script),
         "--page", str(work / "page.html"), "--pictures", str(work / "pictures")],
        capture_output=True, text=True)
    return r.returncode, r.stdout + r.stderr


def main():
    bin_, assets = sys.argv[1], sys.argv[2]
    failed = []

    def expect(what, ok, out):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            print(out)
            failed.append(what)

    with tempfile.TemporaryDirectory() as tmp:
        work = pathlib.Path(tmp)
        (work / "play.drv").write_text(SCRIPT)
        (work / "page.html").write_text(PAGE)

        rc, out = run(bin_, assets, work, "write")
        pics = sorted(p.name for p in (work / "pictures").glob("*.png"))
        expect("write takes the pictures of the steps the script reaches", rc == 0 and pics == ["hall.png", "table.png"], out)
        expect("the unreached step is named", "not yet: later (step 9; the script ends at step 3)" in out, out)
        hall, table = (work / "pictures/hall.png").read_bytes(), (work / "pictures/table.png").read_bytes()
        expect("the close-up's picture is taken before its Down_btn closes it", hall != table, out)

        rc, out = run(bin_, assets, work, "check")
        expect("check finds them current", rc == 0 and "ok: 2 pictures" in out, out)

        (work / "pictures/table.png").write_bytes(hall)
        rc, out = run(bin_, assets, work, "check")
        expect("check names a picture the game no longer shows", rc == 1 and "stale: table.png is not what" in out, out)

        (work / "pictures/table.png").write_bytes(table)
        (work / "pictures/later.png").write_bytes(hall)
        rc, out = run(bin_, assets, work, "check")
        expect("check refuses a picture of a step not reached", rc == 1 and "later.png is committed, but the script" in out, out)

        (work / "broken.drv").write_text(SCRIPT + "expect MyVar.TopCount == 5\n")
        rc, out = run(bin_, assets, work, "check", "broken.drv")
        expect("a script that fails its checks gives no pictures", rc != 0 and "did not run through" in out, out)

        rc, out = run(bin_, assets, work, "check", "missing.drv")
        expect("no script: skipped", rc == 77, out)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
