
function MainSub() {
Sys.Output("<table>");
Sys.Output("\r\n");
Sys.Output("A");
Sys.Output("\r\n");
 row(1); 
}
 function row(x) { 
Sys.Output("<tr>");
Sys.Output( x );
Sys.Output("</tr>");
Sys.Output("\r\n");
}
 function one() { 
Sys.Output("in one");
Sys.Output("\r\n");
}
 function count() { 
Sys.Output("c");
 n++; 
Sys.Output("\r\n");
}
 function inc() { 
Sys.Output("included ");
Sys.Output( 1 );
Sys.Output("\r\n");
// Included simple.inc (This comment also prevents a CR being added!)
 }
