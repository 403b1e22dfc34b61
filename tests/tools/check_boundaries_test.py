#!/usr/bin/env python3
"""The boundary checks of tools/check_boundaries.py on small trees made here:
a clean tree passes, and each kind of crossing is reported with its file, its
line and both folders."""

import os
import re
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check_boundaries.py")

# A tree that keeps every rule, touching each of them from the allowed side.
CLEAN_TREE = {
    "draw/geometry.h": "#pragma once\n#include <cmath>\n",
    "platform/canvas.h": '#include "draw/geometry.h"\n',
    "runtime/clip.h": '#include "draw/geometry.h"\n#include "platform/canvas.h"\n#include "runtime/art/library.h"\n',
    "runtime/art/library.h": '#include <string>\n#include "nlohmann/json.hpp"\n',
    "runtime/art/loader.cpp": '#include "library.h"\n',
    "backends/native/file_store.h": '#include "platform/canvas.h"\n#include "runtime/clip.h"\n',
    "backends/headless/platform.h": '#include "backends/native/file_store.h"\n',
    "backends/web/web_app.h": '#include "backends/native/file_store.h"\n#include "backends/web/logic/store.h"\n',
    "backends/web/logic/store.h": '#include "runtime/clip.h"\n',
    "backends/desktop/app.h": '#include "backends/native/file_store.h"\n',
    "game/state/vars.h": '#include "runtime/clip.h"\n',
    "game/context/context.h": '#include "game/state/vars.h"\n',
    "game/device/sound.h": '#include "game/context/context.h"\n',
    "game/services/ads.h": '#include "game/device/sound.h"\n',
    "game/inventory/bar.h": '#include "game/services/ads.h"\n',
    "game/scenes/scene.h": '#include "game/inventory/bar.h"\n',
    "game/items/pickup.h": '#include "game/scenes/scene.h"\n#include "../scenes/scene.h"\n',
    "game/puzzles/dial.h": '#include "game/items/pickup.h"\n',
    "game/shell/root.h": '#include "game/puzzles/dial.h"\n#include "game/shell/root.h"\n',
    "game/game.h": '#include "game/shell/root.h"\n#include "game/state/vars.h"\n',
    "driver/session.h": '#include "game/game.h"\n#include "backends/headless/platform.h"\n',
    "app/main.cpp": textwrap.dedent(
        """\
        #include <fstream>
        #include "backends/desktop/app.h"
        #include "backends/web/web_app.h"
        #include "driver/session.h"
        int main() { return std::getenv("X") != nullptr; }
        """
    ),
    # Includes that are not code: a comment, a block comment, a string.
    "runtime/notes.cpp": textwrap.dedent(
        """\
        // #include "app/main.cpp"
        /* #include "game/game.h"
           #include "driver/session.h" */
        const char* kText = "#include \\"app/main.cpp\\"";
        """
    ),
}


def make_tree(base, files):
    for rel, text in files.items():
        path = os.path.join(base, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def run(*args):
    p = subprocess.run([sys.executable, SCRIPT, *args], capture_output=True, text=True)
    return p.returncode, p.stdout.splitlines()


class Includes(unittest.TestCase):
    def check(self, extra, scope="all"):
        with tempfile.TemporaryDirectory() as tmp:
            root = os.path.join(tmp, "src")
            make_tree(root, {**CLEAN_TREE, **extra})
            return run("includes", "--scope", scope, root), root

    def test_a_clean_tree_passes_in_every_scope(self):
        for scope in ("all", "tree", "game"):
            with self.subTest(scope=scope):
                (rc, out), _ = self.check({}, scope)
                self.assertEqual(out, [])
                self.assertEqual(rc, 0)

    # file, its text, the line of the crossing, the including folder, the included folder
    CROSSINGS = [
        ("draw/paint.h", '#include "platform/canvas.h"\n', 1, "draw", "platform"),
        ("platform/canvas.h", '#pragma once\n\n#include "runtime/clip.h"\n', 3, "platform", "runtime"),
        ("runtime/font.h", "#include <string>\n#include <backends/native/file_store.h>\n", 2, "runtime", "backends/native"),
        ("backends/native/mixer.h", '#include "backends/headless/platform.h"\n', 1, "backends/native", "backends/headless"),
        ("backends/web/web_app.h", '#include "backends/desktop/app.h"\n', 1, "backends/web", "backends/desktop"),
        ("backends/web/logic/store.h", '#include "backends/headless/platform.h"\n', 1, "backends/web", "backends/headless"),
        ("backends/web/hooks.cpp", '#include "game/game.h"\n', 1, "backends/web", "game"),
        ("backends/headless/platform.h", '#include "driver/session.h"\n', 1, "backends/headless", "driver"),
        ("backends/desktop/app.h", '#include "app/main.cpp"\n', 1, "backends/desktop", "app"),
        ("game/game.h", '#include "driver/session.h"\n', 1, "game", "driver"),
        ("game/state/progress.cpp", '#include "backends/native/file_store.h"\n', 1, "game/state", "backends/native"),
        ("game/items/pickup.cpp", '#include "backends/desktop/desktop_app.h"\n', 1, "game/items", "backends/desktop"),
        ("driver/session.h", '#include "app/main.cpp"\n', 1, "driver", "app"),
        ("game/device/sound.h", '// the shell\n#include "game/shell/root.h"\n', 2, "game/device", "game/shell"),
        ("game/state/vars.h", '#include "game/context/context.h"\n', 1, "game/state", "game/context"),
        ("game/items/pickup.h", '#include "../puzzles/dial.h"\n', 1, "game/items", "game/puzzles"),
        ("game/shell/root.h", '/* one\n   two */\n#include "game/game.h"\n', 3, "game/shell", "game"),
    ]

    def test_each_upward_include_is_reported_with_file_line_and_both_folders(self):
        for rel, text, line, here, there in self.CROSSINGS:
            with self.subTest(rel=rel, includes=there):
                (rc, out), root = self.check({rel: text})
                self.assertEqual(rc, 1)
                self.assertEqual(len(out), 1, out)
                self.assertTrue(out[0].startswith("%s/%s:%d: " % (root, rel, line)), out[0])
                self.assertRegex(out[0], re.escape("%s includes %s" % (here, there)) + "[,:]")

    def test_scopes_split_the_tree_from_the_order_inside_game(self):
        tree_crossing = {"backends/web/hooks.cpp": '#include "game/game.h"\n'}
        game_crossing = {"game/device/sound.h": '#include "game/shell/root.h"\n'}
        cases = [
            ("tree", tree_crossing, 1),
            ("tree", game_crossing, 0),
            ("game", tree_crossing, 0),
            ("game", game_crossing, 1),
            ("all", {**tree_crossing, **game_crossing}, 1),
        ]
        for scope, extra, rc_want in cases:
            with self.subTest(scope=scope, files=sorted(extra)):
                (rc, out), _ = self.check(extra, scope)
                self.assertEqual(rc, rc_want, out)
        (rc, out), _ = self.check({**tree_crossing, **game_crossing}, "all")
        self.assertEqual(len(out), 2, out)

    def test_files_outside_the_known_folders_are_reported(self):
        cases = [
            ("tools/helper.cpp", "tree", "is in no layer"),
            ("backends/android/app.cpp", "tree", "is in no backend"),
            ("game/extras/hint.cpp", "game", "game/extras is not in the order"),
        ]
        for rel, scope, why in cases:
            with self.subTest(rel=rel):
                (rc, out), root = self.check({rel: "int x;\n"}, scope)
                self.assertEqual(rc, 1)
                self.assertEqual(len(out), 1, out)
                self.assertTrue(out[0].startswith("%s/%s:" % (root, rel)), out[0])
                self.assertIn(why, out[0])


class Syscalls(unittest.TestCase):
    def scan(self, files):
        with tempfile.TemporaryDirectory() as tmp:
            root = os.path.join(tmp, "src")
            make_tree(root, files)
            rc, out = run("syscalls", root)
            return rc, [line[len(root) + 1 :] for line in out]

    # one line of code in runtime/x.cpp, the word the report must name
    BANNED = [
        ("#include <fstream>", "<fstream>"),
        ("#include <filesystem>", "<filesystem>"),
        ("#include <unistd.h>", "<unistd.h>"),
        ("#include <sys/stat.h>", "<sys/stat.h>"),
        ("FILE* f = fopen(name, mode);", "fopen"),
        ("std::ifstream in(name);", "ifstream"),
        ("std::ofstream out(name);", "ofstream"),
        ("std::fstream io(name);", "fstream"),
        ("namespace fs = std::filesystem;", "filesystem"),
        ("auto t = std::chrono::system_clock::now();", "system_clock"),
        ("auto t = std::chrono::steady_clock::now();", "steady_clock"),
        ("using Clock = std::chrono::high_resolution_clock;", "high_resolution_clock"),
        ("long t = time(nullptr);", "time"),
        ("long t = std::time(nullptr);", "time"),
        ("long t = ::time(nullptr);", "time"),
        ("if (clock() > 0) go();", "clock"),
        ("int r = rand() % 6;", "rand"),
        ("return rand();", "rand"),
        ("srand(42);", "srand"),
        ("std::random_device seed;", "random_device"),
        ("const char* h = std::getenv(\"HOME\");", "getenv"),
        ("setenv(\"A\", \"b\", 1);", "setenv"),
        ("system(\"ls\");", "system"),
        ("FILE* p = popen(\"ls\", \"r\");", "popen"),
        ("std::this_thread::sleep_for(ms);", "this_thread"),
    ]

    def test_each_banned_call_is_reported_with_its_line(self):
        for code, name in self.BANNED:
            with self.subTest(code=code):
                rc, out = self.scan({"runtime/x.cpp": "// a file\n\nvoid f() {\n" + code + "\n}\n"})
                self.assertEqual(rc, 1)
                self.assertEqual(len(out), 1, out)
                self.assertTrue(out[0].startswith("runtime/x.cpp:4: "), out[0])
                self.assertIn(name, out[0])

    def test_comments_strings_members_and_declarations_pass(self):
        text = textwrap.dedent(
            """\
            // time(nullptr) and getenv("X") are not for us; see std::random_device.
            /* fopen(name, "r");
               std::chrono::steady_clock::now(); */
            const char* kHelp = "call \\"system(0)\\" or rand";
            const char* kRaw = R"x(a ") + getenv(" )x";
            constexpr long kMax = 250'000;
            char quote = '"';
            std::int64_t time() const;
            PlayClock& clock() { return *clock_; }
            double Timer::time() const { return t_; }
            int r = dice.rand() + clock_.time() + timer->clock();
            std::int64_t nowUs = runtime.clock();
            int timeout(int ms);
            #include <chrono>
            #include <random>
            """
        )
        rc, out = self.scan({"runtime/ok.cpp": text, "draw/ok.h": text, "game/shell/ok.h": text})
        self.assertEqual(out, [])
        self.assertEqual(rc, 0)

    def test_a_call_after_a_digit_separator_or_quote_still_counts(self):
        lines = [
            "constexpr long kMax = 250'000; long t = time(nullptr);",
            "char q = '\\''; int r = rand();",
            "const char* s = \"it's\"; auto h = getenv(\"X\");",
        ]
        rc, out = self.scan({"game/state/env.cpp": "\n".join(lines) + "\n"})
        self.assertEqual(rc, 1)
        self.assertEqual(
            out,
            [
                "game/state/env.cpp:1: calls time() (clock)",
                "game/state/env.cpp:2: calls rand() (random)",
                "game/state/env.cpp:3: calls getenv() (environment)",
            ],
        )

    def test_only_draw_runtime_and_game_are_held_to_it(self):
        call = "FILE* f = fopen(name, mode);\n"
        files = {
            "draw/a.cpp": call,
            "runtime/art/b.cpp": call,
            "game/items/c.cpp": call,
            "game/d.cpp": call,
            "platform/e.h": call,
            "backends/native/f.cpp": call,
            "driver/g.cpp": call,
            "app/h.cpp": call,
        }
        rc, out = self.scan(files)
        self.assertEqual(rc, 1)
        self.assertEqual(
            sorted(line.split(":")[0] for line in out),
            ["draw/a.cpp", "game/d.cpp", "game/items/c.cpp", "runtime/art/b.cpp"],
        )


if __name__ == "__main__":
    unittest.main()
