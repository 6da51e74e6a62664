VERSION 5.00
Begin VB.Form frmMain
   Caption         =   "设置"
   Begin VB.Menu mnuFile
      Caption         =   "文件"
   End
   Begin VB.Menu mnuOpen
      Caption         =   "打开文件"
   End
End
Private Sub Form_Load()
    MsgBox "无法保存文件，请检查磁盘空间。"
End Sub
