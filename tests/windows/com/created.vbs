' Exits 0 when the ProgID given as the first argument can be created, else 1.
On Error Resume Next
Dim o : Set o = CreateObject(WScript.Arguments(0))
If Err.Number = 0 Then WScript.Quit 0
WScript.Echo "cannot create " & WScript.Arguments(0) & ": " & Hex(Err.Number) & " " & Err.Description
WScript.Quit 1
