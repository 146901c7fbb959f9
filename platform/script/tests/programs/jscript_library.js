// JScript's own objects and functions beside ECMAScript's.

// VBArray over an array the host gives: its dimensions, bounds, items and all elements.
var grid = WScript.Grid();
var vb = new VBArray(grid);
WScript.Echo(vb.dimensions(), vb.lbound(), vb.ubound(), vb.lbound(2), vb.ubound(2));
WScript.Echo(vb.getItem(1, 0), vb.getItem(2, 2), vb.toArray().join(','));
// The array stays the host's: handed back, it keeps its dimensions and bounds.
WScript.Echo(WScript.Dims(grid), '|', WScript.Dims(vb), '|', WScript.Dims(vb.toArray()));
var d = new ActiveXObject('Scripting.Dictionary');
d.Add('a', 1); d.Add('b', 2);
WScript.Echo(new VBArray(d.Keys()).toArray().join('+'), new VBArray(d.Items()).ubound());
try { vb.getItem(3, 0); } catch (e) { WScript.Echo('getItem', e.number & 0xFFFF, e.description); }
try { vb.lbound(3); } catch (e) { WScript.Echo('lbound', e.number & 0xFFFF); }
try { new VBArray(5); } catch (e) { WScript.Echo('not an array', e.number & 0xFFFF, e.description); }

// Dates in JScript's forms (the process runs in UTC here).
var t = new Date(2021, 0, 31, 13, 45, 30);
WScript.Echo(t.toString());
WScript.Echo(t.toUTCString());
WScript.Echo(t.toDateString(), '|', t.toTimeString());
WScript.Echo(t.toLocaleString(), '|', t.toLocaleDateString(), '|', t.toLocaleTimeString());
WScript.Echo('' + new Date(2021, 0, 3, 9, 5, 7), '|', new Date(NaN).toString());

// RegExp statics of the last successful match.
var re = /(\w+)@(\w+)\.com/;
re.exec('mail: joe@example.com now');
WScript.Echo(RegExp.$1, RegExp.$2, '[' + RegExp.$3 + ']', RegExp.lastMatch, RegExp.index, RegExp.lastIndex);
WScript.Echo('[' + RegExp.leftContext + ']', '[' + RegExp.rightContext + ']', RegExp.lastParen);
'a1 b2 c3'.replace(/([a-z])(\d)/g, '$2$1');
WScript.Echo(RegExp.$1, RegExp.$2, RegExp.lastMatch);
/x(y)/.test('axyz');
WScript.Echo(RegExp.$1, RegExp.input);
'no digits'.match(/\d/);
WScript.Echo('unchanged after a failed match:', RegExp.$1);
'key=value'.match(/(\w+)=(\w+)/);
WScript.Echo(RegExp.$1, RegExp.$2);

// The engine, and GetObject, which has no running objects to reach.
WScript.Echo(ScriptEngine(), ScriptEngineMajorVersion() + '.' + ScriptEngineMinorVersion(), typeof ScriptEngineBuildVersion());
try { GetObject('winmgmts:'); } catch (e) { WScript.Echo('GetObject', e.number, e.description); }

// Assigning to a host property with arguments puts the value through it.
var dict = new ActiveXObject('Scripting.Dictionary');
dict.Item('k') = 'v';
dict.Item("n") = 1, dict.item('m') = 2
dict('def') = 'by default';
var key = 'Item';
dict[key]('x') = 'bracket';
WScript.Echo(dict.Count, dict.Item('k'), dict('n'), dict('m'), dict('def'), dict('x'));
var text = "dict.Item('no') = 1"; // in a comment: dict.Item('c') = 2
WScript.Echo(dict.Exists('no'), dict.Exists('c'), text, /\(x\) = y/.source);
if (dict.Count == 5) dict.Item('five') = 5;
WScript.Echo(dict('five'), (dict.Item('k') = 'w'), dict('k'));
function plain() { return 1; }
try { plain() = 2; } catch (e) { WScript.Echo('script function', e.number & 0xFFFF, e.description); }
// Parentheses that are no call stay as they are.
var plainVar = 0;
if (dict) (plainVar) = 3;
while (plainVar < 5) (plainVar) = plainVar + 1;
WScript.Echo(plainVar, dict.Item('k') == 'w', dict.Item(dict.Item('n') == 1 ? 'k' : 'm'));
dict.Item(
  'multi' + 'line') = 'ok';
WScript.Echo(dict('multiline'), dict.Count);
