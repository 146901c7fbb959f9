' Classes: fields, properties, Default, Initialize and Terminate, Me, Nothing
Class Counter
  Private count_
  Public Name
  Private Sub Class_Initialize()
    count_ = 0
    Name = "counter"
    WScript.Echo "init"
  End Sub
  Private Sub Class_Terminate()
    WScript.Echo "terminate", Name
  End Sub
  Public Property Get Count()
    Count = count_
  End Property
  Public Property Let Count(v)
    If v < 0 Then Err.Raise 5
    count_ = v
  End Property
  Public Function Increment()
    count_ = count_ + 1
    Set Increment = Me
  End Function
  Public Default Property Get Value()
    Value = Name & "=" & count_
  End Property
  Private Function Hidden()
    Hidden = 1
  End Function
  Public Function CallsHidden()
    CallsHidden = Hidden() + Me.Hidden()
  End Function
End Class

Class Node
  Public Value
  Private next_
  Public Property Get NextNode() : Set NextNode = next_ : End Property
  Public Property Set NextNode(n) : Set next_ = n : End Property
  Private Sub Class_Initialize : Set next_ = Nothing : End Sub
End Class

Dim c : Set c = New Counter
c.Count = 5
c.Increment().Increment
WScript.Echo c.Count, c, c.Value, TypeName(c), IsObject(c), VarType(c)
WScript.Echo c.CallsHidden()
c.Name = "renamed"
Dim s : s = c
WScript.Echo s
On Error Resume Next
c.Count = -1
WScript.Echo Err.Number, Err.Description, c.Count
Err.Clear
c.Hidden
WScript.Echo Err.Number
Err.Clear
c.NoSuch = 1
WScript.Echo Err.Number, Err.Description
Err.Clear
On Error GoTo 0
Set c = Nothing
WScript.Echo "after", c Is Nothing

Dim head, n, i
Set head = Nothing
For i = 1 To 3
  Set n = New Node
  n.Value = i
  Set n.NextNode = head
  Set head = n
Next
Set n = head
Do Until n Is Nothing
  WScript.Echo n.Value
  Set n = n.NextNode
Loop
With New Counter
  .Name = "with"
  .Increment
  WScript.Echo .Value
End With
WScript.Echo "end"
Class Grower
  Public items()
  Public Sub Grow(n)
    ReDim Preserve items(n)
    items(n) = n
  End Sub
End Class
Dim gr : Set gr = New Grower
gr.Grow 2
gr.Grow 4
WScript.Echo UBound(gr.items), gr.items(2), gr.items(4)
Sub MakeLocal()
  ReDim fresh(1)
  fresh(1) = "local"
  WScript.Echo fresh(1)
End Sub
MakeLocal
WScript.Echo IsEmpty(fresh)
