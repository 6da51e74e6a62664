Attribute VB_Name = "modPrint"
Option Explicit

Public Sub PrintDeliveryNote(ByVal Customer As String, rs As ADODB.Recordset)
    Printer.FontName = "Times New Roman"
    Printer.FontSize = 14
    Printer.FontBold = True
    Printer.Print CompanyName()
    Printer.FontSize = 10
    Printer.FontBold = False
    Printer.Print "Delivery note for " & Customer
    Printer.Print "Date: " & Format$(Date, "Long Date")
    Printer.Print
    Printer.Print "Tool"; Tab(40); "Due back"
    Do Until rs.EOF
        Printer.Print rs!Description; Tab(40); Format$(rs!DueBack, "dd/mm/yyyy")
        rs.MoveNext
    Loop
    Printer.Print
    Printer.Print "Please return the tools clean and by 5pm on the day they are due."
    Printer.EndDoc
End Sub

Public Sub ExportCsv(rs As ADODB.Recordset, ByVal FileName As String)
    Dim f As Integer, i As Integer
    f = FreeFile
    Open FileName For Output As #f
    Print #f, "ToolID,Description,DueBack"
    Do Until rs.EOF
        Print #f, rs!ToolID & "," & Chr$(34) & rs!Description & Chr$(34) & "," & Format$(rs!DueBack, "yyyy-mm-dd")
        rs.MoveNext
    Loop
    Close #f
End Sub

Public Function Money(ByVal Amount As Currency) As String
    Money = Format$(Amount, "Currency")
End Function

Public Function RateText(ByVal Rate As Currency, ByVal Period As String) As String
    If Period = "day" Then
        RateText = Money(Rate) & " a day"
    Else
        RateText = Money(Rate) & " a week"
    End If
End Function

Public Sub ToExcel(rs As ADODB.Recordset)
    Dim xl As Object, ws As Object, r As Long
    Set xl = CreateObject("Excel.Application")
    xl.Workbooks.Add
    Set ws = xl.ActiveSheet
    ws.Range("A1").Value = "Tool"
    ws.Range("B1").Value = "Due back"
    ws.Range("A1:B1").Font.Bold = True
    r = 2
    Do Until rs.EOF
        ws.Cells(r, 1).Value = rs!Description
        ws.Cells(r, 2).Value = rs!DueBack
        r = r + 1
        rs.MoveNext
    Loop
    ws.Columns("B").NumberFormat = "dd/mm/yyyy"
    xl.Visible = True
End Sub
