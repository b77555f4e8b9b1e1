#!/usr/bin/env python3
"""scripts/check-includes on a small tree of three rows, the middle one of two folders, with rooms inside them."""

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

## Rooms inside the folders

### `top/`

| Rooms of `top/`, highest first | Hold |
|---|---|
| `menus/` | menus, made of cards |
| `cards/`, `lists/` | two neighbours |

### `left/`

| Rooms of `left/`, highest first | Hold |
|---|---|
| `a/` | |
| `b/` | |
| `./` | what both use |

### `base/text/`

| Rooms of `base/text/`, highest first | Hold |
|---|---|
| `lines/` | lines, made of words |
| `glyphs/`, `words/` | two neighbours |

## Who owns what

| `elsewhere/` | a table of another section names no layer |
"""

CLEAN = {
    "top/screen.cpp": '#include "top/screen.hpp"\n#include "top/menus/menu.hpp"\n#include "left/a/a.hpp"\n',
    "top/screen.hpp": "#pragma once\n#include <vector>\n",
    "top/menus/menu.hpp": '#pragma once\n#include "top/cards/card.hpp"\n',
    "top/menus/deep/item.cpp": '#include "top/menus/deep/item.hpp"\n#include "top/lists/list.hpp"\n',
    "top/menus/deep/item.hpp": "#pragma once\n",
    "top/cards/card.hpp": '#pragma once\n#include "base/base.hpp"\n',
    "top/lists/list.hpp": '#pragma once\n#include "base/text/text.hpp"\n',
    "left/left.hpp": '#pragma once\n#include "base/base.hpp"\n',
    "left/left.cpp": '#include "left/left.hpp"\n#include <nlohmann/json.hpp>\n',
    "left/a/a.hpp": '#pragma once\n#include "left/b/b.hpp"\n#include "left/left.hpp"\n',
    "left/b/b.hpp": '#pragma once\n#include "left/left.hpp"\n',
    "right/right.cpp": '#include "base/base.hpp"\n',
    "base/base.hpp": "#pragma once\n#include <string>\n",
    "base/base.cpp": '#include "base/base.hpp"\n#include "base/text/text.hpp"\n',
    "base/text/text.hpp": "#pragma once\n",
    "base/text/lines/line.hpp": '#pragma once\n#include "base/text/words/word.hpp"\n',
    "base/text/words/word.hpp": "#pragma once\n",
    "base/text/glyphs/glyph.hpp": "#pragma once\n",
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
            # Inside a folder, by the order of the deepest folder that holds both files.
            ("top/cards/up.cpp", '#include "top/menus/menu.hpp"\n',
             "src/top/cards/up.cpp:1: top/menus/menu.hpp: top/cards/ lies beneath top/menus/"),
            ("top/lists/deep/sideways.cpp", '#include "top/cards/card.hpp"\n',
             "top/cards/card.hpp: top/lists/ and top/cards/ share a row, so neither includes the other"),
            ("top/menus/deep/up.cpp", '#include "top/menus/menu.hpp"\n',
             "top/menus/menu.hpp: top/menus/deep/ lies beneath top/menus/ (its own files)"),
            ("top/cards/to_files.cpp", '#include "top/screen.hpp"\n',
             "top/screen.hpp: top/cards/ lies beneath top/ (its own files)"),
            ("base/text/up.cpp", '#include "base/base.hpp"\n', "base/text/ lies beneath base/ (its own files)"),
            ("left/down_the_files.cpp", '#include "left/b/b.hpp"\n', "left/ (its own files) lies beneath left/b/"),
            ("left/b/up.cpp", '#include "left/a/a.hpp"\n', "left/b/ lies beneath left/a/"),
            # By the table of a folder inside a folder of the layers.
            ("base/text/words/up.cpp", '#include "base/text/lines/line.hpp"\n',
             "src/base/text/words/up.cpp:1: base/text/lines/line.hpp: base/text/words/ lies beneath base/text/lines/"),
            ("base/text/glyphs/sideways.cpp", '#include "base/text/words/word.hpp"\n',
             "base/text/glyphs/ and base/text/words/ share a row, so neither includes the other"),
        ]
        for name, text, report in cases:
            with self.subTest(name):
                code, output = self.run_on({**CLEAN, name: text})
                self.assertEqual(code, 1)
                self.assertIn(report, output)
                self.assertEqual(len(output.splitlines()), 1, output)

    def test_the_tables_and_the_tree_must_agree(self):
        cases = [
            # (files, architecture, the whole report)
            ({**CLEAN, "extra/file.cpp": "\n"}, ARCHITECTURE,
             "src/extra/: no row of the layers in docs/architecture.md holds it"),
            ({name: text for name, text in CLEAN.items() if not name.startswith("right/")}, ARCHITECTURE,
             "docs/architecture.md: right/ has a row of the layers but is no folder of src/"),
            (CLEAN, ARCHITECTURE.replace("| `base/` |", "| `base/`, `left/` |"),
             "docs/architecture.md: left/ has more than one row of the layers"),
            ({**CLEAN, "top/extra/file.cpp": "\n"}, ARCHITECTURE,
             "src/top/extra/: no row of top/'s rooms in docs/architecture.md holds it"),
            (CLEAN, ARCHITECTURE.replace("| `cards/`, `lists/` |", "| `cards/`, `lists/`, `gone/` |"),
             "docs/architecture.md: top/gone/ has a row of top/'s rooms but is no folder of src/"),
            (CLEAN, ARCHITECTURE.replace("| `b/` |", "| `b/`, `a/` |"),
             "docs/architecture.md: left/a/ has more than one row of left/'s rooms"),
            (CLEAN, ARCHITECTURE.replace("### `left/`", "### `nowhere/`"),
             "docs/architecture.md: nowhere/ has a table of rooms but is no folder of src/\n"
             "src/left/: its rooms have no order in docs/architecture.md"),
            ({**CLEAN, "base/more/file.cpp": "\n"}, ARCHITECTURE,
             "src/base/: its rooms have no order in docs/architecture.md"),
            ({**CLEAN, "base/text/extra/file.cpp": "\n"}, ARCHITECTURE,
             "src/base/text/extra/: no row of base/text/'s rooms in docs/architecture.md holds it"),
        ]
        for files, architecture, report in cases:
            with self.subTest(report):
                self.assertEqual(self.run_on(files, architecture), (1, report + "\n"))


if __name__ == "__main__":
    unittest.main()
