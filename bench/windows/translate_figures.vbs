' Figures of the translator called late-bound from VBScript, per call:
'  1. Translate over N texts against the same script looking the same texts
'     up in a Scripting.Dictionary (the cost a script pays for any call);
'     beside them the bare cost of a late-bound call without a lookup on
'     either side (get_NumberOfLanguages, the Dictionary's Count);
'  2. TranslateComponent of a form of C controls against C Translate calls.
' Arguments: the language file (texts 1..N "Text number i", then a Caption
' entry of Bench.Form1.Control1..C), N, C. Prints one line per figure and a
' verdict line; exits 1 when a lookup gave a wrong text (checked outside the
' timed loops, so a file that did not load cannot pass as a fast one).
' Runs after tests/windows/com/form_classes.vbs (the form and its Controls).
' Arrays are declared as plain variables and then ReDim'd: Wine's VBScript
' crashes on ReDim of a variable declared with empty parentheses.
Class Control
    Public Name
    Public Caption
End Class

' Seconds from a reading of Timer to a later one; Timer starts again from 0
' at midnight.
Function Seconds(from_time, to_time)
    Seconds = to_time - from_time
    If Seconds < 0 Then Seconds = Seconds + 86400
End Function

Dim lan : lan = WScript.Arguments(0)
Dim n : n = CLng(WScript.Arguments(1))
Dim c : c = CLng(WScript.Arguments(2))
Dim wrong : wrong = 0

Dim m : Set m = CreateObject("QJ_Language.Main")
m.load_LanguageFile lan
Dim keys : ReDim keys(n)
Dim d : Set d = CreateObject("Scripting.Dictionary")
Dim i, s, t0, t1, t2, t3, t4
For i = 1 To n
    keys(i) = CStr(i)
    d.Add keys(i), "Text number " & i
Next

Dim bare_us, dictionary_bare_us
t0 = Timer
For i = 1 To n
    s = m.Translate(keys(i))
Next
t1 = Timer
For i = 1 To n
    s = d.Item(keys(i))
Next
t2 = Timer
For i = 1 To n
    s = m.get_NumberOfLanguages
Next
t3 = Timer
For i = 1 To n
    s = d.Count
Next
t4 = Timer
' Every 997th text, the first and the last.
For i = 1 To n
    If i = 1 Or i = n Or i Mod 997 = 0 Then
        If m.Translate(keys(i)) <> d.Item(keys(i)) Then
            WScript.Echo "wrong text " & i & ": [" & m.Translate(keys(i)) & "]"
            wrong = wrong + 1
        End If
    End If
Next
Dim translate_us : translate_us = Seconds(t0, t1) * 1000000 / n
Dim dictionary_us : dictionary_us = Seconds(t1, t2) * 1000000 / n
bare_us = Seconds(t2, t3) * 1000000 / n
dictionary_bare_us = Seconds(t3, t4) * 1000000 / n
WScript.Echo "Translate, " & n & " texts: " & FormatNumber(translate_us, 2) & " us per call; " & _
    "Scripting.Dictionary: " & FormatNumber(dictionary_us, 2) & " us per lookup; ratio " & _
    FormatNumber(translate_us / dictionary_us, 2)
WScript.Echo "Late-bound call without a lookup: get_NumberOfLanguages " & FormatNumber(bare_us, 2) & _
    " us; Dictionary.Count " & FormatNumber(dictionary_bare_us, 2) & " us"

Dim f : Set f = New Form
f.Name = "Form1"
f.Caption = ""
f.Tag = ""
Set f.Controls = New ControlList
Dim ctl, controls : ReDim controls(c)
For i = 1 To c
    Set ctl = New Control
    ctl.Name = "Control" & i
    ctl.Caption = ""
    f.Controls.Add ctl
    Set controls(i) = ctl
    keys(i) = CStr(n + i)
Next
' Timer moves in steps of about 16 ms: the form is translated again until a
' second has passed, and the calls are timed over as many rounds.
Dim rounds : rounds = 0
Dim r
t0 = Timer
Do
    m.TranslateComponent "Bench", f
    rounds = rounds + 1
Loop Until Seconds(t0, Timer) >= 1
t1 = Timer
For r = 1 To rounds
    For i = 1 To c
        s = m.Translate(keys(i))
    Next
Next
t2 = Timer
For i = 1 To c
    If controls(i).Caption <> "Caption " & i Then
        WScript.Echo "wrong caption " & i & ": [" & controls(i).Caption & "]"
        wrong = wrong + 1
    End If
Next
Dim component_ms : component_ms = Seconds(t0, t1) * 1000 / rounds
Dim calls_ms : calls_ms = Seconds(t1, t2) * 1000 / rounds
WScript.Echo "TranslateComponent, " & c & " controls: " & FormatNumber(component_ms, 2) & " ms per call; " & _
    c & " Translate calls: " & FormatNumber(calls_ms, 2) & " ms; ratio " & FormatNumber(component_ms / calls_ms, 2)
WScript.Echo "verdict: " & wrong & " wrong"
WScript.Quit wrong
