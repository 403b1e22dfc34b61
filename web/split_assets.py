#!/usr/bin/env python3
"""Splits the web assets in two, so the page can draw the boot loader before
the whole game has arrived.

The first part (BOOT_DIR, preloaded with the program) holds the boot loader
alone: boot/manifest.json lists boot/art.json, which holds the boot loader's
class with every class it places, and the fonts their texts use (in fonts/,
where the game reads them too). The second part (REST, one file fetched behind it) holds everything
else: the game's manifest, the art, the other fonts and the sounds, one file
after another; REST_INDEX lists them as [path, size] in that order.

usage: split_assets.py ASSETS_DIR BOOT_CLASS BOOT_DIR REST REST_INDEX
"""
import json
import os
import shutil
import sys

# Neither part: the build's marker, the site's icon, the walkthrough's pictures.
LEFT_OUT = (".stamp", "icon/", "pages/walkthrough/")


def classes_of(assets, manifest):
    classes = {}
    for rel in manifest["art"]:
        with open(os.path.join(assets, rel), encoding="utf-8") as f:
            for name, cls in json.load(f)["classes"].items():
                if name != "$comment":
                    classes[name] = cls
    return classes


def walk(value, key):
    """Every value of `key` anywhere inside `value`."""
    if isinstance(value, dict):
        for k, v in value.items():
            if k == key and isinstance(v, str):
                yield v
            else:
                yield from walk(v, key)
    elif isinstance(value, list):
        for v in value:
            yield from walk(v, key)


def boot_closure(classes, root):
    """The root class and every class it places, however deep."""
    seen, todo = {}, [root]
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        if name not in classes:
            sys.exit("split_assets.py: class %s is in no art file" % name)
        seen[name] = classes[name]
        todo.extend(walk(classes[name], "class"))
    return dict(sorted(seen.items()))


def files_under(assets):
    for top, dirs, names in os.walk(assets):
        dirs.sort()
        for n in sorted(names):
            yield os.path.relpath(os.path.join(top, n), assets).replace(os.sep, "/")


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    assets, root, boot_dir, rest, rest_index = sys.argv[1:]
    with open(os.path.join(assets, "manifest.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    boot = boot_closure(classes_of(assets, manifest), root)
    fonts = {}
    for key in sorted(set(walk(boot, "font"))):
        if key not in manifest["fonts"]:
            sys.exit("split_assets.py: the boot loader uses font %s, which the manifest does not list" % key)
        fonts[key] = manifest["fonts"][key]
    boot_manifest = {"stage": manifest["stage"], "fonts": fonts, "art": ["boot/art.json"]}

    shutil.rmtree(boot_dir, ignore_errors=True)
    os.makedirs(os.path.join(boot_dir, "boot"))
    with open(os.path.join(boot_dir, "boot", "manifest.json"), "w", encoding="utf-8") as f:
        json.dump(boot_manifest, f, indent=1)
    with open(os.path.join(boot_dir, "boot", "art.json"), "w", encoding="utf-8") as f:
        json.dump({"classes": boot}, f, separators=(",", ":"))

    first = set(fonts.values())
    index, blob = [], bytearray()
    for rel in files_under(assets):
        if rel.startswith(LEFT_OUT):
            continue
        src = os.path.join(assets, rel)
        if rel in first:
            dst = os.path.join(boot_dir, rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copyfile(src, dst)
            continue
        with open(src, "rb") as f:
            data = f.read()
        index.append([rel, len(data)])
        blob += data
    os.makedirs(os.path.dirname(os.path.abspath(rest)), exist_ok=True)
    write_if_changed(rest, bytes(blob))
    write_if_changed(rest_index, (json.dumps(index, separators=(",", ":")) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main()
