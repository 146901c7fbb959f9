Option Explicit
Sub MainSub
Sys.Output "top"
Sys.Output vbCrLf
Sys.Output "a1"
Sys.Output vbCrLf
Sys.Output "b1"
Sys.Output vbCrLf
' Included inc/b.inc (This comment also prevents a CR being added!)
Sys.Output "a2"
Sys.Output vbCrLf
' Included inc/a.inc (This comment also prevents a CR being added!)
Sys.Output "bottom"
Sys.Output vbCrLf
End Sub
