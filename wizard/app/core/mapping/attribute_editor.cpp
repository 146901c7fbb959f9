/*
 * Shows one schema attribute in the mapping editor and writes the user's edits back to it. The
 * constructor builds groups of boxes and binds each editable box to a getter and setter on the
 * attribute. Init points the editor at a tree node, fills the read-only boxes and shows just the
 * detail group that fits the attribute's class type. CopyScreenToObject later stores the boxes in
 * a fixed order. Both depend on singleName_, which Init sets from the target language, so Init
 * must come before copying.
 */
#include "wizard/app/core/mapping/attribute_editor.h"

#include "platform/com/com_error.h"
#include "schema/model/def_class.h"
#include "schema/model/def_enum.h"
#include "schema/model/def_enum_value.h"
#include "schema/model/attribute_col.h"
#include "schema/model/def_enum_value_col.h"

namespace bv::wizard::mapping {

using com::NullableString;

// The table follows the numbering of the schema's data types from hexBinary to integer. A type
// added or moved there must be added or moved here, or the names shift without any error.
std::string DataTypeName(int32_t dataType) {
    static const char* const kNames[] = {
        "hexBinary", "base64Binary", "i1",   "i2",   "i4",     "i8",    "ui1",       "ui2",      "ui4",
        "ui8",       "r4",           "r8",   "duration", "yearMonth", "monthYear", "year", "month", "day",
        "date",      "datetime",     "time", "char", "string", "boolean", "monthDay", "decimal", "integer"};
    // Checked before the subtraction below is used as an index; anything outside the range would
    // read past the table.
    if (dataType < schema::DataType_hexBinary || dataType > schema::DataType_integer)
        throw com::ComError(1, "", "Unknown data type");
    return kNames[dataType - schema::DataType_hexBinary];
}

// Joins a prefix for the cardinality and a noun for the class type. A collection of classes gives
// "A collection of generated classes", an optional enumeration "An Optional enumerated type".
std::string AttributeTypeText(int32_t cardinality, int32_t classType) {
    std::string text;
    switch (cardinality) {
    case schema::Cardinality_OPTIONAL: text = "An Optional "; break;
    case schema::Cardinality_MANDATORY: text = "A required "; break;
    case schema::Cardinality_COLLECTION: text = "A collection of "; break;
    // An unknown cardinality adds no prefix, which leaves for example just "primitive type".
    default: break;
    }
    const bool many = cardinality == schema::Cardinality_COLLECTION;
    switch (classType) {
    case schema::ClassType_PRIMITIVE: return text + "primitive type" + (many ? "s" : "");
    case schema::ClassType_ENUMERATION: return text + "enumerated type" + (many ? "s" : "");
    // Takes in all remaining class types, ANY included.
    default: return text + "generated class" + (many ? "es" : "");
    }
}

// Expands to two arguments for AddBox, a getter and a setter. They look up object_ when they are
// called, not when they are made, so the boxes follow the editor to the next attribute without
// being bound again.
#define BV_ATTR(Prop)                                                          \
    [this]() -> NullableString { return object_->Prop(); },                    \
        [this](NullableString v) { object_->Set##Prop(std::move(v)); }

// Members are initialized in the order the class declares them, whatever the order in this list.
// The groups must be declared before the boxes that are added to them, and moving a box in the
// class changes the copy order.
AttributeEditor::AttributeEditor(FocusHost& focus)
    : NodeEditor(focus, kKindAttribute),
      top(AddGroup("Attribute Properties")),
      internal(AddGroup("Internal Properties")),
      publicInterface(AddGroup("Public Interface")),
      primitiveGroup(AddGroup("Primative Details")),
      enumGroup(AddGroup("Enumeration Details")),
      classGroup(AddGroup("Related Class Info")),
      anyGroup(AddGroup("Attribute Any")),
      comments(AddGroup("Code && Documentation Comments")),
      name(AddBox(top, "Attribute Name", BoxRule::ReadOnly)),
      type(AddBox(top, "Attribute Type", BoxRule::ReadOnly)),
      // Copy order: as the boxes are declared here.
      defaultValue(AddBox(internal, "Default Value", BoxRule::Free, "defaultValue", BV_ATTR(DefaultValue))),
      displayName(AddBox(internal, "Display Name", BoxRule::Name, "MappedDisplayName", BV_ATTR(MappedDisplayName))),
      getter(AddBox(publicInterface, "Getter", BoxRule::Name, "MappedGetterName", BV_ATTR(MappedGetterName))),
      isValidMember(AddBox(internal, "IsValid Member", BoxRule::Name, "MappedIsValidMember",
                           BV_ATTR(MappedIsValidMember))),
      isValid(AddBox(publicInterface, "IsValid", BoxRule::Name, "MappedIsValidName", BV_ATTR(MappedIsValidName))),
      memberName(AddBox(internal, "Member Name", BoxRule::Name, "MappedMemberName", BV_ATTR(MappedMemberName))),
      setter(AddBox(publicInterface, "Setter ", BoxRule::Name, "MappedSetterName", BV_ATTR(MappedSetterName))),
      setValid(AddBox(publicInterface, "Set Valid", BoxRule::Name, "MappedSetValidName", BV_ATTR(MappedSetValidName))),
      dataType(AddBox(primitiveGroup, "Type", BoxRule::ReadOnly)),
      format(AddBox(
          primitiveGroup, "Format", BoxRule::Name, "FormatOverride",
          [this]() -> NullableString { return primitive_ ? primitive_->FormatOverride() : NullableString(); },
          [this](NullableString v) {
              // Only primitive attributes have a format, so for the others the setter does nothing
              // and the getter above returns a null string.
              if (primitive_) primitive_->SetFormatOverride(std::move(v));
          })),
      enumName(AddBox(enumGroup, "Name", BoxRule::ReadOnly)),
      enumValues(AddList(enumGroup, "Enum Values")),
      relatedClass(AddBox(classGroup, "Class Name", BoxRule::ReadOnly)),
      classAttributes(AddList(classGroup, "Attributes")),
      namespaceRestrictions(AddBox(anyGroup, "Namespace Restrictions", BoxRule::ReadOnly)),
      description(AddBox(comments, "Description", BoxRule::Free, "Description", BV_ATTR(Description))),
      remarks(AddBox(comments, "Remarks", BoxRule::Free, "Remarks", BV_ATTR(Remarks))) {
    defaultValue.tooltip = "The default value for the attribute, must be a valid representation of the given data type.";
    displayName.tooltip =
        "The name used in text when refering to the attribute (ie in error descriptions etc)";
    classGroup.tooltip = "Information about the class that this attribute referes to.";
    description.multiLine = remarks.multiLine = true;
}

// Can be called again for another node, so it sets every visibility and label that depends on the
// attribute or language and leaves nothing over from the one before.
void AttributeEditor::Init(const com::Ptr<schema::ISchema>& schema, ui::TreeViewNode* node) {
    Rebind(node);
    object_ = TagAs<schema::IAttribute>(node);
    primitive_ = com::ptr_cast<schema::IAttributePrimitive>(object_);

    const schema::LanguageType language = schema->TargetLanguage();
    // A property in C# and VB6 has one name for reading and writing. The getter box is hidden and
    // the setter box, relabelled, stands for both.
    singleName_ = language == schema::LanguageType_CS || language == schema::LanguageType_VB6;
    getter.label.SetVisible(!singleName_);
    getter.box.SetVisible(!singleName_);
    setter.label.SetText(singleName_ ? "Prop. Name" : "Setter ");

    name.label.SetText(object_->AttributeType() == schema::AttributeType_ATTRIBUTE ? "Attribute Name"
                                                                                  : "Element Name");
    Fill(name, object_->Name());
    Fill(type, AttributeTypeText(object_->Cardinality(), object_->ClassType()));

    // Everything is hidden first and the switch shows one group at most. Without this, going from
    // an enumeration to a class would leave both groups on screen.
    for (EditorGroup* g : {&primitiveGroup, &enumGroup, &classGroup, &anyGroup}) g->frame.SetVisible(false);
    format.label.SetVisible(false);
    format.box.SetVisible(false);
    switch (object_->ClassType()) {
    case schema::ClassType_PRIMITIVE: {
        primitiveGroup.frame.SetVisible(true);
        const int32_t dt = primitive_->DataType();
        Fill(dataType, DataTypeName(dt));
        // An output format makes sense only for types with a fraction: r4, r8 and decimal.
        // CopyScreenToObject relies on this visibility to decide whether to store the box.
        const bool formatted = dt == schema::DataType_r4 || dt == schema::DataType_r8 || dt == schema::DataType_decimal;
        format.label.SetVisible(formatted);
        format.box.SetVisible(formatted);
        break;
    }
    case schema::ClassType_ENUMERATION: {
        enumGroup.frame.SetVisible(true);
        const auto def = com::ptr_cast<schema::IAttributeEnum>(object_)->EnumDefinition();
        Fill(enumName, def->Name());
        std::vector<std::string> rows;
        for (const auto& v : def->Values()->Items()) rows.push_back(v->Value().str());
        enumValues.list.SetChoices({});
        enumValues.list.SetChoices(std::move(rows));
        break;
    }
    // Abstract classes are shown just like ordinary ones: the class name and the names of its
    // attributes.
    case schema::ClassType_CLASS:
    case schema::ClassType_ABSTRACT_CLASS: {
        classGroup.frame.SetVisible(true);
        const auto def = com::ptr_cast<schema::IAttributeClass>(object_)->ClassDefinition();
        Fill(relatedClass, def->Name());
        std::vector<std::string> rows;
        for (const auto& a : def->Attributes()->Items()) rows.push_back(a->Name().str());
        classAttributes.list.SetChoices({});
        classAttributes.list.SetChoices(std::move(rows));
        break;
    }
    case schema::ClassType_ANY:
        anyGroup.frame.SetVisible(true);
        Fill(namespaceRestrictions, com::ptr_cast<schema::IAttributeAny>(object_)->NamespaceRestriction());
        break;
    default:
        break;
    }
    // Comes last, when object_ and primitive_ already belong to the new attribute that the boxes'
    // getters read.
    FillEditable();
}

void AttributeEditor::CopyScreenToObject() {
    // Nothing has been shown yet, so there is nothing to store.
    if (!object_) return;
    for (EditorBox* b : CopyOrder()) {
        if (b == &getter && singleName_) continue;  // the setter box writes both
        // A hidden format box is skipped, so an override already held by the attribute is not
        // replaced by text the user could not see.
        if (b == &format && !format.box.Visible()) continue;
        CopyBox(*b);
        // In C#, "Total" in the Prop. Name box becomes the setter's name and the getter's too. An
        // empty box leaves the getter's name as it was.
        if (b == &setter && singleName_ && !setter.box.Text().empty())
            object_->SetMappedGetterName(NullableString(setter.box.Text()));
    }
}

}  // namespace bv::wizard::mapping
