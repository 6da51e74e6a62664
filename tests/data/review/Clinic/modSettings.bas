Attribute VB_Name = "modSettings"
Option Explicit

' Settings live in the registry under the practice's own key; the data
' folder and the printer can also be forced from clinic.ini on the server,
' which the practice manager edits by hand.

Private Declare Function GetPrivateProfileString Lib "kernel32" Alias "GetPrivateProfileStringA" _
    (ByVal lpApplicationName As String, ByVal lpKeyName As Any, ByVal lpDefault As String, _
     ByVal lpReturnedString As String, ByVal nSize As Long, ByVal lpFileName As String) As Long
Private Declare Function GetComputerName Lib "kernel32" Alias "GetComputerNameA" _
    (ByVal lpBuffer As String, nSize As Long) As Long
Private Declare Function ShellExecute Lib "shell32.dll" Alias "ShellExecuteA" _
    (ByVal hwnd As Long, ByVal lpOperation As String, ByVal lpFile As String, _
     ByVal lpParameters As String, ByVal lpDirectory As String, ByVal nShowCmd As Long) As Long

Public Const APP_KEY As String = "Northfield Clinic"
Public Const SUPPORT_MAIL As String = "support@northfield-it.co.uk"
Public Const HELP_URL As String = "http://www.northfield-it.co.uk/clinic/help.htm"
Private Const SW_SHOWNORMAL As Long = 1

Public gDataPath As String
Public gSlotMinutes As Integer
Public gFirstHour As Integer
Public gLastHour As Integer

Public Function IniValue(ByVal Section As String, ByVal KeyName As String, ByVal Default As String) As String
    Dim buf As String
    Dim n As Long
    buf = String$(255, 0)
    n = GetPrivateProfileString(Section, KeyName, Default, buf, Len(buf), App.Path & "\clinic.ini")
    IniValue = Left$(buf, n)
End Function

Public Sub LoadSettings()
    gDataPath = IniValue("Data", "Folder", "")
    If gDataPath = "" Then
        gDataPath = GetSetting(APP_KEY, "Data", "Folder", App.Path & "\Data")
    End If
    If Right$(gDataPath, 1) <> "\" Then gDataPath = gDataPath & "\"
    gSlotMinutes = Val(GetSetting(APP_KEY, "Book", "SlotMinutes", "15"))
    gFirstHour = Val(GetSetting(APP_KEY, "Book", "FirstHour", "8"))
    gLastHour = Val(GetSetting(APP_KEY, "Book", "LastHour", "18"))
    If gSlotMinutes <> 10 And gSlotMinutes <> 15 And gSlotMinutes <> 20 Then
        MsgBox "The slot length in the settings (" & gSlotMinutes & " minutes) is not supported." & vbCrLf & _
               "The book will use 15 minute slots.", vbExclamation, "Appointment book"
        gSlotMinutes = 15
    End If
End Sub

Public Sub SaveWindowPlace(frm As Form)
    If frm.WindowState <> vbNormal Then Exit Sub
    SaveSetting APP_KEY, "Window", frm.Name & ".Left", CStr(frm.Left)
    SaveSetting APP_KEY, "Window", frm.Name & ".Top", CStr(frm.Top)
    SaveSetting APP_KEY, "Window", frm.Name & ".Width", CStr(frm.Width)
    SaveSetting APP_KEY, "Window", frm.Name & ".Height", CStr(frm.Height)
End Sub

Public Sub RestoreWindowPlace(frm As Form)
    frm.Left = Val(GetSetting(APP_KEY, "Window", frm.Name & ".Left", CStr(frm.Left)))
    frm.Top = Val(GetSetting(APP_KEY, "Window", frm.Name & ".Top", CStr(frm.Top)))
    frm.Width = Val(GetSetting(APP_KEY, "Window", frm.Name & ".Width", CStr(frm.Width)))
    frm.Height = Val(GetSetting(APP_KEY, "Window", frm.Name & ".Height", CStr(frm.Height)))
End Sub

Public Function MachineName() As String
    Dim buf As String
    Dim n As Long
    n = 64
    buf = String$(n, vbNullChar)
    If GetComputerName(buf, n) <> 0 Then
        MachineName = Left$(buf, n)
    Else
        MachineName = "UNKNOWN"
    End If
End Function

Public Sub ShowHelp()
    If ShellExecute(0, "open", HELP_URL, vbNullString, vbNullString, SW_SHOWNORMAL) <= 32 Then
        MsgBox "The help pages could not be opened." & vbCrLf & _
               "Please ask " & SUPPORT_MAIL & " for a copy.", vbInformation, "Help"
    End If
End Sub

Public Function HasSwitch(ByVal Switch As String) As Boolean
    HasSwitch = InStr(1, " " & LCase$(Command$) & " ", " " & Switch & " ") > 0
End Function

Public Sub MailSupport(ByVal Subject As String)
    Dim target As String
    target = "mailto:" & SUPPORT_MAIL & "?subject=" & Replace(Subject, " ", "%20")
    ShellExecute 0, "open", target, vbNullString, vbNullString, SW_SHOWNORMAL
End Sub
