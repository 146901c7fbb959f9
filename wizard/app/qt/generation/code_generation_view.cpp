/*
 * Hosts the editor control as the code generation page's log pane, attached to the page for as
 * long as the view lives.
 */
#include "wizard/app/qt/generation/code_generation_view.h"

#include <QVBoxLayout>
#include <stdexcept>

namespace bv::wizard::qt {

CodeGenerationView::CodeGenerationView(std::shared_ptr<generation::CodeGenerationPage> page, QWidget* parent)
    : QWidget(parent), page_(std::move(page)) {
    log_ = editor::qt::CreateEditorWidget("BVCODEPAD5LibCtl.Editor", this);
    if (!log_) throw std::runtime_error("The code editor control is not available");
    log_->setObjectName("cpResults");
    pane_ = std::make_unique<EditorLogPane>(log_->GetEditor());
    pane_->New(true);
    page_->SetLogPane(pane_.get());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(log_);
}

// Detaches first: the page may outlive the view, and pane_, which it points to, is destroyed right
// after this body.
CodeGenerationView::~CodeGenerationView() { page_->SetLogPane(nullptr); }

}  // namespace bv::wizard::qt
