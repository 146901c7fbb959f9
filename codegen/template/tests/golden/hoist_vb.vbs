Option Explicit
Sub MainSub
 subtotal = 1 
 Greet "you" 
End Sub
 Sub Greet(name) 
Sys.Output "Hello """
Sys.Output  name 
Sys.Output """!"
Sys.Output vbCrLf
 End Sub
 Function Twice(x)
  Twice = x * 2
End Function
 function Once(x) : Once = x : end function
