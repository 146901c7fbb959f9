Option Explicit
Dim a, b(3)
Const K = &H10
Function F(ByVal x, ByRef y)
  If x > 1 And Not y Then F = x * 2 Else F = "s" & x
End Function
Sub S()
  For i = 1 To 10 Step 2: a = a + i: Next
  Select Case a
  Case 1, 2: b(0) = #1/2/2003#
  Case Else: Exit Sub
  End Select
End Sub
