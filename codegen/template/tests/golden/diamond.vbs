Option Explicit
Sub MainSub
Sys.Output "B"
Sys.Output vbCrLf
Sys.Output "D"
Sys.Output vbCrLf
' Included d_d.inc (This comment also prevents a CR being added!)
' Included d_b.inc (This comment also prevents a CR being added!)
Sys.Output "C"
Sys.Output vbCrLf
Sys.Output "D"
Sys.Output vbCrLf
' Included d_d.inc (This comment also prevents a CR being added!)
' Included d_c.inc (This comment also prevents a CR being added!)
Sys.Output "D"
Sys.Output vbCrLf
' Included d_d.inc (This comment also prevents a CR being added!)
End Sub
