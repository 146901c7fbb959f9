Option Explicit
Sub MainSub
Sys.Output "<table>"
Sys.Output vbCrLf
Sys.Output "A"
Sys.Output vbCrLf
 Row 1 
End Sub
 Sub Row(x) 
Sys.Output "<tr>"
Sys.Output  x 
Sys.Output "</tr>"
Sys.Output vbCrLf
End Sub
 Sub One() 
Sys.Output "in One"
Sys.Output vbCrLf
End Sub
 Sub Count() 
Sys.Output "c"
 n = n + 1 : 
Sys.Output vbCrLf
End Sub
 Sub Inc() 
Sys.Output "included "
Sys.Output  1 
Sys.Output vbCrLf
' Included simple.inc (This comment also prevents a CR being added!)
 End Sub
