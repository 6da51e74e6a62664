Attribute VB_Name = "modText"
Option Explicit
' A comment line is never scanned: "Comment text"
Private Const APP_TITLE As String = "Invoices"
#Const DEBUG_BUILD = 1
Private Declare Function GetTickCount Lib "kernel32" () As Long
Public Enum Colour
    Red = 1
End Enum

Public Sub Greet(Optional ByVal Who As String = "World")
    MsgBox MyQJ_Language.Translate("1"), vbInformation ' QJ_Language-> "Hello world"
    MsgBox MyQJ_Language.Translate("2"), , MyQJ_Language.Translate("3") ' QJ_Language-> "Saved" ' QJ_Language-> "Title"
    Debug.Print "He said ""hi"""
    Debug.Print "A"
    Debug.Print ""
    Debug.Print "1234"
    Debug.Print "---"
    Debug.Print "@ &"
    Debug.Print "Ok" ' trailing comment with "Its own text"
    Debug.Print MyQJ_Language.Translate("1"), "Not again"
    sql = " SELECT Name FROM Orders"
    Dim s As String: s = "Declared here"
    Dimension = MyQJ_Language.Translate("4") ' QJ_Language-> "Not a keyword"
    SendMessage Me.hWnd, 0, 0, ByVal "abc"
#If DEBUG_BUILD Then
    Debug.Print "Debug build"
#End If
End Sub
