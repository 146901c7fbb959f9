var a = [1, 2.5e3, "s", null, true], o = {k: /re+gex/gi, "q": function (x) { return x * 2; }};
function f(n) { for (var i = 0; i < n; i++) { if (i % 2) continue; else break; } return i; }
switch (typeof a) { case "object": a.length; break; default: }
