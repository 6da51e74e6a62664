' QJ_Language.Ini reading and writing a profile file made by the driver.
Dim file : file = WScript.Arguments(1)
Dim config : config = WScript.Arguments(2)
Dim i : Set i = CreateObject("QJ_Language.Ini")

Check "objects", i.get_NumberOfObjects(file), 3
Check "last index", i.get_LastIndex(file), 5
Check "next object", i.get_NextObject(2, file), 5
Check "next object from below 0", i.get_NextObject(-5, file), 1
Check "first free", i.get_FirstAvailableIndex(file), 3
Check "languages", i.get_NumberOfLanguages(file), 2
Check "language name", i.get_LanguageName(2, file), "German"
Check "object name", i.get_ObjectName(5, file), "Proj.Form1.Caption"
Check "object index", i.get_ObjectIndex("Proj.Form1.Caption", file), 5
Check "not a number", i.get_ObjectIndex("Broken", file), 0
Check "value", i.get_Value(file, "German", 1), "Hallo"
Check "keyword", i.exists_KeywordInstr("msgbox", config), True
Check "stale keyword", i.exists_KeywordInstr("Stale", config), False
Check "keyword count", i.get_KeywordsNumberInstr(config), 2
Check "separated count", i.get_KeywordsNumberSeparated(config), 0
Check "missing file", i.get_NumberOfObjects(file & ".missing"), 0

i.set_Index "#reserved", 7, file
Check "reserved writes the number only", i.get_ObjectName(7, file), "#reserved"
Check "reserved has no name key", i.get_ObjectIndex("#reserved", file), 0
i.set_Index "Proj.Form1.Tag", 8, file
Check "name key", i.get_ObjectIndex("Proj.Form1.Tag", file), 8
i.delete file, "Indexes", "8"
Check "deleted", i.get_ObjectName(8, file), ""
On Error Resume Next
i.writeQJLanguageInfos file
CheckNoError "writeQJLanguageInfos"
Dim n
n = i.get_NumberOfObjects()
CheckRaised "missing argument"
On Error GoTo 0
Check "objects after the writes", i.get_NumberOfObjects(file), 4

Finish
