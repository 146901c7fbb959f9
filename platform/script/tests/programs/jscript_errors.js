// Errors as JScript gives them: number (facility 0x800A) and description.
function show(what, f) {
  try {
    f();
    WScript.Echo(what, 'no error');
  } catch (e) {
    WScript.Echo(what, e.number, e.number & 0xFFFF, e.description, e.message === e.description, e instanceof Error);
  }
}
show('undefined name', function () { return noSuchName + 1; });
show('no such method', function () { var o = {}; o.missing(); });
show('member of undefined', function () { var o; return o.x; });
show('member of null', function () { var o = null; o.x = 1; });
show('not a function', function () { var n = 5; n(); });
show('not a constructor', function () { var o = {}; return new o(); });
show('array length', function () { return new Array(-1); });
show('host member', function () { Model.NoSuchMember(); });
show('syntax', function () { eval('var a = ;'); });
show('string', function () { eval('var s = "open'); });
show('statement', function () { eval('a b'); });

// new Error(number, description) and the other forms.
var forms = [new Error(), new Error('text only'), new Error(42), new Error(-2146828235, 'with number')];
for (var i = 0; i < forms.length; i++) WScript.Echo('form', forms[i].number, '[' + forms[i].description + ']', '[' + forms[i].message + ']');
try { throw new Error(7, 'seven'); } catch (e) { WScript.Echo('thrown', e.number, e.description, e.name); }

// Recursion without end, also in tail position, is "Out of stack space".
function tail(n) { return tail(n + 1); }
function deep(n) { return 1 + deep(n + 1); }
show('tail recursion', function () { tail(0); });
show('recursion', function () { deep(0); });
