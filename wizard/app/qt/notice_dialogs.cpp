#include "wizard/app/qt/notice_dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/version.h"
#include "platform/ui/qt/field_binding.h"
#include "wizard/app/core/procedures.h"

namespace bv::wizard::qt {
namespace {

// Texts keep CR LF line ends; Qt wants LF.
QString Lines(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace("\r\n", "\n");
    return s;
}

QPushButton* AddButton(QDialog* dialog, QHBoxLayout* row, const char* text, const char* name) {
    auto* b = new QPushButton(QString::fromUtf8(text), dialog);
    b->setObjectName(name);
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

}  // namespace

OptionsDialog::OptionsDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("WizardOptions");
    setWindowTitle(kOptionsCaption);
    auto* layout = new QVBoxLayout(this);
    const auto fields = form_.Boxes();
    for (int i = 0; i < 4; ++i) {
        boxes_[i] = new QCheckBox(QString::fromUtf8(OptionsForm::kCaptions[static_cast<size_t>(i)]), this);
        ui::qt::BindCheckBox(*fields[static_cast<size_t>(i)], boxes_[i]);
        layout->addWidget(boxes_[i]);
    }
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    ok_ = AddButton(this, row, "&OK", "ok");
    ok_->setDefault(true);
    cancel_ = AddButton(this, row, "&Cancel", "cancel");
    layout->addLayout(row);
    form_.Load();
    for (int i = 0; i < 4; ++i) {
        boxes_[i]->setEnabled(fields[static_cast<size_t>(i)]->Enabled());
        if (!boxes_[i]->isEnabled()) boxes_[i]->setToolTip("No address is set for this in the wizard's settings");
    }
    connect(ok_, &QPushButton::clicked, this, [this] {
        form_.Ok();
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

OptionsDialog::~OptionsDialog() {
    for (QCheckBox* box : boxes_) delete box;
}

DemoPromptDialog::DemoPromptDialog(WizardContext& ctx, QWidget* owner) : QDialog(owner) {
    setObjectName("DemoPrompt");
    setWindowTitle(kDemoTitle);
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(Lines(kDemoText), this);
    text_->setTextFormat(Qt::PlainText);
    layout->addWidget(text_);
    dontAsk_ = new QCheckBox(kDemoDontAsk, this);
    ui::qt::BindCheckBox(prompt_.dontAsk, dontAsk_);
    layout->addWidget(dontAsk_);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    yes_ = AddButton(this, row, "&Yes", "yes");
    yes_->setDefault(true);
    no_ = AddButton(this, row, "&No", "no");
    layout->addLayout(row);
    connect(yes_, &QPushButton::clicked, this, [this, &ctx] {
        prompt_.Answer(ctx, true);
        accept();
    });
    connect(no_, &QPushButton::clicked, this, [this, &ctx] {
        prompt_.Answer(ctx, false);
        accept();
    });
}

DemoPromptDialog::~DemoPromptDialog() { delete dontAsk_; }

ReleaseNoticeDialog::ReleaseNoticeDialog(const std::string& news, QWidget* owner) : QDialog(owner), notice_(news) {
    setObjectName("ReleaseNotice");
    setWindowTitle(kReleaseTitle);
    auto* layout = new QVBoxLayout(this);
    news_ = new QPlainTextEdit(this);
    news_->setPlainText(Lines(notice_.news.Text()));
    news_->setReadOnly(true);
    layout->addWidget(news_);
    dontTell_ = new QCheckBox(kReleaseDontTell, this);
    ui::qt::BindCheckBox(notice_.dontTell, dontTell_);
    layout->addWidget(dontTell_);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    close_ = AddButton(this, row, "&Close", "close");
    close_->setDefault(true);
    layout->addLayout(row);
    connect(close_, &QPushButton::clicked, this, [this] {
        notice_.Close();
        accept();
    });
}

ReleaseNoticeDialog::~ReleaseNoticeDialog() { delete dontTell_; }

AboutDialog::AboutDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("About");
    setWindowTitle(QString("About ") + kBaseCaption);
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(kBaseCaption, this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    layout->addWidget(caption);
    layout->addWidget(new QLabel(QString("Version ") + kVersionText, this));
    layout->addWidget(new QLabel("Turns an XML schema into a library of classes that read and write its documents.", this));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    QPushButton* ok = AddButton(this, row, "&OK", "ok");
    ok->setDefault(true);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void ShowOptionsDialog(QWidget* owner) {
    OptionsDialog d(owner);
    d.exec();
}

void ShowDemoPrompt(WizardContext& ctx, QWidget* owner) {
    DemoPromptDialog d(ctx, owner);
    d.exec();
}

void ShowReleaseNotice(const std::string& news, QWidget* owner) {
    ReleaseNoticeDialog d(news, owner);
    d.exec();
}

void ShowAboutDialog(QWidget* owner) {
    AboutDialog d(owner);
    d.exec();
}

void InstallStartupNotices(WizardFrame& frame, WizardContext& ctx, QWidget* owner, FetchText fetch) {
    frame.onFirstActivation = [&ctx, owner] {
        if (DemoPromptWanted()) ShowDemoPrompt(ctx, owner);
    };
    frame.releaseCheck = [owner, fetch = std::move(fetch)] {
        CheckForNewRelease(fetch, [owner](const std::string& news) { ShowReleaseNotice(news, owner); });
    };
}

}  // namespace bv::wizard::qt
