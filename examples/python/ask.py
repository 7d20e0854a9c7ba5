#!/usr/bin/env python3
"""Asks a question in a b800 message box from Python, through the C interface.

It loads the shared library libb800-c.so with ctypes (the standard library alone), opens a
framed window, shows a message box with YES and NO, and prints the answer once the terminal
is back. B800_C_LIBRARY names the library where the loader would not find it.
"""
import ctypes
import ctypes.util
import os
import sys

SINGLE_FRAME = b"\xda\xbf\xc0\xd9\xc4\xb3"
BUTTON_YES = 0x10
BUTTON_NO = 0x20


def load_toolkit():
    path = os.environ.get("B800_C_LIBRARY") or ctypes.util.find_library("b800-c")
    if not path:
        sys.exit("ask.py: libb800-c.so not found; set B800_C_LIBRARY to its path")
    lib = ctypes.CDLL(path)
    c_int, c_str, c_byte = ctypes.c_int, ctypes.c_char_p, ctypes.c_ubyte
    lib.b800_run.argtypes = [c_str, ctypes.CFUNCTYPE(c_int)]
    lib.win_make.argtypes = [c_int, c_int, c_int, c_int, c_str, c_str, c_byte, c_byte]
    lib.print.argtypes = [c_int, c_int, c_str]
    lib.messagebox.argtypes = [c_str, c_str, c_str, c_byte]
    lib.win_delete.argtypes = [c_int]
    return lib


b800 = load_toolkit()
answers = []


@ctypes.CFUNCTYPE(ctypes.c_int)
def program():
    b800.init_qwrite()
    window = b800.win_make(11, 5, 58, 3, SINGLE_FRAME, b" Python ", 0x1F, 0x1E)
    b800.print(2, 2, b"This window was opened from Python through ctypes.")
    answers.append(b800.messagebox(b"Is this the toolkit's own message box?", b" Question ",
                                   SINGLE_FRAME, BUTTON_YES | BUTTON_NO))
    b800.win_delete(window)
    return 0


status = b800.b800_run(b"ask.py", program)
if answers:
    print("The answer was", "YES." if answers[0] == BUTTON_YES else "NO.")
sys.exit(status)
