// The mapping editor window: a modal dialog with the tree of the schema model on the
// left, the node editors in a stack beside it, the Edit and Help menus, the progress bar
// of Replace All and the Apply, OK and Cancel buttons. The logic is mapping::MappingEditor.
#pragma once

#include <QDialog>
#include <memory>
#include <unordered_map>

#include "platform/ui/qt/tree_binding.h"
#include "wizard/app/core/mapping/mapping_editor.h"
#include "wizard/app/qt/mapping/find_dialogs.h"

class QAction;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

namespace bv::wizard::qt {

class MappingWindow : public QDialog {
    Q_OBJECT
public:
    MappingWindow(WizardContext& ctx, QWidget* owner = nullptr);
    ~MappingWindow() override;

    void SetMappingSchema(com::Ptr<schema::ISchema> schema) { editor_->SetMappingSchema(std::move(schema)); }
    void SetMappingFileName(std::string name) { editor_->SetMappingFileName(std::move(name)); }
    // Builds the tree and selects the root; showing the window does it the first time.
    void Load();

    mapping::MappingEditor& Editor() { return *editor_; }
    QTreeWidget* Tree() const { return tree_; }
    ui::qt::TreeWidgetBinding& TreeBinding() { return *binding_; }
    QStackedWidget* Stack() const { return stack_; }
    // The widget that shows a box of an editor.
    QWidget* WidgetOf(const ui::Field& box) const;
    QMenu* EditMenu() const { return editMenu_; }
    QAction* FindAction() const { return find_; }
    QAction* FindNextAction() const { return findNext_; }
    QAction* ReplaceAction() const { return replace_; }
    QAction* HelpAction() const { return help_; }
    QPushButton* ApplyButton() const { return apply_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QProgressBar* ProgressBar() const { return progress_; }
    // Replaces the dialogs (tests).
    void SetFindDialogs(mapping::FindDialogs* dialogs) { editor_->SetFindDialogs(dialogs); }

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    QWidget* BuildPanel(mapping::NodeEditor& e);
    void FollowState();
    void OnFocusChanged(QWidget* old, QWidget* now);

    WizardContext& ctx_;
    com::Ptr<ui::TreeView> model_;
    std::unique_ptr<mapping::MappingEditor> editor_;
    QtFindDialogs dialogs_;
    QTreeWidget* tree_;
    std::unique_ptr<ui::qt::TreeWidgetBinding> binding_;
    QStackedWidget* stack_;
    QMenu* editMenu_;
    QAction *find_, *findNext_, *replace_, *help_;
    QPushButton *apply_, *ok_, *cancel_;
    QProgressBar* progress_;
    std::unordered_map<const ui::Field*, QWidget*> widgets_;
    std::unordered_map<const QWidget*, ui::Field*> fields_;
    bool loaded_ = false;
};

}  // namespace bv::wizard::qt
