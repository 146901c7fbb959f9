/*
 * Runs the mapping editor's two modal search dialogs and turns the way each was closed into a
 * result. The caller's values fill the boxes, exec blocks until the dialog closes, and the values
 * are read back from the widgets, so what was typed survives even a cancelled search.
 * QtFindDialogs builds a new dialog for each request, which leaves the remembering to the caller.
 */
#include "wizard/app/qt/mapping/find_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bv::wizard::qt {

FindDialog::FindDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle("Find");
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Find", this), 0, 0);
    find_ = new QLineEdit(this);
    grid->addWidget(find_, 0, 1);
    match_ = new QCheckBox("Match Case", this);
    grid->addWidget(match_, 1, 1);
    button_ = new QPushButton("Find", this);
    // Enter in the text box presses Find.
    button_->setDefault(true);
    grid->addWidget(button_, 0, 2);
    connect(button_, &QPushButton::clicked, this, &QDialog::accept);
}

bool FindDialog::GetFindInfo(std::string& findText, bool& matchCase) {
    find_->setText(QString::fromStdString(findText));
    // Typing replaces the old search text at once.
    find_->selectAll();
    match_->setChecked(matchCase);
    const bool pressed = exec() == QDialog::Accepted;
    findText = find_->text().toStdString();
    matchCase = match_->isChecked();
    return pressed;
}

FindReplaceDialog::FindReplaceDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle("Find and Replace");
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Find", this), 0, 0);
    grid->addWidget(new QLabel("Replace", this), 1, 0);
    find_ = new QLineEdit(this);
    replace_ = new QLineEdit(this);
    grid->addWidget(find_, 0, 1);
    grid->addWidget(replace_, 1, 1);
    match_ = new QCheckBox("Match &Case", this);
    grid->addWidget(match_, 2, 1);
    const char* captions[] = {"&Find Next", "&Replace", "Replace &All"};
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = new QPushButton(captions[i], this);
        grid->addWidget(buttons_[i], i, 2);
        // The button's number becomes the dialog result: Replace All, at i = 2, ends it with 3.
        // These numbers must agree with the mapping constants that GetFindInfo returns.
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { done(i + 1); });
    }
    buttons_[0]->setDefault(true);
}

// Takes the result codes, not array positions: 3 gives buttons_[2], and a number outside 1 to 3
// gives null.
QPushButton* FindReplaceDialog::Button(int action) const {
    return action >= 1 && action <= 3 ? buttons_[action - 1] : nullptr;
}

int FindReplaceDialog::GetFindInfo(std::string& findText, std::string& replaceText, bool& matchCase) {
    find_->setText(QString::fromStdString(findText));
    find_->selectAll();
    replace_->setText(QString::fromStdString(replaceText));
    match_->setChecked(matchCase);
    const int result = exec();  // Escape and the close box give 0 (Rejected)
    findText = find_->text().toStdString();
    replaceText = replace_->text().toStdString();
    matchCase = match_->isChecked();
    // Only a button's code is passed on; every other way of closing becomes kFindClosed.
    return result >= mapping::kFindNext && result <= mapping::kFindReplaceAll ? result : mapping::kFindClosed;
}

bool QtFindDialogs::GetFindInfo(std::string& findText, bool& matchCase) {
    FindDialog d(owner_);
    return d.GetFindInfo(findText, matchCase);
}

int QtFindDialogs::GetFindInfo(std::string& findText, std::string& replaceText, bool& matchCase) {
    FindReplaceDialog d(owner_);
    return d.GetFindInfo(findText, replaceText, matchCase);
}

}  // namespace bv::wizard::qt
