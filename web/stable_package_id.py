#!/usr/bin/env python3
"""Gives the preloaded data file's package a name made from its bytes: the
linker writes a random one into the program's script each time it links, so
that two builds of the same commit would differ in clockmaker.js (and in the
page and worker, which list its checksum). The name only has to change when
the data does, which one made from the data's digest does.

usage: stable_package_id.py SCRIPT.js DATA_FILE
"""
import hashlib
import re
import sys

PATTERN = re.compile(r'"package_uuid":\s*"[0-9a-fA-F-]{36}"')


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    script, data = sys.argv[1:]
    with open(data, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    name = "%s-%s-%s-%s-%s" % (digest[:8], digest[8:12], digest[12:16], digest[16:20], digest[20:32])
    with open(script, encoding="utf-8") as f:
        text = f.read()
    text, count = PATTERN.subn('"package_uuid":"%s"' % name, text)
    if count != 1:
        sys.exit("stable_package_id.py: %s names its data package %d times, not once" % (script, count))
    with open(script, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
