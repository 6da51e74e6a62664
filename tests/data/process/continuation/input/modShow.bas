Attribute VB_Name = "modShow"
Option Explicit
Private Const GREETING As String = "Hello " & _
    "and welcome"

Public Sub Show(ByVal Number As Long, _
                Optional ByVal Title As String = "Invoice")
    MsgBox "Invoice " & Number & " was saved." & vbCrLf & _
           "It can be printed now.", vbInformation, "Saved"
    sql = " SELECT Number, Customer FROM Invoices" & _
          " that are paid, by number"
    lblNote.Caption = "First part of a note" & _
        vbCrLf
    Debug.Print "Next statement"
End Sub
