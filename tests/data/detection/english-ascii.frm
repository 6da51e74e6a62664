Begin VB.Form frmMain
   Caption         =   "Settings"
End
