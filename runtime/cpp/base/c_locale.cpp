#include "runtime/cpp/base/c_locale.h"

namespace BvXmlLib5 {

namespace {
locale_t CLocale() {
    // Created once and kept for the life of the process.
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}
}  // namespace

CCLocaleScope::CCLocaleScope() : m_previous(uselocale(CLocale())) {}

CCLocaleScope::~CCLocaleScope() { uselocale(m_previous); }

}  // namespace BvXmlLib5
