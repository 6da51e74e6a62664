Attribute VB_Name = "modPlaces"
Option Explicit
Public Sub Places()
    Dim a As Long: Const M As String = "After a colon"
10  Const N As String = "After a line number"
Done: Const Q As String = "After a label"
    Const P As String = "Hello there": MsgBox MyQJ_Language.Translate("1") ' QJ_Language-> "Hello there"
    MsgBox MyQJ_Language.Translate("2"), , MyQJ_Language.Translate("3") ' QJ_Language-> "Press ""New invoice"" again" ' QJ_Language-> "New invoice"
End Sub
