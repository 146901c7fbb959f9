' Literals, comments, continuations and separators
Rem a comment line
Dim s : s = "say ""hi""" ' a trailing comment
WScript.Echo s, Len(s)
WScript.Echo &HFF, &H7FFF, &H8000, &HFFFF, &H10000, &O17, &10, TypeName(&HFFFF), TypeName(&H10000)
WScript.Echo 32767, TypeName(32767), 32768, TypeName(32768), 2147483648, TypeName(2147483648)
WScript.Echo 1.5, .5, 1E3, 1.5E-7, TypeName(1E3), 123456789012345678
WScript.Echo #2024-01-15#, #1/15/2024 13:45:00#, #3:04:05 PM#, TypeName(#1/1/2000#)
WScript.Echo True, False, TypeName(True), IsEmpty(Empty), IsNull(Null), TypeName(Nothing)
WScript.Echo "a" & _
    "b" & _
    "c"
dIM MixedCase : mixedcase = 3 : WSCRIPT.ECHO MIXEDCASE
WScript.Echo "[" & vbCrLf & "]" = "[" & vbCr & vbLf & "]", Len(vbTab), vbNullString = "", vbTextCompare, vbBinaryCompare
WScript.Echo vbString, vbInteger, vbLong, vbDouble, vbObject, vbBoolean, vbArray, vbVariant, vbEmpty, vbNull
