VERSION 5.00
Begin VB.Form frmAgain 
   Caption         =   "Again"
   Begin VB.ListBox lstOrder 
      List            =   "frmAgain.frx":0000
   End
   Begin VB.OptionButton optSize 
      Caption         =   "Small"
      Index           =   0
   End
   Begin VB.OptionButton optSize 
      Caption         =   "Large"
      Index           =   1
   End
End
Attribute VB_Name = "frmAgain"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit
Private Sub Form_Load()
    MsgBox MyQJ_Language.Translate("6"), , MyQJ_Language.Translate("7") ' QJ_Language-> "Welcome back" ' QJ_Language-> "Again"
    Caption = MyQJ_Language.Translate("8") & _
        MyQJ_Language.Translate("9")
'QJ_Language->"Twice "
'QJ_Language->"processed"
End Sub
