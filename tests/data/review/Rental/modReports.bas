Attribute VB_Name = "modReports"
Option Explicit

Private Const WEB_ORDERS As String = "http://orders.hillside-hire.co.uk/stock.asp"

Public Sub FillReports(cbo As ComboBox)
    cbo.Clear
    cbo.AddItem "Tools on hire"
    cbo.AddItem "Overdue tools"
    cbo.AddItem "Takings this month"
    cbo.ListIndex = 0
End Sub

Public Function ReportQuery(cbo As ComboBox) As String
    Select Case cbo.Text
        Case "Tools on hire"
            ReportQuery = "SELECT * FROM Hires WHERE Returned = False"
        Case "Overdue tools"
            ReportQuery = "SELECT * FROM Hires WHERE DueBack < Date()"
        Case Else
            ReportQuery = "SELECT * FROM Payments WHERE Month(PaidOn) = Month(Date())"
    End Select
End Function

Public Sub WriteHtml(rs As ADODB.Recordset, ByVal FileName As String, ByVal Title As String)
    Dim f As Integer, html As String
    html = "<html><head><title>" & Title & "</title></head><body>"
    html = html & "<h2>" & Title & "</h2><table border=1>"
    html = html & "<tr><th>Tool</th><th>Due back</th></tr>"
    Do Until rs.EOF
        html = html & "<tr><td>" & rs!Description & "</td><td>" & Format$(rs!DueBack, "Short Date") & "</td></tr>"
        rs.MoveNext
    Loop
    html = html & "</table><p>Printed by " & UserName() & "</p></body></html>"
    f = FreeFile
    Open FileName For Output As #f
    Print #f, html
    Close #f
End Sub

Public Function SendStockLevel(ByVal ToolID As Long, ByVal Qty As Long) As Boolean
    Dim http As Object
    Set http = CreateObject("MSXML2.XMLHTTP")
    http.Open "POST", WEB_ORDERS, False
    http.setRequestHeader "Content-Type", "application/x-www-form-urlencoded"
    http.send "tool=" & ToolID & "&qty=" & Qty
    If http.Status <> 200 Then
        MsgBox "The supplier's site did not answer (" & http.statusText & ").", vbExclamation, "Stock level"
        Exit Function
    End If
    SendStockLevel = InStr(http.responseText, "OK") = 1
End Function

Public Sub Takings(ws As Object, ByVal Total As Currency)
    ws.Range("A1").Value = "Takings this month"
    ws.Range("B1").Value = Total
    ws.Range("B1").NumberFormat = "#,##0.00"
    ws.Range("A1:B1").Font.Bold = True
    ws.Parent.Worksheets("Sheet1").Name = "Takings"
End Sub

Public Function NextHireNumber() As String
    Static Used As Collection
    If Used Is Nothing Then Set Used = New Collection
    NextHireNumber = "H" & Format$(Now, "yymmddhhnnss")
    Used.Add NextHireNumber, NextHireNumber
End Function
