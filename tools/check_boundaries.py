#!/usr/bin/env python3
"""Checks the boundaries of the source tree (standard library only).

usage: check_boundaries.py includes [--scope all|tree|game] ROOT
       check_boundaries.py syscalls ROOT

ROOT is a source folder laid out like src/. Each problem is printed as
"FILE:LINE: what"; the exit code is 1 when there is one, 0 when there is none.

includes: a file may include only its own layer or a lower one. The layers,
bottom to top, are LAYERS below, the game and the backends on one level side by
side (LEVEL), so that neither includes the other; among the backends, native is
shared by the others, which never include one another. Inside game/ the folders form layers
of their own (GAME_ORDER) with the files directly in game/ on top.
--scope tree checks only the layers of the tree, --scope game only the order
inside game/.

syscalls: draw/, runtime/ and game/ run on the game's own clock and reach the
system only through the platform interfaces, so they call no file, clock,
random, environment or process function of the system. Comments and string
literals do not count.
"""

import argparse
import os
import re
import sys

# The layers of the tree, bottom to top. The game and the backends stand side by
# side on one level: neither includes the other, and only the driver and the app
# above them see both.
LAYERS = ["draw", "platform", "runtime", "backends", "game", "driver", "app"]
LEVEL = {"draw": 0, "platform": 1, "runtime": 2, "backends": 3, "game": 3, "driver": 4, "app": 5}

# The backends: native is below the others, which sit side by side.
SHARED_BACKEND = "native"
BACKENDS = ["native", "headless", "web", "desktop"]

# The folders of game/, bottom to top; the files directly in game/ are above them all.
GAME_ORDER = [
    "state",
    "context",
    "device",
    "services",
    "inventory",
    "scenes",
    "items",
    "puzzles",
    "steps",
    "shell",
]

SOURCE_SUFFIXES = (".h", ".hpp", ".hh", ".inl", ".cpp", ".cc", ".cxx")


# ---- reading C++ sources ----


def code_only(text):
    """The text with comments and the insides of string and character literals
    blanked out (newlines kept, so offsets and line numbers stay the same)."""
    out = list(text)
    n = len(text)
    i = 0

    def blank(a, b):
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        c = text[i]
        nxt = text[i + 1] if i + 1 < n else ""
        if c == "/" and nxt == "/":
            j = text.find("\n", i)
            j = n if j < 0 else j
            blank(i, j)
            i = j
        elif c == "/" and nxt == "*":
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            blank(i, j)
            i = j
        elif c == '"':
            word = re.search(r"([A-Za-z0-9_]*)$", text[max(0, i - 3) : i]).group(1)
            if word in ("R", "u8R", "uR", "UR", "LR"):
                # Raw string: R"delim( ... )delim"
                open_paren = text.find("(", i)
                delim = text[i + 1 : open_paren] if open_paren >= 0 else ""
                end = text.find(")" + delim + '"', open_paren + 1) if open_paren >= 0 else -1
                j = n if end < 0 else end + len(delim) + 2
            else:
                j = i + 1
                while j < n and text[j] != '"' and text[j] != "\n":
                    j += 2 if text[j] == "\\" else 1
                j = min(j + 1, n)
            blank(i + 1, j - 1)
            i = j
        elif c == "'":
            # A quote inside a number is a digit separator (250'000).
            m = re.search(r"[A-Za-z0-9_.]*$", text[max(0, i - 64) : i])
            if m.group(0)[:1].isdigit():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != "'" and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            blank(i + 1, j - 1)
            i = j
        else:
            i += 1
    return "".join(out)


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


INCLUDE_RE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"\n]*)[>"]', re.M)


def includes(text):
    """(line, '"' or '<', path) of each #include outside comments."""
    code = code_only(text)
    found = []
    for m in INCLUDE_RE.finditer(code):
        # The path itself was blanked as a string literal: read it from the text.
        start, end = m.span(2)
        found.append((line_of(code, m.start()), m.group(1), text[start:end]))
    return found


def source_files(root, top=None):
    base = os.path.join(root, top) if top else root
    for folder, dirs, files in os.walk(base):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root).replace(os.sep, "/")


def read(root, rel):
    with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
        return f.read()


# ---- include boundaries ----


class Place:
    """Where a file sits: its layer, and inside backends/ or game/ its part."""

    def __init__(self, rel):
        parts = rel.split("/")
        self.layer = parts[0] if len(parts) > 1 and parts[0] in LAYERS else None
        self.part = None  # the backend, or the game folder ("" for files directly in game/)
        self.problem = None
        if self.layer is None:
            self.problem = "%s is in no layer (the layers are %s)" % (rel, ", ".join(LAYERS))
        elif self.layer == "backends":
            if len(parts) < 3 or parts[1] not in BACKENDS:
                self.problem = "%s is in no backend (the backends are %s)" % (rel, ", ".join(BACKENDS))
            else:
                self.part = parts[1]
        elif self.layer == "game":
            if len(parts) == 2:
                self.part = ""
            elif parts[1] in GAME_ORDER:
                self.part = parts[1]
            else:
                self.problem = "game/%s is not in the order of the game's folders (%s)" % (
                    parts[1],
                    ", ".join(GAME_ORDER),
                )

    def folder(self):
        if self.part:
            return self.layer + "/" + self.part
        return self.layer

    def game_rank(self):
        return len(GAME_ORDER) if self.part == "" else GAME_ORDER.index(self.part)


def target_of(root, rel, kind, path):
    """The root-relative path an include names, or None when it is not ours."""
    first = path.split("/")[0]
    if first in LAYERS:
        return os.path.normpath(path).replace(os.sep, "/")
    if kind == '"':
        here = os.path.dirname(rel)
        candidate = os.path.normpath(os.path.join(here, path)).replace(os.sep, "/")
        if not candidate.startswith("../") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def include_problem(src, dst, scope):
    """Why src may not include dst, or None."""
    a, b = src.folder(), dst.folder()
    if scope in ("all", "tree"):
        if LEVEL[dst.layer] > LEVEL[src.layer]:
            return "%s includes %s, a higher layer" % (a, b)
        if LEVEL[dst.layer] == LEVEL[src.layer] and dst.layer != src.layer:
            return "%s includes %s: the game and the backends stand side by side and neither includes the other" % (a, b)
        if src.layer == dst.layer == "backends" and src.part != dst.part:
            if dst.part != SHARED_BACKEND:
                return "%s includes %s: a backend includes no other backend but %s" % (a, b, SHARED_BACKEND)
    if scope in ("all", "game") and src.layer == dst.layer == "game":
        if dst.game_rank() > src.game_rank():
            return "%s includes %s, a higher game folder" % (a, b)
    return None


def check_includes(root, scope):
    problems = []
    for rel in source_files(root):
        src = Place(rel)
        if src.problem:
            in_game = src.layer == "game"
            if scope == "all" or (scope == "game") == in_game:
                problems.append("%s:1: %s" % (rel, src.problem))
            continue
        for line, kind, path in includes(read(root, rel)):
            target = target_of(root, rel, kind, path)
            if target is None:
                continue
            dst = Place(target)
            if dst.problem:
                if scope == "all" or (scope == "game") == (dst.layer == "game"):
                    problems.append("%s:%d: includes %s: %s" % (rel, line, path, dst.problem))
                continue
            why = include_problem(src, dst, scope)
            if why:
                problems.append("%s:%d: %s (#include %s%s%s)" % (rel, line, why, kind, path, '"' if kind == '"' else ">"))
    return problems


# ---- system calls ----

# Folders that only see the system through the platform interfaces.
SYSCALL_FREE = ["draw", "runtime", "game"]

BANNED_HEADERS = {
    "fstream": "file streams",
    "filesystem": "the file system",
    "unistd.h": "POSIX system calls",
    "fcntl.h": "POSIX files",
    "dirent.h": "POSIX folders",
}
BANNED_HEADER_PREFIXES = {"sys/": "POSIX system calls"}

# Names that reach the system wherever they are written (types, namespaces).
BANNED_NAMES = {
    "ifstream": "file",
    "ofstream": "file",
    "fstream": "file",
    "filebuf": "file",
    "filesystem": "file",
    "system_clock": "clock",
    "steady_clock": "clock",
    "high_resolution_clock": "clock",
    "file_clock": "clock",
    "utc_clock": "clock",
    "this_thread": "clock",
    "random_device": "random",
}

# Functions of the C and POSIX libraries, flagged where they are called.
BANNED_CALLS = {
    "fopen": "file",
    "freopen": "file",
    "fdopen": "file",
    "tmpfile": "file",
    "tmpnam": "file",
    "opendir": "file",
    "time": "clock",
    "clock": "clock",
    "clock_gettime": "clock",
    "gettimeofday": "clock",
    "timespec_get": "clock",
    "sleep": "clock",
    "usleep": "clock",
    "nanosleep": "clock",
    "rand": "random",
    "srand": "random",
    "random": "random",
    "srandom": "random",
    "drand48": "random",
    "getenv": "environment",
    "secure_getenv": "environment",
    "setenv": "environment",
    "unsetenv": "environment",
    "putenv": "environment",
    "system": "process",
    "popen": "process",
}

# Words after which a name followed by "(" is still a call, not a declaration.
EXPRESSION_KEYWORDS = {"return", "co_return", "co_await", "co_yield", "throw", "case", "else", "do", "not", "and", "or"}

NAME_RE = re.compile(r"\b(%s)\b" % "|".join(sorted(BANNED_NAMES, key=len, reverse=True)))
CALL_RE = re.compile(r"\b(%s)\s*\(" % "|".join(sorted(BANNED_CALLS, key=len, reverse=True)))


def is_member(code, start):
    """Whether the name at start is reached through an object or a class other
    than std (a.time(), p->clock(), Timer::time())."""
    k = start - 1
    while k >= 0 and code[k] in " \t\n":
        k -= 1
    if k < 0:
        return False
    if code[k] == ".":
        return True
    if code[k] == ">" and k > 0 and code[k - 1] == "-":
        return True
    if code[k] == ":" and k > 0 and code[k - 1] == ":":
        m = re.search(r"([A-Za-z_][A-Za-z0-9_]*)\s*$", code[max(0, k - 200) : k - 1])
        return m is not None and m.group(1) != "std"
    return False


def is_declaration(code, start):
    """Whether the name at start is being declared: after a type (int time() const;),
    or after a pointer or reference type, written as clang-format writes it here
    (Clock& clock(), not a & clock() as in an expression)."""
    before = code[max(0, start - 200) : start]
    m = re.search(r"([A-Za-z_][A-Za-z0-9_]*)\s*$", before)
    if m is not None:
        return m.group(1) not in EXPRESSION_KEYWORDS
    return re.search(r"[A-Za-z0-9_>](\*|&|&&)\s+$", before) is not None


def check_syscalls(root):
    problems = []
    for top in SYSCALL_FREE:
        if not os.path.isdir(os.path.join(root, top)):
            continue
        for rel in source_files(root, top):
            text = read(root, rel)
            code = code_only(text)
            found = []
            for line, kind, path in includes(text):
                if kind != "<":
                    continue
                why = BANNED_HEADERS.get(path)
                for prefix, what in BANNED_HEADER_PREFIXES.items():
                    if path.startswith(prefix):
                        why = what
                if why:
                    found.append((line, "includes <%s> (%s)" % (path, why)))
            # Directives are not code: a banned header was reported above.
            body = INCLUDE_RE.sub(lambda m: " " * len(m.group(0)), code)
            for m in NAME_RE.finditer(body):
                name = m.group(1)
                found.append((line_of(body, m.start()), "uses %s (%s)" % (name, BANNED_NAMES[name])))
            for m in CALL_RE.finditer(body):
                name = m.group(1)
                if is_member(body, m.start()) or is_declaration(body, m.start()):
                    continue
                found.append((line_of(body, m.start()), "calls %s() (%s)" % (name, BANNED_CALLS[name])))
            for line, what in sorted(found):
                problems.append("%s:%d: %s" % (rel, line, what))
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description="Checks the boundaries of the source tree.")
    sub = parser.add_subparsers(dest="check", required=True)
    inc = sub.add_parser("includes", help="which folder may include which")
    inc.add_argument("--scope", choices=["all", "tree", "game"], default="all")
    inc.add_argument("root")
    sys_ = sub.add_parser("syscalls", help="no system calls in draw/, runtime/ and game/")
    sys_.add_argument("root")
    args = parser.parse_args(argv)

    if not os.path.isdir(args.root):
        print("check_boundaries: %s is not a folder" % args.root, file=sys.stderr)
        return 2
    if args.check == "includes":
        problems = check_includes(args.root, args.scope)
    else:
        problems = check_syscalls(args.root)
    shown_root = args.root.rstrip("/")
    for p in problems:
        print(shown_root + "/" + p)
    if problems:
        print("%d problem(s)" % len(problems), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
