Attribute VB_Name = "modIni"
Option Explicit

Private Declare Function GetPrivateProfileString Lib "kernel32" Alias "GetPrivateProfileStringA" _
    (ByVal lpApplicationName As String, ByVal lpKeyName As Any, ByVal lpDefault As String, _
     ByVal lpReturnedString As String, ByVal nSize As Long, ByVal lpFileName As String) As Long
Private Declare Function WritePrivateProfileString Lib "kernel32" Alias "WritePrivateProfileStringA" _
    (ByVal lpApplicationName As String, ByVal lpKeyName As Any, ByVal lpString As Any, _
     ByVal lpFileName As String) As Long
Private Declare Function FindWindow Lib "user32" Alias "FindWindowA" _
    (ByVal lpClassName As String, ByVal lpWindowName As String) As Long
Private Declare Function ShellExecute Lib "shell32.dll" Alias "ShellExecuteA" _
    (ByVal hwnd As Long, ByVal lpOperation As String, ByVal lpFile As String, _
     ByVal lpParameters As String, ByVal lpDirectory As String, ByVal nShowCmd As Long) As Long

Public Function IniFile() As String
    IniFile = App.Path & "\rental.ini"
End Function

Public Function ReadIni(ByVal Section As String, ByVal KeyName As String, ByVal Default As String) As String
    Dim buf As String, n As Long
    buf = String$(255, 0)
    n = GetPrivateProfileString(Section, KeyName, Default, buf, Len(buf), IniFile())
    ReadIni = Left$(buf, n)
End Function

Public Sub WriteIni(ByVal Section As String, ByVal KeyName As String, ByVal Value As String)
    WritePrivateProfileString Section, KeyName, Value, IniFile()
End Sub

Public Function DatabasePath() As String
    DatabasePath = ReadIni("Database", "Path", App.Path & "\Data\rental.mdb")
End Function

Public Function CompanyName() As String
    CompanyName = ReadIni("Company", "Name", "Hillside Tool Hire")
End Function

Public Sub SaveWindow(frm As Form)
    WriteIni "Window", frm.Name & "Left", CStr(frm.Left)
    WriteIni "Window", frm.Name & "Top", CStr(frm.Top)
End Sub

Public Function CalculatorRunning() As Boolean
    CalculatorRunning = FindWindow("SciCalc", vbNullString) <> 0
End Function

Public Sub OpenManual(ByVal hwnd As Long)
    ShellExecute hwnd, "open", App.Path & "\Manual\rental.pdf", vbNullString, App.Path, 1
End Sub

Public Sub SendDiagnostics(ByVal hwnd As Long)
    ShellExecute hwnd, "open", "mailto:support@hillside-hire.co.uk?subject=Rental", vbNullString, vbNullString, 1
End Sub

Public Function UserName() As String
    UserName = Environ$("USERNAME")
    If UserName = "" Then UserName = "Counter"
End Function
