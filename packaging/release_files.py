#!/usr/bin/env python3
"""Makes the files of a version that are written from CHANGELOG.md and the
templates in packaging/: the Debian changelog (changelog.gz), the AppStream
metainfo and the man page (clockmaker.6 and clockmaker.6.gz). Compressed files
carry no name and no time, so the same input gives the same bytes.

usage: release_files.py OUT_DIR SOURCE_DIR VERSION MAINTAINER HOMEPAGE APP_ID
"""
import datetime
import gzip
import os
import re
import sys
import textwrap
from xml.sax.saxutils import escape

HEADING = re.compile(r"^## (\d+\.\d+\.\d+) - (\d{4}-\d{2}-\d{2})\s*$")
SCREENSHOTS = (  # docs/screenshots/NAME.png, with its caption; the first is the default
    ("hall", "The hall, the first room, with the bar of things found"),
    ("kitchen", "The kitchen"),
    ("hall_table", "A close-up of the hall table"),
    ("panel_dice_card", "The inspection panel with a card found in the house"),
    ("options", "The options menu"),
    ("title", "The title screen"),
)


def fail(message):
    sys.exit("release_files.py: " + message)


def read_changelog(path):
    """[(version, date, paragraph, [item, ...])], newest first, as the file has them."""
    versions = []
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    current = None
    for number, line in enumerate(lines, 1):
        m = HEADING.match(line)
        if m:
            current = {"version": m.group(1), "date": m.group(2), "text": [], "items": []}
            versions.append(current)
            continue
        if line.startswith("## "):
            fail("%s:%d: a version's heading is '## X.Y.Z - YYYY-MM-DD': %s" % (path, number, line))
        if current is None or not line.strip():
            continue
        if line.startswith("- "):
            current["items"].append(line[2:].strip())
        elif line.startswith("  ") and current["items"]:
            current["items"][-1] += " " + line.strip()
        elif current["items"]:
            fail("%s:%d: after the list of a version only indented lines continue an item" % (path, number))
        else:
            current["text"].append(line.strip())
    for v in versions:
        try:
            datetime.date.fromisoformat(v["date"])
        except ValueError as e:
            fail("%s: version %s: %s is no date (%s)" % (path, v["version"], v["date"], e))
        v["text"] = " ".join(v["text"])
    return versions


def plain(text):
    return text.replace("`", "")


def debian_changelog(versions, maintainer):
    out = []
    for v in versions:
        out.append("clockmaker (%s) unstable; urgency=medium\n\n" % v["version"])
        for entry in ([v["text"]] if v["text"] else []) + v["items"]:
            out.append(textwrap.fill(plain(entry), width=78, initial_indent="  * ", subsequent_indent="    ",
                                     break_on_hyphens=False) + "\n")
        day = datetime.datetime.strptime(v["date"], "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
        # The day and month names in English whatever the locale.
        stamp = "%s, %02d %s %d 00:00:00 +0000" % (
            ("Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun")[day.weekday()], day.day,
            ("Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec")[day.month - 1],
            day.year)
        out.append("\n -- %s  %s\n\n" % (maintainer, stamp))
    return "".join(out).rstrip("\n") + "\n"


def metainfo_releases(versions):
    out = []
    for v in versions:
        out.append('    <release version="%s" date="%s">\n      <description>\n' % (v["version"], v["date"]))
        if v["text"]:
            out.append("        <p>%s</p>\n" % escape(plain(v["text"])))
        if v["items"]:
            out.append("        <ul>\n")
            out.extend("          <li>%s</li>\n" % escape(plain(i)) for i in v["items"])
            out.append("        </ul>\n")
        out.append("      </description>\n    </release>\n")
    return "".join(out).rstrip("\n")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        fail("%s is not a PNG picture" % path)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def metainfo_screenshots(source, homepage):
    out = []
    for i, (name, caption) in enumerate(SCREENSHOTS):
        kind = ' type="default"' if i == 0 else ""
        width, height = png_size(os.path.join(source, "docs", "screenshots", name + ".png"))
        out.append('    <screenshot%s>\n      <caption>%s</caption>\n'
                   '      <image type="source" width="%d" height="%d">%sscreenshots/%s.png</image>\n'
                   '    </screenshot>\n' % (kind, escape(caption), width, height, escape(homepage), name))
    return "".join(out).rstrip("\n")


def fill(template, values):
    with open(template, encoding="utf-8") as f:
        text = f.read()
    for key, value in values.items():
        text = text.replace("@%s@" % key, value)
    left = re.findall(r"@[A-Z_]+@", text)
    if left:
        fail("%s: nothing fills %s" % (template, ", ".join(sorted(set(left)))))
    return text


def write(path, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def gzipped(text):
    # The same as gzip -9n: no file name, no time.
    return gzip.compress(text.encode("utf-8"), 9, mtime=0)


def main():
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    out, source, version, maintainer, homepage, app_id = sys.argv[1:]
    if not homepage.endswith("/"):
        homepage += "/"
    versions = read_changelog(os.path.join(source, "CHANGELOG.md"))
    if not versions or versions[0]["version"] != version:
        fail("CHANGELOG.md's newest section is not for version %s" % version)
    for name, _ in SCREENSHOTS:
        if not os.path.isfile(os.path.join(source, "docs", "screenshots", name + ".png")):
            fail("docs/screenshots/%s.png is missing" % name)
    release = versions[0]
    os.makedirs(out, exist_ok=True)
    write(os.path.join(out, "changelog.gz"), gzipped(debian_changelog(versions, maintainer)))
    packaging = os.path.join(source, "packaging")
    write(os.path.join(out, app_id + ".metainfo.xml"),
          fill(os.path.join(packaging, "clockmaker.metainfo.xml.in"),
               {"APP_ID": app_id, "HOMEPAGE": escape(homepage), "SCREENSHOTS": metainfo_screenshots(source, homepage),
                "RELEASES": metainfo_releases(versions)}))
    page = fill(os.path.join(packaging, "clockmaker.6.in"), {"VERSION": version, "DATE": release["date"]})
    write(os.path.join(out, "clockmaker.6"), page)
    write(os.path.join(out, "clockmaker.6.gz"), gzipped(page))


if __name__ == "__main__":
    main()
