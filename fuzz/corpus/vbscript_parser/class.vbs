Class Point
  Private m_x
  Public Property Get X
    X = m_x
  End Property
  Public Property Let X(v)
    m_x = v
  End Property
  Private Sub Class_Initialize: m_x = 0: End Sub
End Class
Set p = New Point
p.X = 3.5E+2
With p: .X = .X \ 2 Mod 3: End With
