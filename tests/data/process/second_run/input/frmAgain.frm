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
    MsgBox "Welcome back", , "Again"
    Caption = "Twice " & _
        "processed"
End Sub
