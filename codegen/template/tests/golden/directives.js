
function MainSub() {
Sys.Output("\r\n");
Sys.Output("included ");
Sys.Output( 1 );
Sys.Output("\r\n");
// Included simple.inc (This comment also prevents a CR being added!)
Sys.Output("included ");
Sys.Output( 1 );
Sys.Output("\r\n");
Sys.Output("text ");
// Included simple.inc (This comment also prevents a CR being added!)
Sys.Output(" more");
Sys.Output("\r\n");
Sys.Output("included ");
Sys.Output( 1 );
Sys.Output("\r\n");
// Included simple.inc (This comment also prevents a CR being added!)
Sys.Output("\r\n");
Sys.Output("end");
Sys.Output("\r\n");
}
