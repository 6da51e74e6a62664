#!/usr/bin/env python3
"""Compares compiled QJ_Language type libraries with typelib_table.json.

Reads the binary (MSFT) type library directly, so it runs without Windows:
library GUID, version, locale and bitness; each record's GUID and fields; each class's
CLSID, its default dual interface, the interface's IID, base and flags, and
every method in vtable order with its arguments, [in,out], [optional] and
default values, and result.

Usage: check_typelib.py [--table FILE] [--header FILE] [--probe-output FILE] TLB...
Each TLB is checked against the table; the bitness comes from the file.
--header also checks the slot order of the widl C/C++ header's vtables;
--probe-output compares what typelib_probe.exe printed, the same type library
as the system's own reader (oleaut32, on Windows or Wine) presents it.
Exit status 0 when everything matches, 1 with a list of differences otherwise.
"""

import argparse
import json
import re
import struct
import sys
import uuid
from pathlib import Path

VT_NAMES = {2: "short", 3: "long", 4: "float", 5: "double", 7: "DATE", 8: "BSTR",
            9: "IDispatch*", 10: "SCODE", 11: "VARIANT_BOOL", 12: "VARIANT",
            13: "IUnknown*", 17: "unsigned char", 19: "unsigned long", 22: "int",
            24: "void", 25: "HRESULT"}
VT_PTR, VT_SAFEARRAY, VT_USERDEFINED = 26, 27, 29
TKIND_NAMES = {0: "enum", 1: "record", 2: "module", 3: "interface", 4: "dispatch",
               5: "coclass", 6: "alias", 7: "union"}
SYSKIND = {0: "win16", 1: "win32", 2: "mac", 3: "win64"}

PARAMFLAG_FIN, PARAMFLAG_FOUT, PARAMFLAG_FRETVAL = 0x1, 0x2, 0x8
PARAMFLAG_FOPT, PARAMFLAG_FHASDEFAULT = 0x10, 0x20
TYPEFLAG_FDUAL, TYPEFLAG_FOLEAUTOMATION = 0x40, 0x100
IMPLTYPEFLAG_FDEFAULT = 0x1

# Types this library takes from stdole, known by their interface identifiers.
KNOWN_IMPORTS = {
    uuid.UUID("00020400-0000-0000-C000-000000000046"): "IDispatch",
    uuid.UUID("00000000-0000-0000-C000-000000000046"): "IUnknown",
}

HEADER_SIZE = 0x54
TYPEINFO_SIZE = 0x64
SEGMENTS = ("typeinfo", "impinfo", "impfiles", "ref", "guidhash", "guid", "namehash",
            "name", "string", "typedesc", "arraydesc", "custdata", "cdguids", "res0e", "res0f")


class TypeLibError(Exception):
    pass


class TypeLib:
    """The parts of an MSFT type library that a client binds to."""

    def __init__(self, data):
        self.d = data
        if data[:4] != b"MSFT":
            raise TypeLibError("not an MSFT type library")
        (self.libguid_off, self.lcid, varflags, version, self.ntypes,
         self.libname_off) = (self.i32(8), self.i32(12), self.i32(20), self.i32(24),
                              self.i32(32), self.i32(56))
        self.syskind = SYSKIND.get(varflags & 0xF, f"syskind {varflags & 0xF}")
        self.ptr_size = 8 if self.syskind == "win64" else 4
        self.version = f"{version & 0xFFFF}.{(version >> 16) & 0xFFFF}"
        pos = HEADER_SIZE + (4 if varflags & 0x100 else 0)  # help DLL name
        pos += 4 * self.ntypes
        self.seg = {}
        for i, name in enumerate(SEGMENTS):
            off, length = self.i32(pos + 16 * i), self.i32(pos + 16 * i + 4)
            self.seg[name] = (off, length)
        self.types = [self.read_typeinfo(i) for i in range(self.ntypes)]
        self.by_offset = {t["href"]: t for t in self.types}

    # Raw access

    def i32(self, off):
        if off < 0 or off + 4 > len(self.d):
            raise TypeLibError(f"read past the end at {off:#x}")
        return struct.unpack_from("<i", self.d, off)[0]

    def i16(self, off):
        return struct.unpack_from("<h", self.d, off)[0]

    def name(self, off):
        if off < 0:
            return None
        base = self.seg["name"][0] + off
        length = self.i32(base + 8) & 0xFF
        return self.d[base + 12:base + 12 + length].decode("latin-1")

    def guid(self, off):
        if off < 0:
            return None
        base = self.seg["guid"][0] + off
        return uuid.UUID(bytes_le=self.d[base:base + 16])

    @property
    def libname(self):
        return self.name(self.libname_off)

    @property
    def libguid(self):
        return self.guid(self.libguid_off)

    # Type descriptions

    def imported_name(self, href):
        imp = self.seg["impinfo"][0] + (href & ~3)
        g = self.guid(self.i32(imp + 8))
        return KNOWN_IMPORTS.get(g, f"imported {{{g}}}")

    def href_name(self, href):
        if href & 1:
            return self.imported_name(href - 1)
        t = self.by_offset.get(href)
        return t["name"] if t else f"href {href:#x}"

    def typedesc(self, dt):
        """Renders an encoded type: a simple VT in the value itself, or an
        offset into the type description segment."""
        if dt < 0:
            vt = dt & 0xFFFF
            return VT_NAMES.get(vt, f"vt{vt}")
        base = self.seg["typedesc"][0] + dt
        vt, target = self.i32(base) & 0xFFFF, self.i32(base + 4)
        if vt == VT_PTR:
            return self.typedesc(target) + "*"
        if vt == VT_SAFEARRAY:
            return f"SAFEARRAY({self.typedesc(target)})"
        if vt == VT_USERDEFINED:
            return self.href_name(target)
        return VT_NAMES.get(vt, f"vt{vt}")

    def default_value(self, enc, type_name):
        # Small values sit in the word itself; others in the custom data segment.
        if enc < 0:
            vt, value = (enc & 0x7C000000) >> 26, enc & 0x03FFFFFF
            if vt in (2, 11):  # 16-bit: True is stored as 0xFFFF
                value = struct.unpack("<h", struct.pack("<H", value & 0xFFFF))[0]
            elif value & 0x02000000:
                value -= 0x04000000
        else:
            base = self.seg["custdata"][0] + enc
            vt = self.i16(base)
            if vt == 8:
                length = self.i32(base + 2)
                return json.dumps(self.d[base + 6:base + 6 + length].decode("latin-1"))
            if vt in (2, 11, 18):
                value = self.i16(base + 2)
            else:
                value = self.i32(base + 2)
        if vt == 11:
            return {0: "False", -1: "True"}.get(value, f"VARIANT_BOOL({value})")
        return str(value)

    # Type infos

    def read_typeinfo(self, index):
        href = index * TYPEINFO_SIZE
        base = self.seg["typeinfo"][0] + href
        f = struct.unpack_from("<25i", self.d, base)
        t = {
            "href": href,
            "kind": TKIND_NAMES.get(f[0] & 0xF, f"kind{f[0] & 0xF}"),
            "memoffset": f[1],
            "cfuncs": f[6] & 0xFFFF,
            "cvars": (f[6] >> 16) & 0xFFFF,
            "guid": self.guid(f[11]),
            "flags": f[12],
            "name": self.name(f[13]),
            "version": f"{f[14] & 0xFFFF}.{(f[14] >> 16) & 0xFFFF}",
            "cimpl": f[19] & 0xFFFF,
            "datatype1": f[21],
        }
        return t

    def members(self, t):
        """(record offsets, member ids, name offsets) of a type info's functions
        and variables, functions first."""
        n = t["cfuncs"] + t["cvars"]
        if n == 0:
            return []
        base = t["memoffset"]
        size = self.i32(base)
        tail = base + 4 + size
        ids = [self.i32(tail + 4 * i) for i in range(n)]
        names = [self.i32(tail + 4 * (n + i)) for i in range(n)]
        offs = [self.i32(tail + 4 * (2 * n + i)) for i in range(n)]
        return [(base + 4 + offs[i], ids[i], names[i]) for i in range(n)]

    def functions(self, t):
        out = []
        for rec, memid, name_off in self.members(t)[:t["cfuncs"]]:
            reclen = self.i32(rec) & 0xFFFF
            ret = self.typedesc(self.i32(rec + 4))
            vtoff = self.i16(rec + 12)
            fkccic = self.i32(rec + 16)
            nargs = self.i16(rec + 20)
            params_at = rec + reclen - 12 * nargs
            defaults = ([self.i32(params_at - 4 * (nargs - i)) for i in range(nargs)]
                        if fkccic & 0x1000 else [-1] * nargs)
            params = []
            for i in range(nargs):
                p = params_at + 12 * i
                params.append({"type": self.typedesc(self.i32(p)), "name": self.name(self.i32(p + 4)),
                               "flags": self.i32(p + 8), "default": defaults[i]})
            out.append({"name": self.name(name_off), "memid": memid, "ret": ret,
                        "slot": vtoff // self.ptr_size, "invkind": (fkccic >> 3) & 0xF,
                        "params": params})
        return out

    def fields(self, t):
        out = []
        for rec, _memid, name_off in self.members(t)[t["cfuncs"]:]:
            out.append(f"{self.typedesc(self.i32(rec + 4))} {self.name(name_off)}")
        return out

    def impl_types(self, t):
        """(name, flags) of a coclass's interfaces, from the reference segment."""
        out, ref = [], t["datatype1"]
        while ref >= 0 and len(out) < t["cimpl"]:
            base = self.seg["ref"][0] + ref
            out.append((self.href_name(self.i32(base)), self.i32(base + 4)))
            ref = self.i32(base + 12)
        return out

    def render(self, fn):
        """A method as the table writes it."""
        args, result = [], None
        for p in fn["params"]:
            flags, typ = p["flags"], p["type"]
            if flags & PARAMFLAG_FRETVAL:
                result = typ[:-1] if typ.endswith("*") else f"!{typ}"
                continue
            if flags & PARAMFLAG_FOUT:
                if not (flags & PARAMFLAG_FIN) or not typ.endswith("*"):
                    typ = f"!out {typ}"
                else:
                    typ = typ[:-1] + "&"
            text = f"{typ} {p['name']}"
            if flags & PARAMFLAG_FOPT:
                text = "[optional] " + text
            if flags & PARAMFLAG_FHASDEFAULT:
                text += " = " + self.default_value(p["default"], p["type"])
            args.append(text)
        text = f"{fn['name']}({', '.join(args)})"
        if result:
            text += f" -> {result}"
        if fn["ret"] != "HRESULT":
            text += f" !returns {fn['ret']}"
        return text


def slot_differences(label, got, want):
    """One line pair per position where two method lists differ."""
    out = []
    for i in range(max(len(got), len(want))):
        g = got[i] if i < len(got) else "(none)"
        w = want[i] if i < len(want) else "(none)"
        if g != w:
            where = f"{label} {i}:" if label.endswith("slot") else f"{label}:"
            out.append(f"{where} got {g}\n{' ' * len(where)}   expected {w}")
    return out


def canonical_guid(text):
    return uuid.UUID(text.strip("{}"))


def check_tlb(tlb, table):
    """Returns the list of differences between one compiled library and the table."""
    errors = []

    def expect(what, got, want):
        if got != want:
            errors.append(f"{what}: got {got}, expected {want}")

    lib = table["library"]
    expect("library name", tlb.libname, lib["name"])
    expect("library GUID", tlb.libguid, canonical_guid(lib["guid"]))
    expect("library version", tlb.version, lib["version"])
    expect("library locale", tlb.lcid, lib["lcid"])

    types = {t["name"]: t for t in tlb.types}
    for rec in table["records"]:
        t = types.get(rec["name"])
        if not t or t["kind"] != "record":
            errors.append(f"record {rec['name']}: missing")
            continue
        expect(f"record {rec['name']} GUID", t["guid"], canonical_guid(rec["guid"]))
        expect(f"record {rec['name']} fields", tlb.fields(t), rec["fields"])

    for cls in table["classes"]:
        co, itf = types.get(cls["name"]), types.get(cls["interface"])
        if not co or co["kind"] != "coclass":
            errors.append(f"class {cls['name']}: missing")
        else:
            expect(f"class {cls['name']} CLSID", co["guid"], canonical_guid(cls["clsid"]))
            expect(f"class {cls['name']} interfaces", tlb.impl_types(co),
                   [(cls["interface"], IMPLTYPEFLAG_FDEFAULT)])
        if not itf:
            errors.append(f"interface {cls['interface']}: missing")
            continue
        name = cls["interface"]
        expect(f"{name} IID", itf["guid"], canonical_guid(cls["iid"]))
        expect(f"{name} kind", itf["kind"], "dispatch")
        expect(f"{name} dual", bool(itf["flags"] & TYPEFLAG_FDUAL), True)
        expect(f"{name} oleautomation", bool(itf["flags"] & TYPEFLAG_FOLEAUTOMATION), True)
        expect(f"{name} base", tlb.href_name(itf["datatype1"]), "IDispatch")
        fns = tlb.functions(itf)
        got = [tlb.render(f) for f in fns]
        want = cls["methods"]
        errors += slot_differences(f"{name} slot", got, want)
        # IDispatch takes the first seven slots; ours follow in table order.
        expect(f"{name} vtable slots", [f["slot"] for f in fns], list(range(7, 7 + len(fns))))
        expect(f"{name} method kinds (all plain methods)", {f["invkind"] for f in fns} - {1}, set())
        memids = [f["memid"] for f in fns]
        expect(f"{name} distinct dispatch ids", len(set(memids)), len(memids))
    return errors


# The server's header spells keywords differently; only the order is compared.
HEADER_SPELLING = {"delete": "delete_"}


def check_header(text, table):
    errors = []
    for cls in table["classes"]:
        name = cls["interface"]
        m = re.search(r"typedef struct %sVtbl \{(.*?)\} %sVtbl;" % (name, name), text, re.S)
        if not m:
            errors.append(f"header: no {name}Vtbl")
            continue
        slots = re.findall(r"HRESULT \(STDMETHODCALLTYPE \*(\w+)\)", m.group(1))
        names = [s for s in slots if s not in ("QueryInterface", "GetTypeInfoCount", "GetTypeInfo",
                                               "GetIDsOfNames", "Invoke")]
        want = [HEADER_SPELLING.get(w.split("(")[0], w.split("(")[0]) for w in cls["methods"]]
        if names != want:
            errors.append(f"header {name}Vtbl: got {names}, expected {want}")
    return errors


def check_probe(text, table):
    """Compares the output of typelib_probe (the system's own reading of a
    type library) with the table."""
    members, current = {}, None
    for line in text.splitlines():
        m = re.match(r"type (\S+) kind", line)
        if m:
            current = members.setdefault(m.group(1), [])
        elif current is not None and line.startswith("  "):
            current.append(line.strip())
    errors = []
    for rec in table["records"]:
        got = [line[len("field "):] for line in members.get(rec["name"], [])]
        if got != rec["fields"]:
            errors.append(f"probe: record {rec['name']} fields {got}, expected {rec['fields']}")
    for cls in table["classes"]:
        name = cls["interface"]
        want = [f"[{7 + i}] {method}" for i, method in enumerate(cls["methods"])]
        got = members.get(name)
        if got is None:
            errors.append(f"probe: no {name}")
            continue
        errors += slot_differences(f"probe: {name}", got, want)
    return errors


def report(where, errors, ok_text):
    """Prints one check's outcome; True when it found differences."""
    if not errors:
        print(f"{where}: {ok_text}")
        return False
    print(f"{where}: {len(errors)} difference(s)")
    for e in errors:
        print(f"  {e}")
    return True


def main():
    here = Path(__file__).resolve().parent
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--table", default=str(here / "typelib_table.json"))
    ap.add_argument("--header", help="widl header (-h) to check the vtable order of")
    ap.add_argument("--probe-output", action="append", default=[],
                    help="output of typelib_probe.exe to compare with the table as well")
    ap.add_argument("--list", action="store_true", help="print what each library holds")
    ap.add_argument("tlb", nargs="*")
    args = ap.parse_args()
    table = json.loads(Path(args.table).read_text())

    failed = False
    for path in args.tlb:
        try:
            tlb = TypeLib(Path(path).read_bytes())
            errors = check_tlb(tlb, table)
        except (TypeLibError, struct.error, OSError) as e:
            tlb, errors = None, [f"cannot read: {e}"]
        if args.list and tlb:
            for t in tlb.types:
                print(f"  {t['kind']} {t['name']} {{{t['guid']}}}")
                for f in tlb.functions(t):
                    print(f"    [{f['slot']}] {tlb.render(f)}")
                for f in tlb.fields(t):
                    print(f"    {f}")
        where = f"{path} ({tlb.syskind})" if tlb else path
        failed |= report(where, errors, "matches the table")
    if args.header:
        failed |= report(args.header, check_header(Path(args.header).read_text(), table),
                         "vtable order matches the table")
    for path in args.probe_output:
        failed |= report(path, check_probe(Path(path).read_text(), table),
                         "the system's reading matches the table")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
