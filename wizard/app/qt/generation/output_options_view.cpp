/*
 * Presents the output options page as Qt widgets and runs the file dialog that picks sample files.
 * The view's constructor creates the controls with object names, binds them to page fields and
 * sends clicks to the page's methods; the page answers through field observers and its
 * sampleListChanged callback, which refills the list. Buttons, boxes and tooltips are looked up by
 * those names. The destructor removes the observers before it deletes the controls they point to.
 */
#include "wizard/app/qt/generation/output_options_view.h"

#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/qt/field_binding.h"
#include "platform/ui/qt/qt_ui.h"

namespace bv::wizard::qt {

std::optional<std::vector<std::string>> QtSampleFileChooser::Choose(const generation::SampleFileRequest& r) {
    QFileDialog d(owner_, QString::fromStdString(r.title));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFiles);
    d.setNameFilters(ui::qt::QtFileDialog::NameFilters(r.filter));
    d.setDefaultSuffix("xml");
    if (!r.fileName.empty()) d.selectFile(QString::fromStdString(r.fileName));
    // No value means the user cancelled, which the caller can tell from a list of chosen files.
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    std::vector<std::string> files;
    for (const QString& f : d.selectedFiles()) files.push_back(f.toStdString());
    return files;
}

OutputOptionsView::OutputOptionsView(std::shared_ptr<generation::OutputOptionsPage> hold, QWidget* parent)
    : QWidget(parent), hold_(std::move(hold)), page_(*hold_) {
    generation::OutputOptionsPage& page = page_;
    outputDir_ = new QLineEdit(this);
    outputDir_->setObjectName("txtOutputDir");
    ui::qt::BindLineEdit(page.txtOutputDir, outputDir_);
    outputDir_->installEventFilter(this);
    QPushButton* browse = MakeButton(page.btnOutputDirSearch, "btnOutputDirSearch");

    auto* folderBox = new QGroupBox("Generator Output Folder", this);
    auto* folderRow = new QHBoxLayout(folderBox);
    folderRow->addWidget(outputDir_, 1);
    folderRow->addWidget(browse);

    auto* optionsBox = new QGroupBox("Generator Output Options", this);
    auto* options = new QVBoxLayout(optionsBox);
    QCheckBox* sample = MakeCheckBox(page.chkMakeSample, "chkMakeSample");
    options->addWidget(sample);
    options->addWidget(MakeCheckBox(page.chkIncludeDateInOutput, "chkIncludeDateInOutput"));
    options->addWidget(MakeCheckBox(page.chkOutputProjectFiles, "chkOutputProjectFiles"));
    options->addWidget(MakeCheckBox(page.chkMakeDocs, "chkMakeDocs"));

    auto* samplesBox = new QGroupBox(this);
    auto* samples = new QGridLayout(samplesBox);
    list_ = new QListWidget(samplesBox);
    list_->setObjectName("lstSampleFiles");
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setTextElideMode(Qt::ElideMiddle);  // a cut path keeps its file name
    samples->addWidget(list_, 0, 0, 3, 1);
    samples->addWidget(MakeButton(page.btnAddFiles, "btnAddFiles"), 0, 1);
    samples->addWidget(MakeButton(page.btnRemoveFiles, "btnRemoveFiles"), 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(folderBox);
    auto* middle = new QHBoxLayout;
    middle->addWidget(optionsBox);
    middle->addWidget(samplesBox, 1);
    layout->addLayout(middle, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(MakeButton(page.btnReMapNames, "btnReMapNames"));
    layout->addLayout(bottom);

    const auto followEnabled = [this](ui::Field& f, QWidget* w) {
        w->setEnabled(f.Enabled());
        observed_.emplace_back(&f, f.Observe([w](const ui::Field& field) { w->setEnabled(field.Enabled()); }));
    };
    followEnabled(page.lstSampleFiles, list_);
    // The user's click on the box; the box's own binding has stored the value by then.
    connect(sample, &QCheckBox::clicked, this, [this] { page_.MakeSampleClicked(); });
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        // FillList changes the selection itself; without this test its half-built list would be
        // written back over the page's selection.
        if (filling_) return;
        for (int i = 0; i < list_->count(); ++i) page_.SetSelected(static_cast<size_t>(i), list_->item(i)->isSelected());
        page_.SampleListClicked();
    });
    connect(browse, &QPushButton::clicked, this, [this] {
        page_.window = static_cast<intptr_t>(window()->winId());  // the browser's owner
        page_.BrowseOutputDir();
    });
    // Button finds the control by the name MakeButton gave it, so these lines must follow the
    // creation of the buttons; a wrong name gives null and no connection.
    connect(Button("btnAddFiles"), &QPushButton::clicked, this, [this] { page_.AddFiles(); });
    connect(Button("btnRemoveFiles"), &QPushButton::clicked, this, [this] { page_.RemoveFiles(); });
    connect(Button("btnReMapNames"), &QPushButton::clicked, this, [this] { page_.ReMapNames(); });
    page_.sampleListChanged = [this] { FillList(); };

    // Names without a matching child are passed over. Escaping comes before the line breaks are
    // turned into tags; the other way round, the new tags would be escaped too and appear as text.
    for (const generation::PageTooltip& tip : generation::kOutputOptionsTooltips)
        if (QWidget* w = findChild<QWidget*>(tip.control))
            w->setToolTip(QString("<b>%1</b><br>%2")
                              .arg(QString::fromUtf8(tip.title).toHtmlEscaped(),
                                   QString::fromUtf8(tip.text).toHtmlEscaped().replace("\r\n", "<br>")));
    FillList();
}

OutputOptionsView::~OutputOptionsView() {
    // Cuts the page's callbacks first: the page is shared and may live on, and would otherwise
    // call into a view that is gone.
    page_.sampleListChanged = nullptr;
    for (auto& [field, id] : observed_) field->Unobserve(id);
    // The controls go while the page (and its fields) is still held.
    const QObjectList controls = children();
    // Works on a copy of the child list, because each deletion removes the child from the parent's
    // own list.
    qDeleteAll(controls);
}

// Searches nested children too, which matters because the layouts move the controls into their
// group boxes. Null when no control has the name.
QPushButton* OutputOptionsView::Button(const char* name) const { return findChild<QPushButton*>(name); }
QCheckBox* OutputOptionsView::CheckBox(const char* name) const { return findChild<QCheckBox*>(name); }

// Takes caption and enabled state from the field now and follows both afterwards, so the page can
// change either at any time.
QPushButton* OutputOptionsView::MakeButton(ui::Field& field, const char* name) {
    auto* b = new QPushButton(QString::fromStdString(field.Text()), this);
    b->setObjectName(name);
    b->setEnabled(field.Enabled());
    observed_.emplace_back(&field, field.Observe([b](const ui::Field& f) {
        b->setEnabled(f.Enabled());
        b->setText(QString::fromStdString(f.Text()));
    }));
    return b;
}

QCheckBox* OutputOptionsView::MakeCheckBox(ui::Field& field, const char* name) {
    auto* box = new QCheckBox(QString::fromStdString(field.Text()), this);
    box->setObjectName(name);
    ui::qt::BindCheckBox(field, box);
    // The caption comes with PageInit, after the view is made.
    observed_.emplace_back(&field, field.Observe([box](const ui::Field& f) {
        box->setText(QString::fromStdString(f.Text()));
    }));
    return box;
}

// Rebuilds the list from the page: row i stands for entry i of SampleFiles, the index that
// SetSelected and Selected use too. An item must be in the list before it can be selected.
void OutputOptionsView::FillList() {
    filling_ = true;
    list_->clear();
    const auto& files = page_.SampleFiles();
    for (size_t i = 0; i < files.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(files[i]), list_);
        item->setToolTip(item->text());  // the whole path, however narrow the list
        item->setSelected(page_.Selected(i));
    }
    filling_ = false;
}

bool OutputOptionsView::eventFilter(QObject* watched, QEvent* event) {
    // The page hears of the lost focus before the line edit handles it; the event is then passed
    // on, not swallowed.
    if (watched == outputDir_ && event->type() == QEvent::FocusOut) page_.OutputDirLostFocus();
    return QWidget::eventFilter(watched, event);
}

}  // namespace bv::wizard::qt
