' What a VB form offers TranslateComponent, as script classes: a Controls
' collection (Count and a default Item from 0) and the form's own properties.
' Put in front of the scripts that build forms (form.vbs, the figures script)
' by scripts/test-com.sh; a control class is each script's own.
Class ControlList
    Private items
    Private n
    Private Sub Class_Initialize
        n = 0
        Set items = CreateObject("Scripting.Dictionary")
    End Sub
    Public Sub Add(c)
        items.Add n, c
        n = n + 1
    End Sub
    Public Property Get Count
        Count = n
    End Property
    Public Default Function Item(i)
        Set Item = items(i)
    End Function
End Class
Class Form
    Public Name
    Public Caption
    Public Tag
    Public Controls
End Class
