
function MainSub() {
Sys.Output("Hello \"world\"");
Sys.Output("\r\n");
Sys.Output("C:\\new\\table\tand a tab");
Sys.Output("\r\n");
Sys.Output("\r\n");
Sys.Output("  indented");
Sys.Output("\r\n");
}
