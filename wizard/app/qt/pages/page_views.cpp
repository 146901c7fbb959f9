/*
 * Builds the controls of three wizard pages and ties them to the pages' fields. MakePageView picks
 * a view function by the page's dynamic type; that function creates a PageView, which shares
 * ownership of the page, and uses a Builder to make, bind and register the controls. From then on
 * state passes through the fields, the Browse buttons call back into the page, and showEvent puts
 * the page's tooltips on the registered widgets. Bindings and observers refer to fields inside the
 * page, so the controls must be destroyed before the page is released.
 */
#include "wizard/app/qt/pages/page_views.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QKeyEvent>
#include <QRadioButton>
#include <QWindow>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/qt/field_binding.h"
#include "wizard/app/core/procedures.h"
#include "wizard/app/core/pages/output_language_page.h"
#include "wizard/app/core/pages/project_file_page.h"
#include "wizard/app/core/pages/schema_file_page.h"

namespace bv::wizard::qt {

using ui::qt::BindCheckBox;
using ui::qt::BindEditableComboBox;
using ui::qt::BindLabel;
using ui::qt::BindLineEdit;
using ui::qt::BindOptionButton;

// Both arguments must stand for the same page: page_ is a plain reference, and keep_ is what keeps
// it valid.
PageView::PageView(std::shared_ptr<IWizardPage> keep, PageBase& page, QWidget* parent)
    : QWidget(parent), keep_(std::move(keep)), page_(page) {}

// The controls go before the page they are bound to.
PageView::~PageView() {
    while (!children().isEmpty()) delete children().first();
}

// The field's address is the key, so registering a second widget for a field replaces the first in
// the map. The object name is what findChild looks up.
void PageView::Register(ui::Field& field, QWidget* widget, const char* name) {
    widget->setObjectName(QString::fromUtf8(name));
    widgets_[&field] = widget;
}

// Null for a field that was never registered; showEvent then skips that tooltip.
QWidget* PageView::WidgetOf(const ui::Field& field) const {
    auto it = widgets_.find(&field);
    return it == widgets_.end() ? nullptr : it->second;
}

void PageView::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The page makes its tooltips in PageInit, after its view was built.
    for (const auto& [field, tip] : page_.PageTooltips())
        if (QWidget* w = WidgetOf(*field)) w->setToolTip(QString::fromStdString(TooltipHtml(tip)));
    // The tooltips above are renewed at every showing, while the action below is started at the
    // first one only.
    if (shown_) return;
    shown_ = true;
    if (onFirstShow) WhenOnScreen();
}

// What the page does at its first display may raise a message box over the window: it
// waits until the window system has put the window on the screen (a second at most), so
// that the box stands over the window and not where the window was before it was placed.
void PageView::WhenOnScreen(int tries) {
    // The first check comes at 0 ms, the later ones 20 ms apart. With tries at 50, after about 50
    // * 20 = 1000 ms, the action runs even if the window is still not exposed. A window without a
    // handle is not waited for. The view is the timer's context, so destroying it drops a pending
    // check.
    QTimer::singleShot(tries == 0 ? 0 : 20, this, [this, tries] {
        const QWindow* handle = window()->windowHandle();
        if (handle && !handle->isExposed() && tries < 50) return WhenOnScreen(tries + 1);
        onFirstShow();
    });
}

namespace {

// Widgets of one view, each bound to its field and registered under its control name.
struct Builder {
    // Not owned. Controls start as children of the view; adding one to the layout of a frame or
    // group box moves it under that box, whose enabled and visible states then apply to it too.
    PageView* view;
    QRadioButton* Option(ui::Field& f, const char* caption, const char* name) {
        auto* b = new QRadioButton(QString::fromUtf8(caption), view);
        BindOptionButton(f, b);
        // Lets OneTabStop find the field again from the button alone.
        b->setProperty("bvField", QVariant::fromValue(static_cast<void*>(&f)));
        view->Register(f, b, name);
        return b;
    }
    QCheckBox* Check(ui::Field& f, const char* caption, const char* name) {
        auto* b = new QCheckBox(QString::fromUtf8(caption), view);
        BindCheckBox(f, b);
        view->Register(f, b, name);
        return b;
    }
    QLineEdit* Edit(ui::Field& f, const char* name) {
        auto* e = new QLineEdit(view);
        BindLineEdit(f, e);
        view->Register(f, e, name);
        return e;
    }
    QLabel* Label(ui::Field& f, const char* name) {
        auto* l = new QLabel(view);
        BindLabel(f, l);
        view->Register(f, l, name);
        return l;
    }
    // A fixed caption whose enabled and visible states follow the field.
    template <class W>
    W* Follow(ui::Field& f, W* w, const char* name) {
        // The widget can go before the field: the guard covers a late notification, and the
        // destroyed handler takes the observer off. That handler uses the field by reference, so
        // the field must still exist when the widget dies, which ~PageView ensures.
        QPointer<W> guard(w);
        auto apply = [guard](const ui::Field& fl) {
            if (!guard) return;
            guard->setEnabled(fl.Enabled());
            guard->setVisible(fl.Visible());
        };
        const int id = f.Observe(apply);
        QObject::connect(w, &QObject::destroyed, [&f, id] { f.Unobserve(id); });
        // Gives the widget the field's present state, as the observer serves later changes. The
        // widget needs a parent by now: setVisible(true) on one without a parent would open it as
        // a window of its own.
        apply(f);
        view->Register(f, w, name);
        return w;
    }
    // Only the enabled and visible states come from the field; the caption is fixed and the click
    // goes straight to the callback.
    QPushButton* Button(ui::Field& f, const char* caption, const char* name, std::function<void()> click) {
        auto* b = Follow(f, new QPushButton(QString::fromUtf8(caption), view), name);
        QObject::connect(b, &QPushButton::clicked, view, std::move(click));
        return b;
    }
};

// The option buttons of one group are one tab stop, in the page's order: Tab reaches the
// selected one (the first while none is), and the arrow keys select within the group.
class OptionGroup : public QObject {
public:
    // Watches the buttons for keys and toggles and the fields for changes made by the page; each
    // change leads to Follow, which chooses the tab stop anew.
    OptionGroup(QList<QRadioButton*> buttons, QList<ui::Field*> fields, QObject* parent)
        : QObject(parent), buttons_(std::move(buttons)) {
        for (QRadioButton* b : buttons_) {
            b->installEventFilter(this);
            QObject::connect(b, &QAbstractButton::toggled, this, [this] { Follow(); });
            // The view deletes its children one by one, so buttons can die before this group. The
            // first to go empties the whole list, and Follow and eventFilter then find no stale
            // pointer.
            QObject::connect(b, &QObject::destroyed, this, [this] { buttons_.clear(); });
        }
        // The page selects through the fields, which set the buttons without signals.
        for (ui::Field* f : fields) observed_.emplace_back(f, f->Observe([this](const ui::Field&) { Follow(); }));
        // Sets the tab stop for the selection as it is now, before anything changes.
        Follow();
    }
    // The observers capture this, so they must come off here. The fields still exist, as the view
    // releases its page after its children.
    ~OptionGroup() override {
        for (auto& [f, id] : observed_) f->Unobserve(id);
    }

protected:
    // Arrow keys are consumed even when no other button can take the selection, so Qt's own arrow
    // handling does not act as well. Other keys, Tab and Enter among them, pass through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int step = key == Qt::Key_Down || key == Qt::Key_Right ? 1 : key == Qt::Key_Up || key == Qt::Key_Left ? -1 : 0;
        if (!step) return false;
        const qsizetype at = buttons_.indexOf(static_cast<QRadioButton*>(watched));
        for (qsizetype i = 1; at >= 0 && i < buttons_.size(); ++i) {
            // Adding the size i times keeps the index from going negative, and the remainder wraps
            // it. With four buttons, Up on the first gives (0 - 1 + 4) % 4 = 3, the last; Down on
            // the last gives (3 + 1 + 4) % 4 = 0.
            QRadioButton* next = buttons_[(at + step * i + buttons_.size() * i) % buttons_.size()];
            // Disabled and hidden buttons are stepped over. If no other qualifies, focus and
            // selection stay where they are.
            if (next->isEnabled() && next->isVisibleTo(next->window())) {
                next->setFocus(Qt::TabFocusReason);
                // Acts as a user's click, with the clicked signal that setChecked would not send.
                next->click();
                break;
            }
        }
        return true;
    }

private:
    // With rdCPP checked, it alone gets StrongFocus and the other languages ClickFocus: Tab passes
    // them by, the mouse still reaches them. With none checked the first button is the stop, so
    // the group can still be reached by keyboard.
    void Follow() {
        QRadioButton* stop = nullptr;
        for (QRadioButton* b : buttons_)
            if (b->isChecked()) stop = b;
        if (!stop && !buttons_.isEmpty()) stop = buttons_.front();
        for (QRadioButton* b : buttons_) b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    QList<QRadioButton*> buttons_;
    std::vector<std::pair<ui::Field*, int>> observed_;
};

// The order of the list is the order in which the arrow keys move. A button without the bvField
// property still takes part, but no field is observed for it.
void OneTabStop(PageView* view, QList<QRadioButton*> buttons) {
    QList<ui::Field*> fields;
    for (QRadioButton* b : buttons)
        if (auto* f = static_cast<ui::Field*>(b->property("bvField").value<void*>())) fields << f;
    // The view owns the group and deletes it with its other children.
    new OptionGroup(std::move(buttons), std::move(fields), view);
}

// A plain-text tooltip that follows a field's text.
void FollowTooltip(ui::Field& tip, QWidget* w) {
    // Guard and observer work as in Builder::Follow, but only the field's text is used.
    QPointer<QWidget> guard(w);
    auto apply = [guard](const ui::Field& f) {
        if (guard) guard->setToolTip(QString::fromStdString(f.Text()).toHtmlEscaped());
    };
    const int id = tip.Observe(apply);
    QObject::connect(w, &QObject::destroyed, [&tip, id] { tip.Unobserve(id); });
    apply(tip);
}

QWidget* ProjectFileView(const HostedPage& h, ProjectFilePage& p) {
    auto* v = new PageView(h.page, p);
    Builder b{v};
    auto* layout = new QVBoxLayout(v);
    QRadioButton* create = b.Option(p.optCreateProject, "Create a New Wizard Project", "optCreateProject");
    QRadioButton* open = b.Option(p.optOpenProject, "Open an Existing Wizard Project", "optOpenProject");
    layout->addWidget(create);
    layout->addWidget(open);
    OneTabStop(v, {create, open});
    // Combo box and Browse button are children of this frame, so showing or hiding fraOpen covers
    // both.
    auto* frame = b.Follow(p.fraOpen, new QWidget(v), "fraOpen");
    auto* row = new QHBoxLayout(frame);
    auto* combo = new QComboBox(frame);
    BindEditableComboBox(p.cmbProjectFiles, combo);
    v->Register(p.cmbProjectFiles, combo, "cmbProjectFiles");
    row->addWidget(combo, 1);
    auto* browse = new QPushButton(QStringLiteral("Bro&wse..."), frame);
    // Registered but not bound: the field gives the button its name and tooltip, while its enabled
    // and visible states come from the frame.
    v->Register(p.btnFileSearch, browse, "btnFileSearch");
    QObject::connect(browse, &QPushButton::clicked, v, [&p] { Guarded(p.Context(), [&] { p.Browse(); }); });
    row->addWidget(browse);
    layout->addWidget(frame);
    layout->addStretch(1);
    // The page is captured by reference; the view's share in it keeps it valid for as long as this
    // can run.
    v->onFirstShow = [&p] { Guarded(p.Context(), [&] { p.FirstDisplay(); }); };
    return v;
}

QWidget* SchemaFileView(const HostedPage& h, SchemaFilePage& p) {
    auto* v = new PageView(h.page, p);
    Builder b{v};
    auto* layout = new QVBoxLayout(v);
    QRadioButton* createNew = b.Option(p.optCreateNew, "Create a New XML Schema (XSD)", "optCreateNew");
    layout->addWidget(createNew);
    auto* infer = b.Follow(p.txtInfer, new QLabel(QStringLiteral("Infer an XML Schema (XSD) from my"), v), "txtInfer");
    infer->setIndent(24);
    layout->addWidget(infer);
    QRadioButton* existing = b.Option(p.optSelectExisting, "Select an Existing XML Schema (XSD, XDR, DTD)", "optSelectExisting");
    layout->addWidget(existing);
    OneTabStop(v, {createNew, existing});
    // The file box, the schema kinds and the check boxes all sit in this group box and follow
    // fraSelectSchema through it.
    auto* frame = b.Follow(p.fraSelectSchema, new QGroupBox(QStringLiteral("Select XML Schema (XSD, XDR, DTD)"), v),
                           "fraSelectSchema");
    auto* grid = new QGridLayout(frame);
    grid->addWidget(b.Edit(p.txtSchemaFile, "txtSchemaFile"), 0, 0, 1, 2);
    grid->addWidget(b.Button(p.btnFileSearch, "Bro&wse...", "btnFileSearch",
                             [&p] { Guarded(p.Context(), [&] { p.Browse(); }); }),
                    0, 2);
    QRadioButton* kinds[] = {b.Option(p.rdXSD, "XSD (W3C XML Schema Definition)", "rdXSD"),
                             b.Option(p.rdXDR, "XDR (Microsoft XML-Data Reduced schema)", "rdXDR"),
                             b.Option(p.rdDTD, "DTD (Document Type Definition)", "rdDTD")};
    // Row 0 holds the file box and Browse, so the kinds take rows 1 to 3. The check boxes below
    // share rows 2 and 3, from column 1 on.
    for (int i = 0; i < 3; ++i) grid->addWidget(kinds[i], i + 1, 0);
    // A tab stop of its own, apart from the pair above: the arrow keys do not cross from one group
    // to the other.
    OneTabStop(v, {kinds[0], kinds[1], kinds[2]});
    grid->addWidget(b.Check(p.chkAllowUserAttributes, "Allow Additional Attributes in XDR Schema",
                            "chkAllowUserAttributes"),
                    2, 1, 1, 2);
    grid->addWidget(b.Check(p.chkIgnoreSimpleElements, "Ignore Simple Elements in XDR Schema",
                            "chkIgnoreSimpleElements"),
                    3, 1, 1, 2);
    layout->addWidget(frame);
    layout->addStretch(1);
    return v;
}

QWidget* OutputLanguageView(const HostedPage& h, OutputLanguagePage& p) {
    auto* v = new PageView(h.page, p);
    Builder b{v};
    auto* layout = new QHBoxLayout(v);
    auto* left = new QVBoxLayout;
    auto* languages = new QGroupBox(QStringLiteral("Output Language"), v);
    auto* l = new QVBoxLayout(languages);
    // Qt's default tab order is the order of creation, and a braced list is evaluated from left to
    // right. Building the languages, then the collections, then the text boxes makes Tab visit
    // them in that order.
    QList<QRadioButton*> langs = {b.Option(p.rdCS, "C# .&Net", "rdCS"), b.Option(p.rdCPP, "&C++", "rdCPP"),
                                  b.Option(p.rdVB6, "&Visual Basic 6.0", "rdVB6"), b.Option(p.rdJava, "&Java", "rdJava")};
    for (QRadioButton* r : langs) l->addWidget(r);
    OneTabStop(v, langs);
    left->addWidget(languages);
    auto* collections = new QGroupBox(QStringLiteral("Default Schema to Object Collection Mapping"), v);
    auto* c = new QVBoxLayout(collections);
    QList<QRadioButton*> cols = {b.Option(p.rdOriginal, "Use Original Name", "rdOriginal"),
                                 b.Option(p.rdCol, "Append 'Col' to Name", "rdCol"),
                                 b.Option(p.rdPlural, "Pluralize Name", "rdPlural")};
    for (QRadioButton* r : cols) c->addWidget(r);
    OneTabStop(v, cols);
    left->addWidget(collections);
    left->addStretch(1);
    layout->addLayout(left);

    auto* properties = new QGroupBox(QStringLiteral("Language Properties"), v);
    auto* g = new QVBoxLayout(properties);
    QLabel* projectName = b.Label(p.lblProjectName, "lblProjectName");
    // The tooltip's text has a field of its own, so the page can change it apart from the label.
    FollowTooltip(p.lblProjectNameTip, projectName);
    g->addWidget(projectName);
    g->addWidget(b.Edit(p.txtLibraryName, "txtLibraryName"));
    g->addWidget(b.Label(p.lblBaseNamespace, "lblBaseNamespace"));
    QLineEdit* base = b.Edit(p.txtBaseNamespace, "txtBaseNamespace");
    FollowTooltip(p.txtBaseNamespaceTip, base);
    g->addWidget(base);
    g->addWidget(b.Label(p.lblDefaultNamespace, "lblDefaultNamespace"));
    g->addWidget(b.Label(p.lblDescription, "lblDescription"));
    g->addWidget(b.Edit(p.txtDescription, "txtDescription"));
    auto* version = b.Follow(p.fraVersion, new QGroupBox(QStringLiteral("VB Version Number"), v), "fraVersion");
    auto* row = new QHBoxLayout(version);
    // Caption, field and control name of each box. The table may go at the end of the function,
    // since Edit binds to the page's field that the pointer leads to.
    const std::pair<const char*, std::pair<ui::Field*, const char*>> parts[] = {
        {"Major", {&p.txtMajor, "txtMajor"}}, {"Minor", {&p.txtMinor, "txtMinor"}},
        {"Revision", {&p.txtRevision, "txtRevision"}}};
    for (const auto& [caption, box] : parts) {
        row->addWidget(new QLabel(QString::fromUtf8(caption), version));
        row->addWidget(b.Edit(*box.first, box.second));
    }
    g->addWidget(version);
    g->addStretch(1);
    layout->addWidget(properties, 1);
    return v;
}

}  // namespace

// Gives null for other pages and for an empty pointer. The view is returned without a parent, so
// the caller has to place or delete it.
QWidget* MakePageView(const HostedPage& hosted) {
    IWizardPage* page = hosted.page.get();
    if (auto* p = dynamic_cast<ProjectFilePage*>(page)) return ProjectFileView(hosted, *p);
    if (auto* p = dynamic_cast<SchemaFilePage*>(page)) return SchemaFileView(hosted, *p);
    if (auto* p = dynamic_cast<OutputLanguagePage*>(page)) return OutputLanguageView(hosted, *p);
    return nullptr;
}

}  // namespace bv::wizard::qt
