// Number text is written and read in the C locale only, never in the user's locale.
#ifndef BVXMLLIB5_BASE_C_LOCALE_H
#define BVXMLLIB5_BASE_C_LOCALE_H

#include <clocale>
#include <locale.h>

namespace BvXmlLib5 {

/// Switches the calling thread to the C locale for its lifetime (C library formatters and
/// readers called meanwhile use '.' as the decimal point whatever setlocale chose).
class CCLocaleScope {
public:
    CCLocaleScope();
    ~CCLocaleScope();
    CCLocaleScope(const CCLocaleScope&) = delete;
    CCLocaleScope& operator=(const CCLocaleScope&) = delete;

private:
    locale_t m_previous;
};

}  // namespace BvXmlLib5

#endif
