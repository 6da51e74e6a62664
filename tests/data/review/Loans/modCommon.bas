Attribute VB_Name = "modCommon"
Option Explicit

Private Declare Function GetUserName Lib "advapi32.dll" Alias "GetUserNameA" _
    (ByVal lpBuffer As String, nSize As Long) As Long
Private Declare Function WritePrivateProfileString Lib "kernel32" Alias "WritePrivateProfileStringA" _
    (ByVal lpApplicationName As String, ByVal lpKeyName As Any, ByVal lpString As Any, _
     ByVal lpFileName As String) As Long
Private Declare Function GetPrivateProfileString Lib "kernel32" Alias "GetPrivateProfileStringA" _
    (ByVal lpApplicationName As String, ByVal lpKeyName As Any, ByVal lpDefault As String, _
     ByVal lpReturnedString As String, ByVal nSize As Long, ByVal lpFileName As String) As Long
Private Declare Sub Sleep Lib "kernel32" (ByVal dwMilliseconds As Long)
Private Declare Function SendMessage Lib "user32" Alias "SendMessageA" _
    (ByVal hwnd As Long, ByVal wMsg As Long, ByVal wParam As Long, lParam As Any) As Long

Public Const LB_FINDSTRING As Long = &H18F
Public Const INI_FILE As String = "loans.ini"

Public gDb As DAO.Database
Public gLoanDays As Integer
Public gFinePerDay As Currency
Public gLogFile As String

Public Function IniPath() As String
    IniPath = App.Path & "\" & INI_FILE
End Function

Public Function ReadIni(ByVal Section As String, ByVal KeyName As String, Optional ByVal Default As String = "") As String
    Dim buf As String * 260
    Dim n As Long
    n = GetPrivateProfileString(Section, KeyName, Default, buf, 260, IniPath())
    ReadIni = Left$(buf, n)
End Function

Public Sub WriteIni(ByVal Section As String, ByVal KeyName As String, ByVal Value As String)
    WritePrivateProfileString Section, KeyName, Value, IniPath()
End Sub

Public Function CurrentUser() As String
    Dim buf As String
    Dim n As Long
    n = 255
    buf = Space$(n)
    If GetUserName(buf, n) Then CurrentUser = Left$(buf, n - 1) Else CurrentUser = "desk"
End Function

Public Sub StartUp()
    Dim dbPath As String
    dbPath = ReadIni("Database", "Path", App.Path & "\books.mdb")
    gLoanDays = Val(ReadIni("Rules", "LoanDays", "21"))
    gFinePerDay = CCur(Val(ReadIni("Rules", "FinePerDay", "0.10")))
    gLogFile = ReadIni("Log", "File", App.Path & "\loans.log")
    Set gDb = DBEngine.Workspaces(0).OpenDatabase(dbPath)
    WriteLog "START " & CurrentUser()
End Sub

Public Sub WriteLog(ByVal Entry As String)
    Dim f As Integer
    On Error Resume Next
    f = FreeFile
    Open gLogFile For Append As #f
    Print #f, Format$(Now, "yyyy-mm-dd hh:nn:ss") & vbTab & Entry
    Close #f
End Sub

Public Function Money(ByVal Amount As Currency) As String
    Money = Format$(Amount, "#,##0.00")
End Function

Public Function PadRight(ByVal Text As String, ByVal Width As Integer) As String
    PadRight = Left$(Text & Space$(Width), Width)
End Function

Public Function FindInList(lst As ListBox, ByVal Prefix As String) As Long
    FindInList = SendMessage(lst.hwnd, LB_FINDSTRING, -1, ByVal Prefix)
End Function

Public Function CleanBarcode(ByVal Raw As String) As String
    Dim s As String
    s = UCase$(Trim$(Raw))
    s = Replace(s, "-", "")
    s = Replace(s, " ", "")
    If Left$(s, 1) = "*" And Right$(s, 1) = "*" Then s = Mid$(s, 2, Len(s) - 2)
    CleanBarcode = s
End Function

Public Sub BackupDatabase()
    Dim target As String
    target = App.Path & "\Backup\books_" & Format$(Date, "yymmdd") & ".mdb"
    If Dir$(App.Path & "\Backup", vbDirectory) = "" Then MkDir App.Path & "\Backup"
    gDb.Close
    FileCopy ReadIni("Database", "Path", App.Path & "\books.mdb"), target
    Set gDb = DBEngine.Workspaces(0).OpenDatabase(ReadIni("Database", "Path", App.Path & "\books.mdb"))
    WriteLog "BACKUP " & target
End Sub
