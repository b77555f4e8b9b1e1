#!/usr/bin/env python3
"""scripts/check-guides on a small tree of one source file and one guide."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

PROJECT = Path(__file__).resolve().parents[2]
SCRIPT = PROJECT / "scripts" / "check-guides"

SOURCE = """#include "wallet.hpp"

namespace jigsaw {

class Wallet final {
public:
    void Add(int coins) {
        _coins += coins;
        if (_coins > 1000)
            Log("a rich player, whose line the formatter breaks where it stands, not there", _coins);
    }

private:
    int _coins = 0;
};

}  // namespace jigsaw
"""


def guide(*blocks):
    return "# Wallet\n\n" + "\n".join(f"Some words.\n\n```cpp\n{block}```\n" for block in blocks)


class CheckGuides(unittest.TestCase):
    def run_on(self, text):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / ".clang-format").write_text((PROJECT / ".clang-format").read_text())
            (root / "src").mkdir()
            (root / "src" / "wallet.cpp").write_text(SOURCE)
            (root / "docs").mkdir()
            (root / "docs" / "wallet.md").write_text(text)
            (root / "README.md").write_text("# Readme\n\n```sh\nnot checked\n```\n")
            result = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
            return result.returncode, result.stdout

    def test_a_cut_of_the_source_passes_at_any_depth_and_across_gaps(self):
        whole = "class Wallet final {\npublic:\n    void Add(int coins) {\n        ...\n    }\n...\n};\n"
        member = "void Add(int coins) {\n    _coins += coins;\n    ...\n}\n"
        deep = ("if (_coins > 1000)\n"
                "    Log(\"a rich player, whose line the formatter breaks where it stands, not there\", _coins);\n")
        code, output = self.run_on(guide(whole, member, deep))
        self.assertEqual((code, output.splitlines()[-1]), (0, "3 examples, 0 faults"), output)

    def test_code_that_no_source_holds_fails(self):
        for block in ("void Add(int coins) {\n    _coins -= coins;\n}\n",  # changed
                      "_coins += coins;\nLog(_coins);\n",  # lines that are not together
                      "private:\n    int _coins = 0;\n...\nvoid Add(int coins) {\n"):  # out of order
            code, output = self.run_on(guide(block))
            self.assertEqual(code, 1, block)
            self.assertIn("docs/wallet.md:5: the example stands in no source file", output)

    def test_a_block_that_the_formatter_would_change_fails(self):
        code, output = self.run_on(guide("int   Twice(int x) { return 2*x; }\n"))
        self.assertEqual(code, 1)
        self.assertIn("docs/wallet.md:5: the example is not as clang-format leaves it", output)


if __name__ == "__main__":
    unittest.main()
