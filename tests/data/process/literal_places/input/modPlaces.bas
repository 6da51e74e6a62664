Attribute VB_Name = "modPlaces"
Option Explicit
Public Sub Places()
    Dim a As Long: Const M As String = "After a colon"
10  Const N As String = "After a line number"
Done: Const Q As String = "After a label"
    Const P As String = "Hello there": MsgBox "Hello there"
    MsgBox "Press ""New invoice"" again", , "New invoice"
End Sub
