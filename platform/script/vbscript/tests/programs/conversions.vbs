' Conversions, rounding and the number functions
WScript.Echo CStr(1.5), CStr(True), CStr(#1/15/2024 3:04:05 PM#), CInt(2.5), CInt(3.5), CLng("2.5"), CByte(255.4), CDbl("1e3")
WScript.Echo CSng(1.1), CCur(1.23456), CBool("true"), CBool(0), CDate("2024-01-15"), TypeName(CCur(1)), TypeName(CSng(1))
WScript.Echo Int(2.7), Int(-2.7), Fix(2.7), Fix(-2.7), Int("3.5"), TypeName(Int("3.5")), TypeName(Int(3)), IsNull(Int(Null))
WScript.Echo Int(CCur(-2.5)), TypeName(Fix(CCur(2.5))), Int(Empty), TypeName(Int(Empty)), Fix(True)
WScript.Echo Round(2.5), Round(3.5), Round(-2.5), Round(2.567, 2), Round(2.675, 2), Round(1.005, 2), Round(1234.5678, 1), Round(7), TypeName(Round(7))
WScript.Echo Round(0.5), Round(1.5), Round(12345.6789, 3), TypeName(Round(2.5)), Round(CCur(2.5)), Round(9.99, 1)
WScript.Echo Abs(-5), Abs(5.5), Abs(-32768), TypeName(Abs(-32768)), Abs(CCur(-1.5)), IsNull(Abs(Null)), Abs(Empty)
WScript.Echo Sgn(-3), Sgn(0), Sgn(2.5), TypeName(Sgn(5))
WScript.Echo Sqr(16), Sqr(2), Exp(1), Log(Exp(2)), Sin(0), Cos(0), Tan(0), Atn(1) * 4
' Rnd: the same negative seed gives the same sequence; numbers lie in [0, 1)
Dim a, b, c, i, ok
a = Rnd(-1) : b = Rnd : c = Rnd(0)
WScript.Echo a = Rnd(-1), b = Rnd, c = b, TypeName(a)
Randomize 42
ok = True
For i = 1 To 1000
  a = Rnd
  If a < 0 Or a >= 1 Then ok = False
Next
WScript.Echo ok
Randomize
WScript.Echo Int(Rnd * 10) < 10

Dim tests, t
tests = Array("Sqr(-1)", "Log(0)", "Log(-1)", "Round(1.5, -1)", "Exp(1000)", "Int(""x"")", "Abs(""x"")", _
  "Sqr(""x"")", "CInt(40000)", "CByte(-1)", "CLng(""abc"")", "CDate(""not a date"")", "CInt(Null)", "Rnd(Null)", _
  "Round(1.5, 2147483647)", "Round(1.5, 2147483648)")
On Error Resume Next
For Each t In tests
  Err.Clear
  Eval t
  WScript.Echo t, "->", Err.Number, Err.Description
Next
