
function MainSub() {
Sys.Output("B");
Sys.Output("\r\n");
Sys.Output("D");
Sys.Output("\r\n");
// Included d_d.inc (This comment also prevents a CR being added!)
// Included d_b.inc (This comment also prevents a CR being added!)
Sys.Output("C");
Sys.Output("\r\n");
Sys.Output("D");
Sys.Output("\r\n");
// Included d_d.inc (This comment also prevents a CR being added!)
// Included d_c.inc (This comment also prevents a CR being added!)
Sys.Output("D");
Sys.Output("\r\n");
// Included d_d.inc (This comment also prevents a CR being added!)
}
