VERSION 5.00
Begin VB.Form frmMap 
   Caption         =   "Map"
   Begin VB.ListBox lstRegion 
      List            =   "frmMap.frx":0000
   End
End
Attribute VB_Name = "frmMap"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit
Private Sub Form_Load()
    Caption = "Map of the regions"
End Sub
