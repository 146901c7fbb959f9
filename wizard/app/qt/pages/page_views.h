// The Qt views of the wizard's pages: each builds its controls, binds them to the page's
// fields and shows the page's tooltips. MakePageView gives the view of a hosted page (none
// for a page it does not know, which then shows its name).
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "platform/ui/field_model.h"
#include "wizard/app/core/pages/page_base.h"
#include "wizard/app/core/wizard_interfaces.h"

namespace bv::wizard::qt {

class PageView : public QWidget {
    Q_OBJECT
public:
    // Keeps the page, whose fields the controls are bound to, until the controls are gone.
    PageView(std::shared_ptr<IWizardPage> keep, PageBase& page, QWidget* parent = nullptr);
    ~PageView() override;
    // The widget that shows a field (for its tooltip); the field's object name is set.
    void Register(ui::Field& field, QWidget* widget, const char* name);
    QWidget* WidgetOf(const ui::Field& field) const;
    // Run at the first showing, once the window is on the screen.
    std::function<void()> onFirstShow;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void WhenOnScreen(int tries = 0);
    std::shared_ptr<IWizardPage> keep_;
    PageBase& page_;
    std::map<const ui::Field*, QWidget*> widgets_;
    bool shown_ = false;
};

QWidget* MakePageView(const HostedPage& page);

}  // namespace bv::wizard::qt
