var f = function g() { return arguments.length > 0 ? g.call(this) : void 0; };
with (Math) { x = max(1, 2) >>> 1 ^ ~3; }
delete o.k; new Date(2003, 1, 2) instanceof Date && "k" in o;
