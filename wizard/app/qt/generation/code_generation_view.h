// The code generation page in Qt: the log pane is the code editor widget, made by name as
// the wizard's control factory gives it, behind the page's two-member LogPane.
#pragma once

#include <QWidget>
#include <memory>

#include "wizard/app/core/generation/code_generation_page.h"
#include "wizard/editor/qt/editor_widget.h"

namespace bv::wizard::qt {

class EditorLogPane : public generation::LogPane {
public:
    explicit EditorLogPane(editor::Editor& editor) : editor_(editor) {}
    void New(bool readOnly) override { editor_.New(readOnly); }
    void Append(const std::string& text) override { editor_.Append(text); }

private:
    editor::Editor& editor_;
};

class CodeGenerationView : public QWidget {
    Q_OBJECT
public:
    explicit CodeGenerationView(std::shared_ptr<generation::CodeGenerationPage> page, QWidget* parent = nullptr);
    ~CodeGenerationView() override;
    editor::qt::EditorWidget* Log() const { return log_; }

private:
    std::shared_ptr<generation::CodeGenerationPage> page_;
    editor::qt::EditorWidget* log_;
    std::unique_ptr<EditorLogPane> pane_;
};

}  // namespace bv::wizard::qt
