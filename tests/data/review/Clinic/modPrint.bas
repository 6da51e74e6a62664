Attribute VB_Name = "modPrint"
Option Explicit

' The day list the receptionist prints each morning for the doctors.

Private Const LEFT_MARGIN As Long = 1000
Private mPage As Integer

Private Sub PageHeading(ByVal Doctor As String, ByVal OnDay As Date)
    mPage = mPage + 1
    Printer.FontName = "Arial"
    Printer.FontSize = 14
    Printer.FontBold = True
    Printer.CurrentX = LEFT_MARGIN
    Printer.Print "Appointments for " & Doctor
    Printer.FontSize = 10
    Printer.FontBold = False
    Printer.CurrentX = LEFT_MARGIN
    Printer.Print Format$(OnDay, "dddd, d mmmm yyyy") & Space$(10) & "Page " & mPage
    Printer.Print
    Printer.FontBold = True
    Printer.CurrentX = LEFT_MARGIN
    Printer.Print "Time"; Tab(12); "Patient"; Tab(45); "Phone"; Tab(62); "Reason"
    Printer.FontBold = False
    Printer.Line (LEFT_MARGIN, Printer.CurrentY)-(Printer.ScaleWidth - LEFT_MARGIN, Printer.CurrentY)
End Sub

Public Sub PrintDayList(ByVal OnDay As Date, ByVal DoctorId As Long, ByVal Doctor As String)
    Dim rs As ADODB.Recordset
    Dim count As Long
    On Error GoTo Failed
    mPage = 0
    Set rs = DayAppointments(OnDay, DoctorId)
    If rs.EOF Then
        MsgBox Doctor & " has no appointments on " & Format$(OnDay, "Long Date") & ".", vbInformation, "Print day list"
        Exit Sub
    End If
    Screen.MousePointer = vbHourglass
    PageHeading Doctor, OnDay
    Do While Not rs.EOF
        If rs("Status") <> ST_CANCELLED Then
            Printer.CurrentX = LEFT_MARGIN
            Printer.Print Format$(rs("StartTime"), "hh:nn"); Tab(12); rs("Surname") & ", " & rs("Forename"); _
                Tab(45); rs("Phone") & ""; Tab(62); Left$(rs("Reason") & "", 30)
            count = count + 1
            If Printer.CurrentY > Printer.ScaleHeight - 1440 Then
                Printer.NewPage
                PageHeading Doctor, OnDay
            End If
        End If
        rs.MoveNext
    Loop
    Printer.Print
    Printer.CurrentX = LEFT_MARGIN
    Printer.Print count & " appointment(s). Printed " & Format$(Now, "dd/mm/yyyy hh:nn") & " on " & MachineName()
    Printer.EndDoc
    Screen.MousePointer = vbDefault
    Exit Sub
Failed:
    Screen.MousePointer = vbDefault
    Printer.KillDoc
    MsgBox "Printing failed: " & Err.Description, vbExclamation, "Print day list"
End Sub

Public Function LetterText(ByVal PatientName As String, ByVal When As Date, ByVal Doctor As String) As String
    Dim t As String
    t = "Dear " & PatientName & "," & vbCrLf & vbCrLf
    t = t & "This is to confirm your appointment with " & Doctor & " on " & _
        Format$(When, "dddd d mmmm") & " at " & Format$(When, "h:nn AM/PM") & "." & vbCrLf
    t = t & "If you cannot attend, please let us know at least 24 hours before." & vbCrLf & vbCrLf
    t = t & "Yours sincerely," & vbCrLf & "The Reception Team"
    LetterText = t
End Function

Public Sub OpenLetterInWord(ByVal Body As String)
    Dim wd As Object
    Dim doc As Object
    On Error GoTo NoWord
    Set wd = CreateObject("Word.Application")
    Set doc = wd.Documents.Add(gDataPath & "Templates\letter.dot")
    doc.Bookmarks("Body").Range.Text = Body
    wd.Visible = True
    Exit Sub
NoWord:
    MsgBox "Word could not be started, so the letter is copied to the clipboard instead.", vbInformation, "Letter"
    Clipboard.Clear
    Clipboard.SetText Body
End Sub
