' RegExp: Test, Replace, Execute with Matches and SubMatches
Dim re, m, ms, s
Set re = New RegExp
re.Pattern = "(\w+)@(\w+)\.com"
WScript.Echo TypeName(re), re.Pattern, re.Global, re.IgnoreCase, re.Test("mail bob@example.com now"), re.Test("nothing")
Set ms = re.Execute("bob@example.com, ann@test.com")
WScript.Echo ms.Count, TypeName(ms), ms(0), ms(0).FirstIndex, ms(0).Length, ms(0).SubMatches.Count, ms(0).SubMatches(0), ms(0).SubMatches(1)
re.Global = True
Set ms = re.Execute("bob@example.com, ann@test.com")
For Each m In ms
  WScript.Echo m.Value, m.FirstIndex, m.Length, m.SubMatches(0) & "/" & m.SubMatches(1), TypeName(m)
Next
For Each s In ms(1).SubMatches
  WScript.Echo "sub", s
Next
WScript.Echo re.Replace("bob@example.com, ann@test.com", "$2:$1"), re.Replace("x@y.com", "[$&] $$ $` $' $9")
re.Global = False
WScript.Echo re.Replace("bob@example.com, ann@test.com", "<$1>")
' Case, anchors, multiline, empty matches, unmatched groups, characters beyond ASCII
re.Pattern = "^abc$"
WScript.Echo re.Test("ABC"), re.Test("abc" & vbLf)
re.IgnoreCase = True
WScript.Echo re.Test("ABC")
re.Pattern = "^b"
re.Global = True
WScript.Echo re.Test("a" & vbLf & "b")
re.Multiline = True
WScript.Echo re.Test("a" & vbLf & "b"), re.Execute("b" & vbLf & "b").Count
re.Pattern = "x*"
WScript.Echo re.Replace("abc", "-"), re.Execute("abc").Count
re.Pattern = "(a)|(b)"
Set ms = re.Execute("b")
WScript.Echo IsEmpty(ms(0).SubMatches(0)), ms(0).SubMatches(1), re.Replace("ab", "[$1$2]")
re.Pattern = "é+"
Set ms = re.Execute("caféé é")
WScript.Echo ms.Count, ms(0).FirstIndex, ms(0).Length, ms(1).FirstIndex
re.Pattern = "\d{3}-\d{4}"
WScript.Echo re.Replace("call 555-1234 or 555-9876", "###-####")
re.Pattern = "\u0041\x42"
WScript.Echo re.Test("AB")

Dim tests, t
Set re = New RegExp
On Error Resume Next
For Each t In Array("(", "[a-", "a{2,1}", "*")
  Err.Clear
  re.Pattern = t
  re.Test "a"
  WScript.Echo t, "->", Err.Number, Err.Description
Next
re.Pattern = "a"
Set ms = re.Execute("a")
Err.Clear
m = ms(1)
WScript.Echo "ms(1) ->", Err.Number, Err.Description
Err.Clear
m = ms(0).SubMatches(0)
WScript.Echo "SubMatches(0) ->", Err.Number, Err.Description
