// Uses the installed runtime through one header, as generated code does: the value header
// brings the exception it throws with it.
#include <cstdio>

#include "bvxmllib5/decimal.h"

using namespace BvXmlLib5;

int main() {
    CDecimal sum = CDecimal(BV_T("1.25")) + CDecimal(BV_T("2.5"));
    if (sum.ToString() != BvString(BV_T("3.75"))) {
        std::puts("wrong sum");
        return 1;
    }
    try {
        CDecimal bad(BV_T("1-2"));
        std::puts("bad text accepted");
        return 1;
    } catch (const CBvInvalidValueException&) {
    }
    std::puts("consumer ok");
    return 0;
}
