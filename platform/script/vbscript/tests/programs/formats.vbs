' FormatNumber, FormatCurrency, FormatPercent and FormatDateTime, English (United States)
WScript.Echo FormatNumber(1234567.891), FormatNumber(1234.5, 0), FormatNumber(0.5, 0), FormatNumber(1.5, 0), FormatNumber(2.5, 0)
WScript.Echo FormatNumber(-1234.5), FormatNumber(-1234.5, 1, , vbTrue), FormatNumber(1234.5, 1, , , vbFalse), FormatNumber(0.25, 2, vbFalse)
WScript.Echo FormatNumber(-0.25, 1, vbFalse), FormatNumber(-0.001, 2), FormatNumber(0), FormatNumber(999.999, 2), FormatNumber("1,000"), FormatNumber(1E+20, 0)
WScript.Echo FormatNumber(1.005, 2), FormatNumber(123, -1), FormatNumber(0.000001234, 8), FormatNumber(True), FormatNumber(12, 0, -2, -2, -2), IsNull(FormatNumber(Null))
WScript.Echo FormatCurrency(1234.5), FormatCurrency(-1234.5), FormatCurrency(-1234.5, 2, , vbFalse), FormatCurrency(0.5, 0), FormatCurrency(1000000, 0, , , vbFalse)
WScript.Echo FormatPercent(0.1234), FormatPercent(0.145, 1), FormatPercent(-0.5, 0), FormatPercent(12.5, 0), FormatPercent(0.005, 2, vbFalse)
Dim d
d = #1/15/2024 3:04:05 PM#
WScript.Echo FormatDateTime(d), "|", FormatDateTime(d, vbLongDate), "|", FormatDateTime(d, vbShortDate), "|", FormatDateTime(d, vbLongTime), "|", FormatDateTime(d, vbShortTime)
WScript.Echo FormatDateTime(#1/15/2024#), "|", FormatDateTime(#9:05:00 AM#), "|", FormatDateTime(#9:05:00 AM#, vbShortTime), "|", FormatDateTime(#12/30/1899#, vbLongDate)
WScript.Echo FormatDateTime("2024-07-04 00:30", 4), "|", FormatDateTime("2024-07-04 12:30", 3), "|", FormatDateTime(#2/29/2000 11:59:59 PM#, 1)

Dim tests, t
tests = Array("FormatNumber(""abc"")", "FormatNumber(1, 256)", "FormatNumber(1, -2)", "FormatNumber(1, 2, 5)", _
  "FormatCurrency(""x"")", "FormatPercent(1, 1, , 3)", "FormatDateTime(Now, 5)", "FormatDateTime(""abc"")", "FormatDateTime(Null)")
On Error Resume Next
For Each t In tests
  Err.Clear
  Eval t
  WScript.Echo t, "->", Err.Number, Err.Description
Next
