Attribute VB_Name = "modBeta"
Option Explicit
Public Sub Speak()
    MsgBox MyQJ_Language.Translate("2") ' QJ_Language-> "Beta speaks"
End Sub
