VERSION 5.00
Object = "{86CF1D34-0C5F-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCT2.OCX"
Begin VB.Form frmBook 
   Caption         =   "Appointment book"
   ClientHeight    =   6195
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   8880
   LinkTopic       =   "Form1"
   ScaleHeight     =   6195
   ScaleWidth      =   8880
   StartUpPosition =   3  'Windows Default
   Begin VB.ComboBox cboDoctor 
      Height          =   315
      Left            =   120
      Style           =   2  'Dropdown List
      TabIndex        =   0
      Top             =   120
      Width           =   3015
   End
   Begin VB.CommandButton cmdPrev 
      Caption         =   "<"
      Height          =   315
      Left            =   3240
      TabIndex        =   1
      Top             =   120
      Width           =   375
   End
   Begin VB.CommandButton cmdNext 
      Caption         =   ">"
      Height          =   315
      Left            =   5760
      TabIndex        =   3
      Top             =   120
      Width           =   375
   End
   Begin VB.ListBox lstDay 
      Height          =   4545
      Left            =   120
      TabIndex        =   4
      Top             =   600
      Width           =   6015
   End
   Begin VB.CommandButton cmdBook 
      Caption         =   "&Book..."
      Height          =   375
      Left            =   6360
      TabIndex        =   5
      Top             =   600
      Width           =   2295
   End
   Begin VB.CommandButton cmdArrived 
      Caption         =   "&Arrived"
      Height          =   375
      Left            =   6360
      TabIndex        =   6
      Top             =   1080
      Width           =   2295
   End
   Begin VB.CommandButton cmdCancel 
      Caption         =   "&Cancel appointment"
      Height          =   375
      Left            =   6360
      TabIndex        =   7
      Top             =   1560
      Width           =   2295
   End
   Begin VB.CommandButton cmdPrint 
      Caption         =   "&Print day list"
      Height          =   375
      Left            =   6360
      TabIndex        =   8
      Top             =   2040
      Width           =   2295
   End
   Begin VB.Label lblDay 
      Alignment       =   2  'Center
      Height          =   315
      Left            =   3720
      TabIndex        =   2
      Top             =   160
      Width           =   1935
   End
   Begin VB.Label lblStatus 
      BorderStyle     =   1  'Fixed Single
      Height          =   315
      Left            =   120
      TabIndex        =   9
      Top             =   5760
      Width           =   8535
   End
End
Attribute VB_Name = "frmBook"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private mDay As Date
Private mDoctors As Collection
Private mAppts As Collection
Private mReadOnly As Boolean

Private Sub Form_Load()
    LoadSettings
    RestoreWindowPlace Me
    mReadOnly = HasSwitch("/readonly")
    If Not OpenDatabase() Then
        Unload Me
        Exit Sub
    End If
    mDay = Date
    LoadDoctors
    If mReadOnly Then
        Me.Caption = "Appointment book (read only)"
        cmdBook.Enabled = False
        cmdCancel.Enabled = False
    End If
    cmdBook.ToolTipText = "Book a new appointment for the chosen doctor"
    cmdArrived.ToolTipText = "Mark the patient as waiting"
    ShowDay
End Sub

Private Sub LoadDoctors()
    Dim v As Variant
    Dim key As String
    Set mDoctors = DoctorNames()
    cboDoctor.Clear
    For Each v In mDoctors
        cboDoctor.AddItem v
    Next v
    key = GetSetting(APP_KEY, "Book", "LastDoctor", "")
    If key <> "" Then
        On Error Resume Next
        cboDoctor.Text = mDoctors(key)
        On Error GoTo 0
    End If
    If cboDoctor.ListIndex < 0 And cboDoctor.ListCount > 0 Then cboDoctor.ListIndex = 0
End Sub

Private Function DoctorId() As Long
    Dim rs As ADODB.Recordset
    If cboDoctor.ListIndex < 0 Then Exit Function
    Set rs = gConn.Execute("SELECT DoctorId FROM Doctors WHERE Title & ' ' & Surname = '" & _
                           Replace(cboDoctor.Text, "'", "''") & "'")
    If Not rs.EOF Then DoctorId = rs("DoctorId")
    rs.Close
End Function

Private Sub ShowDay()
    Dim rs As ADODB.Recordset
    Dim a As clsAppointment
    lblDay.Caption = Format$(mDay, "ddd d mmm yyyy")
    lstDay.Clear
    Set mAppts = New Collection
    If cboDoctor.ListIndex < 0 Then
        lblStatus.Caption = "No doctor is set up yet. Add one under Tools, Doctors."
        Exit Sub
    End If
    Set rs = DayAppointments(mDay, DoctorId())
    Do While Not rs.EOF
        Set a = New clsAppointment
        a.FromRecord rs
        mAppts.Add a, a.ListKey
        lstDay.AddItem a.Summary & "  [" & StatusText(a.Status) & "]"
        lstDay.ItemData(lstDay.NewIndex) = a.ApptId
        rs.MoveNext
    Loop
    rs.Close
    If lstDay.ListCount = 0 Then
        lblStatus.Caption = "No appointments on this day."
    Else
        lblStatus.Caption = lstDay.ListCount & " appointments, first at " & Left$(lstDay.List(0), 5)
    End If
End Sub

Private Sub cboDoctor_Click()
    SaveSetting APP_KEY, "Book", "LastDoctor", "D" & DoctorId()
    ShowDay
End Sub

Private Sub cmdPrev_Click()
    mDay = mDay - 1
    If Weekday(mDay) = vbSunday Then mDay = mDay - 2
    ShowDay
End Sub

Private Sub cmdNext_Click()
    mDay = mDay + 1
    If Weekday(mDay) = vbSaturday Then mDay = mDay + 2
    ShowDay
End Sub

Private Function Selected() As clsAppointment
    If lstDay.ListIndex < 0 Then
        MsgBox "Please select an appointment in the list first.", vbInformation, "Appointment book"
        Exit Function
    End If
    Set Selected = mAppts("A" & lstDay.ItemData(lstDay.ListIndex))
End Function

Private Sub cmdBook_Click()
    Dim a As New clsAppointment
    Dim answer As String
    Dim problem As String
    Dim rs As ADODB.Recordset
    answer = InputBox("Surname of the patient (or the first letters of it):", "Book appointment")
    If answer = "" Then Exit Sub
    Set rs = FindPatients(answer)
    If rs.EOF Then
        MsgBox "No patient found whose surname starts with """ & answer & """.", vbInformation, "Book appointment"
        Exit Sub
    End If
    a.PatientId = rs("PatientId")
    a.PatientName = rs("Surname") & ", " & rs("Forename")
    a.DoctorId = DoctorId()
    answer = InputBox("Time of the appointment with " & a.PatientName & " (hh:mm):", "Book appointment", _
                      Format$(gFirstHour, "00") & ":00")
    If answer = "" Then Exit Sub
    If Not IsDate(answer) Then
        MsgBox "'" & answer & "' is not a valid time.", vbExclamation, "Book appointment"
        Exit Sub
    End If
    a.StartsAt = mDay + TimeValue(answer)
    a.Minutes = gSlotMinutes
    a.Reason = InputBox("Reason for the visit (optional):", "Book appointment")
    If Not a.Validate(problem) Then
        MsgBox problem, vbExclamation, "Book appointment"
        Exit Sub
    End If
    a.ApptId = AddAppointment(a)
    ShowDay
    lblStatus.Caption = "Booked " & a.PatientName & " at " & Format$(a.StartsAt, "hh:nn") & "."
    If MsgBox("Print a confirmation letter for " & a.PatientName & "?", vbYesNo + vbQuestion, "Book appointment") = vbYes Then
        OpenLetterInWord LetterText(a.PatientName, a.StartsAt, cboDoctor.Text)
    End If
End Sub

Private Sub cmdArrived_Click()
    Dim a As clsAppointment
    Set a = Selected()
    If a Is Nothing Then Exit Sub
    If a.Status <> ST_BOOKED Then
        MsgBox "Only a booked appointment can be marked as arrived.", vbInformation, "Appointment book"
        Exit Sub
    End If
    SetStatus a.ApptId, ST_ARRIVED
    ShowDay
End Sub

Private Sub cmdCancel_Click()
    Dim a As clsAppointment
    Set a = Selected()
    If a Is Nothing Then Exit Sub
    If Not a.IsOpen Then Exit Sub
    If MsgBox("Cancel the appointment of " & a.PatientName & " at " & Format$(a.StartsAt, "hh:nn") & "?", _
              vbYesNo + vbExclamation, "Cancel appointment") = vbNo Then Exit Sub
    SetStatus a.ApptId, ST_CANCELLED
    ShowDay
End Sub

Private Sub cmdPrint_Click()
    PrintDayList mDay, DoctorId(), cboDoctor.Text
End Sub

Private Sub lstDay_KeyDown(KeyCode As Integer, Shift As Integer)
    If KeyCode = vbKeyF1 Then
        ShowHelp
    ElseIf KeyCode = vbKeyReturn Then
        SendKeys "{TAB}"
    ElseIf KeyCode = vbKeyE And Shift = vbCtrlMask Then
        lblStatus.Caption = "Exported to " & ExportDay(mDay, DoctorId())
    End If
End Sub

Private Sub lstDay_DblClick()
    Dim a As clsAppointment
    Set a = Selected()
    If a Is Nothing Then Exit Sub
    Select Case a.Status
        Case "B"
            cmdArrived_Click
        Case "A"
            If MsgBox(a.PatientName & " has been seen?", vbYesNo + vbQuestion, "Appointment book") = vbYes Then
                SetStatus a.ApptId, ST_SEEN
                ShowDay
            End If
        Case Else
            lblStatus.Caption = a.PatientName & ": " & StatusText(a.Status)
    End Select
End Sub

Private Sub Form_Unload(Cancel As Integer)
    SaveWindowPlace Me
    If Not gConn Is Nothing Then
        If gConn.State = adStateOpen Then gConn.Close
    End If
End Sub
