' Result subtypes of the arithmetic operators: each line is an operation, its subtype and value
Dim b, i, l, s, d, c, t
b = CByte(200) : i = CInt(300) : l = CLng(16777219) : s = CSng(1.5) : d = CDbl(2.25) : c = CCur(3.5)
t = #1/2/2000#
Sub Show(name, v)
  WScript.Echo name, TypeName(v), v
End Sub
Show "b+b", b + b
Show "b+1", CByte(1) + CByte(2)
Show "b*b", b * b
Show "i+i", i + i
Show "i*i", i * i
Show "s+i", s + i
Show "s+b", s + b
Show "s+l", s + l
Show "l+s", l + s
Show "s*l", s * l
Show "s-l", s - l
Show "s+s", s + s
Show "s+d", s + d
Show "c+d", c + d
Show "d+c", d + c
Show "c-s", c - s
Show "c*d", c * d
Show "c*s", c * s
Show "c*i", c * i
Show "s/s", CSng(1) / CSng(3)
Show "s/i", s / i
Show "s/l", s / l
Show "i/i", 1 / 3
Show "c/c", c / c
Show "b\b", b \ CByte(3)
Show "i\i", i \ 7
Show "l mod i", l Mod 10
Show "d\i", d \ 1
Show "t+1", t + 1
Show "t-t", t - #1/1/2000#
Show "True+True", True + True
Show "Empty+Empty", Empty + Empty
Show """2""+1", "2" + 1
Show "s^i", s ^ 2
