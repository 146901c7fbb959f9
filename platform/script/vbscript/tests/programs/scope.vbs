' Scope: script-level variables made by assignment, implicit locals, Dim in Execute
n = 0
Sub Inc : n = n + 1 : End Sub
Inc : Inc
WScript.Echo "n", n

' A name that is no script-level variable when the procedure runs is its local.
Sub Mine
  m = 5
  For k = 1 To 2 : m = m + k : Next
  WScript.Echo "m", m, k
End Sub
Mine
WScript.Echo "outside", IsEmpty(m), IsEmpty(k)
' Once the script has made it, the procedure writes the script's.
m = 1
Mine
WScript.Echo "outside", m, k

Function Total(items)
  For Each it In items : sum = sum + it : Next
  Total = sum
End Function
sum = 100
WScript.Echo "total", Total(Array(1, 2, 3)), sum

' Dim and Const in Execute inside a procedure are the procedure's.
Sub Run
  Execute "Dim q : q = 7"
  Execute "q = q + 1 : Const K = 3"
  WScript.Echo "run", Eval("q + K")
End Sub
Run
Run
Sub Both
  Execute "Dim w : w = 2 : ExecuteGlobal ""Dim w : w = 1"""
  WScript.Echo "both", Eval("w")
End Sub
Both
WScript.Echo "script", IsEmpty(q), IsEmpty(K), w

' A second Dim of a script-level name is 1041, a ReDim resizes it.
Dim x
On Error Resume Next
ExecuteGlobal "Dim x"
WScript.Echo Err.Number, Err.Description
Err.Clear
ExecuteGlobal "Const x = 1"
WScript.Echo Err.Number
Err.Clear
ExecuteGlobal "ReDim x(2)"
WScript.Echo Err.Number, UBound(x)
