' Default members: assigning and indexing through them, VarType and TypeName of objects
Class Node
  Public Attrs
  Private d_
  Private Sub Class_Initialize()
    Set Attrs = CreateObject("Scripting.Dictionary")
    Set d_ = CreateObject("Scripting.Dictionary")
  End Sub
  Public Property Get D()
    Set D = d_
  End Property
  Public Property Get List()
    List = Array("a", "b", "c")
  End Property
  Public Sub Fill()
    Attrs("inner") = 1
    D("inner") = 2
    Me.D("me") = 3
  End Sub
End Class

Dim a : Set a = New Node
a.Attrs("k") = "v"
WScript.Echo a.Attrs("k"), a.Attrs.Count
a.D("k") = "dv"
WScript.Echo a.D("k"), a.D.Count
Set a.D("obj") = New Node
WScript.Echo TypeName(a.D("obj"))
a.Fill
WScript.Echo a.Attrs("inner"), a.D("inner"), a.D("me")
WScript.Echo a.List(1), UBound(a.List)
With a
  .Attrs("with") = "w"
  WScript.Echo .Attrs("with")
End With

Dim arr(1)
Set arr(0) = CreateObject("Scripting.Dictionary")
arr(0)("y") = 2
WScript.Echo arr(0)("y")
Set nested = CreateObject("Scripting.Dictionary")
Set nested("inner") = CreateObject("Scripting.Dictionary")
nested("inner")("z") = 26
WScript.Echo nested("inner")("z")

' VarType and TypeName of objects whose default member takes arguments.
WScript.Echo VarType(a.Attrs), TypeName(a.Attrs)
WScript.Echo VarType(a), TypeName(a)
Class Keyed
  Public Default Property Get Item(k)
    Item = k
  End Property
End Class
Dim kd : Set kd = New Keyed
WScript.Echo VarType(kd), TypeName(kd), kd("echo")
WScript.Echo VarType(Err), TypeName(Err)
