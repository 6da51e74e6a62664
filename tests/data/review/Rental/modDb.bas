Attribute VB_Name = "modDb"
Option Explicit

Public cn As ADODB.Connection

Public Sub OpenDatabase()
    Set cn = New ADODB.Connection
    cn.CursorLocation = adUseClient
    cn.Open "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" & DatabasePath()
End Sub

Public Function OpenRs(ByVal Sql As String) As ADODB.Recordset
    Dim rs As ADODB.Recordset
    Set rs = New ADODB.Recordset
    rs.Open Sql, cn, adOpenStatic, adLockOptimistic
    Set OpenRs = rs
End Function

Public Function ToolsOut() As ADODB.Recordset
    Set ToolsOut = OpenRs("SELECT t.ToolID, t.Description, h.DueBack FROM Tools t " & _
        "INNER JOIN Hires h ON h.ToolID = t.ToolID WHERE h.Returned = False ORDER BY h.DueBack")
End Function

Public Function Overdue(ByVal Days As Integer) As ADODB.Recordset
    Dim s As String
    s = "SELECT * FROM Hires WHERE DueBack < #" & Format$(DateAdd("d", -Days, Date), "mm/dd/yyyy") & "#"
    Set Overdue = OpenRs(s)
End Function

Public Sub NewHire(ByVal ToolID As Long, ByVal CustomerID As Long, ByVal Weeks As Integer)
    Dim rs As ADODB.Recordset
    Set rs = OpenRs("Hires")
    rs.AddNew
    rs!ToolID = ToolID
    rs!CustomerID = CustomerID
    rs!HiredOn = Date
    rs!DueBack = DateAdd("ww", Weeks, Date)
    rs!HireState = "OUT"
    rs.Update
    rs.Close
End Sub

Public Sub ReturnTool(ByVal HireID As Long)
    cn.Execute "UPDATE Hires SET Returned = True, HireState = 'IN' WHERE HireID = " & HireID
End Sub

Public Function Weeks(ByVal HiredOn As Date) As Long
    Weeks = DateDiff("ww", HiredOn, Date)
End Function

Public Function StateText(ByVal State As String) As String
    Select Case State
        Case "OUT": StateText = "On hire"
        Case "IN": StateText = "In the yard"
        Case "REP": StateText = "Being repaired"
        Case Else: StateText = "Unknown"
    End Select
End Function

Public Function Deposit(rs As ADODB.Recordset) As Currency
    If rs.Fields("Category") = "Power" Then
        Deposit = 50
    ElseIf IsNull(rs("Deposit")) Then
        Deposit = 0
    Else
        Deposit = rs("Deposit")
    End If
End Function

Public Sub FillCategories(cbo As ComboBox)
    Dim rs As ADODB.Recordset
    Set rs = OpenRs("SELECT DISTINCT Category FROM Tools")
    cbo.Clear
    cbo.AddItem "All categories"
    Do Until rs.EOF
        cbo.AddItem rs!Category
        rs.MoveNext
    Loop
End Sub

Public Sub CheckDatabase()
    If Dir$(DatabasePath()) = "" Then
        Err.Raise vbObjectError + 513, "modDb.CheckDatabase", "The database " & DatabasePath() & " cannot be found."
    End If
End Sub

Public Function ExportColumns() As Variant
    ExportColumns = Array("ToolID", "Description", "Category", "Rate")
End Function
