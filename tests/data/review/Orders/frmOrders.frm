VERSION 5.00
Begin VB.Form frmOrders 
   Caption         =   "Orders"
   ClientHeight    =   3195
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   4680
   LinkTopic       =   "Form1"
   ScaleHeight     =   3195
   ScaleWidth      =   4680
   StartUpPosition =   3  'Windows Default
   Begin VB.ListBox lstOrders 
      Height          =   1815
      Left            =   120
      TabIndex        =   1
      Top             =   480
      Width           =   4455
   End
   Begin VB.Label lblStatus 
      Caption         =   "Ready"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   2760
      Width           =   4455
   End
End
Attribute VB_Name = "frmOrders"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub Form_Load()
    Me.Caption = "Orders of " & Format$(Date, "mmmm yyyy")
    lblStatus.Caption = "Loading orders..."
    lstOrders.AddItem "All orders"
    lstOrders.AddItem "Unpaid orders"
    lstOrders.Tag = "filter"
    Me.Controls("lblStatus").ForeColor = vbBlue
    lblStatus.Caption = "Ready"
End Sub

Private Sub lstOrders_Click()
    If lstOrders.Text = "Unpaid orders" Then
        lblStatus.Caption = "Showing the unpaid orders"
    Else
        lblStatus.Caption = "Showing all orders"
    End If
End Sub

Private Sub Form_KeyDown(KeyCode As Integer, Shift As Integer)
    If KeyCode = vbKeyF5 Then
        lblStatus.Caption = "Refreshed at " & Format$(Time, "hh:nn")
        lblStatus.ToolTipText = "Press F5 to refresh the list"
    End If
End Sub

Private Sub Form_Unload(Cancel As Integer)
    If MsgBox("Do you want to close the order list?", vbYesNo, "Close") = vbNo Then Cancel = 1
End Sub
