Attribute VB_Name = "modShow"
Option Explicit
Private Const GREETING As String = "Hello " & _
    "and welcome"

Public Sub Show(ByVal Number As Long, _
                Optional ByVal Title As String = "Invoice")
    MsgBox "Invoice " & Number & " was saved." & vbCrLf & _
           "It can be printed now.", vbInformation, "Saved"
    sql = " SELECT Number, Customer" & _
          " FROM Invoices WHERE Paid = 0"
    Call Report("First part of a report" & _
        vbCrLf)
    Debug.Print "Next statement"
End Sub
