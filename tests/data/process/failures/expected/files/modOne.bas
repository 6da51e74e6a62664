Attribute VB_Name = "modOne"
Option Explicit
Public Sub One()
    MsgBox "Only text"
End Sub
