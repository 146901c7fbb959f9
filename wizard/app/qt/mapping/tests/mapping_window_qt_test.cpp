// The mapping window offscreen, on the model parsed from the sample schema.
#include "wizard/app/qt/mapping/mapping_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "parser/xsd/parser.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/xml/dom.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "wizard/app/qt/qt_wizard_context.h"
#include "platform/ui/qt/testing/test_artefacts.h"

namespace bv::wizard::qt {
namespace {

class RecordingContext : public QtWizardContext {
public:
    void ShowHelp(int topic) override { help.push_back(topic); }
    std::vector<int> help;
};

void Save(QWidget& w, const QString& name) {
    ui::qt::testing::SaveGrab(w, QString("wizard/mapping_%1.png").arg(name));
}

// The MappedClassName the file holds for the class named `name`, read through the DOM.
std::string MappedNameInFile(const std::string& path, const std::string& name) {
    com::Ptr<xml::Document> doc = xml::Document::Create();
    if (!doc->load(path)) return "<unreadable>";
    xml::NodeList classes = doc->documentElement().getElementsByTagName("Class");
    for (long i = 0; i < classes.length(); ++i) {
        xml::Node c = classes.item(i);
        if (c.getAttribute("Name").value_or("") == name) return c.getAttribute("MappedClassName").value_or("");
    }
    return "<none>";
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class MappingWindowQtTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.ok());
        com::Ptr<parser::Parser> p(new parser::Parser());
        schema_ = p->ParseXSD(BV_SAMPLE_XSD, "Sample", "", schema::LanguageType_CPP, "", false, nullptr,
                              schema::ColMappingType_Original);
        ASSERT_TRUE(schema_);
        file_ = dir_.File("Sample_NameMapping.cpp.xml");
        window_ = std::make_unique<MappingWindow>(ctx_);
        ctx_.SetOwner(window_.get());
        window_->SetMappingSchema(schema_);
        window_->SetMappingFileName(file_);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        Activate();
    }
    void Activate() {
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    // The tree item of the first node whose text is `text`.
    QTreeWidgetItem* Item(const QString& text) {
        auto found = window_->Tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    void Click(QTreeWidgetItem* item) {
        ASSERT_NE(item, nullptr);
        window_->Tree()->scrollToItem(item);
        const QRect r = window_->Tree()->visualItemRect(item);
        QTest::mouseClick(window_->Tree()->viewport(), Qt::LeftButton, {}, r.center());
    }
    mapping::ClassEditor& Classes() {
        return static_cast<mapping::ClassEditor&>(window_->Editor().Editor(mapping::kKindClass));
    }
    QLineEdit* Line(const ui::Field& f) { return qobject_cast<QLineEdit*>(window_->WidgetOf(f)); }

    os::testing::TempDir dir_;
    RecordingContext ctx_;
    com::Ptr<schema::ISchema> schema_;
    std::string file_;
    std::unique_ptr<MappingWindow> window_;
};

TEST_F(MappingWindowQtTest, ClickTypeLeaveApplyAndOkWriteTheFile) {
    EXPECT_EQ(window_->windowTitle(), "XML Schema to Object Mapping");
    EXPECT_EQ(window_->Stack()->currentIndex(), mapping::kKindSchema - 1);
    Click(Item("PurchaseOrderType"));
    ASSERT_EQ(window_->Stack()->currentIndex(), mapping::kKindClass - 1);
    QLineEdit* name = Line(Classes().className.box);
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->isReadOnly());
    EXPECT_TRUE(Line(Classes().name.box)->isReadOnly());
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "OrderForm");
    // Leaving the box (to the tree) copies it.
    window_->Tree()->setFocus();
    QApplication::processEvents();
    com::Ptr<schema::IDefClass> cls = mapping::TagAs<schema::IDefClass>(Classes().TreeNode());
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls->MappedClassName().str(), "OrderForm");

    QTest::mouseClick(window_->ApplyButton(), Qt::LeftButton);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(MappedNameInFile(file_, "PurchaseOrderType"), "OrderForm");

    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "OrderSheet");
    QTest::mouseClick(window_->OkButton(), Qt::LeftButton);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(window_->result(), QDialog::Accepted);
    EXPECT_EQ(MappedNameInFile(file_, "PurchaseOrderType"), "OrderSheet");
}

TEST_F(MappingWindowQtTest, GrabOfEachKindOfEditor) {
    Save(*window_, "schema");
    Click(Item("PurchaseOrderType"));
    Save(*window_, "class");
    QTreeWidgetItem* cls = Item("PurchaseOrderType");
    ASSERT_GT(cls->childCount(), 0);
    cls->setExpanded(true);
    Click(cls->child(0));
    EXPECT_EQ(window_->Stack()->currentIndex(), mapping::kKindAttribute - 1);
    Save(*window_, "attribute");
    QTreeWidgetItem* root = window_->Tree()->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* child = root->child(i);
        const int kind = window_->TreeBinding().NodeOf(child)->Image();
        if (kind == mapping::kKindNamespace || kind == mapping::kKindEnum) {
            Click(child);
            EXPECT_EQ(window_->Stack()->currentIndex(), kind - 1);
            Save(*window_, kind == mapping::kKindNamespace ? "namespace" : "enum");
            if (kind == mapping::kKindEnum && child->childCount() > 0) {
                child->setExpanded(true);
                Click(child->child(0));
                EXPECT_EQ(window_->Stack()->currentIndex(), mapping::kKindEnumValue - 1);
                Save(*window_, "value");
            }
        }
    }
}

// On the screens people have (1366x768 the smallest) the whole window fits with its
// buttons in view: the editor panels scroll instead of growing the window. The tree's cut
// names keep both ends and show whole as tooltips.
TEST_F(MappingWindowQtTest, TheWindowFitsSmallScreensAndLongNamesCanBeToldApart) {
    const QSize least = window_->minimumSizeHint().expandedTo(window_->minimumSize());
    EXPECT_LE(least.height(), 700) << least.height();
    EXPECT_LE(least.width(), 1300) << least.width();
    for (QSize screen : {QSize(1366, 768), QSize(1280, 900), QSize(1920, 1080)}) {
        SCOPED_TRACE(screen.width());
        // The room a screen leaves below its title and panel bars.
        window_->resize(std::min(window_->width(), screen.width() - 40), std::min(700, screen.height() - 68));
        QApplication::processEvents();
        EXPECT_LE(window_->height(), screen.height() - 68);
        for (QPushButton* b : {window_->ApplyButton(), window_->OkButton(), window_->CancelButton()}) {
            const QRect r(b->mapTo(window_.get(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(window_->rect().contains(r)) << b->text().toStdString();
        }
    }
    for (int kind = 1; kind <= 6; ++kind)
        EXPECT_TRUE(qobject_cast<QScrollArea*>(window_->Stack()->widget(kind - 1))) << kind;
    EXPECT_EQ(window_->Tree()->textElideMode(), Qt::ElideMiddle);
    QTreeWidgetItem* cls = Item("PurchaseOrderType");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->toolTip(0), "PurchaseOrderType");
}

TEST_F(MappingWindowQtTest, FindCommandsThroughTheirShortcutsAndHelp) {
    // Ctrl+F: the Find dialog, answered here.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<FindDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Find");
        EXPECT_EQ(d->MatchCase()->text(), "Match Case");
        d->FindBox()->setText("Items");
        d->FindButton()->click();
    });
    QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_EQ(window_->Editor().findText, "Items");
    mapping::NodeEditor* shown = window_->Editor().CurrentEditor();
    ASSERT_NE(shown, nullptr);
    const std::string first = shown->SchemaItemHelper().PropertyInFocus();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(shown->SchemaItemHelper().SelectedText(), "Items");
    QWidget* focused = window_->focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused, window_->WidgetOf(*shown->SchemaItemHelper().GetContolByPropertyName(first)));

    // F3: the next hit, no dialog.
    Activate();
    const int32_t position = window_->Editor().CurrentPosition();
    QTest::keyClick(window_.get(), Qt::Key_F3);
    EXPECT_GT(window_->Editor().CurrentPosition(), position);

    // Ctrl+H: Replace All from the dialog.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<FindReplaceDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Find and Replace");
        EXPECT_EQ(d->Button(mapping::kFindReplaceAll)->text(), "Replace &All");
        d->FindBox()->setText("Items");
        d->ReplaceBox()->setText("Goods");
        d->MatchCase()->setChecked(true);
        d->Button(mapping::kFindReplaceAll)->click();
    });
    Activate();
    QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_H));
    EXPECT_TRUE(window_->isEnabled());
    EXPECT_FALSE(window_->ProgressBar()->isVisible());
    EXPECT_EQ(window_->ProgressBar()->value(), window_->Editor().Index().Count());
    bool anyItems = false;
    for (const mapping::SearchItem& it : window_->Editor().Index().Items())
        anyItems = anyItems || it.Value().find("Items") != std::string::npos;
    EXPECT_FALSE(anyItems);

    // The Edit menu enables Replace while there is a current editor.
    emit window_->EditMenu()->aboutToShow();
    EXPECT_TRUE(window_->ReplaceAction()->isEnabled());

    // F1 with the focus in a field.
    Activate();
    QWidget* field = window_->focusWidget();
    ASSERT_NE(field, nullptr);
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(ctx_.help, std::vector<int>{1009});
}

TEST_F(MappingWindowQtTest, CancelKeepsTheFileAndTheEdit) {
    std::ofstream(file_) << "<before/>";
    Click(Item("PurchaseOrderType"));
    QLineEdit* name = Line(Classes().className.box);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Edited");
    window_->Tree()->setFocus();
    QApplication::processEvents();
    QTest::mouseClick(window_->CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(window_->result(), QDialog::Rejected);
    EXPECT_EQ(Slurp(file_), "<before/>");
    EXPECT_EQ(mapping::TagAs<schema::IDefClass>(Classes().TreeNode())->MappedClassName().str(), "Edited");
}

}  // namespace
}  // namespace bv::wizard::qt

namespace bv::wizard::qt {
namespace {

TEST(FindDialogsQtTest, ClosedDialogsCopyTheirValuesBackAndAnswerNothing) {
    QWidget owner;
    owner.show();
    {
        FindDialog d(&owner);
        QTimer::singleShot(0, [&] {
            EXPECT_EQ(d.FindBox()->text(), "old");
            EXPECT_TRUE(d.MatchCase()->isChecked());
            d.FindBox()->setText("typed");
            d.MatchCase()->setChecked(false);
            d.close();  // the close box
        });
        std::string find = "old";
        bool match = true;
        EXPECT_FALSE(d.GetFindInfo(find, match));
        EXPECT_EQ(find, "typed");
        EXPECT_FALSE(match);
    }
    {
        FindReplaceDialog d(&owner);
        EXPECT_EQ(d.MatchCase()->text(), "Match &Case");
        EXPECT_EQ(d.Button(mapping::kFindNext)->text(), "&Find Next");
        EXPECT_EQ(d.Button(mapping::kFindReplace)->text(), "&Replace");
        QTimer::singleShot(0, [&] {
            d.ReplaceBox()->setText("with");
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        std::string find = "f", replace;
        bool match = false;
        EXPECT_EQ(d.GetFindInfo(find, replace, match), mapping::kFindClosed);
        EXPECT_EQ(replace, "with");
        QTimer::singleShot(0, [&] { d.Button(mapping::kFindReplace)->click(); });
        EXPECT_EQ(d.GetFindInfo(find, replace, match), mapping::kFindReplace);
    }
}

}  // namespace
}  // namespace bv::wizard::qt
