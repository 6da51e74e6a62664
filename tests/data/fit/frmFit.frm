VERSION 5.00
Begin VB.Form frmFit 
   Caption         =   "Fit"
   ClientHeight    =   3000
   ClientWidth     =   6000
   Begin VB.Label lblName 
      Caption         =   "Name:"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   1215
   End
   Begin VB.Label lblNote 
      Caption         =   "Please check the address."
      Height          =   615
      Left            =   120
      TabIndex        =   1
      Top             =   480
      Width           =   1815
   End
   Begin VB.Label lblAuto 
      AutoSize        =   -1  'True
      Caption         =   "Total"
      Height          =   195
      Left            =   120
      TabIndex        =   2
      Top             =   1200
      Width           =   360
   End
   Begin VB.CommandButton cmdSave 
      Caption         =   "&Save"
      Height          =   375
      Left            =   2160
      TabIndex        =   3
      Top             =   120
      Width           =   1215
   End
   Begin VB.CheckBox chkAll 
      Caption         =   "All pages"
      BeginProperty Font 
         Name            =   "Arial"
         Size            =   9.75
         Charset         =   0
         Weight          =   700
         Underline       =   0   'False
         Italic          =   -1  'True
         Strikethrough   =   0   'False
      EndProperty
      Height          =   255
      Left            =   2160
      TabIndex        =   4
      Top             =   600
      Width           =   1815
   End
   Begin VB.TextBox txtInfo 
      Height          =   615
      Left            =   2160
      MultiLine       =   -1  'True
      TabIndex        =   5
      Text            =   "Notes go here"
      Top             =   1200
      Width           =   1815
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&File"
   End
End
Attribute VB_Name = "frmFit"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit
