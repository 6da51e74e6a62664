Attribute VB_Name = "modBeta"
Option Explicit
Public Sub Speak()
    MsgBox "Beta speaks"
End Sub
