' Precedence, result kinds, Null, comparisons and logic
WScript.Echo 2 + 3 * 4, (2 + 3) * 4, 2 ^ 3 ^ 2, -2 ^ 2, 2 ^ -1, 10 - 2 - 3
WScript.Echo 7 \ 2, -7 \ 2, 7 Mod 3, -7 Mod 3, 7.5 \ 2, 8.5 Mod 3, 10 / 4, 1 / 3
WScript.Echo 5 Mod 3 * 2, 2 * 5 Mod 3, 1 + 2 & 3 + 4, "1" + 2, "1" + "2", 1 & 2
WScript.Echo TypeName(1 + 1), TypeName(32767 + 1), TypeName(2147483647 + 1), TypeName(1 / 1), TypeName(2 ^ 2)
WScript.Echo TypeName(True + True), True + True, TypeName(CByte(1) + CByte(1)), TypeName(CByte(200) + CByte(100))
WScript.Echo TypeName(1.5 + 1), TypeName(CCur(1) + 1), TypeName(#1/1/2000# + 1), #1/1/2000# + 1, TypeName(#1/2/2000# - #1/1/2000#)
WScript.Echo TypeName(Empty + Empty), Empty + 1, "x" & Empty & "y", IsNull(Null + 1), IsNull(Null & Null), "a" & Null
WScript.Echo 1 < 2, 2 <= 1, "a" < "b", "B" < "a", "abc" = "abc", 1 = 1.0, 1 <> 2, Empty = 0, Empty = ""
WScript.Echo IsNull(Null = Null), IsNull(1 < Null), 10 > 9, "10" > "9"
WScript.Echo True And False, True Or False, True Xor True, Not True, True Eqv False, False Imp True
WScript.Echo 12 And 10, 12 Or 3, 12 Xor 10, Not 5, TypeName(Not 5), TypeName(12 And 10)
WScript.Echo Null And False, IsNull(Null And True), Null Or True, IsNull(Null Or False), IsNull(Not Null)
WScript.Echo Not 1 = 2, Not (1 = 2) And False, 1 + 2 = 3 And 2 < 3
Dim a, b : Set a = New Foo : Set b = a
WScript.Echo a Is b, a Is New Foo, a Is Nothing, Nothing Is Nothing
Class Foo : End Class
WScript.Echo -"3", TypeName(-"3"), -True, -Empty, TypeName(-Empty), TypeName(-32768), TypeName(- -32768)
WScript.Echo 0.1 + 0.2, 1E+20 * 10, 3 * 1.1, 100000 * 100000, 2147483647 * 2
