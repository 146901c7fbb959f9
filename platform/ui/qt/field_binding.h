// Binds Qt controls to platform/ui field models: what the user does reaches the field,
// what the logic sets on the field reaches the control. A field must outlive the controls
// bound to it.
#pragma once

#include <cstdint>

#include "platform/ui/field_model.h"

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QWidget;
class QString;

namespace bv::ui::qt {

// Code points <-> UTF-16 positions of a QString (fields count code points).
int Utf16Position(const QString& text, int32_t codePoints);
int32_t CodePointPosition(const QString& text, int utf16);

// Text both ways (a text the field's validator refuses is put back), enabled, visible,
// focus requests and the selection.
void BindLineEdit(Field& field, QLineEdit* edit);
// Checked both ways, with enabled, visible and focus.
void BindCheckBox(Field& field, QAbstractButton* box);
// The choices and the chosen index both ways, with enabled, visible and focus.
void BindComboBox(Field& field, QComboBox* box);
// A drop-down combo box with free text: the list from the choices, the text both ways
// (typed or picked from the list), with enabled, visible and focus.
void BindEditableComboBox(Field& field, QComboBox* box);
// An option button: checked from the field; a click selects it (the field decides what
// else is cleared, so the button does not clear its siblings itself).
void BindOptionButton(Field& field, QAbstractButton* button);
// A label's text (plain), enabled and visible.
void BindLabel(Field& field, QLabel* label);
// A progress bar's value (the field's text as a number), enabled and visible.
void BindProgressBar(Field& field, QProgressBar* bar);

}  // namespace bv::ui::qt
