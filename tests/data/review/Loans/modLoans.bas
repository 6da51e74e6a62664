Attribute VB_Name = "modLoans"
Option Explicit

' Issuing, returning and renewing items, and the overdue notices.

Public Function FindItem(ByVal Barcode As String) As DAO.Recordset
    Set FindItem = gDb.OpenRecordset("SELECT i.Barcode, i.Status, i.LoanType, t.Title, t.Author " & _
        "FROM Items AS i INNER JOIN Titles AS t ON i.TitleId = t.TitleId " & _
        "WHERE i.Barcode = '" & CleanBarcode(Barcode) & "'", dbOpenDynaset)
End Function

Public Function IssueItem(m As clsMember, ByVal Barcode As String, ByRef Message As String) As Boolean
    Dim item As DAO.Recordset
    Dim loans As DAO.Recordset
    Dim due As Date
    Set item = FindItem(Barcode)
    If item.EOF Then
        Message = "There is no item with the barcode " & Barcode & "."
        Exit Function
    End If
    If item!Status = "ONLOAN" Then
        Message = """" & item!Title & """ is already on loan. Return it first."
        Exit Function
    ElseIf item!Status = "REF" Then
        Message = """" & item!Title & """ is for reference only and cannot be borrowed."
        Exit Function
    End If
    If item("LoanType") = "7DAY" Then due = Date + 7 Else due = Date + gLoanDays
    Set loans = gDb.OpenRecordset("Loans", dbOpenTable)
    loans.AddNew
    loans("Barcode") = item("Barcode")
    loans("MemberNo") = m.MemberNo
    loans("Issued") = Now
    loans("Due") = due
    loans.Update
    loans.Close
    item.Edit
    item!Status = "ONLOAN"
    item.Update
    WriteLog "ISSUE" & vbTab & item("Barcode") & vbTab & m.MemberNo
    Message = "Issued """ & item!Title & """, due back " & Format$(due, "dddd d mmmm") & "."
    IssueItem = True
End Function

Public Function ReturnItem(ByVal Barcode As String, ByRef Message As String) As Currency
    Dim rs As DAO.Recordset
    Dim late As Long
    Dim fine As Currency
    Set rs = gDb.OpenRecordset("SELECT * FROM Loans WHERE Barcode = '" & CleanBarcode(Barcode) & _
                               "' AND Returned Is Null", dbOpenDynaset)
    If rs.EOF Then
        Message = "The item " & Barcode & " is not on loan."
        Exit Function
    End If
    late = DateDiff("d", rs("Due"), Date)
    If late > 0 Then fine = late * gFinePerDay
    rs.Edit
    rs("Returned") = Now
    rs("FineDue") = fine
    rs.Update
    gDb.Execute "UPDATE Items SET Status = 'IN' WHERE Barcode = '" & CleanBarcode(Barcode) & "'", dbFailOnError
    WriteLog "RETURN" & vbTab & Barcode & vbTab & Money(fine)
    If fine > 0 Then
        Message = "Returned " & late & " day(s) late. Fine: " & Money(fine)
    Else
        Message = "Returned on time. Thank you."
    End If
    ReturnItem = fine
End Function

Public Function RenewAll(m As clsMember) As Integer
    Dim rs As DAO.Recordset
    Dim n As Integer
    Set rs = gDb.OpenRecordset("SELECT Due, Renewals FROM Loans WHERE MemberNo = '" & m.MemberNo & _
                               "' AND Returned Is Null AND Due >= Date()", dbOpenDynaset)
    Do While Not rs.EOF
        If rs!Renewals < 2 Then
            rs.Edit
            rs!Due = DateAdd("d", gLoanDays, rs!Due)
            rs!Renewals = rs!Renewals + 1
            rs.Update
            n = n + 1
        End If
        rs.MoveNext
    Loop
    rs.Close
    RenewAll = n
End Function

Public Function WriteOverdueNotices() As Long
    Dim rs As DAO.Recordset
    Dim f As Integer
    Dim fileName As String
    Dim lastMember As String
    Dim n As Long
    fileName = App.Path & "\Notices\overdue_" & Format$(Date, "yyyy_mm_dd") & ".txt"
    Set rs = gDb.OpenRecordset("SELECT m.MemberNo, m.FirstName, m.LastName, m.Address, t.Title, l.Due " & _
        "FROM ((Loans AS l INNER JOIN Members AS m ON l.MemberNo = m.MemberNo) " & _
        "INNER JOIN Items AS i ON l.Barcode = i.Barcode) INNER JOIN Titles AS t ON i.TitleId = t.TitleId " & _
        "WHERE l.Returned Is Null AND l.Due < Date() ORDER BY m.MemberNo, l.Due", dbOpenSnapshot)
    f = FreeFile
    Open fileName For Output As #f
    Do While Not rs.EOF
        If rs("MemberNo") <> lastMember Then
            If lastMember <> "" Then Print #f, Chr$(12);
            Print #f, rs("FirstName") & " " & rs("LastName")
            Print #f, Replace(rs("Address") & "", "|", vbCrLf)
            Print #f,
            Print #f, "Dear " & rs("FirstName") & ","
            Print #f, "The following items are now overdue. Please return them as soon as you can."
            Print #f,
            Print #f, PadRight("Title", 40) & "Due back"
            lastMember = rs("MemberNo")
            n = n + 1
        End If
        Print #f, PadRight(rs("Title"), 40) & Format$(rs("Due"), "dd/mm/yyyy")
        rs.MoveNext
    Loop
    Close #f
    rs.Close
    WriteOverdueNotices = n
End Function

Public Sub EmailReminder(m As clsMember)
    Dim ol As Object
    Dim mail As Object
    If InStr(m.Email, "@") = 0 Then Exit Sub
    Set ol = CreateObject("Outlook.Application")
    Set mail = ol.CreateItem(0)
    mail.To = m.Email
    mail.Subject = "Your library loans"
    mail.Body = "Dear " & m.FullName & "," & vbCrLf & vbCrLf & _
                "You have " & m.OnLoan & " item(s) on loan from Ashby Parish Library." & vbCrLf & _
                "You can renew them at the desk or by phoning 01530 412 781." & vbCrLf & vbCrLf & _
                "Ashby Parish Library"
    mail.Send
    WriteLog "MAIL" & vbTab & m.MemberNo & vbTab & m.Email
End Sub

Public Function ShelfCode(ByVal Classmark As String) As String
    Dim parts() As String
    parts = Split(Classmark, ".")
    If UBound(parts) >= 1 Then
        ShelfCode = parts(0) & "." & Left$(parts(1), 2)
    Else
        ShelfCode = Classmark
    End If
End Function
