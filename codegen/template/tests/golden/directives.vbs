Option Explicit
Sub MainSub
Sys.Output vbCrLf
Sys.Output "included "
Sys.Output  1 
Sys.Output vbCrLf
' Included simple.inc (This comment also prevents a CR being added!)
Sys.Output "included "
Sys.Output  1 
Sys.Output vbCrLf
Sys.Output "text "
' Included simple.inc (This comment also prevents a CR being added!)
Sys.Output " more"
Sys.Output vbCrLf
Sys.Output "included "
Sys.Output  1 
Sys.Output vbCrLf
' Included simple.inc (This comment also prevents a CR being added!)
Sys.Output vbCrLf
Sys.Output "end"
Sys.Output vbCrLf
End Sub
