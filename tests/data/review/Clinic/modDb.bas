Attribute VB_Name = "modDb"
Option Explicit

' All database work of the book goes through here. The practice runs the
' Jet database from a shared folder; the connection is opened once and kept.

Public gConn As ADODB.Connection

Public Const ST_BOOKED As String = "B"
Public Const ST_ARRIVED As String = "A"
Public Const ST_SEEN As String = "S"
Public Const ST_CANCELLED As String = "X"
Public Const ST_NOSHOW As String = "N"

Public Function OpenDatabase() As Boolean
    Dim dbFile As String
    On Error GoTo Failed
    dbFile = gDataPath & "clinic.mdb"
    If Dir$(dbFile) = "" Then
        MsgBox "The appointment database was not found:" & vbCrLf & dbFile & vbCrLf & vbCrLf & _
               "Check the data folder in Settings.", vbCritical, "Appointment book"
        Exit Function
    End If
    Set gConn = New ADODB.Connection
    gConn.Provider = "Microsoft.Jet.OLEDB.4.0"
    gConn.Properties("Jet OLEDB:Database Password") = "nfmp97"
    gConn.Open dbFile
    OpenDatabase = True
    Exit Function
Failed:
    MsgBox "Could not open the appointment database." & vbCrLf & Err.Description, vbCritical, "Appointment book"
End Function

Public Function DayAppointments(ByVal OnDay As Date, ByVal DoctorId As Long) As ADODB.Recordset
    Dim sql As String
    Dim rs As ADODB.Recordset
    sql = "SELECT a.ApptId, a.StartTime, a.Minutes, a.Status, a.Reason, p.Surname, p.Forename, p.Phone " & _
          "FROM Appointments a INNER JOIN Patients p ON a.PatientId = p.PatientId " & _
          "WHERE a.ApptDate = #" & Format$(OnDay, "mm/dd/yyyy") & "# AND a.DoctorId = " & DoctorId & _
          " ORDER BY a.StartTime"
    Set rs = New ADODB.Recordset
    rs.CursorLocation = adUseClient
    rs.Open sql, gConn, adOpenStatic, adLockReadOnly
    Set DayAppointments = rs
End Function

Public Function FindPatients(ByVal Surname As String) As ADODB.Recordset
    Dim rs As ADODB.Recordset
    Set rs = New ADODB.Recordset
    rs.CursorLocation = adUseClient
    rs.Open "SELECT PatientId, Surname, Forename, BirthDate, Phone FROM Patients WHERE Surname LIKE '" & _
            Replace(Surname, "'", "''") & "%' ORDER BY Surname, Forename", gConn, adOpenStatic, adLockReadOnly
    Set FindPatients = rs
End Function

Public Sub SetStatus(ByVal ApptId As Long, ByVal NewStatus As String)
    gConn.Execute "UPDATE Appointments SET Status = '" & NewStatus & "', Changed = Now() WHERE ApptId = " & ApptId
End Sub

Public Function AddAppointment(appt As clsAppointment) As Long
    Dim rs As ADODB.Recordset
    Set rs = New ADODB.Recordset
    rs.Open "Appointments", gConn, adOpenKeyset, adLockOptimistic, adCmdTable
    rs.AddNew
    rs!PatientId = appt.PatientId
    rs!DoctorId = appt.DoctorId
    rs("ApptDate") = DateValue(appt.StartsAt)
    rs("StartTime") = TimeValue(appt.StartsAt)
    rs("Minutes") = appt.Minutes
    rs("Status") = ST_BOOKED
    rs.Fields("Reason").Value = appt.Reason
    rs.Fields("BookedBy").Value = MachineName()
    rs.Update
    AddAppointment = rs("ApptId")
    rs.Close
End Function

Public Function DoctorNames() As Collection
    Dim rs As ADODB.Recordset
    Dim c As New Collection
    Set rs = gConn.Execute("SELECT DoctorId, Title, Surname FROM Doctors WHERE Active = True ORDER BY Surname")
    Do While Not rs.EOF
        c.Add rs("Title") & " " & rs("Surname"), "D" & rs("DoctorId")
        rs.MoveNext
    Loop
    rs.Close
    Set DoctorNames = c
End Function

Public Function StatusText(ByVal Code As String) As String
    Select Case Code
        Case ST_BOOKED: StatusText = "Booked"
        Case ST_ARRIVED: StatusText = "Arrived"
        Case ST_SEEN: StatusText = "Seen"
        Case ST_CANCELLED: StatusText = "Cancelled"
        Case ST_NOSHOW: StatusText = "Did not attend"
        Case Else: StatusText = "Unknown (" & Code & ")"
    End Select
End Function

Public Function ExportDay(ByVal OnDay As Date, ByVal DoctorId As Long) As String
    Dim rs As ADODB.Recordset
    Dim f As Integer
    Dim fileName As String
    Dim cols As Variant
    Dim i As Integer
    cols = Array("StartTime", "Surname", "Forename", "Phone", "Reason")
    fileName = gDataPath & "Export\day_" & Format$(OnDay, "yyyymmdd") & "_" & DoctorId & ".csv"
    Set rs = DayAppointments(OnDay, DoctorId)
    f = FreeFile
    Open fileName For Output As #f
    Print #f, Join(cols, ";")
    Do While Not rs.EOF
        For i = 0 To UBound(cols)
            If i > 0 Then Print #f, ";";
            If cols(i) = "StartTime" Then
                Print #f, Format$(rs(cols(i)), "hh:nn");
            Else
                Print #f, """" & rs(cols(i)) & """";
            End If
        Next i
        Print #f, ""
        rs.MoveNext
    Loop
    Close #f
    rs.Close
    ExportDay = fileName
End Function

Public Sub PurgeOldExports()
    Dim name As String
    name = Dir$(gDataPath & "Export\day_*.csv")
    Do While name <> ""
        If FileDateTime(gDataPath & "Export\" & name) < Date - 30 Then Kill gDataPath & "Export\" & name
        name = Dir$
    Loop
End Sub
