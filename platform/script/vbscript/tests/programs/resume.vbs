' On Error Resume Next: a failing condition goes on with the statement's body
On Error Resume Next
If 1/0 > 0 Then WScript.Echo "then"
WScript.Echo "err", Err.Number
Err.Clear
If False Then
  WScript.Echo "no"
ElseIf CLng("x") Then
  WScript.Echo "elseif", Err.Number
Else
  WScript.Echo "no"
End If
Err.Clear
i = 0
Do While 1/0
  i = i + 1
  If i = 3 Then Exit Do
Loop
WScript.Echo "do while", i, Err.Number
i = 0
Do Until CInt("y")
  i = i + 1
  If i = 2 Then Exit Do
Loop
WScript.Echo "do until", i
i = 0
Do
  i = i + 1
  If i = 4 Then Exit Do
Loop While 1/0
WScript.Echo "loop while", i
i = 0
Do
  i = i + 1
  If i = 2 Then Exit Do
Loop Until 1/0
WScript.Echo "loop until", i
i = 0
d = 0
While 6 / d > 1
  i = i + 1
  d = 10
Wend
WScript.Echo "while", i
n = 0
For j = 1 To 1/0
  n = n + 1
Next
WScript.Echo "for", n
Select Case 1/0
  Case 1
    WScript.Echo "case 1"
  Case Empty
    WScript.Echo "case empty"
End Select
Select Case 2
  Case 1
    WScript.Echo "case 1"
  Case 1/0
    WScript.Echo "case failed", Err.Number
  Case 2
    WScript.Echo "case 2"
End Select
' Errors in the body still go on with the next statement only.
Err.Clear
If True Then
  x = 1/0
  WScript.Echo "body goes on", Err.Number
End If
