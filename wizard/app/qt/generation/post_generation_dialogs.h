// The post-generation options dialog and the chooser of development environments in Qt,
// their controls bound to the dialogs' fields.
#pragma once

#include <QPointer>
#include <QWidget>

#include "wizard/app/core/generation/post_generation.h"

namespace bv::wizard::qt {

// Room a title bar takes beside the title: the icon and the window manager's buttons.
inline constexpr int kTitleBarRoom = 160;

class QtPostGenerationDialogs : public generation::PostGenerationDialogs {
public:
    explicit QtPostGenerationDialogs(QWidget* owner = nullptr) : owner_(owner) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }
    bool ShowOptions(generation::PostGenerateDialog& dialog) override;
    bool ShowSelectItem(generation::SelectItemDialog& dialog) override;
private:
    QPointer<QWidget> owner_;
};

}  // namespace bv::wizard::qt
