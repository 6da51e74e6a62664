VERSION 5.00
Begin VB.Form frmColours 
   Caption         =   "Colours"
   ClientHeight    =   3000
   ClientWidth     =   4000
   Tag             =   "settings"
   Begin VB.ListBox lstColours 
      Height          =   1000
      List            =   "frmColours.frx":0000
      TabIndex        =   0
      ToolTipText     =   "Pick a colour"
   End
   Begin VB.ComboBox cboEmpty 
      List            =   "frmColours.frx":0019
      Text            =   "Choose"
   End
   Begin VB.Label lblShade 
      Caption         =   "Light"
      Index           =   0
   End
   Begin VB.Label lblShade 
      Caption         =   "Dark"
      Index           =   2
   End
   Begin VB.CommandButton cmdOK 
      Caption         =   "OK"
      Tag             =   ""
      ToolTipText     =   "   Close this window"
   End
   Begin VB.CommandButton cmdX 
      Caption         =   "X"
      ToolTipText     =   "1234"
   End
   Begin VB.TextBox txtAmount 
      Text            =   "0.00"
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&File"
      Begin VB.Menu mnuQuit 
         Caption         =   "&Quit"
      End
   End
End
Attribute VB_Name = "frmColours"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit
