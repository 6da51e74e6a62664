VERSION 5.00
Begin VB.Form frmMain
   Caption         =   "Настройки..."
   Begin VB.Menu mnuFile
      Caption         =   "&Файл"
      Begin VB.Menu mnuExit
         Caption         =   "Изход"
      End
   End
   Begin VB.Label lblStatus
      Caption         =   "Връзката с базата данни е установена"
   End
End
