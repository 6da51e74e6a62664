' Shared by the VBScript clients (the driver puts it ahead of each client):
' Check records a failure; a client ends with Finish, which prints the line
' the driver looks for (Wine's cscript exits 0 when a script stops on an
' error, so the exit code alone proves nothing) and quits with the count.
Dim failures : failures = 0
Dim checks : checks = 0
Sub Finish
    WScript.Echo "verdict: " & checks & " checks, " & failures & " failed"
    WScript.Quit failures
End Sub
Sub Check(what, got, want)
    checks = checks + 1
    If VarType(got) <> VarType(want) And Not (IsNumeric(got) And IsNumeric(want)) Then
        WScript.Echo "FAIL " & what & ": got " & TypeName(got) & " [" & got & "], want " & TypeName(want) & " [" & want & "]"
        failures = failures + 1
    ElseIf got <> want Then
        WScript.Echo "FAIL " & what & ": got [" & got & "], want [" & want & "]"
        failures = failures + 1
    End If
End Sub
' Checks that the last statement (under On Error Resume Next) raised an error
' and clears it.
Sub CheckRaised(what)
    checks = checks + 1
    If Err.Number = 0 Then
        WScript.Echo "FAIL " & what & ": no error raised"
        failures = failures + 1
    End If
    Err.Clear
End Sub
Sub CheckNoError(what)
    checks = checks + 1
    If Err.Number <> 0 Then
        WScript.Echo "FAIL " & what & ": error " & Hex(Err.Number) & " " & Err.Description
        failures = failures + 1
    End If
    Err.Clear
End Sub
