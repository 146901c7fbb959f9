#include "wizard/app/core/options_form.h"

#include "wizard/app/core/settings.h"

namespace bv::wizard {

void OptionsForm::Load() {
    // Without an address the check and the prompt have nothing to do: their boxes show
    // unticked and cannot be changed.
    const bool versions = !GetSetting(kOptionsSection, kVersionAddress).empty();
    const bool demo = !GetSetting(kOptionsSection, kDemoAddress).empty();
    checkVersions.SetEnabled(versions);
    promptDemo.SetEnabled(demo);
    checkVersions.SetChecked(versions && !GetBoolSetting(kOptionsSection, kDisableShowVersion, false));
    promptDemo.SetChecked(demo && !GetBoolSetting(kOptionsSection, kDisableShowDemo, false));
    alwaysSave.SetChecked(GetBoolSetting(kOptionsSection, kAlwaysSaveProject, false));
    postGeneration.SetChecked(GetBoolSetting(kOptionsSection, kPostGeneration, true));
}

void OptionsForm::Ok() const {
    // A box that cannot be changed keeps its setting as it is.
    if (checkVersions.Enabled()) SaveBoolSetting(kOptionsSection, kDisableShowVersion, !checkVersions.Checked());
    if (promptDemo.Enabled()) SaveBoolSetting(kOptionsSection, kDisableShowDemo, !promptDemo.Checked());
    SaveBoolSetting(kOptionsSection, kAlwaysSaveProject, alwaysSave.Checked());
    SaveBoolSetting(kOptionsSection, kPostGeneration, postGeneration.Checked());
}

}  // namespace bv::wizard
