Attribute VB_Name = "modUse"
Option Explicit
Public Sub Use()
    MsgBox MyQJ_Language.Translate("1") ' QJ_Language-> "Used text"
    MsgBox MyQJ_Language.Translate("999")
    MsgBox MyQJ_Language.Translate("40000")
    MsgBox MyQJ_Language.Translate(Key)
End Sub
