' TranslateComponent on script objects standing in for a form and its
' controls: the Controls collection is a class with Count and Item(0..Count-1).
' (Wine's VBScript takes one name per Public statement in a class.)
Class Control
    Public Name
    Public Caption
    Public ToolTipText
End Class
Class ArrayMember
    Public Name
    Public Index
    Public Caption
End Class
Class Label
    Public Name
    Public Caption
End Class

Function NewControl(kind, name, caption)
    Dim c
    Select Case kind
        Case "array" : Set c = New ArrayMember
        Case "label" : Set c = New Label
        Case Else : Set c = New Control
    End Select
    c.Name = name
    c.Caption = caption
    Set NewControl = c
End Function

Function NewForm(name)
    Dim f : Set f = New Form
    f.Name = name
    f.Caption = "old caption"
    f.Tag = "old tag"
    Set f.Controls = New ControlList
    Set NewForm = f
End Function

Dim lan : lan = WScript.Arguments(0)
Dim f, command1, command10, option2, option1, label1, untouched
Set f = NewForm("Form1")
Set command1 = NewControl("", "Command1", "c1")
Set command10 = NewControl("", "Command10", "c10")
Set option2 = NewControl("array", "Option1", "o2") : option2.Index = 2
Set option1 = NewControl("", "Option1", "o1")
Set label1 = NewControl("label", "Label1", "l1")
Set untouched = NewControl("", "Text1", "keep")
f.Controls.Add command1
f.Controls.Add command10
f.Controls.Add option2
f.Controls.Add option1
f.Controls.Add label1
f.Controls.Add untouched

' An empty database changes nothing.
Dim blank : Set blank = CreateObject("QJ_Language.Main")
blank.TranslateComponent "Proj", f
Check "empty database: caption", f.Caption, "old caption"
Check "empty database: control", command1.Caption, "c1"

Dim m : Set m = CreateObject("QJ_Language.Main")
m.load_LanguageFile lan
m.set_Language "German"
m.TranslateComponent "Proj", f
Check "form caption", f.Caption, "Hauptfenster"
Check "form tag falls back", f.Tag, "tag text"
Check "control caption", command1.Caption, "Gut"
Check "second property", command1.ToolTipText, "Press me"
Check "Command10 apart from Command1", command10.Caption, "Ten"
Check "control-array member", option2.Caption, "Zweite Option"
Check "no Index: not a member", option1.Caption, "not an array member"
Check "after a failing put", label1.Caption, "Label after a failing put"
Check "control without texts", untouched.Caption, "keep"

m.TranslateComponent "Proj", f, "English"
Check "language argument", command1.Caption, "OK"
Check "language argument, form", f.Caption, "Main window"

' A form whose caption has no entry keeps it.
Dim g : Set g = NewForm("Form2")
m.TranslateComponent "Proj", g
Check "no caption entry", g.Caption, "old caption"

' Another project's name matches nothing.
Dim h : Set h = NewForm("Form1")
m.TranslateComponent "Other", h
Check "other project", h.Caption, "old caption"

Finish
