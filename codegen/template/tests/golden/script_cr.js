
function MainSub() {
 a = 1
b = 2 
Sys.Output("t\rt");
Sys.Output("\r\n");
c = 3
}
