Attribute VB_Name = "modText"
Public Sub ShowError()
    MsgBox "ファイルを保存できません。ディスクの空き容量を確認してください。"
    MsgBox "表示する項目がありません: " & _
        "ソース"
End Sub
