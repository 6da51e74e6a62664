Attribute VB_Name = "modHello"
Option Explicit
Public Sub Hello()
    MsgBox "Hello there"
    cn.Open "DSN=Sales"
End Sub
