Option Explicit
Sub MainSub
 x = 1 
 y = 2 
Sys.Output "before "
 z = 3 
Sys.Output " after"
Sys.Output vbCrLf
x = 4
y = 5
z = 6 
 @x 
w = 7 
End Sub
