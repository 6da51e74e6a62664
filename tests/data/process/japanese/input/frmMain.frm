VERSION 5.00
Begin VB.Form frmMain 
   Caption         =   "設定"
   Begin VB.CommandButton cmdShow 
      Caption         =   "表示"
      ToolTipText     =   "ソフトの能力を表示"
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub cmdShow_Click()
    MsgBox "表示できません: " & _
        "ソース", vbExclamation
    Debug.Print "能"
End Sub
