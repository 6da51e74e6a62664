#!/usr/bin/env python3
"""Writes the input projects and steps of the `qjlang process` golden cases.

The inputs are committed; this script documents how their bytes were made
(CRLF line ends, code pages, side-file records) and writes them again. The
expected files are made by the test itself (see process_golden_test.cpp)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(case, rel, data):
    path = os.path.join(HERE, case, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def text(lines, cp="cp1252"):
    return ("\r\n".join(lines) + "\r\n").encode(cp)


def steps(case, *lines):
    write(case, "steps", ("\n".join(lines) + "\n").encode())


def side_list(items, cp="cp1252"):
    """A List record of a side file: count, widest item (at least 3), items."""
    enc = [i.encode(cp) for i in items]
    b = struct.pack("<H", len(enc))
    if enc:
        b += struct.pack("<H", max(3, max(len(e) for e in enc)))
        for e in enc:
            b += struct.pack("<H", len(e)) + e
    return b


def vbp(name, members, startup="Sub Main"):
    lines = ["Type=Exe"] + members + ['Startup="%s"' % startup, 'Name="%s"' % name,
                                      "", "[MS Transaction Server]", "AutoRefresh=1"]
    return text(lines)


FORM_HEAD = ["Attribute VB_GlobalNameSpace = False", "Attribute VB_Creatable = False",
             "Attribute VB_PredeclaredId = True", "Attribute VB_Exposed = False"]


def module(name, code, cp="cp1252"):
    return text(['Attribute VB_Name = "%s"' % name] + code, cp)


def form_props():
    """Control arrays, a list and a combo box from the side file, a menu,
    values too short, blank, numeric or without letters, an empty list."""
    case = "form_properties"
    frx = side_list(["Red", "Green", "A", "", "12"]) + side_list([])
    write(case, "input/frmColours.frx", frx)
    empty_list = len(side_list(["Red", "Green", "A", "", "12"]))
    form = ["VERSION 5.00",
            "Begin VB.Form frmColours ",
            '   Caption         =   "Colours"',
            "   ClientHeight    =   3000",
            "   ClientWidth     =   4000",
            '   Tag             =   "settings"',
            "   Begin VB.ListBox lstColours ",
            "      Height          =   1000",
            '      List            =   "frmColours.frx":0000',
            "      TabIndex        =   0",
            '      ToolTipText     =   "Pick a colour"',
            "   End",
            "   Begin VB.ComboBox cboEmpty ",
            '      List            =   "frmColours.frx":%04X' % empty_list,
            '      Text            =   "Choose"',
            "   End",
            "   Begin VB.Label lblShade ",
            '      Caption         =   "Light"',
            "      Index           =   0",
            "   End",
            "   Begin VB.Label lblShade ",
            '      Caption         =   "Dark"',
            "      Index           =   2",
            "   End",
            "   Begin VB.CommandButton cmdOK ",
            '      Caption         =   "OK"',
            '      Tag             =   ""',
            '      ToolTipText     =   "   Close this window"',
            "   End",
            "   Begin VB.CommandButton cmdX ",
            '      Caption         =   "X"',
            '      ToolTipText     =   "1234"',
            "   End",
            "   Begin VB.TextBox txtAmount ",
            '      Text            =   "0.00"',
            "   End",
            "   Begin VB.Menu mnuFile ",
            '      Caption         =   "&File"',
            "      Begin VB.Menu mnuQuit ",
            '         Caption         =   "&Quit"',
            "      End",
            "   End",
            "End",
            'Attribute VB_Name = "frmColours"'] + FORM_HEAD + [
            "Option Explicit"]
    write(case, "input/frmColours.frm", text(form))
    write(case, "input/Colours.vbp", vbp("Colours", ["Form=frmColours.frm"], "frmColours"))
    steps(case, "process Colours.vbp --yes --config config.ini --no-source --log-dir logs --json")


SOURCE_CODE = [
    "Option Explicit",
    "' A comment line is never scanned: \"Comment text\"",
    "Private Const APP_TITLE As String = \"Invoices\"",
    "#Const DEBUG_BUILD = 1",
    "Private Declare Function GetTickCount Lib \"kernel32\" () As Long",
    "Public Enum Colour",
    "    Red = 1",
    "End Enum",
    "",
    "Public Sub Greet(Optional ByVal Who As String = \"World\")",
    "    MsgBox \"Hello world\", vbInformation",
    "    MsgBox \"Saved\", , \"Title\"",
    "    Debug.Print \"He said \"\"hi\"\"\"",
    "    Debug.Print \"A\"",
    "    Debug.Print \"\"",
    "    Debug.Print \"1234\"",
    "    Debug.Print \"---\"",
    "    Debug.Print \"@ &\"",
    "    Debug.Print \"Ok\" ' trailing comment with \"Its own text\"",
    "    Debug.Print MyQJ_Language.Translate(\"1\"), \"Not again\"",
    "    sql = \" SELECT Name FROM Orders\"",
    "    Dim s As String: s = \"Declared here\"",
    "    Dimension = \"Not a keyword\"",
    "    SendMessage Me.hWnd, 0, 0, ByVal \"abc\"",
    "#If DEBUG_BUILD Then",
    "    Debug.Print \"Debug build\"",
    "#End If",
    "End Sub",
]


def source_literals():
    case = "source_literals"
    write(case, "input/modText.bas", module("modText", SOURCE_CODE))
    write(case, "input/Texts.vbp", vbp("Texts", ["Module=modText; modText.bas"]))
    steps(case, "process Texts.vbp --yes --config config.ini --log-dir logs --diff")


CONTINUED = [
    "Option Explicit",
    "Private Const GREETING As String = \"Hello \" & _",
    "    \"and welcome\"",
    "",
    "Public Sub Show(ByVal Number As Long, _",
    "                Optional ByVal Title As String = \"Invoice\")",
    "    MsgBox \"Invoice \" & Number & \" was saved.\" & vbCrLf & _",
    "           \"It can be printed now.\", vbInformation, \"Saved\"",
    "    sql = \" SELECT Number, Customer FROM Invoices\" & _",
    "          \" that are paid, by number\"",
    "    lblNote.Caption = \"First part of a note\" & _",
    "        vbCrLf",
    "    Debug.Print \"Next statement\"",
    "End Sub",
]


def continuation():
    case = "continuation"
    write(case, "input/modShow.bas", module("modShow", CONTINUED))
    write(case, "input/Show.vbp", vbp("Show", ["Module=modShow; modShow.bas"]))
    steps(case, "process Show.vbp --yes --config config.ini --log-dir logs --diff")


MEMBERS = [
    "Option Explicit",
    "",
    "Public Property Get Title() As String",
    "Attribute Title.VB_Description = \"The window's title\"",
    "    Title = \"Customer list\"",
    "End Property",
    "",
    "Public Function Describe() As String",
    "Attribute Describe.VB_UserMemId = 0",
    "Attribute Describe.VB_Description = \"What this object holds\"",
    "    Describe = \"A customer of the shop\"",
    "End Function",
]


def member_attributes():
    case = "member_attributes"
    cls = ["VERSION 1.0 CLASS", "BEGIN", "  MultiUse = -1  'True", "END",
           'Attribute VB_Name = "clsCustomer"', "Attribute VB_GlobalNameSpace = False",
           "Attribute VB_Creatable = True", "Attribute VB_PredeclaredId = False",
           "Attribute VB_Exposed = False"] + MEMBERS
    write(case, "input/clsCustomer.cls", text(cls))
    write(case, "input/Shop.vbp", vbp("Shop", ["Class=clsCustomer; clsCustomer.cls"]))
    steps(case, "process Shop.vbp --yes --config config.ini --log-dir logs --diff")


def cyrillic():
    case = "cyrillic"
    cp = "cp1251"
    form = ["VERSION 5.00",
            "Begin VB.Form frmMain ",
            '   Caption         =   "Главное окно"',
            "   Begin VB.CommandButton cmdSave ",
            '      Caption         =   "Сохранить"',
            '      ToolTipText     =   "Сохранить счёт"',
            "   End",
            "End",
            'Attribute VB_Name = "frmMain"'] + FORM_HEAD + [
            "Option Explicit",
            "",
            "Private Sub cmdSave_Click()",
            "    MsgBox \"Счёт сохранён\", vbInformation",
            "    Debug.Print \"Я\"",
            "End Sub"]
    write(case, "input/frmMain.frm", text(form, cp))
    write(case, "input/Schet.vbp", vbp("Schet", ["Form=frmMain.frm"], "frmMain"))
    steps(case, "process Schet.vbp --yes --config config.ini --codepage windows-1251 --log-dir logs --diff",
          "translate Schet.lan 4 --codepage windows-1251")


def second_run():
    """The second run takes nothing new, finds every control text already
    stored, and changes no source byte."""
    case = "second_run"
    write(case, "input/frmAgain.frx", side_list(["First", "Second"]))
    form = ["VERSION 5.00",
            "Begin VB.Form frmAgain ",
            '   Caption         =   "Again"',
            "   Begin VB.ListBox lstOrder ",
            '      List            =   "frmAgain.frx":0000',
            "   End",
            "   Begin VB.OptionButton optSize ",
            '      Caption         =   "Small"',
            "      Index           =   0",
            "   End",
            "   Begin VB.OptionButton optSize ",
            '      Caption         =   "Large"',
            "      Index           =   1",
            "   End",
            "End",
            'Attribute VB_Name = "frmAgain"'] + FORM_HEAD + [
            "Option Explicit",
            "Private Sub Form_Load()",
            "    MsgBox \"Welcome back\", , \"Again\"",
            "    Caption = \"Twice \" & _",
            "        \"processed\"",
            "End Sub"]
    write(case, "input/frmAgain.frm", text(form))
    write(case, "input/Again.vbp", vbp("Again", ["Form=frmAgain.frm"], "frmAgain"))
    steps(case, "process Again.vbp --yes --config config.ini",
          "process Again.vbp --yes --config config.ini --log-dir logs --diff")


def simulation():
    case = "simulation"
    frx = side_list(["North", "South"])
    write(case, "input/frmMap.frx", frx)
    form = ["VERSION 5.00",
            "Begin VB.Form frmMap ",
            '   Caption         =   "Map"',
            "   Begin VB.ListBox lstRegion ",
            '      List            =   "frmMap.frx":0000',
            "   End",
            "End",
            'Attribute VB_Name = "frmMap"'] + FORM_HEAD + [
            "Option Explicit",
            "Private Sub Form_Load()",
            "    Caption = \"Map of the regions\"",
            "End Sub"]
    write(case, "input/frmMap.frm", text(form))
    write(case, "input/Map.vbp", vbp("Map", ["Form=frmMap.frm"], "frmMap"))
    steps(case, "process Map.vbp --yes --config config.ini --simulation --log-dir logs --diff")


def group():
    """A group: each project into its own language file, then all into one."""
    case = "group"
    for proj, text_ in (("Alpha", "Alpha speaks"), ("Beta", "Beta speaks")):
        write(case, "input/%s/mod%s.bas" % (proj, proj),
              module("mod" + proj, ["Option Explicit", "Public Sub Speak()",
                                    "    MsgBox \"%s\"" % text_, "End Sub"]))
        write(case, "input/%s/%s.vbp" % (proj, proj), vbp(proj, ["Module=mod%s; mod%s.bas" % (proj, proj)]))
    write(case, "input/Both.vbg", text(["VBGROUP 5.0", "StartupProject=Alpha\\Alpha.vbp", "Project=Beta\\Beta.vbp"]))
    steps(case, "process Both.vbg --yes --config config.ini --no-source",
          "process Both.vbg --yes --config config.ini --lan Both.lan --log-dir logs")


def failures():
    """Runs that cannot be completed change nothing and say why."""
    case = "failures"
    write(case, "input/modOne.bas", module("modOne", ["Option Explicit", "Public Sub One()",
                                                      "    MsgBox \"Only text\"", "End Sub"]))
    write(case, "input/One.vbp", vbp("One", ["Module=modOne; modOne.bas"]))
    steps(case, "process One.vbp --config config.ini",
          "process One.vbp --yes --config config.ini --lan missing/One.lan",
          "process One.vbp --yes --config config.ini --component modNone",
          "process One.vbp --yes --simulation --no-simulation")


def orphans():
    case = "orphans"
    write(case, "input/modUse.bas", module("modUse", [
        "Option Explicit", "Public Sub Use()",
        "    MsgBox MyQJ_Language.Translate(\"1\") ' QJ_Language-> \"Used text\"",
        "    MsgBox MyQJ_Language.Translate(\"999\")",
        "    MsgBox MyQJ_Language.Translate(\"40000\")",
        "    MsgBox MyQJ_Language.Translate(Key)",
        "End Sub"]))
    form = ["VERSION 5.00", "Begin VB.Form frmUse ", '   Caption         =   "Use"',
            "   Begin VB.CommandButton cmdGo ", '      Caption         =   "Go"', "   End", "End",
            'Attribute VB_Name = "frmUse"'] + FORM_HEAD + ["Option Explicit"]
    write(case, "input/frmUse.frm", text(form))
    write(case, "input/Use.vbp", vbp("Use", ["Module=modUse; modUse.bas", "Form=frmUse.frm"]))
    lan = """{"LanguageFileName": "Use.lan", "UpdateDate": 46000, "version": "1.0.0",
 "indexes": [{"iniID": 1, "Name": "#reserved", "modified": false},
             {"iniID": 2, "Name": "#reserved", "modified": false},
             {"iniID": 3, "Name": "Use.frmUse.Caption", "modified": false},
             {"iniID": 4, "Name": "Use.frmUse.cmdGo.Caption", "modified": false},
             {"iniID": 5, "Name": "Use.frmUse.cmdGone.Caption", "modified": false},
             {"iniID": 40000, "Name": "#reserved", "modified": false}],
 "Languages": [{"iniID": 1, "Name": "English", "modified": false}],
 "Translations": [
  {"Language": {"iniID": 1, "Name": "English", "modified": false}, "Object": {"iniID": 1, "Name": "#reserved", "modified": false}, "modified": false, "value": "\\"Used text\\""},
  {"Language": {"iniID": 1, "Name": "English", "modified": false}, "Object": {"iniID": 2, "Name": "#reserved", "modified": false}, "modified": false, "value": "\\"Unused text\\""},
  {"Language": {"iniID": 1, "Name": "English", "modified": false}, "Object": {"iniID": 3, "Name": "Use.frmUse.Caption", "modified": false}, "modified": false, "value": "Use"},
  {"Language": {"iniID": 1, "Name": "English", "modified": false}, "Object": {"iniID": 4, "Name": "Use.frmUse.cmdGo.Caption", "modified": false}, "modified": false, "value": "Go"},
  {"Language": {"iniID": 1, "Name": "English", "modified": false}, "Object": {"iniID": 5, "Name": "Use.frmUse.cmdGone.Caption", "modified": false}, "modified": false, "value": "Gone"},
  {"Language": {"iniID": 1, "Name": "English", "modified": false}, "Object": {"iniID": 40000, "Name": "#reserved", "modified": false}, "modified": false, "value": "\\"High number\\""}]}
"""
    write(case, "input/Use.json", lan.encode())
    steps(case, "write --raw Use.json Use.lan",
          "orphans Use.vbp --lan Use.lan --config config.ini",
          "orphans Use.vbp --lan Use.lan --config config.ini --code",
          "orphans Use.vbp --lan Use.lan --config config.ini --prune -o Pruned.lan")


PLACES = [
    "Option Explicit",
    "Public Sub Places()",
    "    Dim a As Long: Const M As String = \"After a colon\"",
    "10  Const N As String = \"After a line number\"",
    "Done: Const Q As String = \"After a label\"",
    "    Const P As String = \"Hello there\": MsgBox \"Hello there\"",
    "    MsgBox \"Press \"\"New invoice\"\" again\", , \"New invoice\"",
    "End Sub",
]


def literal_places():
    """Constants after ":", a line number or a label, with keyword lists that
    do not name Const; a text that also stands earlier in its line; doubled
    quotes, read back as the application gets them."""
    case = "literal_places"
    write(case, "input/config.ini", text(["[KeywordsInstr]", "Number=1", "1=hwnd",
                                          "[KeywordsSeparated]", "Number=1", "1=Select"]))
    write(case, "input/modPlaces.bas", module("modPlaces", PLACES))
    write(case, "input/Places.vbp", vbp("Places", ["Module=modPlaces; modPlaces.bas"]))
    steps(case, "process Places.vbp --yes --config config.ini --log-dir logs --diff",
          "translate Places.lan 2")


def keywords():
    case = "keywords"
    write(case, "input/kw.ini", text(["[Preferences]", "simulation=False"]))
    steps(case, "keywords list --config kw.ini --separated",
          "keywords add --instr --config kw.ini  Sql  Password",
          "keywords delete --instr --config kw.ini OPEN .skn",
          "keywords delete --instr --config kw.ini nothing-like-this",
          "keywords list --instr --config kw.ini")


def hostile_config():
    """Keyword lists whose Number says more than they hold: the entries that
    are there are used, each list warns once, and no missing entry becomes an
    empty keyword that would exclude every line."""
    case = "hostile_config"
    base = open(os.path.join(HERE, "config.ini"), "rb").read().decode("cp1252")
    base = base.replace("Number=67", "Number=68", 1).replace("Number=61", "Number=2147483647", 1)
    write(case, "input/config.ini", base.encode("cp1252"))
    write(case, "input/modHello.bas", module("modHello", ["Option Explicit", "Public Sub Hello()",
                                                          "    MsgBox \"Hello there\"",
                                                          "    cn.Open \"DSN=Sales\"", "End Sub"]))
    write(case, "input/Hello.vbp", vbp("Hello", ["Module=modHello; modHello.bas"]))
    steps(case, "keywords list --config config.ini --separated",
          "process Hello.vbp --yes --config config.ini --log-dir logs",
          "orphans Hello.vbp --lan Hello.lan --config config.ini")


def japanese():
    """A project saved on a Japanese system (Shift-JIS, code page 932): the
    second byte of 表, ソ and 能 is 0x5C, a backslash in ASCII, inside a caption,
    a literal and a continued line; the second run changes nothing."""
    case = "japanese"
    cp = "cp932"
    form = ["VERSION 5.00",
            "Begin VB.Form frmMain ",
            '   Caption         =   "設定"',
            "   Begin VB.CommandButton cmdShow ",
            '      Caption         =   "表示"',
            '      ToolTipText     =   "ソフトの能力を表示"',
            "   End",
            "End",
            'Attribute VB_Name = "frmMain"'] + FORM_HEAD + [
            "Option Explicit",
            "",
            "Private Sub cmdShow_Click()",
            "    MsgBox \"表示できません: \" & _",
            "        \"ソース\", vbExclamation",
            "    Debug.Print \"能\"",
            "End Sub"]
    write(case, "input/frmMain.frm", text(form, cp))
    write(case, "input/Settei.vbp", vbp("Settei", ["Form=frmMain.frm"], "frmMain"))
    steps(case, "process Settei.vbp --yes --config config.ini --codepage 932 --log-dir logs --diff",
          "process Settei.vbp --yes --config config.ini --codepage 932 --diff",
          "translate Settei.lan 4 --codepage 932")


if __name__ == "__main__":
    for f in (form_props, source_literals, continuation, member_attributes, cyrillic, second_run, simulation,
              group, failures, orphans, keywords, literal_places, hostile_config, japanese):
        f()
    second_run()
