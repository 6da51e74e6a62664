VERSION 5.00
Begin VB.Form frmMain 
   Caption         =   "Invoices"
   ClientHeight    =   3195
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   4680
   LinkTopic       =   "Form1"
   ScaleHeight     =   3195
   ScaleWidth      =   4680
   StartUpPosition =   3  'Windows Default
   Begin VB.ComboBox cboStatus 
      Height          =   315
      Left            =   1440
      List            =   "frmMain.frx":0000
      Style           =   2  'Dropdown List
      TabIndex        =   2
      ToolTipText     =   "Which invoices to show"
      Top             =   120
      Width           =   1695
   End
   Begin VB.CommandButton cmdNew 
      Caption         =   "&New invoice"
      Height          =   375
      Left            =   120
      TabIndex        =   1
      ToolTipText     =   "Start a new invoice"
      Top             =   600
      Width           =   1695
   End
   Begin VB.Label lblStatus 
      Caption         =   "Ready"
      Height          =   255
      Left            =   120
      TabIndex        =   3
      Top             =   1200
      Width           =   4335
   End
   Begin VB.Label lblCustomer 
      Caption         =   "Customer:"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   1215
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&File"
      Begin VB.Menu mnuExit 
         Caption         =   "E&xit"
         Shortcut        =   ^Q
      End
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Const DEFAULT_CUSTOMER As String = "Walk-in customer"

Private Sub SaveInvoice()
    Debug.Print "saving"
End Sub

Public Sub ShowMissingCustomer(ByVal Number As Long)
    MsgBox Replace("Customer number %1 was not found.", "%1", CStr(Number))
End Sub

Public Sub ShowSaved(ByVal Number As Long)
    MsgBox "Invoice " & Number & " was saved." & vbCrLf & _
           "It can be printed now.", vbInformation, "Invoice saved"
End Sub

Private Function UnpaidQuery() As String
    UnpaidQuery = "SELECT Number, Customer FROM Invoices WHERE Paid = 0"
End Function

Private Sub cmdNew_Click()
    If MsgBox("The invoice has not been saved. Save it now?", vbYesNo) = vbYes Then SaveInvoice
    lblStatus.Caption = "Press ""New invoice"" again for another one."
End Sub

Private Sub Form_Load()
    lblCustomer.Tag = "C"
    If cboStatus.ListCount > 0 Then cboStatus.ListIndex = 0
End Sub

Private Sub mnuExit_Click()
    Unload Me
End Sub
