' QJ_Language.Main over the figures' language file (100,000 numbered texts
' and a form of 200 controls): the load and lookups at both ends of it.
Dim m : Set m = CreateObject("QJ_Language.Main")
m.load_LanguageFile WScript.Arguments(0)
Check "default language", m.get_DefaultLanguage, "English"
Check "number of languages", m.get_NumberOfLanguages, 1
Dim i
For Each i In Array(1, 2, 50000, 99999, 100000)
    Check "text " & i, m.Translate(CStr(i)), "Text number " & i
Next
Check "first caption", m.Translate("100001"), "Caption 1"
Check "last caption", m.Translate("100200"), "Caption 200"
Check "past the end", m.Translate("100201"), ""
Finish
