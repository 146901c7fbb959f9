#include "wizard/app/core/options_form.h"

#include "wizard/app/core/settings.h"

namespace bv::wizard {

void OptionsForm::Load() {
    checkVersions.SetChecked(!GetBoolSetting(kOptionsSection, kDisableShowVersion, false));
    promptDemo.SetChecked(!GetBoolSetting(kOptionsSection, kDisableShowDemo, false));
    alwaysSave.SetChecked(GetBoolSetting(kOptionsSection, kAlwaysSaveProject, false));
    postGeneration.SetChecked(GetBoolSetting(kOptionsSection, kPostGeneration, true));
}

void OptionsForm::Ok() const {
    SaveBoolSetting(kOptionsSection, kDisableShowVersion, !checkVersions.Checked());
    SaveBoolSetting(kOptionsSection, kDisableShowDemo, !promptDemo.Checked());
    SaveBoolSetting(kOptionsSection, kAlwaysSaveProject, alwaysSave.Checked());
    SaveBoolSetting(kOptionsSection, kPostGeneration, postGeneration.Checked());
}

}  // namespace bv::wizard
