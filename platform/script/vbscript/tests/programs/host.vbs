' Host objects: properties, methods, default members, enumeration, ByRef, errors
Dim item, names, n
For Each item In Model
  names = names & item.Name & ":" & item.Size & " "
Next
WScript.Echo names, Model.Count, TypeName(Model), TypeName(Model(1))
WScript.Echo Model(2), Model.Item(2).Describe, Model(2).Describe("/")
Model(1).Size = 42
Model.Item(1).Name = "first"
WScript.Echo Model(1).Describe()
Set Model(2).Parent = Model(1)
WScript.Echo Model(2).Parent.Name, Model(2).Parent Is Model(1)
Model(3).Value = Array(1, 2)
WScript.Echo UBound(Model(3).Value)
Set Model(3).Value = Model
WScript.Echo Model(3).Value(2).Name, Model(3).Value(3).Value.Count
Model(3).Value = Empty
With Model(3)
  .Name = "third"
  .Size = .Size + 1
  WScript.Echo .Describe(), Model.Add("fourth").Name, Model.Count
End With
Dim copy : copy = Model(1)
WScript.Echo copy, TypeName(copy)
On Error Resume Next
Model(1).Fail 77
WScript.Echo Err.Number, Err.Source, Err.Description
Err.Clear
Model(9).Name = "x"
WScript.Echo Err.Number, Err.Description
Err.Clear
Model.Nothing
WScript.Echo Err.Number
Err.Clear
For Each n In 5
Next
WScript.Echo Err.Number, Err.Description
