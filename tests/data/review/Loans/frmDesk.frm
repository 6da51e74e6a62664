VERSION 5.00
Begin VB.Form frmDesk 
   BorderStyle     =   1  'Fixed Single
   Caption         =   "Loans desk"
   ClientHeight    =   5415
   ClientLeft      =   45
   ClientTop       =   330
   ClientWidth     =   7815
   KeyPreview      =   -1  'True
   LinkTopic       =   "Form1"
   MaxButton       =   0   'False
   ScaleHeight     =   5415
   ScaleWidth      =   7815
   StartUpPosition =   2  'CenterScreen
   Begin VB.TextBox txtMember 
      Height          =   315
      Left            =   1560
      TabIndex        =   1
      Top             =   120
      Width           =   1815
   End
   Begin VB.TextBox txtBarcode 
      Height          =   315
      Left            =   1560
      TabIndex        =   3
      Top             =   960
      Width           =   1815
   End
   Begin VB.OptionButton optMode 
      Caption         =   "&Issue"
      Height          =   255
      Index           =   0
      Left            =   3600
      TabIndex        =   4
      Top             =   960
      Value           =   -1  'True
      Width           =   975
   End
   Begin VB.OptionButton optMode 
      Caption         =   "&Return"
      Height          =   255
      Index           =   1
      Left            =   4680
      TabIndex        =   5
      Top             =   960
      Width           =   975
   End
   Begin VB.ListBox lstLog 
      Height          =   3180
      Left            =   120
      TabIndex        =   6
      Top             =   1440
      Width           =   7575
   End
   Begin VB.CommandButton cmdRenew 
      Caption         =   "Re&new all"
      Height          =   375
      Left            =   5880
      TabIndex        =   7
      Top             =   120
      Width           =   1815
   End
   Begin VB.CommandButton cmdNotices 
      Caption         =   "Overdue &notices"
      Height          =   375
      Left            =   5880
      TabIndex        =   8
      Top             =   540
      Width           =   1815
   End
   Begin VB.Label lblMemberCaption 
      Caption         =   "&Member:"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   160
      Width           =   1335
   End
   Begin VB.Label lblBarcodeCaption 
      Caption         =   "&Barcode:"
      Height          =   255
      Left            =   120
      TabIndex        =   2
      Top             =   1000
      Width           =   1335
   End
   Begin VB.Label lblMember 
      Height          =   255
      Left            =   1560
      TabIndex        =   9
      Top             =   540
      Width           =   4215
   End
   Begin VB.Label lblStatus 
      BorderStyle     =   1  'Fixed Single
      Height          =   315
      Left            =   120
      TabIndex        =   10
      Top             =   4920
      Width           =   7575
   End
End
Attribute VB_Name = "frmDesk"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private mMember As clsMember
Private mMode As String
Private mFinesToday As Currency

Private Sub Form_Load()
    On Error GoTo NoDatabase
    StartUp
    On Error GoTo 0
    mMode = "issue"
    If ReadIni("Desk", "StartMode", "issue") = "return" Then optMode(1).Value = True
    Me.Caption = "Loans desk - " & CurrentUser() & " - " & Format$(Date, "Long Date")
    lblStatus.Caption = "Scan a member's ticket to begin."
    txtBarcode.Tag = "barcode"
    txtMember.Tag = "member"
    Exit Sub
NoDatabase:
    MsgBox "The library database could not be opened:" & vbCrLf & Err.Description & vbCrLf & vbCrLf & _
           "Check the path in " & IniPath() & ".", vbCritical, "Loans desk"
    End
End Sub

Private Sub optMode_Click(Index As Integer)
    If Index = 0 Then
        mMode = "issue"
        lblStatus.Caption = "Issue: scan the items the member is taking out."
    Else
        mMode = "return"
        lblStatus.Caption = "Return: scan the items as they come back."
    End If
    WriteIni "Desk", "StartMode", mMode
    txtBarcode.SetFocus
End Sub

Private Sub txtMember_KeyPress(KeyAscii As Integer)
    If KeyAscii <> 13 Then Exit Sub
    KeyAscii = 0
    ShowMember CleanBarcode(txtMember.Text)
End Sub

Private Sub ShowMember(ByVal No As String)
    Dim why As String
    Set mMember = New clsMember
    If Not mMember.Load(No) Then
        Set mMember = Nothing
        lblMember.Caption = ""
        Beep
        lblStatus.Caption = "No member with ticket number " & No & "."
        txtMember.SelStart = 0
        txtMember.SelLength = Len(txtMember.Text)
        Exit Sub
    End If
    lblMember.Caption = mMember.Caption
    If mMember.OnLoan > 0 Then
        lblMember.ToolTipText = mMember.OnLoan & " item(s) on loan, " & Money(mMember.FinesDue) & " in fines"
    Else
        lblMember.ToolTipText = "Nothing on loan"
    End If
    why = mMember.WhyNotBorrow()
    If why <> "" And mMode = "issue" Then
        MsgBox why, vbExclamation, "Cannot issue"
        lblStatus.Caption = "Borrowing is blocked for this member."
    Else
        lblStatus.Caption = "Ready: scan an item."
        txtBarcode.SetFocus
    End If
End Sub

Private Sub txtBarcode_KeyPress(KeyAscii As Integer)
    Dim msg As String
    Dim fine As Currency
    If KeyAscii <> 13 Then Exit Sub
    KeyAscii = 0
    If Trim$(txtBarcode.Text) = "" Then Exit Sub
    Select Case mMode
        Case "issue"
            If mMember Is Nothing Then
                MsgBox "Scan the member's ticket before issuing items.", vbInformation, "Issue"
                txtMember.SetFocus
                Exit Sub
            End If
            If mMember.WhyNotBorrow() <> "" Then
                MsgBox mMember.WhyNotBorrow(), vbExclamation, "Cannot issue"
                Exit Sub
            End If
            If IssueItem(mMember, txtBarcode.Text, msg) Then
                mMember.OnLoan = mMember.OnLoan + 1
                lstLog.AddItem Format$(Time, "hh:nn") & vbTab & "OUT" & vbTab & msg
            Else
                Beep
                MsgBox msg, vbExclamation, "Issue"
            End If
        Case "return"
            fine = ReturnItem(txtBarcode.Text, msg)
            lstLog.AddItem Format$(Time, "hh:nn") & vbTab & "IN" & vbTab & msg
            If fine > 0 Then
                mFinesToday = mFinesToday + fine
                MsgBox msg & vbCrLf & "Please collect the fine from the member.", vbInformation, "Return"
            End If
    End Select
    lstLog.ListIndex = lstLog.NewIndex
    lblStatus.Caption = msg
    txtBarcode.Text = ""
End Sub

Private Sub cmdRenew_Click()
    Dim n As Integer
    If mMember Is Nothing Then
        MsgBox "Scan a member's ticket first.", vbInformation, "Renew"
        Exit Sub
    End If
    n = RenewAll(mMember)
    If n = 0 Then
        lblStatus.Caption = "Nothing could be renewed for " & mMember.FullName & "."
    Else
        lblStatus.Caption = n & " item(s) renewed for " & gLoanDays & " more days."
        WriteLog "RENEW" & vbTab & mMember.MemberNo & vbTab & n
    End If
End Sub

Private Sub cmdNotices_Click()
    Dim n As Long
    Dim answer As VbMsgBoxResult
    answer = MsgBox("Write the overdue notices for today?" & vbCrLf & _
                    "They are saved in the Notices folder for printing.", vbOKCancel + vbQuestion, "Overdue notices")
    If answer <> vbOK Then Exit Sub
    Screen.MousePointer = vbHourglass
    n = WriteOverdueNotices()
    Screen.MousePointer = vbDefault
    lblStatus.Caption = n & " notice(s) written."
    If n > 0 Then Shell "notepad.exe " & App.Path & "\Notices\overdue_" & Format$(Date, "yyyy_mm_dd") & ".txt", vbNormalFocus
End Sub

Private Sub Form_KeyDown(KeyCode As Integer, Shift As Integer)
    Select Case KeyCode
        Case vbKeyF2
            txtMember.SetFocus
            SendKeys "{HOME}+{END}"
        Case vbKeyF3
            optMode(1 - Abs(optMode(1).Value)).Value = True
        Case vbKeyF9
            If MsgBox("Make a backup copy of the database now?", vbYesNo + vbQuestion, "Backup") = vbYes Then
                BackupDatabase
                lblStatus.Caption = "Backup made."
            End If
        Case vbKeyF12
            If Not mMember Is Nothing Then
                EmailReminder mMember
                lblStatus.Caption = "Reminder sent to " & mMember.Email
            End If
    End Select
End Sub

Private Sub lstLog_DblClick()
    Dim fields() As String
    If lstLog.ListIndex < 0 Then Exit Sub
    fields = Split(lstLog.List(lstLog.ListIndex), vbTab)
    If fields(1) = "OUT" Then
        lblStatus.Caption = "Issued at " & fields(0)
    Else
        lblStatus.Caption = "Returned at " & fields(0)
    End If
End Sub

Private Sub Form_Unload(Cancel As Integer)
    If mFinesToday > 0 Then
        MsgBox "Fines taken at this desk today: " & Money(mFinesToday), vbInformation, "Loans desk"
    End If
    WriteLog "STOP " & CurrentUser() & " fines=" & Money(mFinesToday)
    gDb.Close
End Sub
