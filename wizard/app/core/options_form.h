// The options dialog ("Wizard Options") without a toolkit: four check boxes over the
// settings. The first two show the inverse of the "Disable" settings they store, and only
// when the address they use is set (else they are unticked and disabled).
#pragma once

#include <array>

#include "platform/ui/field_model.h"

namespace bv::wizard {

inline constexpr const char* kOptionsCaption = "Wizard Options";

class OptionsForm {
public:
    // The boxes in their order on the dialog, with their captions.
    static constexpr std::array<const char*, 4> kCaptions = {
        "Automatically Check for New &Versions at startup",
        "Prompt to view &Demo at startup",
        "&Always save Project file on Close",
        "&Show Post Generation Options Dialog",
    };
    ui::Field checkVersions, promptDemo, alwaysSave, postGeneration;
    std::array<ui::Field*, 4> Boxes() { return {&checkVersions, &promptDemo, &alwaysSave, &postGeneration}; }

    // Ticks the boxes from the settings.
    void Load();
    // "&OK": stores all four. "&Cancel" stores nothing, so it needs no call.
    void Ok() const;
};

}  // namespace bv::wizard
