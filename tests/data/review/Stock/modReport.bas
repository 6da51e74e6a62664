Attribute VB_Name = "modReport"
Option Explicit

Public Sub PrintReport(rst As Object)
    Printer.FontName = "Courier New"
    Printer.FontSize = 10
    Printer.Print "Stock report"
    Printer.Print "Printed on " & Format$(Date, "Long Date")
    Do Until rst.EOF
        Printer.Print rst!ItemName; Tab(40); Format$(rst!Qty, "#,##0")
        rst.MoveNext
    Loop
    Printer.EndDoc
End Sub

Public Sub Mail(ByVal Body As String)
    Dim ol As Object, m As Object
    Set ol = CreateObject("Outlook.Application")
    Set m = ol.CreateItem(0)
    m.To = "stock@acme-trading.com"
    m.Subject = "Stock report"
    m.Body = Body
    m.Send
End Sub

Public Function Columns() As Variant
    Columns = Array("ItemCode", "ItemName", "Qty")
End Function

Public Function Heading() As String
    Heading = "Item" & vbTab & "Quantity"
End Function

Public Sub Progress(lbl As Object, ByVal Done As Long, ByVal Total As Long)
    lbl.Caption = "Done: " & Done & " of " & Total
    If Done = Total Then lbl.Caption = "Finished"
End Sub

Public Function Mode() As String
    Mode = GetMode()
    If Mode = "" Then Mode = "view"
End Function

Private Function GetMode() As String
    GetMode = Command$
End Function
