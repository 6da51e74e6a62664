' QJ_Language.Main through late binding: loading, languages, Translate with
' its fallback, and callers passing the wrong things.
Dim lan : lan = WScript.Arguments(0)
Dim m : Set m = CreateObject("QJ_Language.Main")

Check "version", Len(m.version) > 0, True
Check "empty database", m.Translate("1"), ""
Check "no default yet", m.get_DefaultLanguage, ""

m.load_LanguageFile lan
Check "default language", m.get_DefaultLanguage, "English"
Check "number of languages", m.get_NumberOfLanguages, 2
Check "language numbered 2", m.get_LanguageName(2), "German"
Check "no language 9", m.get_LanguageName(9), ""
Check "language in use before set", m.get_LanguageInUse, ""
Check "default language's text", m.Translate("1"), "Hello"

m.set_Language "German"
Check "language in use", m.get_LanguageInUse, "German"
Check "text in use", m.Translate("1"), "Hallo"
Check "fallback to default", m.Translate("2"), "Only English"
Check "language argument", m.Translate("1", "English"), "Hello"
Check "unknown language falls back", m.Translate("1", "Klingon"), "Hello"
Check "index 0", m.Translate("0"), ""
Check "not a number", m.Translate("abc"), ""
Check "no such index", m.Translate("999"), ""
m.set_Language "   "
Check "blank language ignored", m.get_LanguageInUse, "German"

m.load_LanguageFile lan & ".missing"
Check "missing file keeps the database", m.Translate("1"), "Hallo"
m.load_LanguageFile lan, True
Check "validated load", m.Translate("1"), "Hallo"

' Argument types the type library converts, as VB would.
Check "number as index", m.Translate(1), "Hallo"
Check "text as number", m.get_LanguageName("2"), "German"
Check "Empty as index", m.Translate(Empty), ""
Check "Null language", m.get_LanguageName(1), "English"

On Error Resume Next
Dim s
s = m.get_LanguageName("two")
CheckRaised "text that is no number"
s = m.Translate()
CheckRaised "missing argument"
s = m.NoSuchMethod()
CheckRaised "unknown member"
m.TranslateComponent "Proj", Nothing
CheckNoError "TranslateComponent with Nothing"
m.TranslateComponent "Proj", CreateObject("Scripting.Dictionary")
CheckNoError "TranslateComponent with a non-form"
m.TranslateComponent "Proj", m
CheckNoError "TranslateComponent with the translator itself"
m.TranslateComponent "Proj", "Form1"
CheckNoError "TranslateComponent with a string"
m.TranslateComponent "Proj", 5, "German"
CheckNoError "TranslateComponent with a number"
m.load_LanguageFile ""
CheckNoError "load with an empty name"
Check "empty name keeps the database", m.Translate("1"), "Hallo"
On Error GoTo 0

Finish
