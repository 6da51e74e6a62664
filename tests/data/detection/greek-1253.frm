VERSION 5.00
Begin VB.Form frmMain
   Caption         =   "Ρυθμίσεις"
   Begin VB.Label lblFile
      Caption         =   "Αρχείο"
   End
End
Private Sub cmdSave_Click()
    MsgBox "Δεν είναι δυνατή η αποθήκευση του αρχείου."
End Sub
