' Dates: parts, arithmetic, serials, values, names, the tests of kinds, and the clock
Dim d
d = #1/15/2024 3:04:05 PM#
WScript.Echo Year(d), Month(d), Day(d), Hour(d), Minute(d), Second(d), Weekday(d), Weekday(d, vbMonday), TypeName(Year(d))
WScript.Echo IsNull(Year(Null)), Year("2024-03-01"), Month(0), Day(-1.25), Hour(-1.25)
WScript.Echo DateAdd("d", 1, d), DateAdd("m", 1, #1/31/2024#), DateAdd("m", 1, #1/31/2023#), DateAdd("yyyy", -1, #2/29/2024#)
WScript.Echo DateAdd("q", 1, #11/30/2024#), DateAdd("ww", 2, #1/1/2024#), DateAdd("h", 12, d), DateAdd("n", -5, #1/1/2024#), DateAdd("s", 3600.9, #1/1/2024#)
WScript.Echo DateAdd("d", 1, #12/29/1899 6:00:00 AM#), DateAdd("h", -7, #12/30/1899 1:00:00 AM#)
WScript.Echo DateDiff("d", #1/1/2024#, #3/1/2024#), DateDiff("m", #1/31/2024#, #2/1/2024#), DateDiff("yyyy", #12/31/2023#, #1/1/2024#)
WScript.Echo DateDiff("h", #1/1/2024 1:59:00 AM#, #1/1/2024 2:00:00 AM#), DateDiff("n", #1/1/2024#, #1/2/2024#), DateDiff("s", #1/1/2024#, #1/1/2024 0:01:01#)
WScript.Echo DateDiff("w", #1/1/2024#, #1/20/2024#), DateDiff("ww", #1/6/2024#, #1/7/2024#), DateDiff("ww", #1/7/2024#, #1/8/2024#, vbMonday), DateDiff("q", #3/31/2024#, #4/1/2024#)
WScript.Echo DateDiff("d", #3/1/2024#, #1/1/2024#), DateDiff("d", #12/28/1899#, #1/2/1900#), TypeName(DateDiff("d", d, d))
WScript.Echo DatePart("yyyy", d), DatePart("q", d), DatePart("y", d), DatePart("w", d), DatePart("ww", d), DatePart("h", d), TypeName(DatePart("h", d))
WScript.Echo DatePart("ww", #1/1/2021#), DatePart("ww", #1/1/2021#, vbMonday, vbFirstFourDays), DatePart("ww", #1/4/2021#, vbMonday, vbFirstFourDays), DatePart("ww", #1/2/2021#, vbSunday, vbFirstFullWeek)
WScript.Echo DateSerial(2024, 2, 30), DateSerial(2024, 13, 1), DateSerial(2024, 1, 0), DateSerial(24, 1, 1), DateSerial(99, 1, 1), DateSerial(2024, -1, 1)
WScript.Echo TimeSerial(15, 4, 5), TimeSerial(0, 90, 0), TimeSerial(25, 0, 0), TimeSerial(0, 0, 0)
WScript.Echo DateValue("January 15, 2024 3:04 PM"), TimeValue("January 15, 2024 3:04 PM"), DateValue(d), TimeValue(d), TypeName(DateValue(d))
WScript.Echo MonthName(1), MonthName(12, True), WeekdayName(1), WeekdayName(7, True), WeekdayName(1, False, vbMonday)
WScript.Echo d + 1, d - #1/1/2024#, CDbl(#12/30/1899#), CStr(#12:00:00 AM#), CDate(1.5)
WScript.Echo IsDate("2024-01-15"), IsDate("Jan 15, 2024"), IsDate(d), IsDate("hello"), IsDate(12), IsDate("13/45/2024")
' The tests of kinds
Dim arr(2), o
Set o = CreateObject("Scripting.Dictionary")
WScript.Echo IsArray(arr), IsArray(1), IsEmpty(Empty), IsEmpty(""), IsNull(Null), IsNumeric("1,000.5"), IsNumeric("1e5"), IsNumeric("abc"), IsNumeric(Empty), IsNumeric(d)
WScript.Echo IsObject(o), IsObject(Nothing), IsObject(1), TypeName(o), TypeName(Nothing), TypeName(arr), TypeName(Empty), TypeName(Null), TypeName(d)
WScript.Echo VarType(1), VarType(100000), VarType(1.5), VarType("a"), VarType(d), VarType(True), VarType(arr), VarType(Null), VarType(CCur(1)), VarType(CByte(1))
' The clock: the real one
Dim n, t
n = Now
WScript.Echo TypeName(n), TypeName(Date), TypeName(Time), TypeName(Timer), Year(n) >= 2024, Date = DateValue(n) Or Date = DateValue(n) + 1
t = Timer
WScript.Echo t >= 0 And t < 86400, Int(Time * 86400) <= 86400, Abs(DateDiff("s", Now, Date + Time)) <= 2

Dim tests, s
tests = Array("DateAdd(""x"", 1, Now)", "DateAdd(""yyyy"", 10000, Now)", "DateAdd(""d"", 1, ""abc"")", "DateDiff(""z"", Now, Now)", _
  "DatePart(""w"", Now, 8)", "DatePart(""ww"", Now, 1, 4)", "DateSerial(10000, 1, 1)", "DateSerial(-200, 1, 1)", "MonthName(0)", "MonthName(13)", _
  "WeekdayName(8)", "Weekday(Now, 9)", "Year(""abc"")", "DateValue(""abc"")", "TimeValue(""25:00"")", "DateAdd(""d"", Null, Now)", "TimeSerial(""x"", 0, 0)")
On Error Resume Next
For Each s In tests
  Err.Clear
  Eval s
  WScript.Echo s, "->", Err.Number, Err.Description
Next
