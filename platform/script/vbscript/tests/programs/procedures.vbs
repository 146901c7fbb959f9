' Sub, Function, ByRef and ByVal, Call, recursion, Exit
Function Add(a, b)
  Add = a + b
End Function
Sub Show(x)
  WScript.Echo "show", x
End Sub
Sub Twice(ByRef x)
  x = x * 2
End Sub
Sub NoChange(ByVal x)
  x = 0
End Sub
Function Fib(n)
  If n < 2 Then
    Fib = n
    Exit Function
  End If
  Fib = Fib(n - 1) + Fib(n - 2)
End Function
Sub Early(x)
  If x Then Exit Sub
  WScript.Echo "not early"
End Sub
Function NoValue()
End Function
WScript.Echo Add(2, 3), Add("a", "b"), Fib(15)
Show 1
Show(2)
Call Show(3)
Dim v : v = 5
Twice v
WScript.Echo v
Twice (v)
WScript.Echo v
Call Twice(v)
WScript.Echo v
NoChange v
WScript.Echo v
Dim arr(2) : arr(1) = 7
Twice arr(1)
WScript.Echo arr(1)
Early True
Early False
WScript.Echo IsEmpty(NoValue()), TypeName(NoValue)
Dim counter : counter = 0
Sub Bump() : counter = counter + 1 : End Sub
Bump : Bump
Bump()
WScript.Echo counter
Function Local()
  Dim counter
  counter = 100
  Local = counter
End Function
WScript.Echo Local(), counter
Function Implicit()
  temp = 41
  Implicit = temp + 1
End Function
WScript.Echo Implicit(), IsEmpty(temp)
Sub Swap(a, b)
  Dim t : t = a : a = b : b = t
End Sub
Dim p, q : p = "p" : q = "q"
Swap p, q
WScript.Echo p, q
Function GetObj()
  Set GetObj = New Box
End Function
Class Box
  Public Value
End Class
Dim o : Set o = GetObj()
o.Value = 3
Twice o.Value  ' a property passes a copy
WScript.Echo o.Value
Sub Say(a, b)
  WScript.Echo "say", a, b
End Sub
Dim w : w = 2
WScript.Echo (w) & "x"
WScript.Echo(w + 1) * 2, "y"
Say (w), 3
Say (w) + 1, (w) * 3
Say(w), 0
