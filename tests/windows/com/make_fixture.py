#!/usr/bin/env python3
"""Writes the JSON record of the Wine clients' language file (qjlang write
turns it into a .lan): a few texts in English (the default) and German, and
the parameter names of a form and its controls. With --texts N it writes N
numbered texts instead, for the figures (texts 1..N, English only); with
--form-controls N it adds a form of N controls named Control1..N, each with a
Caption entry."""
import argparse
import json


def entry(i, name):
    return {"iniID": i, "Name": name, "modified": False}


def main():
    p = argparse.ArgumentParser()
    p.add_argument("out")
    p.add_argument("--texts", type=int, default=0)
    p.add_argument("--form-controls", type=int, default=0)
    a = p.parse_args()
    english = entry(1, "English")
    german = entry(2, "German")
    indexes, translations = [], []

    def add(i, name, **texts):
        indexes.append(entry(i, name))
        for lang, value in texts.items():
            l = english if lang == "en" else german
            translations.append({"Language": l, "Object": entry(i, name), "modified": False, "value": value})

    if a.texts or a.form_controls:
        for i in range(1, a.texts + 1):
            add(i, "#reserved", en="Text number %d" % i)
        base = a.texts
        for c in range(1, a.form_controls + 1):
            add(base + c, "Bench.Form1.Control%d.Caption" % c, en="Caption %d" % c)
        languages = [english]
    else:
        add(1, "#reserved", en="Hello", de="Hallo")
        add(2, "#reserved", en="Only English")
        add(3, "Proj.Form1.Caption", en="Main window", de="Hauptfenster")
        add(4, "Proj.Form1.Tag", en="tag text")
        add(5, "Proj.Form1.Command1.Caption", en="OK", de="Gut")
        add(6, "Proj.Form1.Command1.ToolTipText", en="Press me")
        add(7, "Proj.Form1.Command10.Caption", en="Ten")
        add(8, "Proj.Form1.Option1(2).Caption", en="Second option", de="Zweite Option")
        add(9, "Proj.Form1.Option1.Caption", en="not an array member")
        add(10, "Proj.Form1.Label1.NoSuchProperty", en="skipped")
        add(11, "Proj.Form1.Label1.Caption", en="Label after a failing put")
        add(12, "#reserved", en="Gr\u00fc\u00dfe \u20ac")
        languages = [english, german]
    record = {"LanguageFileName": "", "UpdateDate": 0, "version": "", "indexes": indexes,
              "Languages": languages, "Translations": translations}
    with open(a.out, "w", encoding="utf-8") as f:
        json.dump(record, f)


if __name__ == "__main__":
    main()
