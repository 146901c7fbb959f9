
function MainSub() {
Sys.Output("Name: ");
Sys.Output( Name );
Sys.Output("!");
Sys.Output("\r\n");
Sys.Output(Count);
Sys.Output( a + b );
Sys.Output(Late );
}
