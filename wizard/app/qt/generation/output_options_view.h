// The output options page in Qt: its controls bound to the page's fields, the sample file
// list following the page, the tooltips, and the file dialog for sample files.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "wizard/app/core/generation/output_options_page.h"

namespace bv::wizard::qt {

// Several existing files; Qt's dialog answers their full paths in order.
class QtSampleFileChooser : public generation::SampleFileChooser {
public:
    explicit QtSampleFileChooser(QWidget* owner = nullptr) : owner_(owner) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }
    std::optional<std::vector<std::string>> Choose(const generation::SampleFileRequest& request) override;

private:
    QWidget* owner_;
};

class OutputOptionsView : public QWidget {
    Q_OBJECT
public:
    // Holds the page: the fields its controls are bound to must outlive them.
    explicit OutputOptionsView(std::shared_ptr<generation::OutputOptionsPage> page, QWidget* parent = nullptr);
    ~OutputOptionsView() override;

    QLineEdit* OutputDir() const { return outputDir_; }
    QListWidget* SampleList() const { return list_; }
    QPushButton* Button(const char* name) const;
    QCheckBox* CheckBox(const char* name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillList();
    QPushButton* MakeButton(ui::Field& field, const char* name);
    QCheckBox* MakeCheckBox(ui::Field& field, const char* name);

    std::shared_ptr<generation::OutputOptionsPage> hold_;
    generation::OutputOptionsPage& page_;
    QLineEdit* outputDir_;
    QListWidget* list_;
    std::vector<std::pair<ui::Field*, int>> observed_;
    bool filling_ = false;
};

}  // namespace bv::wizard::qt
