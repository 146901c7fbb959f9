Option Explicit
Sub MainSub
 a = 1
b = 2 
Sys.Output "t" & vbCr & "t"
Sys.Output vbCrLf
c = 3
End Sub
