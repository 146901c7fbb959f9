// Pages by ProgID (compared without case), as the controller adds them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "wizard/app/core/wizard_interfaces.h"

namespace bv::wizard {

class PageFactory {
public:
    using Make = std::function<std::shared_ptr<IWizardPage>()>;
    void Register(const std::string& progId, Make make);
    // None for a ProgID no page is registered under.
    std::shared_ptr<IWizardPage> Create(const std::string& progId) const;

private:
    static std::string Key(const std::string& progId);
    std::map<std::string, Make> makers_;
};

}  // namespace bv::wizard
