#!/usr/bin/env python3
"""scripts/check-includes on a small tree of three rows, the middle one of two folders."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-includes"

ARCHITECTURE = """# Architecture

## Layers

| Folders in `src/` | Hold |
|---|---|
| `top/` | the screens |
| `left/`, `right/` | two neighbours |
| `base/` | what all use |

## Who owns what

| `elsewhere/` | a table of another section names no layer |
"""

CLEAN = {
    "top/screen.cpp": '#include "top/screen.hpp"\n#include "left/left.hpp"\n#include "base/base.hpp"\n',
    "top/screen.hpp": "#pragma once\n#include <vector>\n",
    "left/left.hpp": '#pragma once\n#include "base/base.hpp"\n',
    "left/left.cpp": '#include "left/left.hpp"\n#include <nlohmann/json.hpp>\n',
    "right/right.cpp": '#include "base/base.hpp"\n',
    "base/base.hpp": "#pragma once\n#include <string>\n",
}


class CheckIncludes(unittest.TestCase):
    def run_on(self, files, architecture=ARCHITECTURE):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "docs").mkdir()
            (root / "docs" / "architecture.md").write_text(architecture)
            for name, text in files.items():
                path = root / "src" / name
                path.parent.mkdir(parents=True, exist_ok=True)
                if text is not None:
                    path.write_text(text)
            result = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
            return result.returncode, result.stdout

    def test_includes_down_the_rows_and_within_a_folder_pass(self):
        self.assertEqual(self.run_on(CLEAN), (0, ""))

    def test_each_fault_fails_with_its_place_and_reason(self):
        cases = [
            # (file, its text, what the report says)
            ("left/sideways.cpp", '#include "right/right.hpp"\n',
             "src/left/sideways.cpp:1: right/right.hpp: left/ and right/ share a row"),
            ("right/sideways.hpp", '#pragma once\n#include "left/left.hpp"\n',
             "src/right/sideways.hpp:2: left/left.hpp: right/ and left/ share a row"),
            ("base/up.cpp", '#include "left/left.hpp"\n', "src/base/up.cpp:1: left/left.hpp: base/ lies beneath left/"),
            ("left/up.cpp", '#include "top/screen.hpp"\n', "src/left/up.cpp:1: top/screen.hpp: left/ lies beneath top/"),
            ("base/angled.cpp", "#include <top/screen.hpp>\n", "include our headers in quotes"),
            ("top/relative.cpp", '#include "../base/base.hpp"\n', "include our headers by their path from src/"),
            ("top/unknown.cpp", '#include "elsewhere/x.hpp"\n', "include our headers by their path from src/"),
            ("left/window.cpp", "#include <SDL2/SDL.h>\n", "only engine/ and platform/ use SDL, GL and curl"),
            ("left/heavy.hpp", "#include <nlohmann/json.hpp>\n", "this library stays out of headers"),
            ("loose.cpp", "#include <vector>\n", "sources lie in a folder of the layers"),
        ]
        for name, text, report in cases:
            with self.subTest(name):
                code, output = self.run_on({**CLEAN, name: text})
                self.assertEqual(code, 1)
                self.assertIn(report, output)
                self.assertEqual(len(output.splitlines()), 1, output)

    def test_the_table_and_the_tree_must_agree(self):
        code, output = self.run_on({**CLEAN, "extra/file.cpp": "\n"})
        self.assertEqual((code, output.strip()), (1, "src/extra/: no row of the layers in docs/architecture.md holds it"))

        without_right = {name: text for name, text in CLEAN.items() if not name.startswith("right/")}
        code, output = self.run_on(without_right)
        self.assertEqual(
            (code, output.strip()), (1, "docs/architecture.md: right/ has a row of the layers but is no folder of src/"))

        twice = ARCHITECTURE.replace("| `base/` |", "| `base/`, `left/` |")
        code, output = self.run_on(CLEAN, twice)
        self.assertEqual((code, output.strip()), (1, "docs/architecture.md: left/ has more than one row of the layers"))


if __name__ == "__main__":
    unittest.main()
