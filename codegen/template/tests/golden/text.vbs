Option Explicit
Sub MainSub
Sys.Output "Hello ""world"""
Sys.Output vbCrLf
Sys.Output "C:\new\table	and a tab"
Sys.Output vbCrLf
Sys.Output vbCrLf
Sys.Output "  indented"
Sys.Output vbCrLf
End Sub
