' The string functions: results and the errors of bad arguments
WScript.Echo Len("abc"), Len(""), IsNull(Len(Null)), Len(123)
WScript.Echo "[" & Left("hello", 2) & "]", "[" & Left("hi", 9) & "]", "[" & Right("hello", 3) & "]", "[" & Right("hello", 0) & "]"
WScript.Echo Mid("hello", 2), Mid("hello", 2, 3), "[" & Mid("hello", 9) & "]", IsNull(Mid(Null, 1))
WScript.Echo InStr("abcabc", "c"), InStr(4, "abcabc", "c"), InStr("abc", "x"), InStr("", "a"), InStr(2, "abc", "")
WScript.Echo InStr(1, "ABC", "b"), InStr(1, "ABC", "b", vbTextCompare), IsNull(InStr(Null, "a")), InStr(9, "abc", "a")
WScript.Echo InStrRev("abcabc", "c"), InStrRev("abcabc", "c", 5), InStrRev("abc", "x"), InStrRev("ABC", "b", -1, 1)
WScript.Echo Replace("a.b.c", ".", "-"), Replace("a.b.c", ".", "-", 3), Replace("a.b.c", ".", "-", 1, 1), Replace("aXbxc", "x", "", 1, -1, vbTextCompare)
WScript.Echo "[" & Replace("abc", "", "z") & "]", "[" & Replace("abc", "b", "z", 9) & "]"
Dim parts
parts = Split("a,b,,c", ",")
WScript.Echo UBound(parts), parts(0), "[" & parts(2) & "]", parts(3), TypeName(parts)
parts = Split("a b c")
WScript.Echo UBound(parts), UBound(Split("")), UBound(Split("a,b,c", ",", 2)), Split("a,b,c", ",", 2)(1)
WScript.Echo UBound(Split("aXbxc", "x", -1, vbTextCompare)), UBound(Split("abc", ""))
WScript.Echo Join(Array("a", 1, True)), Join(Array("a", "b"), ", "), "[" & Join(Array()) & "]", Join(Split("x-y", "-"), "+")
WScript.Echo UCase("abc Ä"), LCase("ABC Ä"), IsNull(UCase(Null))
WScript.Echo "[" & Trim("  a b  ") & "]", "[" & LTrim("  a ") & "]", "[" & RTrim(" a  ") & "]", Len(Trim(vbTab & "a"))
WScript.Echo "[" & Space(3) & "]", String(3, "xy"), String(2, 65), "[" & String(0, "a") & "]"
WScript.Echo StrComp("a", "b"), StrComp("b", "a"), StrComp("a", "A"), StrComp("a", "A", vbTextCompare), IsNull(StrComp(Null, "a"))
WScript.Echo StrReverse("abc"), "[" & StrReverse("") & "]"
WScript.Echo Chr(65), Asc("A"), Asc("ab"), Chr(128) = ChrW(8364), Asc(Chr(128)), AscW("€"), ChrW(-1) = ChrW(65535)
WScript.Echo Hex(255), Hex(-1), Hex(CLng(-1)), Hex(65536), Hex(2.5), Hex(3.5), Oct(8), Oct(-1), IsNull(Hex(Null)), Hex(Empty)
parts = Filter(Array("apple", "Banana", "cherry"), "an")
WScript.Echo UBound(parts), parts(0)
parts = Filter(Array("apple", "Banana", "cherry"), "A", True, vbTextCompare)
WScript.Echo UBound(parts), Join(parts, "/")
WScript.Echo Join(Filter(Array("apple", "Banana", "cherry"), "an", False), "/"), UBound(Filter(Array("a"), "z"))
WScript.Echo TypeName(Left("ab", 1)), TypeName(InStr("a", "a")), TypeName(StrComp("a", "b")), TypeName(Asc("a"))

' Bad arguments: 5 "Invalid procedure call or argument", 13 "Type mismatch", 94 "Invalid use of Null"
Dim tests, t
tests = Array("Left(""a"", -1)", "Right(""a"", -1)", "Mid(""a"", 0)", "Mid(""a"", 1, -1)", "InStr(0, ""a"", ""a"")", _
  "InStr(1, ""a"", ""a"", 3)", "InStrRev(""a"", ""a"", 0)", "Replace(""a"", ""a"", ""b"", 0)", "Replace(""a"", ""a"", ""b"", 1, -2)", _
  "Split(""a"", "","", -2)", "Space(-1)", "String(-1, ""a"")", "String(1, """")", "Chr(256)", "Chr(-1)", "ChrW(65536)", _
  "Asc("""")", "AscW("""")", "Join(""abc"")", "Filter(""abc"", ""a"")", "Left(""a"", ""x"")", "Hex(""x"")", _
  "Replace(Null, ""a"", ""b"")", "StrReverse(Null)", "Space(Null)", "Left(""a"", Null)", "Filter(Array(""a""), Null)")
On Error Resume Next
For Each t In tests
  Err.Clear
  Eval t
  WScript.Echo t, "->", Err.Number, Err.Description
Next
