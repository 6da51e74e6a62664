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
    MsgBox MyQJ_Language.Translate("4") & _
        MyQJ_Language.Translate("5"), vbExclamation
'QJ_Language->"表示できません: "
'QJ_Language->"ソース"
    Debug.Print "能"
End Sub
