Option Explicit
Sub MainSub
Sys.Output "Name: "
Sys.Output  Name 
Sys.Output "!"
Sys.Output vbCrLf
Sys.Output Count
Sys.Output  a + b 
Sys.Output Late 
End Sub
