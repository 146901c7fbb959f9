// JScript's own library on top of ECMAScript: VBArray over Variant arrays, the numbers
// and texts of JScript's errors, Error(number, description), the date texts, the
// RegExp.$1 ... statics, ScriptEngine() and its versions, GetObject.
#include <string>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/script/js_engine.h"

namespace bv::script::js {

namespace {

// Gives the script a VBArray type backed by C++ and runs the rest of the library as ECMAScript
// source. Each constructed VBArray holds a raw pointer to a heap-allocated holder under a hidden
// property: the constructor creates the holder, the methods fetch it through `this`, and the
// finalizer frees it. Failures in these functions leave through one helper that builds a numbered
// JScript error. The prelude keeps references to the native Error and RegExp exec before replacing
// them, so its wrappers can still call them. Its errCreate hook numbers native errors that have no
// own `number` yet.
constexpr com::HRESULT JsNumber(int code) { return static_cast<com::HRESULT>(0x800A0000u | static_cast<unsigned>(code)); }

// Allocated on the heap because the script object can only store a pointer to it. The constructor
// checks IsArray before building one, so the methods read dimensions and bounds without testing
// the type again.
struct VbArrayHolder {
    com::Variant array;
};

// A JScript error with its number and text, thrown from a library function.
[[noreturn]] void ThrowJs(JsEngine& e, int code, const std::string& text) {
    // JsNumber puts the code in the low bits of 0x800A0000: 5013 is 0x1395, so the script sees
    // 0x800A1395, and code 9 becomes 0x800A0009. ThrowHostError does not return, which is what
    // lets callers use their pointers right after a failed check without an else branch.
    e.ThrowHostError(com::ComError(JsNumber(code), "Microsoft JScript runtime error", text));
}

// Looks up the holder of the value at `idx` and leaves the value stack as it found it. Null means
// "not a VBArray" and is no error here; the constructor and ToVbArray rely on that to try a value,
// while ThisVbArray turns it into a script error.
VbArrayHolder* VbArrayAt(duk_context* ctx, duk_idx_t idx) {
    // Reading a property of undefined or null would throw a TypeError, so values that are not
    // objects are turned away first.
    if (!duk_is_object(ctx, idx)) return nullptr;
    duk_get_prop_string(ctx, idx, DUK_HIDDEN_SYMBOL("bvVBArray"));
    // duk_get_pointer answers null for anything that is not a pointer, so an object without the
    // property and one whose property was cleared by the finalizer both come out as null.
    auto* h = static_cast<VbArrayHolder*>(duk_get_pointer(ctx, -1));
    duk_pop(ctx);
    return h;
}

// The methods sit on a prototype and can be called with any `this`, hence the check. The holder
// belongs to the script object, not to the caller; the reference stays usable after the pop
// because the running call itself keeps `this` reachable.
VbArrayHolder& ThisVbArray(duk_context* ctx) {
    duk_push_this(ctx);
    VbArrayHolder* h = VbArrayAt(ctx, -1);
    duk_pop(ctx);
    if (!h) ThrowJs(EngineOf(ctx), 5013, "VBArray expected");
    return *h;
}

duk_ret_t VbArrayFinalizer(duk_context* ctx) {
    VbArrayHolder* h = VbArrayAt(ctx, 0);
    if (h) {
        // The property is cleared before the delete, so a second finalizer run on the same object
        // finds null and does not free the holder twice.
        duk_push_pointer(ctx, nullptr);
        duk_put_prop_string(ctx, 0, DUK_HIDDEN_SYMBOL("bvVBArray"));
        delete h;
    }
    return 0;
}

// new VBArray(safeArray): the array as the host gave it (its dimensions and bounds).
duk_ret_t VbArrayCtor(duk_context* ctx) {
    JsEngine& e = EngineOf(ctx);
    // Without `new` there is no fresh instance to attach the holder to, so a plain call is refused
    // before the argument is looked at.
    if (!duk_is_constructor_call(ctx)) ThrowJs(e, 5013, "VBArray expected");
    com::Variant v;
    // An existing VBArray is accepted too: its Variant is copied out of the holder, so the new
    // object has a holder of its own and each finalizer frees just that one. A missing argument
    // leaves `v` empty and fails the IsArray test below.
    if (VbArrayHolder* other = VbArrayAt(ctx, 0)) v = other->array;
    else if (!duk_is_undefined(ctx, 0)) v = e.ToVariant(0);
    if (!v.IsArray()) ThrowJs(e, 5013, "VBArray expected");
    auto holder = std::make_unique<VbArrayHolder>(VbArrayHolder{std::move(v)});
    duk_push_this(ctx);
    // Ownership passes from the unique_ptr to the script object here; from then on the finalizer
    // set below is what frees the holder.
    duk_push_pointer(ctx, holder.release());
    duk_put_prop_string(ctx, -2, DUK_HIDDEN_SYMBOL("bvVBArray"));
    // Duktape calls a finalizer with two arguments, the object and a flag telling whether the heap
    // is being destroyed; only the first is used.
    duk_push_c_function(ctx, &VbArrayFinalizer, 2);
    duk_set_finalizer(ctx, -2);
    // Returning no value from a constructor call makes `new` yield the instance that was bound to
    // `this`.
    return 0;
}

// Reads the optional dimension argument of lbound and ubound. The result is one-based and lies
// within 1 to ArrayDims(), so callers subtract 1 to index the bounds. For a two-dimensional array,
// no argument gives 1, "2" gives 2, 1.9 is cut to 1, and 0, 3 or NaN (which converts to 0) raise
// error 9.
int Dimension(duk_context* ctx, const com::Variant& a) {
    const int d = duk_is_undefined(ctx, 0) ? 1 : duk_to_int(ctx, 0);
    if (d < 1 || d > a.ArrayDims()) ThrowJs(EngineOf(ctx), 9, "Subscript out of range");
    return d;
}

duk_ret_t VbArrayDimensions(duk_context* ctx) {
    duk_push_int(ctx, ThisVbArray(ctx).array.ArrayDims());
    return 1;
}

duk_ret_t VbArrayLbound(duk_context* ctx) {
    const com::Variant& a = ThisVbArray(ctx).array;
    duk_push_int(ctx, a.ArrayBounds()[static_cast<size_t>(Dimension(ctx, a) - 1)].lower);
    return 1;
}

duk_ret_t VbArrayUbound(duk_context* ctx) {
    const com::Variant& a = ThisVbArray(ctx).array;
    const com::ArrayBound b = a.ArrayBounds()[static_cast<size_t>(Dimension(ctx, a) - 1)];
    // The sum is taken in double so that no integer type limits it. A lower bound of 1 with 5
    // elements gives 5; a lower bound of 0 with no elements gives -1, one below the lower bound.
    duk_push_number(ctx, static_cast<double>(b.lower) + b.count - 1);
    return 1;
}

duk_ret_t VbArrayGetItem(duk_context* ctx) {
    const duk_idx_t n = duk_get_top(ctx);
    const com::Variant& a = ThisVbArray(ctx).array;
    JsEngine& e = EngineOf(ctx);
    // There must be exactly one index per dimension: getItem(1) on a two-dimensional array is
    // error 9, as is a surplus index. The count is the real number of arguments because the
    // function is registered with DUK_VARARGS.
    if (n != a.ArrayDims()) ThrowJs(e, 9, "Subscript out of range");
    std::vector<int32_t> index;
    for (duk_idx_t i = 0; i < n; ++i) index.push_back(duk_to_int(ctx, i));
    com::Variant item;
    try {
        item = a.GetElement(index);
    } catch (const com::ComError&) {
        // Whatever number the ComError carries, the script sees error 9. The catch also keeps the
        // C++ exception from travelling on through Duktape, since this function has no Guard
        // around it.
        ThrowJs(e, 9, "Subscript out of range");
    }
    e.PushVariant(item);
    return 1;
}

// All elements in storage order (the first index varying fastest).
duk_ret_t VbArrayToArray(duk_context* ctx) {
    const com::Variant& a = ThisVbArray(ctx).array;
    JsEngine& e = EngineOf(ctx);
    duk_push_array(ctx);
    duk_uarridx_t i = 0;
    // Byte arrays are read through bytesVal, and their elements become plain numbers without a
    // PushVariant for each; other arrays are walked as Variants below.
    if (a.vt() == (com::VT_ARRAY | com::VT_UI1)) {
        for (uint8_t b : a.bytesVal()) {
            duk_push_int(ctx, b);
            duk_put_prop_index(ctx, -2, i++);
        }
        return 1;
    }
    // The result is flat and numbered from 0 whatever the bounds were. For bounds 1 to 2 by 1 to 3
    // it has six elements, and script index 2 holds element (1,2).
    for (const com::Variant& item : a.arrayVal()) {
        e.PushVariant(item);
        duk_put_prop_index(ctx, -2, i++);
    }
    return 1;
}

// The rest of the library, in the language itself. Runs once per engine, before any
// code is added.
const char* const kPrelude = R"JS((function (global) {
var NativeError = Error;
function hidden(o, k, v) {
  Object.defineProperty(o, k, { value: v, writable: true, configurable: true, enumerable: false });
}
function hr(code) { return (0x800A0000 | code) | 0; }

// The engine's own errors carry JScript's numbers and texts.
var compileTexts = [
  [/^unterminated string/, 1015, 'Unterminated string constant'],
  [/^unterminated comment/, 1016, 'Unterminated comment'],
  [/^unterminated statement/, 1004, "Expected ';'"],
  [/^expected identifier/, 1010, 'Expected identifier'],
  [/^invalid regexp|^unterminated regexp/, 5017, 'Syntax error in regular expression'],
  [/^invalid label/, 1013, 'Invalid number'],
  [/./, 1002, 'Syntax error']
];
function jscriptError(e) {
  var m = String(e.message), n = 0, d = null, r;
  switch (e.name) {
  case 'ReferenceError':
    r = /^identifier '(.*)' undefined$/.exec(m);
    n = 5009;
    if (r) d = "'" + r[1] + "' is undefined";
    else if (/lvalue/.test(m)) { n = 5008; d = 'Illegal assignment'; }
    break;
  case 'TypeError':
    if (/ not callable \(property /.test(m)) { n = 438; d = "Object doesn't support this property or method"; }
    else if (/ not callable/.test(m)) { n = 5002; d = 'Function expected'; }
    else if (/^cannot read property|of (undefined|null)$|not object coercible/.test(m)) { n = 5007; d = 'Object expected'; }
    else if (/not constructable/.test(m)) { n = 445; d = "Object doesn't support this action"; }
    else if (/^invalid instanceof/.test(m)) { n = 5020; d = "Function expected"; }
    else n = 5002;
    break;
  case 'RangeError':
    if (/callstack limit|C stack depth|recursion limit/.test(m)) { n = 28; d = 'Out of stack space'; }
    else if (/invalid (array )?length/.test(m)) { n = 5029; d = 'Array length must be a finite positive integer'; }
    else n = 5029;
    break;
  case 'SyntaxError': {
    var line = /\(line (\d+)(, end of input)?\)$/.exec(m);
    for (var i = 0; i < compileTexts.length; i++) {
      if (compileTexts[i][0].test(m)) { n = compileTexts[i][1]; d = compileTexts[i][2]; break; }
    }
    if (line) {
      hidden(e, 'lineNumber', Number(line[1]));
      if (line[2]) hidden(e, 'bvEndOfInput', true);
    }
    break;
  }
  case 'URIError': n = 5017; d = 'The URI to be decoded is not a valid encoding'; break;
  case 'EvalError': n = 5022; break;
  default: return;
  }
  hidden(e, 'number', hr(n));
  if (d !== null) hidden(e, 'message', d);
  hidden(e, 'description', d !== null ? d : m);
}
Duktape.errCreate = function (e) {
  try {
    if (e instanceof NativeError && !Object.prototype.hasOwnProperty.call(e, 'number')) jscriptError(e);
  } catch (ignored) {
  }
  return e;
};

// new Error(), new Error(description), new Error(number), new Error(number, description);
// the position is the caller's.
var JsError = function Error(a, b) {
  var n = 0, d = '';
  if (arguments.length >= 2) { n = Number(a); d = b === undefined ? '' : String(b); }
  else if (typeof a === 'number') n = a;
  else if (a !== undefined) d = String(a);
  var e = new NativeError(d);
  hidden(e, 'number', n);
  hidden(e, 'description', d);
  var at = Duktape.act(-3);
  if (at && at.lineNumber) {
    hidden(e, 'lineNumber', at.lineNumber);
    if (at['function'] && at['function'].fileName) hidden(e, 'fileName', at['function'].fileName);
  }
  return e;
};
JsError.prototype = NativeError.prototype;
hidden(NativeError.prototype, 'constructor', JsError);
hidden(NativeError.prototype, 'description', '');
hidden(NativeError.prototype, 'number', 0);
hidden(global, 'Error', JsError);

// Dates as JScript writes them, in the process's local time.
var days = ['Sun', 'Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat'];
var months = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
var longDays = ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'];
var longMonths = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September',
                  'October', 'November', 'December'];
function two(n) { return n < 10 ? '0' + n : '' + n; }
function year(y) { return y > 0 ? '' + y : (1 - y) + ' B.C.'; }
function zone(d) {
  var off = -d.getTimezoneOffset();
  if (off === 0) return 'UTC';
  var a = Math.abs(off);
  return 'UTC' + (off < 0 ? '-' : '+') + two(Math.floor(a / 60)) + two(a % 60);
}
function clock(h, m, s) { return two(h) + ':' + two(m) + ':' + two(s); }
function dated(f) {
  return function () { return isNaN(this.getTime()) ? 'NaN' : f.call(this); };
}
var P = Date.prototype;
hidden(P, 'toString', dated(function () {
  return days[this.getDay()] + ' ' + months[this.getMonth()] + ' ' + this.getDate() + ' ' +
         clock(this.getHours(), this.getMinutes(), this.getSeconds()) + ' ' + zone(this) + ' ' + year(this.getFullYear());
}));
hidden(P, 'toDateString', dated(function () {
  return days[this.getDay()] + ' ' + months[this.getMonth()] + ' ' + this.getDate() + ' ' + year(this.getFullYear());
}));
hidden(P, 'toTimeString', dated(function () {
  return clock(this.getHours(), this.getMinutes(), this.getSeconds()) + ' ' + zone(this);
}));
hidden(P, 'toUTCString', dated(function () {
  return days[this.getUTCDay()] + ', ' + this.getUTCDate() + ' ' + months[this.getUTCMonth()] + ' ' +
         year(this.getUTCFullYear()) + ' ' + clock(this.getUTCHours(), this.getUTCMinutes(), this.getUTCSeconds()) + ' UTC';
}));
hidden(P, 'toGMTString', P.toUTCString);
function localTime(d) {
  var h = d.getHours();
  return ((h + 11) % 12 + 1) + ':' + two(d.getMinutes()) + ':' + two(d.getSeconds()) + ' ' + (h < 12 ? 'AM' : 'PM');
}
function localDate(d) {
  return longDays[d.getDay()] + ', ' + longMonths[d.getMonth()] + ' ' + two(d.getDate()) + ', ' + year(d.getFullYear());
}
hidden(P, 'toLocaleString', dated(function () { return localDate(this) + ' ' + localTime(this); }));
hidden(P, 'toLocaleDateString', dated(function () { return localDate(this); }));
hidden(P, 'toLocaleTimeString', dated(function () { return localTime(this); }));

// RegExp.$1 ... $9, lastMatch and the other statics of the last successful match.
var R = RegExp, exec = R.prototype.exec;
function record(m, input) {
  if (!m) return;
  for (var i = 1; i <= 9; i++) R['$' + i] = m[i] === undefined ? '' : m[i];
  R.lastMatch = R['$&'] = m[0];
  R.lastParen = R['$+'] = m.length > 1 && m[m.length - 1] !== undefined ? m[m.length - 1] : '';
  R.index = m.index;
  R.lastIndex = m.index + m[0].length;
  R.input = R['$_'] = input;
  R.leftContext = R['$`'] = input.slice(0, m.index);
  R.rightContext = R["$'"] = input.slice(m.index + m[0].length);
}
record(['', '', '', '', '', '', '', '', '', ''], '');
R.index = R.lastIndex = -1;
function flags(re, g) { return (re.ignoreCase ? 'i' : '') + (re.multiline ? 'm' : '') + (g ? 'g' : ''); }
// The match that leaves the statics: the first one, or the last of a global search.
function lastOf(re, s) {
  var walk = new R(re.source, flags(re, re.global)), m, found = null;
  if (!re.global) return exec.call(walk, s);
  while ((m = exec.call(walk, s)) !== null) {
    found = m;
    if (m[0] === '') walk.lastIndex++;
  }
  return found;
}
hidden(R.prototype, 'exec', function (s) {
  var m = exec.call(this, s);
  record(m, String(s));
  return m;
});
hidden(R.prototype, 'test', function (s) { return this.exec(s) !== null; });
['match', 'replace', 'search'].forEach(function (name) {
  var native = String.prototype[name];
  hidden(String.prototype, name, function (re) {
    var result = native.apply(this, arguments);
    if (re instanceof R) {
      var s = String(this);
      record(lastOf(re, s), s);
    }
    return result;
  });
});

// The engine and its version.
hidden(global, 'ScriptEngine', function ScriptEngine() { return 'JScript'; });
hidden(global, 'ScriptEngineMajorVersion', function ScriptEngineMajorVersion() { return 5; });
hidden(global, 'ScriptEngineMinorVersion', function ScriptEngineMinorVersion() { return 8; });
hidden(global, 'ScriptEngineBuildVersion', function ScriptEngineBuildVersion() { return 16384; });
// Running objects cannot be reached on this system.
hidden(global, 'GetObject', function GetObject() {
  throw new JsError(hr(429), "Automation server can't create object");
});
})(this);
)JS";

}  // namespace

// Unwraps a VBArray back into the Variant it was built from. `out` is written only on success, so
// after false a caller can go on with another conversion. The script object keeps its holder.
bool JsEngine::ToVbArray(duk_idx_t idx, com::Variant& out) {
    VbArrayHolder* h = VbArrayAt(ctx_, idx);
    if (!h) return false;
    out = h->array;
    return true;
}

// InstallHostSupport must have run before a script uses VBArray, because EngineOf reads the engine
// pointer which that method puts into the stash. The compile and the call of the prelude are not
// protected here, so an error in either one propagates to the caller.
void JsEngine::InstallLibrary() {
    duk_push_global_object(ctx_);
    duk_push_c_function(ctx_, &VbArrayCtor, 1);
    duk_push_object(ctx_);
    // PutFunction pushes the function before it uses the index, so -2 means the prototype object
    // that is on top of the stack now.
    PutFunction(ctx_, -2, "dimensions", &VbArrayDimensions, 0);
    // With a fixed count of 1, Duktape fills a missing argument with undefined, which Dimension
    // reads as the first dimension.
    PutFunction(ctx_, -2, "lbound", &VbArrayLbound, 1);
    PutFunction(ctx_, -2, "ubound", &VbArrayUbound, 1);
    PutFunction(ctx_, -2, "getItem", &VbArrayGetItem, DUK_VARARGS);
    PutFunction(ctx_, -2, "toArray", &VbArrayToArray, 0);
    // A native function gets no prototype object by itself in Duktape; without this line,
    // instances would lack the methods put in above.
    duk_put_prop_string(ctx_, -2, "prototype");
    duk_put_prop_string(ctx_, -2, "VBArray");
    duk_pop(ctx_);
    duk_push_string(ctx_, kPrelude);
    // The second string is the file name duk_compile takes from the stack, so functions of the
    // prelude report "library" as their fileName.
    duk_push_string(ctx_, "library");
    duk_compile(ctx_, 0);
    // The call passes undefined as `this`, which non-strict code sees as the global object; that
    // is how the prelude's closing `(this)` receives it.
    duk_call(ctx_, 0);
    duk_pop(ctx_);
}

}  // namespace bv::script::js
