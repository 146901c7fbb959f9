// The two find dialogs of the mapping editor, modal over their owner.
#pragma once

#include <QDialog>

#include "wizard/app/core/mapping/mapping_editor.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace bv::wizard::qt {

// "Find": one text, "Match Case" and "Find".
class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* owner);
    // True when "Find" was pressed; the text and the check box are copied back either way.
    bool GetFindInfo(std::string& findText, bool& matchCase);
    QLineEdit* FindBox() const { return find_; }
    QCheckBox* MatchCase() const { return match_; }
    QPushButton* FindButton() const { return button_; }

private:
    QLineEdit* find_;
    QCheckBox* match_;
    QPushButton* button_;
};

// "Find and Replace": the result is the button (1 Find Next, 2 Replace, 3 Replace All) or
// 0 when closed otherwise; the three values are copied back on every return.
class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindReplaceDialog(QWidget* owner);
    int GetFindInfo(std::string& findText, std::string& replaceText, bool& matchCase);
    QLineEdit* FindBox() const { return find_; }
    QLineEdit* ReplaceBox() const { return replace_; }
    QCheckBox* MatchCase() const { return match_; }
    QPushButton* Button(int action) const;

private:
    QLineEdit* find_;
    QLineEdit* replace_;
    QCheckBox* match_;
    QPushButton* buttons_[3];
};

// The dialogs for the mapping editor's commands, each made fresh over the owner.
class QtFindDialogs : public mapping::FindDialogs {
public:
    explicit QtFindDialogs(QWidget* owner) : owner_(owner) {}
    bool GetFindInfo(std::string& findText, bool& matchCase) override;
    int GetFindInfo(std::string& findText, std::string& replaceText, bool& matchCase) override;

private:
    QWidget* owner_;
};

}  // namespace bv::wizard::qt
