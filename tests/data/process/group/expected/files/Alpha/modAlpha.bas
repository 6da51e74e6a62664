Attribute VB_Name = "modAlpha"
Option Explicit
Public Sub Speak()
    MsgBox MyQJ_Language.Translate("1") ' QJ_Language-> "Alpha speaks"
End Sub
