#!/usr/bin/env python3
"""The example checker's reading of documents: each case a text and the
examples (line, command, lines shown) it must find there."""
import unittest

import check_examples

CASES = [
    ("one example and what it prints", "Text:\n\n    $ alertsmith --code Hi\n    msgbox \"Hi\", 0,\"\"\n\nMore.\n",
     [(3, "alertsmith --code Hi", 'msgbox "Hi", 0,""')]),
    ("a command over two lines, then another example",
     "    $ alertsmith --input-box --x 1 \\\n          \"A\"\n    strInput = InputBox(\"A\", , , 1)\n"
     "    $ echo 'MsgBox x' | alertsmith --read\n    Not understood\n",
     [(1, 'alertsmith --input-box --x 1 "A"', 'strInput = InputBox("A", , , 1)'),
      (4, "echo 'MsgBox x' | alertsmith --read", "Not understood")]),
    ("blank lines inside the output stay, those after it go",
     "    $ alertsmith --code --answer select x\n    Select Case\n        Case vbOK\n\n    End Select\n\n\nText.\n",
     [(1, "alertsmith --code --answer select x", "Select Case\n    Case vbOK\n\nEnd Select")]),
    ("in a list item, indented further", "- item:\n\n      $ alertsmith --version\n      VB Alertsmith\n",
     [(3, "alertsmith --version", "VB Alertsmith")]),
    ("other programs' commands and prose are no examples",
     "    $ make test\n    ok\n\n$ alertsmith --version in prose\n    C:\\> alertsmith --version\n", []),
]


class ExampleReaderTest(unittest.TestCase):
    def test_cases(self):
        for name, text, expected in CASES:
            with self.subTest(name):
                self.assertEqual(list(check_examples.examples(text)), expected)


if __name__ == "__main__":
    unittest.main()
