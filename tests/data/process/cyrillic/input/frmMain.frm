VERSION 5.00
Begin VB.Form frmMain 
   Caption         =   "√лавное окно"
   Begin VB.CommandButton cmdSave 
      Caption         =   "—охранить"
      ToolTipText     =   "—охранить счЄт"
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub cmdSave_Click()
    MsgBox "—чЄт сохранЄн", vbInformation
    Debug.Print "я"
End Sub
