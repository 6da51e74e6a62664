Attribute VB_Name = "modShow"
Option Explicit
Private Const GREETING As String = "Hello " & _
    "and welcome"

Public Sub Show(ByVal Number As Long, _
                Optional ByVal Title As String = "Invoice")
    MsgBox MyQJ_Language.Translate("1") & Number & MyQJ_Language.Translate("2") & vbCrLf & _
           MyQJ_Language.Translate("3"), vbInformation, MyQJ_Language.Translate("4") ' QJ_Language-> "Saved"
'QJ_Language->"Invoice "
'QJ_Language->" was saved."
'QJ_Language->"It can be printed now."
    sql = " SELECT Number, Customer FROM Invoices" & _
          " that are paid, by number"
    lblNote.Caption = MyQJ_Language.Translate("5") & _
        vbCrLf
'QJ_Language->"First part of a note"
    Debug.Print "Next statement"
End Sub
