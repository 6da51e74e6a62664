VERSION 5.00
Begin VB.Form frmPixels 
   Caption         =   "Pixels"
   BeginProperty Font 
      Name            =   "Tahoma"
      Size            =   8.25
      Charset         =   0
      Weight          =   400
      Underline       =   0   'False
      Italic          =   0   'False
      Strikethrough   =   0   'False
   EndProperty
   ClientHeight    =   3000
   ClientWidth     =   4500
   ScaleHeight     =   200
   ScaleMode       =   3  'Pixel
   ScaleWidth      =   300
   Begin VB.Frame fraShip 
      Caption         =   "Shipping"
      Height          =   65
      Left            =   8
      TabIndex        =   0
      Top             =   8
      Width           =   121
   End
End
Attribute VB_Name = "frmPixels"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit
