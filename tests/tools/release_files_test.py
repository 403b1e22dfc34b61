#!/usr/bin/env python3
"""packaging/release_files.py on small source trees made here: the Debian
changelog, the AppStream releases and the manual page come from CHANGELOG.md
and the version; a version without its section, or a section it cannot read,
is refused with the reason."""

import gzip
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCRIPT = os.path.join(TOP, "packaging", "release_files.py")
MAINTAINER = "The Clockmaker's House developers <developers@example.org>"
APP_ID = "org.example.clockmaker"

CHANGELOG = """# Changelog

Text before the first version is not part of any.

## 1.1.0 - 2027-02-28

Second: a paragraph
on two lines.

- A long item that goes on and on about what it brought, well past the width of a Debian changelog line
  and continues on an indented line with `code` & <angle brackets>.
- A short one.

## 1.0.0 - 2027-01-04

- The first.
"""


class ReleaseFilesTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)
        self.src = os.path.join(self.tmp, "src")
        shutil.copytree(os.path.join(TOP, "packaging"), os.path.join(self.src, "packaging"))
        shutil.copytree(os.path.join(TOP, "docs", "screenshots"), os.path.join(self.src, "docs", "screenshots"))
        self.out = os.path.join(self.tmp, "out")
        # What of a PNG picture its size is read from: the signature and the header chunk.
        with open(os.path.join(self.src, "docs", "screenshots", "kitchen.png"), "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + (13).to_bytes(4, "big") + b"IHDR" + (1600).to_bytes(4, "big") +
                    (960).to_bytes(4, "big") + b"\x08\x02\x00\x00\x00")

    def run_script(self, changelog, version):
        with open(os.path.join(self.src, "CHANGELOG.md"), "w", encoding="utf-8") as f:
            f.write(changelog)
        return subprocess.run([sys.executable, SCRIPT, self.out, self.src, version, MAINTAINER,
                               "https://example.org/site", APP_ID], capture_output=True, text=True)

    def test_the_files_of_a_version(self):
        result = self.run_script(CHANGELOG, "1.1.0")
        self.assertEqual(result.returncode, 0, result.stderr)
        with gzip.open(os.path.join(self.out, "changelog.gz"), "rt", encoding="utf-8") as f:
            changelog = f.read()
        lines = changelog.splitlines()
        self.assertEqual(lines[0], "clockmaker (1.1.0) unstable; urgency=medium")
        self.assertIn("  * Second: a paragraph on two lines.", lines)
        self.assertIn("  * A short one.", lines)
        self.assertIn(" -- %s  Sun, 28 Feb 2027 00:00:00 +0000" % MAINTAINER, lines)  # 28 Feb 2027 is a Sunday
        self.assertIn(" -- %s  Mon, 04 Jan 2027 00:00:00 +0000" % MAINTAINER, lines)
        self.assertTrue(changelog.index("(1.1.0)") < changelog.index("(1.0.0)"))
        # The changes' lines fit in 80 columns (the trailer, with its address, may be longer).
        self.assertLessEqual(max(len(line) for line in lines if line.startswith("  ")), 80)
        self.assertNotIn("`", changelog)
        self.assertNotIn("Text before", changelog)

        root = ET.parse(os.path.join(self.out, APP_ID + ".metainfo.xml")).getroot()
        self.assertEqual(root.findtext("id"), APP_ID)
        self.assertEqual(root.find("launchable").text, APP_ID + ".desktop")
        releases = [(r.get("version"), r.get("date")) for r in root.iter("release")]
        self.assertEqual(releases, [("1.1.0", "2027-02-28"), ("1.0.0", "2027-01-04")])
        items = [li.text for li in root.find("releases/release/description/ul")]
        self.assertEqual(items[0].split(" with ")[-1], "code & <angle brackets>.")
        # Each picture's size as its file has it (the kitchen's is drawn twice as large here).
        sizes = {i.text.rsplit("/", 1)[1]: (i.get("width"), i.get("height")) for i in root.iter("image")}
        self.assertEqual(sizes["kitchen.png"], ("1600", "960"))
        images = [i.text for i in root.iter("image")]
        self.assertEqual(images[0], "https://example.org/site/screenshots/hall.png")
        self.assertTrue(all(os.path.isfile(os.path.join(self.src, "docs", "screenshots", os.path.basename(i)))
                            for i in images))

        with open(os.path.join(self.out, "clockmaker.6"), encoding="utf-8") as f:
            page = f.read()
        self.assertIn('.TH CLOCKMAKER 6 "2027-02-28" "clockmaker 1.1.0"', page)
        with gzip.open(os.path.join(self.out, "clockmaker.6.gz"), "rt", encoding="utf-8") as f:
            self.assertEqual(f.read(), page)
        # Compressed without a name or a time: the same input, the same bytes.
        with open(os.path.join(self.out, "changelog.gz"), "rb") as f:
            first = f.read()
        self.assertEqual(first[4:8], b"\0\0\0\0")
        self.assertEqual(self.run_script(CHANGELOG, "1.1.0").returncode, 0)
        with open(os.path.join(self.out, "changelog.gz"), "rb") as f:
            self.assertEqual(f.read(), first)

    def test_what_is_refused(self):
        cases = [
            ("a version whose section is not the newest", CHANGELOG, "1.0.0",
             "CHANGELOG.md's newest section is not for version 1.0.0"),
            ("a version with no section", CHANGELOG, "2.0.0", "not for version 2.0.0"),
            ("no section at all", "# Changelog\n", "1.0.0", "not for version 1.0.0"),
            ("a heading without a date", "## 1.0.0\n- x\n", "1.0.0", "a version's heading is"),
            ("a date that is no date", "## 1.0.0 - 2027-02-30\n- x\n", "1.0.0", "2027-02-30"),
            ("a paragraph after the list", "## 1.0.0 - 2027-01-04\n- x\nstray\n", "1.0.0",
             "only indented lines continue an item"),
        ]
        for name, changelog, version, reason in cases:
            with self.subTest(name):
                result = self.run_script(changelog, version)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(reason, result.stderr)

    def test_a_template_placeholder_left_unfilled_is_refused(self):
        template = os.path.join(self.src, "packaging", "clockmaker.6.in")
        with open(template, "a", encoding="utf-8") as f:
            f.write(".\\\" @UNKNOWN@\n")
        result = self.run_script(CHANGELOG, "1.1.0")
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("nothing fills @UNKNOWN@", result.stderr)


if __name__ == "__main__":
    unittest.main()
