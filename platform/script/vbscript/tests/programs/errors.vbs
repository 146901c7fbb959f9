' On Error, the Err object, Raise
On Error Resume Next
Dim x : x = 1 / 0
WScript.Echo Err.Number, Err.Description, Err.Source
Err.Clear
WScript.Echo Err.Number, "[" & Err.Description & "]"
Err.Raise 1000, "MySource", "My error"
WScript.Echo Err.Number, Err.Source, Err.Description
Err.Raise vbObjectError + 1
WScript.Echo Err.Number, Err.Description
Err.Raise 13
WScript.Echo Err.Number, Err.Description
Sub Inner
  Dim y : y = CLng("abc")
  WScript.Echo "not reached"
End Sub
Err.Clear
Inner
WScript.Echo "after inner", Err.Number, Err.Description
Sub Guarded
  On Error Resume Next
  Err.Raise 6
  WScript.Echo "guarded", Err.Number
End Sub
On Error GoTo 0
Guarded
WScript.Echo Err.Number
On Error Resume Next
Dim o
o.Method
WScript.Echo Err.Number, Err.Description
Err.Clear
Set o = Nothing
o.Method
WScript.Echo Err.Number, Err.Description
Err.Clear
NoSuchSub 1
WScript.Echo Err.Number
Err.Clear
Dim arr(1) : arr(5) = 1
WScript.Echo Err.Number, Err.Description
Err.Clear
x = CInt(40000)
WScript.Echo Err.Number, Err.Description
Err.Clear
x = "a" * 2
WScript.Echo Err.Number, Err.Description
Err.Clear
Set x = 1
WScript.Echo Err.Number, Err.Description
Err.Number = 7
WScript.Echo Err.Number, Err
