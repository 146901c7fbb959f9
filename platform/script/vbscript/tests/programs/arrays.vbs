' Dim, ReDim, Preserve, bounds, Erase, Array, arrays are values
Dim a(3), m(2, 3), d(), i, j
WScript.Echo UBound(a), LBound(a), UBound(m, 1), UBound(m, 2), TypeName(a), IsArray(a), IsArray(i)
For i = 0 To 2
  For j = 0 To 3
    m(i, j) = i * 10 + j
  Next
Next
WScript.Echo m(2, 3), m(1, 0), m(0, 2)
ReDim d(2)
d(0) = "x" : d(1) = "y" : d(2) = "z"
ReDim Preserve d(4)
WScript.Echo UBound(d), d(0) & d(1) & d(2), IsEmpty(d(4))
ReDim d(1)
WScript.Echo UBound(d), IsEmpty(d(0))
Dim g
ReDim g(1, 2)
g(1, 2) = 12
ReDim Preserve g(1, 4)
WScript.Echo UBound(g, 2), g(1, 2)
Dim c : c = Array(1, "two", 3.5, Array(4, 5))
WScript.Echo UBound(c), c(1), c(3)(1), TypeName(c), VarType(c)
Dim e : e = Array()
WScript.Echo UBound(e), LBound(e)
Dim copy : copy = c
copy(0) = "changed"
WScript.Echo c(0), copy(0)
Erase a
WScript.Echo UBound(a), IsEmpty(a(0))
Erase d
On Error Resume Next
WScript.Echo UBound(d)
WScript.Echo Err.Number, Err.Description
Err.Clear
WScript.Echo a(4)
WScript.Echo Err.Number, Err.Description
Err.Clear
ReDim a(5)
WScript.Echo Err.Number, Err.Description
Err.Clear
WScript.Echo m(1)
WScript.Echo Err.Number
On Error GoTo 0
Const Size = 3, Name = "n"
Dim k(Size)
WScript.Echo UBound(k), Name
Function MakeList(n)
  Dim r(), x
  ReDim r(n - 1)
  For x = 0 To n - 1 : r(x) = x * x : Next
  MakeList = r
End Function
Dim sq : sq = MakeList(4)
WScript.Echo sq(3), UBound(sq)
Dim v
For Each v In m : WScript.Echo v : Next
' Bounds at the ends of a Long: errors, not a wrapped count.
On Error Resume Next
Dim huge()
Err.Clear : ReDim huge(2147483647) : WScript.Echo "ReDim 2147483647:", Err.Number
Err.Clear : ReDim huge(2147483648) : WScript.Echo "ReDim 2147483648:", Err.Number
Err.Clear : ReDim huge(-2) : WScript.Echo "ReDim -2:", Err.Number
Err.Clear : ReDim huge(2147483647, 2) : WScript.Echo "ReDim 2147483647, 2:", Err.Number
On Error GoTo 0
