' Execute, ExecuteGlobal, Eval
Dim g : g = 10
WScript.Echo Eval("g * 2 + 1"), Eval("""a"" & ""b"""), Eval("1 = 1")
ExecuteGlobal "Function Triple(x) : Triple = x * 3 : End Function"
WScript.Echo Triple(4)
Execute "g = g + 5"
WScript.Echo g
Sub Local()
  Dim mine : mine = 1
  Execute "mine = mine + 1"
  WScript.Echo "local", mine, Eval("mine * 10")
End Sub
Local
ExecuteGlobal "Dim made : made = ""made"""
WScript.Echo made
Execute "Class Made : Public V : End Class"
Dim m : Set m = New Made
m.V = 2 : WScript.Echo m.V
