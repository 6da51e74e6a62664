VERSION 5.00
Begin VB.Form frmUse 
   Caption         =   "Use"
   Begin VB.CommandButton cmdGo 
      Caption         =   "Go"
   End
End
Attribute VB_Name = "frmUse"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit
