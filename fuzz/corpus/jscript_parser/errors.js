try { throw new Error("e"); } catch (e) { e.message += "\u0041"; } finally { }
var s = "line\nbreak" + 'q'; label: do { s = s.replace(/a/g, "b"); } while (false);
