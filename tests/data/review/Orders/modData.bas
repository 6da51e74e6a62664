Attribute VB_Name = "modData"
Option Explicit

Public cn As Object
Private mTable As String

Public Function OpenOrders(ByVal Status As String) As Object
    Dim rs As Object
    Dim strSQL As String
    Set rs = CreateObject("ADODB.Recordset")
    strSQL = "SELECT OrderID, Customer, Total FROM Orders"
    If Status = "Paid" Then
        strSQL = strSQL & " WHERE Paid = 1"
    ElseIf Status = "Open" Then
        strSQL = strSQL & " WHERE Paid = 0"
    End If
    strSQL = strSQL & " ORDER BY OrderID"
    rs.Open strSQL, cn, 3, 1
    Set OpenOrders = rs
End Function

Public Sub SaveOrder(rsOrder As Object, ByVal Customer As String, ByVal Total As Currency)
    On Error GoTo Failed
    rsOrder("Customer") = Customer
    rsOrder.Fields("Total").Value = Total
    rsOrder!Status = "New"
    rsOrder("Created") = Now
    rsOrder.Update
    Exit Sub
Failed:
    MsgBox "The order could not be saved: " & Err.Description, vbExclamation, "Save order"
End Sub

Public Function CustomerName(rs As Object) As String
    If IsNull(rs("CustName")) Then
        CustomerName = "(no name)"
    Else
        CustomerName = rs("CustName")
    End If
End Function

Public Function StatusText(ByVal Code As String) As String
    Select Case UCase$(Code)
    Case "P"
        StatusText = "Paid"
    Case "O"
        StatusText = "Waiting for payment"
    Case Else
        StatusText = "Unknown status"
    End Select
End Function

Public Sub ExportOrders(rs As Object, ByVal FileName As String)
    Dim f As Integer
    f = FreeFile
    Open FileName For Output As #f
    Print #f, "Order;Customer;Total"
    Do While Not rs.EOF
        Print #f, rs!OrderID & ";" & rs!Customer & ";" & Format$(rs!Total, "0.00")
        rs.MoveNext
    Loop
    Close #f
    MsgBox "The orders were exported.", vbInformation
End Sub

Public Function BackupName() As String
    BackupName = "orders_" & Format$(Date, "yyyymmdd") & ".bak"
End Function

Public Sub RemoveOldBackups()
    Dim f As String
    f = Dir$("*.bak")
    Do While Len(f) > 0
        Kill f
        f = Dir$
    Loop
    Debug.Print "Backups removed"
End Sub
