' Scripting.Dictionary through CreateObject, GetRef and ScriptEngine
Dim d, k, keys, items
Set d = CreateObject("Scripting.Dictionary")
d.Add "b", 2
d.Add "a", 1
d("c") = 3
d.Item("d") = Array(4, 5)
WScript.Echo TypeName(d), d.Count, d("a"), d.Item("b"), d.Exists("c"), d.Exists("C"), UBound(d("d"))
keys = d.Keys : items = d.Items
WScript.Echo Join(keys, ","), items(0), items(2), TypeName(keys)
For Each k In d
  WScript.Echo "key", k
Next
d.Key("a") = "z"
d.Remove "b"
WScript.Echo Join(d.Keys, ","), d("z"), IsEmpty(d("missing")), d.Count
d.Add 1, "one"
WScript.Echo d(1), d.Exists(1), d.Exists("1"), d.Exists(1.0)
d.RemoveAll
WScript.Echo d.Count, d.CompareMode
d.CompareMode = vbTextCompare
d.Add "Key", "v"
WScript.Echo d.Exists("KEY"), d("kEy")
Dim o : Set o = CreateObject("Scripting.Dictionary")
Set d("obj") = o
WScript.Echo d("obj") Is o, TypeName(d("obj"))

On Error Resume Next
d.Add "key", 1
WScript.Echo "Add again ->", Err.Number, Err.Description
Err.Clear
d.Remove "absent"
WScript.Echo "Remove absent ->", Err.Number, Err.Description
Err.Clear
d.CompareMode = 0
WScript.Echo "CompareMode when not empty ->", Err.Number, Err.Description
Err.Clear
Set o = CreateObject("No.Such.Thing")
WScript.Echo "CreateObject ->", Err.Number, Err.Description
On Error GoTo 0

' GetRef: a procedure as an object; its default call runs it
Function Twice(x)
  Twice = x * 2
End Function
Sub Bump(ByRef n)
  n = n + 1
End Sub
Dim f, g, v
Set f = GetRef("Twice")
Set g = GetRef("bump")
v = 1
g v
WScript.Echo f(21), TypeName(f), IsObject(f), v
Call g(v)
WScript.Echo v
On Error Resume Next
Set f = GetRef("NoSuchProcedure")
WScript.Echo "GetRef ->", Err.Number, Err.Description
Err.Clear
Set f = GetRef("Len")
WScript.Echo "GetRef built-in ->", Err.Number
On Error GoTo 0
WScript.Echo ScriptEngine, ScriptEngineMajorVersion, ScriptEngineMinorVersion, TypeName(ScriptEngineBuildVersion)
