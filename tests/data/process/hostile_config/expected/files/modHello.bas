Attribute VB_Name = "modHello"
Option Explicit
Public Sub Hello()
    MsgBox MyQJ_Language.Translate("1") ' QJ_Language-> "Hello there"
    cn.Open "DSN=Sales"
End Sub
