On Error Resume Next
Do While n < 5
  n = n + 1
  If n = 3 Then Exit Do
Loop
While False: Wend
For Each e In Array(1, "two", Null, Empty)
  s = s & TypeName(e) & vbCrLf
Next
Erase arr: ReDim Preserve arr(2)
