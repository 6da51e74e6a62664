#!/usr/bin/env python3
"""The IDL compiles to what the table says, and the check notices when it does not:
each case compiles a damaged copy of the IDL and expects the named difference."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent


def wine64():
    """The loader of 64-bit programs: with 32-bit Wine installed too, `wine`
    may be the 32-bit one, which cannot start the 64-bit probe."""
    for name in ("wine64", "/usr/lib/wine/wine64", "wine"):
        found = shutil.which(name)
        if found:
            return found
    return None
IDL = (HERE / "QJ_Language.idl").read_text()

ADMIN_GET_INDEX = "HRESULT get_Index([in] BSTR Parameter"
ADMIN_GET_INDEX_BY = "HRESULT get_IndexBYindex([in] long iniID"

# (what is damaged, text replaced, replacement, text the check must print)
DAMAGE = [
    ("library version", "version(1.0),\n    lcid(0)", "version(1.1),\n    lcid(0)",
     "library version: got 1.1"),
    ("locale", "lcid(0)", "lcid(0x409)", "library locale: got 1033"),
    ("class identifier", "uuid(13B7D9D5-F90B-4381-BEB1-4BD04960E061)",
     "uuid(13B7D9D5-F90B-4381-BEB1-4BD04960E062)", "class Admin CLSID"),
    ("two slots swapped", ADMIN_GET_INDEX, "SWAP", "_Admin slot 16"),
    ("record by value instead of by reference",
     "HRESULT save_LanguageFile([in, out] ConfigurationFile* MyDB)",
     "HRESULT save_LanguageFile([in] ConfigurationFile* MyDB)", "_Admin slot 8"),
    ("default True lost", "defaultvalue(-1)", "defaultvalue(0)", "GetDefaultLanguageValue = False"),
    ("optional string without default", "#define QJ_OPTIONAL_STRING in, optional, defaultvalue(\"\")",
     "#define QJ_OPTIONAL_STRING in", "_Main slot 1"),
    ("record fields reordered", "        long iniID;\n        BSTR Name;\n        VARIANT_BOOL modified;\n    } indexes;",
     "        BSTR Name;\n        long iniID;\n        VARIANT_BOOL modified;\n    } indexes;",
     "record indexes fields"),
    ("array of the wrong record", "SAFEARRAY(Languages) Languages;", "SAFEARRAY(indexes) Languages;",
     "record ConfigurationFile fields"),
    ("interface not dual", "        dual,\n        nonextensible,\n        oleautomation\n    ]\n    interface _Ini",
     "        nonextensible,\n        oleautomation\n    ]\n    interface _Ini", "_Ini dual"),
    ("method added at the end", "    interface _Types : IDispatch {\n",
     "    interface _Types : IDispatch {\n        HRESULT extra();\n", "_Types slot 0"),
]


def damaged(old, new):
    if new == "SWAP":
        a = IDL.index(ADMIN_GET_INDEX)
        b = IDL.index(ADMIN_GET_INDEX_BY)
        end_a, end_b = IDL.index(";", a) + 1, IDL.index(";", b) + 1
        return IDL[:a] + IDL[b:end_b] + IDL[end_a:b] + IDL[a:end_a] + IDL[end_b:]
    assert old in IDL, old
    return IDL.replace(old, new, 1)


@unittest.skipUnless(any(shutil.which(w) for w in ("x86_64-w64-mingw32-widl", "i686-w64-mingw32-widl", "widl")),
                     "widl is not installed")
class CheckTypelib(unittest.TestCase):
    def compile_and_check(self, idl_text):
        with tempfile.TemporaryDirectory() as tmp:
            src = Path(tmp) / "src"
            src.mkdir()
            shutil.copy(HERE / "build_typelib.sh", src)
            (src / "QJ_Language.idl").write_text(idl_text)
            subprocess.run(["sh", str(src / "build_typelib.sh"), f"{tmp}/out"], check=True,
                           capture_output=True)
            run = subprocess.run([sys.executable, str(HERE / "check_typelib.py"),
                                  "--header", f"{tmp}/out/QJ_Language_h.h",
                                  f"{tmp}/out/win32/QJ_Language.tlb",
                                  f"{tmp}/out/win64/QJ_Language.tlb"],
                                 capture_output=True, text=True)
            return run.returncode, run.stdout

    def test_idl_matches_table_for_both_bitnesses(self):
        rc, out = self.compile_and_check(IDL)
        self.assertEqual(rc, 0, out)
        self.assertIn("(win32): matches", out)
        self.assertIn("(win64): matches", out)
        self.assertIn("vtable order matches", out)

    @unittest.skipUnless(shutil.which("x86_64-w64-mingw32-gcc") and wine64(),
                         "needs x86_64-w64-mingw32-gcc and wine")
    def test_system_reader_sees_the_table(self):
        # oleaut32 (Wine's here) is what clients load the library with; it reads
        # both bitnesses' files and must present exactly the table.
        with tempfile.TemporaryDirectory() as tmp:
            subprocess.run(["sh", str(HERE / "build_typelib.sh"), tmp], check=True, capture_output=True)
            probe = f"{tmp}/typelib_probe.exe"
            subprocess.run(["x86_64-w64-mingw32-gcc", "-municode", "-o", probe, str(HERE / "typelib_probe.c"),
                            "-loleaut32", "-lole32"], check=True)
            env = dict(os.environ, WINEDEBUG="-all")
            env.setdefault("WINEPREFIX", str(Path(tempfile.gettempdir()) / "qj-typelib-wine"))
            outputs = []
            for bits in ("win32", "win64"):
                run = subprocess.run([wine64(), probe, f"Z:{tmp}/{bits}/QJ_Language.tlb".replace("/", "\\")],
                                     capture_output=True, text=True, env=env, timeout=300)
                self.assertEqual(run.returncode, 0, run.stderr)
                outputs.append(Path(tmp) / f"probe-{bits}.txt")
                outputs[-1].write_text(run.stdout)
            args = [a for out in outputs for a in ("--probe-output", str(out))]
            run = subprocess.run([sys.executable, str(HERE / "check_typelib.py"), *args],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stdout)

    def test_damage_is_reported(self):
        for what, old, new, expected in DAMAGE:
            with self.subTest(what):
                rc, out = self.compile_and_check(damaged(old, new))
                self.assertEqual(rc, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
