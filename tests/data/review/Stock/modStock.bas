Attribute VB_Name = "modStock"
Option Explicit

Private Const LOW_LEVEL As Long = 5

Public Type StockItem
    Code As String
    Name As String
    Quantity As Long
End Type

Public Function LevelText(ByVal Quantity As Long) As String
    If Quantity <= 0 Then
        LevelText = "Out of stock"
    ElseIf Quantity < LOW_LEVEL Then
        LevelText = "Running low"
    Else
        LevelText = "In stock"
    End If
End Function

Public Function ReadItem(rst As Object) As StockItem
    Dim it As StockItem
    it.Code = rst.Fields("ItemCode").Value
    it.Name = rst.Fields("ItemName").Value
    it.Quantity = rst("Qty")
    ReadItem = it
End Function

Public Function FindItem(rst As Object, ByVal Code As String) As Boolean
    rst.Find "ItemCode = '" & Code & "'"
    FindItem = Not rst.EOF
End Function

Public Sub Reorder(rst As Object)
    Dim msg As String
    msg = "Reorder " & rst!ItemName & "?"
    If MsgBox(msg, vbYesNo + vbQuestion, "Reorder") = vbYes Then
        rst!OrderState = "ORDERED"
        rst.Update
    End If
End Sub

Public Function Unit(ByVal Kind As Integer) As String
    Select Case Kind
        Case 1: Unit = "pieces"
        Case 2: Unit = "boxes"
        Case Else: Unit = "units"
    End Select
End Function

Public Function IsService(ByVal Code As String) As Boolean
    IsService = (Left$(Code, 3) = "SRV")
End Function

Public Function Category(ByVal Code As String) As String
    If Mid$(Code, 1, 2) = "HW" Then
        Category = "Hardware"
    Else
        Category = "Other goods"
    End If
End Function

Public Sub LogEvent(ByVal What As String)
    Dim f As Integer
    f = FreeFile
    Open LogFile For Append As #f
    Write #f, Now, What, "stock"
    Close #f
End Sub

Public Function LogFile() As String
    LogFile = "stock.log"
End Function

Public Sub ShowAbout()
    MsgBox "Stock keeping, version " & App.Major & "." & App.Minor, vbInformation, "About"
End Sub

Public Function Separator() As String
    Separator = " / "
End Function

Public Function Ask(ByVal Count As Long) As Boolean
    Ask = MsgBox("Delete " & Count & " items?", vbYesNo) = vbYes
End Function
