' Object lifetime: statements on Me, Class_Terminate that keeps its object, deep nesting
Class Pet
  Public Name
  Public Sub Go(n)
    WScript.Echo "go", n, Me.Name
  End Sub
  Public Sub Rename(v)
    Me.Name = v
    Me.Go 1
    Me.Go(2)
    Call Me.Go(3)
  End Sub
  Private Sub Class_Terminate()
    WScript.Echo "terminate", Name
    If Name = "rex" Then Set keep = Me
  End Sub
End Class

Dim keep, p
Set p = New Pet
p.Rename "rex"
Set p = Nothing
WScript.Echo "kept", keep.Name
keep.Name = "max"
Set keep = Nothing ' Class_Terminate ran once already
WScript.Echo "after max"

' Released without recursion per level.
Dim a, i
a = Empty
For i = 1 To 200000
  a = Array(a)
Next
WScript.Echo UBound(a), IsArray(a(0)(0)(0))
a = Empty
WScript.Echo "array released"

' So are chains of dictionaries holding arrays holding dictionaries.
Dim prev, d
Set prev = Nothing
For i = 1 To 20000
  Set d = CreateObject("Scripting.Dictionary")
  d.Add "next", Array(prev)
  Set prev = d
Next
Set d = Nothing
WScript.Echo prev("next")(0)("next")(0)("next")(0).Count
Set prev = Nothing
WScript.Echo "dictionaries released"
