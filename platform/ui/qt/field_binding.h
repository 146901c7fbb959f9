// Binds Qt controls to platform/ui field models: what the user does reaches the field,
// what the logic sets on the field reaches the control. A field must outlive the controls
// bound to it.
#pragma once

#include "platform/ui/field_model.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

namespace bv::ui::qt {

// Text both ways (a text the field's validator refuses is put back), enabled, visible,
// focus requests and the selection.
void BindLineEdit(Field& field, QLineEdit* edit);
// Checked both ways, with enabled, visible and focus.
void BindCheckBox(Field& field, QAbstractButton* box);
// The choices and the chosen index both ways, with enabled, visible and focus.
void BindComboBox(Field& field, QComboBox* box);

}  // namespace bv::ui::qt
