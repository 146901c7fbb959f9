
function MainSub() {
Sys.Output("top");
Sys.Output("\r\n");
Sys.Output("a1");
Sys.Output("\r\n");
Sys.Output("b1");
Sys.Output("\r\n");
// Included inc/b.inc (This comment also prevents a CR being added!)
Sys.Output("a2");
Sys.Output("\r\n");
// Included inc/a.inc (This comment also prevents a CR being added!)
Sys.Output("bottom");
Sys.Output("\r\n");
}
