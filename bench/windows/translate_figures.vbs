' Figures of the translator called late-bound from VBScript, per call:
'  1. Translate over N texts against the same script looking the same texts
'     up in a Scripting.Dictionary (the cost a script pays for any call);
'  2. TranslateComponent of a form of C controls against C Translate calls.
' Arguments: the language file (texts 1..N "Text number i", then a Caption
' entry of Bench.Form1.Control1..C), N, C. Prints one line per figure and a
' verdict line; exits 1 when a lookup gave a wrong text.
Class Control
    Public Name
    Public Caption
End Class
Class ControlList
    Private items
    Private n
    Private Sub Class_Initialize
        n = 0
        Set items = CreateObject("Scripting.Dictionary")
    End Sub
    Public Sub Add(c)
        items.Add n, c
        n = n + 1
    End Sub
    Public Property Get Count
        Count = n
    End Property
    Public Default Function Item(i)
        Set Item = items(i)
    End Function
End Class
Class Form
    Public Name
    Public Caption
    Public Tag
    Public Controls
End Class

Dim lan : lan = WScript.Arguments(0)
Dim n : n = CLng(WScript.Arguments(1))
Dim c : c = CLng(WScript.Arguments(2))
Dim wrong : wrong = 0

Dim m : Set m = CreateObject("QJ_Language.Main")
m.load_LanguageFile lan
Dim keys() : ReDim keys(n)
Dim d : Set d = CreateObject("Scripting.Dictionary")
Dim i, s, t0, t1, t2
For i = 1 To n
    keys(i) = CStr(i)
    d.Add keys(i), "Text number " & i
Next

t0 = Timer
For i = 1 To n
    s = m.Translate(keys(i))
Next
t1 = Timer
For i = 1 To n
    s = d.Item(keys(i))
Next
t2 = Timer
If m.Translate(keys(n)) <> d.Item(keys(n)) Then wrong = wrong + 1
Dim translate_us : translate_us = (t1 - t0) * 1000000 / n
Dim dictionary_us : dictionary_us = (t2 - t1) * 1000000 / n
WScript.Echo "Translate, " & n & " texts: " & FormatNumber(translate_us, 2) & " us per call; " & _
    "Scripting.Dictionary: " & FormatNumber(dictionary_us, 2) & " us per lookup; ratio " & _
    FormatNumber(translate_us / dictionary_us, 2)

Dim f : Set f = New Form
f.Name = "Form1"
f.Caption = ""
f.Tag = ""
Set f.Controls = New ControlList
Dim ctl, controls() : ReDim controls(c)
For i = 1 To c
    Set ctl = New Control
    ctl.Name = "Control" & i
    ctl.Caption = ""
    f.Controls.Add ctl
    Set controls(i) = ctl
    keys(i) = CStr(n + i)
Next
Dim rounds : rounds = 20
Dim r
t0 = Timer
For r = 1 To rounds
    m.TranslateComponent "Bench", f
Next
t1 = Timer
For r = 1 To rounds
    For i = 1 To c
        s = m.Translate(keys(i))
    Next
Next
t2 = Timer
If controls(c).Caption <> "Caption " & c Then wrong = wrong + 1
Dim component_ms : component_ms = (t1 - t0) * 1000 / rounds
Dim calls_ms : calls_ms = (t2 - t1) * 1000 / rounds
WScript.Echo "TranslateComponent, " & c & " controls: " & FormatNumber(component_ms, 2) & " ms per call; " & _
    c & " Translate calls: " & FormatNumber(calls_ms, 2) & " ms; ratio " & FormatNumber(component_ms / calls_ms, 2)
WScript.Echo "verdict: " & wrong & " wrong"
WScript.Quit wrong
