Attribute VB_Name = "modAlpha"
Option Explicit
Public Sub Speak()
    MsgBox "Alpha speaks"
End Sub
