VERSION 5.00
Begin VB.Form frmPlaces 
   Caption         =   "Places"
   ClientHeight    =   3600
   ClientWidth     =   4800
   ScaleHeight     =   240
   ScaleMode       =   3  'Pixel
   ScaleWidth      =   320
   Begin VB.PictureBox picTools 
      Height          =   40
      Left            =   0
      ScaleHeight     =   100
      ScaleMode       =   0  'User
      ScaleWidth      =   200
      TabIndex        =   3
      Top             =   196
      Width           =   320
      Begin VB.CommandButton cmdGo 
         Caption         =   "Go"
         Height          =   50
         Left            =   100
         TabIndex        =   4
         Top             =   25
         Width           =   50
      End
   End
   Begin VB.Frame fraShip 
      Caption         =   "Ship to"
      Height          =   120
      Left            =   16
      TabIndex        =   0
      Top             =   40
      Width           =   200
      Begin VB.Frame fraInner 
         Height          =   900
         Left            =   120
         TabIndex        =   5
         Top             =   240
         Width           =   2400
         Begin VB.Label lblStreet 
            Caption         =   "Street"
            Height          =   255
            Left            =   150
            TabIndex        =   1
            Top             =   300
            Width           =   1215
         End
      End
   End
   Begin VB.Label lblTitle 
      Caption         =   "Where to ship"
      Height          =   17
      Left            =   8
      TabIndex        =   2
      Top             =   8
      Width           =   200
   End
End
Attribute VB_Name = "frmPlaces"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit
