VERSION 5.00
Object = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCTL.OCX"
Begin VB.Form frmRental 
   Caption         =   "Tool hire"
   ClientHeight    =   4950
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   7200
   LinkTopic       =   "Form1"
   ScaleHeight     =   4950
   ScaleWidth      =   7200
   StartUpPosition =   3  'Windows Default
   Begin VB.ComboBox cboCategory 
      Height          =   315
      Left            =   120
      Style           =   2  'Dropdown List
      TabIndex        =   2
      Top             =   120
      Width           =   2535
   End
   Begin VB.CommandButton cmdReturn 
      Caption         =   "&Return"
      Height          =   375
      Left            =   5880
      TabIndex        =   1
      Top             =   120
      Width           =   1215
   End
   Begin VB.ListBox lstTools 
      Height          =   3765
      Left            =   120
      TabIndex        =   0
      Top             =   600
      Width           =   6975
   End
End
Attribute VB_Name = "frmRental"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private mMode As String

Private Sub Form_Load()
    On Error GoTo Failed
    CheckDatabase
    OpenDatabase
    FillCategories cboCategory
    cboCategory.ListIndex = 0
    Me.Caption = "Tool hire - " & CompanyName()
    mMode = "browse"
    Me.Left = Val(ReadIni("Window", "frmRentalLeft", "0"))
    Exit Sub
Failed:
    MsgBox "The program cannot start: " & Err.Description, vbCritical, "Tool hire"
    End
End Sub

Private Sub cboCategory_Click()
    Dim rs As ADODB.Recordset
    lstTools.Clear
    If cboCategory.Text = "All categories" Then
        Set rs = OpenRs("SELECT Description FROM Tools ORDER BY Description")
    Else
        Set rs = OpenRs("SELECT Description FROM Tools WHERE Category = '" & cboCategory.Text & "'")
    End If
    Do Until rs.EOF
        lstTools.AddItem rs!Description
        rs.MoveNext
    Loop
End Sub

Private Sub cmdReturn_Click()
    Dim id As String
    If lstTools.ListIndex < 0 Then
        MsgBox "Choose the tool that came back.", vbExclamation
        Exit Sub
    End If
    id = InputBox("Hire number on the ticket:", "Return a tool")
    If id = "" Then Exit Sub
    ReturnTool CLng(id)
    mMode = "return"
    lstTools.RemoveItem lstTools.ListIndex
End Sub

Private Sub Form_KeyDown(KeyCode As Integer, Shift As Integer)
    If KeyCode = vbKeyF2 And mMode = "browse" Then
        SendKeys "{HOME}+{END}"
    End If
End Sub

Private Sub Form_Unload(Cancel As Integer)
    SaveWindow Me
    If mMode = "return" Then
        If MsgBox("Print the day's returns now?", vbYesNo + vbQuestion) = vbYes Then
            PrintDeliveryNote "Returns of " & Format$(Date, "dddd"), ToolsOut()
        End If
    End If
End Sub
