Attribute VB_Name = "modTools"
Option Explicit

Public Sub CopyTotals()
    AppActivate "Calculator"
    SendKeys "^c", True
    SendKeys "%{F4}"
End Sub

Public Function MailTo() As String
    MailTo = "orders@acme-trading.com"
End Function

Public Sub StartExcel()
    Dim xl As Object
    Set xl = CreateObject("Excel.Application")
    xl.Visible = True
    xl.Workbooks.Add
    xl.ActiveSheet.Cells(1, 1).Value = "Order report"
    xl.ActiveSheet.Cells(1, 1).Font.Name = "Arial"
End Sub

Public Function TempFolder() As String
    TempFolder = Environ$("TEMP")
End Function

Public Function IsYes(ByVal Answer As String) As Boolean
    IsYes = (LCase$(Answer) = "yes" Or LCase$(Answer) = "y")
End Function

Public Function Money(ByVal Value As Currency) As String
    Money = Format$(Value, "Currency")
End Function

Public Function Stamp() As String
    Stamp = Format$(Now, "yyyy-mm-dd hh:nn:ss")
End Function

Public Sub Remember(col As Collection, ByVal Customer As String)
    col.Add Customer, "cust" & Customer
End Sub

Public Function Fields(ByVal Line As String) As Variant
    Fields = Split(Line, ";")
End Function

Public Sub ShowHelp()
    MsgBox "Press F1 at any time for help on the current window.", vbInformation, "Help"
End Sub

Public Function Greeting() As String
    If Hour(Now) < 12 Then
        Greeting = "Good morning"
    Else
        Greeting = "Good afternoon"
    End If
End Function

Public Function Ask(ByVal Question As String) As Boolean
    Ask = (MsgBox(Question, vbYesNo + vbQuestion, "Orders") = vbYes)
End Function
