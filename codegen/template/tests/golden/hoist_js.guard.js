
function MainSub() {
 functional = 1; 
 greet("you"); 
}
/*guard*/  function greet(name) { 
Sys.Output("Hello \"");
Sys.Output( name );
Sys.Output("\"!");
Sys.Output("\r\n");
 }
 function twice(x) { return x * 2; }
/*guard*/  function brace() {
  var s = "\"}";
  return s;
}
