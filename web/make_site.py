#!/usr/bin/env python3
"""Finishes the web site folder after the link: the icons rendered from the
game's vector icon, the web app manifest, the page and the offline worker with
this build's listing (each file's address carries its content hash), and a
.gz and a .br copy of every file that compresses.

usage: CLOCKMAKER_VERSION=X.Y.Z make_site.py SITE_DIR WEB_SRC_DIR ICON_SVG REST_INDEX
  CLOCKMAKER_VERSION, the game's version, goes into the manifest and the page.
  SITE_DIR holds clockmaker.js, clockmaker.wasm, clockmaker.data (the boot
  loader's assets) and clockmaker.rest.data (the others, one after another, as
  REST_INDEX lists them; web/split_assets.py makes both).
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

ICON_SIZES = (192, 512)
# The boot loader's colours.
BACKGROUND = "#1e120a"
THEME = "#1e120a"
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest", ".svg")


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def write_if_changed(path, data):
    if isinstance(data, str):
        data = data.encode("utf-8")
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def versioned(site, name):
    return name + "?v=" + sha256(os.path.join(site, name))[:16]


def render_icons(site, svg):
    tool = shutil.which("rsvg-convert")
    if not tool:
        sys.exit("make_site.py: rsvg-convert is missing: install librsvg2-bin")
    shutil.copyfile(svg, os.path.join(site, "icon.svg"))
    for size in ICON_SIZES:
        out = os.path.join(site, "icon-%d.png" % size)
        subprocess.run([tool, "-w", str(size), "-h", str(size), "-o", out + ".tmp", svg], check=True)
        os.replace(out + ".tmp", out)


def compress(site):
    brotli = shutil.which("brotli")
    if not brotli:
        sys.exit("make_site.py: brotli is missing: install brotli")
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if not name.endswith(COMPRESSED) or not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            raw = f.read()
        write_if_changed(path + ".gz", gzip.compress(raw, 9, mtime=0))
        subprocess.run([brotli, "-f", "-q", "11", "-o", path + ".br", path], check=True)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    site, src, svg, rest_index = sys.argv[1:]
    release = os.environ.get("CLOCKMAKER_VERSION", "")
    if not release:
        sys.exit("make_site.py: CLOCKMAKER_VERSION (the game's version) is not set")
    for n in ("clockmaker.js", "clockmaker.wasm", "clockmaker.data", "clockmaker.rest.data"):
        if not os.path.isfile(os.path.join(site, n)):
            sys.exit("make_site.py: %s/%s is missing" % (site, n))
    render_icons(site, svg)

    icons = [{"src": versioned(site, "icon-%d.png" % s), "sizes": "%dx%d" % (s, s), "type": "image/png",
              "purpose": "any"} for s in ICON_SIZES]
    icons.append({"src": versioned(site, "icon.svg"), "sizes": "any", "type": "image/svg+xml", "purpose": "any"})
    manifest = {
        "name": "The Clockmaker's House",
        "short_name": "Clockmaker",
        "version": release,
        "description": "A point-and-click room escape: find the key and escape the clockmaker's house.",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "background_color": BACKGROUND,
        "theme_color": THEME,
        "icons": icons,
    }
    write_if_changed(os.path.join(site, "manifest.webmanifest"), json.dumps(manifest, indent=2) + "\n")

    files = {}
    keys = ("js", "wasm", "data", "rest")
    for key in keys:
        name = "clockmaker." + ("rest.data" if key == "rest" else key)
        path = os.path.join(site, name)
        digest = sha256(path)
        files[key] = {"url": name + "?v=" + digest[:16], "size": os.path.getsize(path), "sha256": digest}
    # Where each of the rest's files lies in it; the file's digest covers the bytes, the page the listing.
    with open(rest_index, encoding="utf-8") as f:
        files["rest"]["index"] = json.load(f)
    if sum(size for _, size in files["rest"]["index"]) != files["rest"]["size"]:
        sys.exit("make_site.py: %s does not list clockmaker.rest.data as it is" % rest_index)
    listing = [files[k]["url"] for k in keys]
    listing += [i["src"] for i in icons]
    with open(os.path.join(site, "manifest.webmanifest"), "rb") as f:
        listing_key = "\n".join(listing) + "\n" + hashlib.sha256(f.read()).hexdigest()
    listing_key += "\n" + json.dumps(files["rest"]["index"])
    listing.append("manifest.webmanifest")

    with open(os.path.join(src, "index.html"), encoding="utf-8") as f:
        page = f.read()
    # The version covers every file the worker keeps and the page itself.
    version = hashlib.sha256((page + listing_key).encode("utf-8")).hexdigest()[:16]
    site_json = json.dumps({"version": version, "files": files}, separators=(",", ":"))
    page = (page.replace("@SITE@", site_json).replace("@RELEASE@", release)
            .replace("@ICON_SMALL@", icons[0]["src"]).replace("@ICON_LARGE@", icons[1]["src"]))
    write_if_changed(os.path.join(site, "index.html"), page)

    with open(os.path.join(src, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(listing))
    write_if_changed(os.path.join(site, "sw.js"), worker)
    compress(site)
    print("web site %s: version %s" % (site, version))


if __name__ == "__main__":
    main()
