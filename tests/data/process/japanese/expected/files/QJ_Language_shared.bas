Attribute VB_Name = "QJ_Language_shared"
Option Explicit
Public MyQJ_Language As New QJ_Language.Main, LanguageInUse As String
Public Sub QJ_Language_InitialSetup(ByVal ConfigurationFileName As String)
MyQJ_Language.load_LanguageFile ConfigurationFileName
MyQJ_Language.set_Language MyQJ_Language.get_DefaultLanguage
End Sub
