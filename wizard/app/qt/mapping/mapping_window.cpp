/*
 * Shows the mapping editor as a modal window: a tree of nodes on the left and, on the right, the
 * panel for the current node's kind. The editing itself is left to MappingEditor, whose fields are
 * bound to Qt widgets here; field changes are copied to the widgets, and typing and selections go
 * back to the fields. Focus moves are reported to the editor, and its state changes drive the
 * progress bar and the window's enabled state. The model loads when the window is first shown, and
 * on destruction the widgets must go before the editor whose fields they observe.
 */
#include "wizard/app/qt/mapping/mapping_window.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/ui/headless_tree_view.h"
#include "platform/ui/qt/field_binding.h"

namespace bv::wizard::qt {
namespace {

// The six pictures, in the order of the node kinds.
QList<QIcon> NodeImages() {
    const struct {
        QColor colour;
        const char* letter;
    } kinds[] = {{QColor(70, 70, 160), "S"}, {QColor(40, 130, 40), "A"}, {QColor(170, 110, 20), "C"},
                 {QColor(140, 40, 140), "E"}, {QColor(30, 120, 150), "N"}, {QColor(160, 50, 50), "V"}};
    QList<QIcon> icons;
    for (const auto& k : kinds) {
        QPixmap pix(16, 16);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setBrush(k.colour);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(0, 0, 16, 16, 3, 3);
        p.setPen(Qt::white);
        p.drawText(pix.rect(), Qt::AlignCenter, k.letter);
        icons << QIcon(pix);
    }
    return icons;
}

// Enabled, visible and focus requests of a field on any widget.
void FollowCommon(const ui::Field& f, QWidget* w, int& focusSeen) {
    w->setEnabled(f.Enabled());
    w->setVisible(f.Visible());
    if (f.FocusRequests() != focusSeen) {
        focusSeen = f.FocusRequests();
        w->setFocus(Qt::OtherFocusReason);
    }
}

// Keeps a widget in step with a field: applies the state now and again at every notice. The field
// must outlive the widget, because the widget's destruction calls back into it to end the
// observation.
template <class W, class Apply>
void Follow(ui::Field& field, W* widget, Apply apply) {
    QPointer<W> guard(widget);
    // Starts at the present count, so that binding does not take the focus for an old request. It
    // is shared because the observer is copied, and all copies must see the same count.
    auto focusSeen = std::make_shared<int>(field.FocusRequests());
    auto follow = [guard, focusSeen, apply](const ui::Field& f) {
        if (!guard) return;
        // Without this, setting the widget would signal a user edit and write the value back into
        // the field.
        const QSignalBlocker block(guard.data());
        apply(f, guard.data());
        FollowCommon(f, guard.data(), *focusSeen);
    };
    const int id = field.Observe(follow);
    QObject::connect(widget, &QObject::destroyed, [&field, id] { field.Unobserve(id); });
    follow(field);
}

// A multi-line box: text both ways, read-only, selection both ways (in code points).
void ReadSelection(ui::Field& field, QPlainTextEdit* edit) {
    const QString text = edit->toPlainText();
    const QTextCursor c = edit->textCursor();
    const int32_t start = ui::qt::CodePointPosition(text, c.selectionStart());
    field.SetSelection(start, ui::qt::CodePointPosition(text, c.selectionEnd()) - start);
}

void BindPlainTextEdit(ui::Field& field, QPlainTextEdit* edit) {
    // Set while the widget updates the field, so that the field's old state is not put back.
    auto fromWidget = std::make_shared<bool>(false);
    Follow(field, edit, [fromWidget](const ui::Field& f, QPlainTextEdit* e) {
        e->setReadOnly(f.ReadOnly());
        if (*fromWidget) return;
        const QString text = QString::fromStdString(f.Text());
        // Written only when different, since setPlainText would reset the cursor and the undo
        // history.
        if (e->toPlainText() != text) e->setPlainText(text);
        QTextCursor c = e->textCursor();
        // With nothing selected on either side the cursor stays where it is. If only the widget
        // has a selection, the field's length of 0 clears it.
        if (f.SelectionLength() > 0 || c.hasSelection()) {
            c.setPosition(ui::qt::Utf16Position(text, f.SelectionStart()));
            // KeepAnchor leaves the start in place and moves only the end, which makes the
            // selection.
            c.setPosition(ui::qt::Utf16Position(text, f.SelectionStart() + f.SelectionLength()), QTextCursor::KeepAnchor);
            e->setTextCursor(c);
        }
    });
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [&field, edit, fromWidget] {
        *fromWidget = true;
        // The selection is read only if the field accepted the text; otherwise its positions would
        // refer to a text the field does not hold.
        const bool taken = field.SetText(edit->toPlainText().toStdString());
        if (taken) ReadSelection(field, edit);
        *fromWidget = false;
        // The field has the last word: if it refused or altered the text, its own version goes
        // back into the box, with signals blocked so that this handler is not entered again.
        if (const QString now = QString::fromStdString(field.Text()); now != edit->toPlainText()) {
            const QSignalBlocker block(edit);
            edit->setPlainText(now);
        }
    });
    QObject::connect(edit, &QPlainTextEdit::selectionChanged, edit, [&field, edit, fromWidget] {
        *fromWidget = true;
        ReadSelection(field, edit);
        *fromWidget = false;
    });
}

void BindLabel(ui::Field& field, QLabel* label) {
    Follow(field, label, [](const ui::Field& f, QLabel* l) { l->setText(QString::fromStdString(f.Text())); });
}

// Rebuilds the whole list at every notice, so a selected row is not kept.
void BindList(ui::Field& field, QListWidget* list) {
    Follow(field, list, [](const ui::Field& f, QListWidget* l) {
        l->clear();
        for (const std::string& s : f.Choices()) l->addItem(QString::fromStdString(s));
    });
}

void BindGroup(ui::Field& field, QGroupBox* group) {
    Follow(field, group, [](const ui::Field& f, QGroupBox* g) { g->setTitle(QString::fromStdString(f.Text())); });
}

// Read-only boxes in the button face colour.
void ButtonFace(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    w->setPalette(p);
}

}  // namespace

MappingWindow::MappingWindow(WizardContext& ctx, QWidget* owner)
    : QDialog(owner),
      ctx_(ctx),
      model_(new ui::HeadlessTreeView()),
      editor_(std::make_unique<mapping::MappingEditor>(ctx, model_)),
      dialogs_(this) {
    setWindowTitle(mapping::kMappingCaption);
    setModal(true);
    editor_->SetFindDialogs(&dialogs_);
    // Lets the editor keep the window painting and responding during long work; user events can
    // therefore arrive in the middle of it.
    editor_->pumpEvents = [] { QCoreApplication::processEvents(); };
    editor_->stateChanged = [this] { FollowState(); };

    auto* menus = new QMenuBar(this);
    editMenu_ = menus->addMenu("Edit");
    find_ = editMenu_->addAction("Find");
    find_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    findNext_ = editMenu_->addAction("Find Next");
    findNext_->setShortcut(QKeySequence(Qt::Key_F3));
    replace_ = editMenu_->addAction("Replace");
    replace_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    help_ = menus->addAction("Help");
    // The shortcuts belong to the window, whether or not a menu shows.
    addActions({find_, findNext_, replace_});
    connect(editMenu_, &QMenu::aboutToShow, this, [this] { replace_->setEnabled(editor_->ReplaceEnabled()); });
    connect(find_, &QAction::triggered, this, [this] { editor_->FindCommand(); });
    connect(findNext_, &QAction::triggered, this, [this] { editor_->FindNextCommand(); });
    connect(replace_, &QAction::triggered, this, [this] { editor_->ReplaceCommand(); });
    connect(help_, &QAction::triggered, this, [this] { editor_->Help(); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, [this] { editor_->Help(); });

    tree_ = new QTreeWidget(this);
    tree_->setMinimumWidth(220);
    // Long generated names differ at their ends ("appendix_SeqA_ChoiceA_Seq..."): a cut
    // name keeps both ends, and the whole name is the row's tooltip.
    tree_->setTextElideMode(Qt::ElideMiddle);
    binding_ = std::make_unique<ui::qt::TreeWidgetBinding>(model_, tree_, NodeImages());
    stack_ = new QStackedWidget(this);
    // Kinds count from 1 and stack pages from 0, so pages must be added in kind order: kind 3 is
    // page 2.
    for (int kind = 1; kind <= 6; ++kind) {
        mapping::NodeEditor& e = editor_->Editor(kind);
        // Each panel scrolls, so that the window fits small screens whatever its panel holds.
        auto* scroll = new QScrollArea(stack_);
        scroll->setObjectName(QString("panelScroll%1").arg(kind));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(BuildPanel(e));
        stack_->addWidget(scroll);
        // The editor shows a panel by making its field visible, and that brings the matching page
        // to the front. A panel being hidden changes nothing here.
        e.Panel().Observe([this, kind](const ui::Field& f) {
            if (f.Visible()) stack_->setCurrentIndex(kind - 1);
        });
    }

    progress_ = new QProgressBar(this);
    progress_->setVisible(false);
    apply_ = new QPushButton("&Apply", this);
    ok_ = new QPushButton("&OK", this);
    cancel_ = new QPushButton("&Cancel", this);
    // Push buttons in a dialog are auto-default, so Enter in a text box would otherwise press one
    // of them.
    for (QPushButton* b : {apply_, ok_, cancel_}) b->setAutoDefault(false);
    connect(apply_, &QPushButton::clicked, this, [this] { editor_->Apply(); });
    connect(ok_, &QPushButton::clicked, this, [this] {
        // The window stays open when the editor does not accept the OK.
        if (editor_->Ok()) QDialog::accept();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });

    auto* body = new QHBoxLayout();
    body->addWidget(tree_, 1);
    body->addWidget(stack_, 2);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(progress_, 1);
    buttons->addStretch();
    buttons->addWidget(apply_);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(820, 560);

    // The signal comes for the whole application, so OnFocusChanged has to sort out which moves
    // concern this window.
    connect(qApp, &QApplication::focusChanged, this, &MappingWindow::OnFocusChanged);
}

MappingWindow::~MappingWindow() {
    // The widgets observe the editor's fields: they go first.
    disconnect(qApp, &QApplication::focusChanged, this, &MappingWindow::OnFocusChanged);
    // Left to the base class, the child widgets would be deleted after the editor, and their
    // destroyed handlers would then call into fields that are gone. The focus signal is cut off
    // first, as deleting a focused widget can move the focus.
    delete stack_;
    binding_.reset();
}

// Builds the widgets for one node kind from its groups, a labelled row for each box and list. The
// first group is the outer frame, and the later ones are placed inside it.
QWidget* MappingWindow::BuildPanel(mapping::NodeEditor& e) {
    auto* panel = new QWidget(this);
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    QGroupBox* frame = nullptr;
    QVBoxLayout* frameLayout = nullptr;
    for (const auto& g : e.Groups()) {
        auto* box = new QGroupBox(panel);
        BindGroup(g->frame, box);
        box->setToolTip(QString::fromStdString(g->tooltip));
        auto* form = new QFormLayout(box);
        for (mapping::EditorBox* b : g->boxes) {
            auto* label = new QLabel(box);
            BindLabel(b->label, label);
            QWidget* w;
            if (b->multiLine) {
                auto* edit = new QPlainTextEdit(box);
                edit->setTabChangesFocus(true);
                edit->setMaximumHeight(80);
                BindPlainTextEdit(b->box, edit);
                w = edit;
            } else {
                auto* edit = new QLineEdit(box);
                ui::qt::BindLineEdit(b->box, edit);
                w = edit;
            }
            if (b->rule == mapping::BoxRule::ReadOnly) ButtonFace(w);
            const QString tip = QString::fromStdString(b->tooltip);
            label->setToolTip(tip);
            w->setToolTip(tip);
            // A mnemonic in the label's text moves the focus to the box.
            label->setBuddy(w);
            form->addRow(label, w);
            // One map for each direction: WidgetOf goes from field to widget, OnFocusChanged from
            // widget to field. Lists are in neither, so focus on a list counts as being in no
            // field.
            widgets_[&b->box] = w;
            fields_[w] = &b->box;
        }
        for (mapping::EditorList* l : g->lists) {
            auto* label = new QLabel(box);
            BindLabel(l->label, label);
            auto* list = new QListWidget(box);
            list->setMaximumHeight(90);
            BindList(l->list, list);
            form->addRow(label, list);
        }
        if (!frame) {
            frame = box;
            frameLayout = new QVBoxLayout();
            // Added after the first group's own boxes and lists, so the nested groups appear below
            // them.
            form->addRow(frameLayout);
            outer->addWidget(frame);
        } else {
            frameLayout->addWidget(box);
        }
    }
    outer->addStretch();
    return panel;
}

QWidget* MappingWindow::WidgetOf(const ui::Field& box) const {
    auto it = widgets_.find(&box);
    return it == widgets_.end() ? nullptr : it->second;
}

// Loads once, however often the window is shown. The flag is set before the work, so that a show
// event arriving during the load does not start a second one.
void MappingWindow::Load() {
    if (loaded_) return;
    loaded_ = true;
    editor_->Load();
    if (!model_->Roots().empty()) model_->Roots().front()->SetExpanded(true);
}

void MappingWindow::showEvent(QShowEvent* e) {
    Load();
    QDialog::showEvent(e);
}

// Escape and the close box also end up here, so the editor hears of every cancel, not just the
// button.
void MappingWindow::reject() {
    editor_->Cancel();
    QDialog::reject();
}

void MappingWindow::FollowState() {
    const mapping::ProgressState& p = editor_->Progress();
    // The maximum goes first, because a progress bar ignores a value outside its range: 80 would
    // be lost while the maximum was still 50.
    progress_->setMaximum(p.maximum);
    progress_->setValue(p.value);
    progress_->setVisible(p.visible);
    setEnabled(editor_->WindowEnabled());
}

void MappingWindow::OnFocusChanged(QWidget*, QWidget* now) {
    // Focus that leaves the program, or goes to a dialog over this window, is not a move
    // between its fields; nor is what disabling the window does during Replace All.
    if (!now || now->window() != this || !editor_->WindowEnabled()) return;
    auto it = fields_.find(now);
    // Focus on the tree, a button or a list gives null, which still tells the editor that the
    // previous field was left.
    editor_->FocusMoved(it == fields_.end() ? nullptr : it->second);
}

}  // namespace bv::wizard::qt
