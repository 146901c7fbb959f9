/*
 * Keeps the makers of wizard pages in a map under their lower-cased ProgID, so that registering
 * and creating find each other whatever the case.
 */
#include "wizard/app/core/page_factory.h"

#include <cctype>

namespace bv::wizard {

std::string PageFactory::Key(const std::string& progId) {
    std::string k = progId;
    // The cast is needed because tolower is undefined for negative char values.
    for (char& c : k) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return k;
}

// Registering a ProgID again replaces the earlier maker.
void PageFactory::Register(const std::string& progId, Make make) { makers_[Key(progId)] = std::move(make); }

std::shared_ptr<IWizardPage> PageFactory::Create(const std::string& progId) const {
    auto it = makers_.find(Key(progId));
    return it == makers_.end() ? nullptr : it->second();
}

}  // namespace bv::wizard
