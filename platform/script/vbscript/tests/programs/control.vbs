' If, Select Case, For, For Each, Do, While, Exit
Dim i, s, n
If 1 > 2 Then WScript.Echo "no" Else WScript.Echo "else"
If True Then WScript.Echo "one" : WScript.Echo "two"
If False Then WScript.Echo "x" : WScript.Echo "y"
For i = 1 To 4
  If i = 1 Then
    s = "one"
  ElseIf i = 2 Then
    s = "two"
  ElseIf i = 3 Then
    s = "three"
  Else
    s = "many"
  End If
  WScript.Echo i, s
Next
For Each n In Array(1, 2, "a", 4.5, Empty)
  Select Case n
    Case 1, 2
      WScript.Echo "small", n
    Case "a"
      WScript.Echo "letter"
    Case Else
      WScript.Echo "else", TypeName(n)
  End Select
Next
s = ""
For i = 10 To 1 Step -3 : s = s & i & " " : Next
WScript.Echo s, i
s = ""
For i = 0 To 1 Step 0.25 : s = s & i & " " : Next
WScript.Echo s
For i = 5 To 1 : WScript.Echo "never" : Next
WScript.Echo i
s = ""
For i = 1 To 10
  If i > 3 Then Exit For
  s = s & i
Next
WScript.Echo s, i
i = 0
Do While i < 5 : i = i + 1 : Loop
WScript.Echo i
Do Until i = 0 : i = i - 2 : If i < 0 Then Exit Do
Loop
WScript.Echo i
i = 10
Do : i = i + 1 : Loop While i < 5
WScript.Echo i
Do : i = i - 1 : Loop Until i <= 7
WScript.Echo i
Do
  i = i + 1
  If i = 9 Then Exit Do
Loop
WScript.Echo i
While i > 0 : i = i - 4 : Wend
WScript.Echo i
If Null Then WScript.Echo "null is true" Else WScript.Echo "null is false"
If "True" Then WScript.Echo "string True"
If Empty Then WScript.Echo "x" Else WScript.Echo "empty is false"
For i = 1 To 3
  For n = 1 To 3
    If n = 2 Then Exit For
    WScript.Echo i & "." & n
  Next
Next
