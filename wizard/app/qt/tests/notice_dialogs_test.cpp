/*
 * Drives the start-up notices, the Options and About dialogs and the release fetch against a small
 * local HTTP server and a temporary registry. The dialogs are modal and block the call that opens
 * them, so a test first arms WhenShown with the clicks to make, then triggers the dialog, and
 * checks what was recorded once the call returns. Settings written before a window is built decide
 * which notices appear, and Option reads back what the dialogs stored.
 */
#include "wizard/app/qt/notice_dialogs.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include "platform/registry/testing/temp_registry.h"
#include "wizard/app/core/placeholder_pages.h"
#include "wizard/app/core/settings.h"
#include "wizard/app/core/wizard.h"
#include "wizard/app/qt/qt_wizard_context.h"
#include "wizard/app/qt/release_fetch.h"
#include "wizard/app/qt/wizard_window.h"

namespace bv::wizard::qt {
namespace {

// Answers every request with one canned response, or with nothing when it is empty.
class ReplyServer {
public:
    explicit ReplyServer(QByteArray response) : response_(std::move(response)) {
        server_.listen(QHostAddress::LocalHost);
        // One signal may stand for several waiting connections, so the loop drains the queue until
        // nextPendingConnection returns null. The count lets tests tell a request that was never
        // sent from one that was refused.
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                ++connections;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    request_ += s->readAll();
                    // The reply waits for the blank line that ends the request's head, since the
                    // head may arrive in pieces. With an empty response the connection stays open
                    // unanswered, which is what the timeout case needs.
                    if (!response_.isEmpty() && request_.contains("\r\n\r\n")) {
                        s->write(response_);
                        // Closes only after the pending bytes are written, so even the 1 MB reply
                        // is not cut short from this side.
                        s->disconnectFromHost();
                    }
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    std::string Url(const char* path = "/version.txt") const {
        return QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path).toStdString();
    }
    int connections = 0;

private:
    QTcpServer server_;
    QByteArray response_, request_;
};

// Builds a complete HTTP/1.1 reply. Without a Content-Length the end of the body is marked by the
// connection's close, so the client cannot know the size in advance and has to count the bytes as
// they come.
QByteArray Http(const QByteArray& body, const QByteArray& status = "200 OK", bool withLength = true) {
    QByteArray head = "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nConnection: close\r\n";
    if (withLength) head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return head + "\r\n" + body;
}

// Runs `act` on the modal dialog of type D once it shows (local event loops, such as the
// release check's, may run before it does); gives up after ten seconds (a loaded machine).
template <class D, class F>
void WhenShown(F act, int triesLeft = 1000) {
    // The timer fires inside whichever event loop is running, including the dialog's own, so this
    // has to be called before the code that blocks. A try every 10 ms, repeated up to 1000 times,
    // makes the ten seconds.
    QTimer::singleShot(10, [act, triesLeft] {
        if (auto* d = qobject_cast<D*>(QApplication::activeModalWidget())) {
            act(*d);
        } else if (triesLeft > 0) {
            WhenShown<D>(act, triesLeft - 1);
        } else {
            ADD_FAILURE() << "no dialog showed";
            // Closing whatever other dialog is up lets the blocked call return, so the test fails
            // instead of hanging.
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
        }
    });
}

class NoticeDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(reg_.ok()); }
    // The default "(absent)" tells a key that was never written from one stored as "False".
    std::string Option(const char* key) { return GetSetting(kOptionsSection, key, "(absent)"); }
    registry::testing::TempRegistry reg_;
    QtWizardContext ctx_;
};

TEST_F(NoticeDialogsTest, FetchAnswersOnlyAGoodReplyFromTheLoopback) {
    // 1 << 20 is 1048576 bytes, sixteen times the limit of 65536. With a length the announced
    // total already exceeds the limit; without one the received count has to.
    const QByteArray big(1 << 20, 'x');
    struct Case {
        const char* name;
        QByteArray response;
        std::optional<std::string> body;
        // A reply whose end is the connection's close may be asked for once more by Qt's
        // HTTP stack when the close meets the abort; never more.
        int maxConnections = 1;
    };
    const Case cases[] = {
        {"news", Http("5.1.0\r\nnews"), "5.1.0\r\nnews"},
        {"empty", Http(""), ""},
        {"error status", Http("5.1.0\r\nnews", "404 Not Found"), std::nullopt},
        {"1 MB with its length", Http(big), std::nullopt},
        {"1 MB without a length", Http(big, "200 OK", false), std::nullopt, 2},
        {"redirect off the loopback", "HTTP/1.1 302 Found\r\nLocation: http://192.0.2.1/v.txt\r\nContent-Length: 0\r\n\r\n",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyServer server(c.response);
        // An empty body and no body are different results here: the "empty" case expects a present
        // but empty string, the refused cases expect nullopt.
        EXPECT_EQ(FetchReleaseText(server.Url()), c.body);
        EXPECT_GE(server.connections, 1);
        EXPECT_LE(server.connections, c.maxConnections);
    }
    ReplyServer silent({});
    // The connection is accepted but never answered, so only the 200 ms timer can end the wait.
    EXPECT_EQ(FetchReleaseText(silent.Url(), std::chrono::milliseconds(200)), std::nullopt);
    // A port held by a socket that does not listen refuses the connection, and no other
    // test process running beside this one can take it meanwhile.
    const int held = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(held, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the zeroed address is 0, which asks the system to pick a free one; getsockname
    // then reads back which port it chose, in network byte order.
    ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(held, reinterpret_cast<sockaddr*>(&address), &length), 0);
    EXPECT_EQ(FetchReleaseText("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/version.txt"),
              std::nullopt);
    ::close(held);
}

TEST_F(NoticeDialogsTest, OnlyHttpsOrTheLoopbackMayBeContacted) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://releases.example/v.txt", true}, {"http://127.0.0.1:8/v", true},  {"http://localhost/v", true},
        {"http://[::1]/v", true},                  {"http://192.0.2.1/v", false},   {"http://releases.example/v", false},
        {"ftp://127.0.0.1/v", false},              {"file:///etc/passwd", false},   {"not an address", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(MayContact(QUrl(c.url)), c.allowed);
    }
    // MayContact turns this address down before a request is made, so the call returns at once and
    // needs no network.
    EXPECT_EQ(FetchReleaseText("http://192.0.2.1/v.txt"), std::nullopt);
}

// The window with the start-up notices, the release text at `versionAddress`.
std::unique_ptr<WizardWindow> NoticeWindow(QtWizardContext& ctx, const PageFactory& pages) {
    // The notices are installed through the window's before-load hook, so they are in place when
    // the constructor loads the frame. A release notice therefore runs inside this call, before
    // the window is returned. The empty MakeView leaves the pages as plain labels.
    return std::make_unique<WizardWindow>(
        ctx, pages, [&ctx] { return std::make_unique<Wizard>(ctx); }, WizardWindow::MakeView{}, nullptr,
        [&ctx](WizardWindow& w) {
            InstallStartupNotices(w.Frame(), ctx, &w, [](const std::string& url) { return FetchReleaseText(url); });
        });
}

TEST_F(NoticeDialogsTest, ANewerReleaseShowsItsNewsAsPlainTextWhileTheWindowLoads) {
    ReplyServer server(Http("5.1.0\r\n<b>news</b>"));
    SaveSetting(kOptionsSection, kVersionAddress, server.Url());
    PageFactory pages;
    RegisterPlaceholderPages(pages);
    QString title, news;
    // Armed before the window is built, because the dialog blocks the constructor. Capturing the
    // locals by reference works since they outlive that call; they are compared only after it
    // returns.
    WhenShown<ReleaseNoticeDialog>([&](ReleaseNoticeDialog& d) {
        title = d.windowTitle();
        news = d.News()->toPlainText();
        EXPECT_TRUE(d.News()->isReadOnly());
        EXPECT_EQ(d.DontTell()->text(), "&Don't tell me again");
        EXPECT_EQ(d.CloseButton()->text(), "&Close");
        d.DontTell()->click();
        d.CloseButton()->click();
    });
    auto window = NoticeWindow(ctx_, pages);
    EXPECT_EQ(title, "Brevant XML Data Binding Wizard - New Release");
    // The first line of the reply is the version and the rest is the news. The tags come back
    // literally, which shows that the text was not read as markup.
    EXPECT_EQ(news, "<b>news</b>");
    EXPECT_EQ(Option(kDisableShowVersion), "True");

    // Disabled now: the next start sends nothing.
    auto again = NoticeWindow(ctx_, pages);
    EXPECT_EQ(server.connections, 1);
}

TEST_F(NoticeDialogsTest, NoNoticeForTheSameReleaseOrAnOddReply) {
    PageFactory pages;
    RegisterPlaceholderPages(pages);
    // The first body names the version the About dialog shows, 5.0.8, so it is not newer. The
    // second mentions 5.1 but only inside markup, not as a first line holding a version.
    for (const QByteArray& body : {QByteArray("5.0.8\r\nnews"), QByteArray("<html><body>5.1</body></html>")}) {
        ReplyServer server(Http(body));
        SaveSetting(kOptionsSection, kVersionAddress, server.Url());
        auto window = NoticeWindow(ctx_, pages);  // a notice would block here
        // One connection shows that the reply was really fetched and then judged, rather than the
        // check being skipped.
        EXPECT_EQ(server.connections, 1);
        EXPECT_TRUE(window->Frame().Loaded());
    }
}

TEST_F(NoticeDialogsTest, TheDemoPromptShowsAtTheFirstActivationAndStoresItsBox) {
    PageFactory pages;
    RegisterPlaceholderPages(pages);
    {
        // No tour address: Yes could do nothing, so nothing asks (a prompt would block).
        auto bare = NoticeWindow(ctx_, pages);
        bare->Frame().Activated();
        // Still absent: without an address the activation neither asks nor writes the setting.
        EXPECT_EQ(Option(kDisableShowDemo), "(absent)");
    }
    SaveSetting(kOptionsSection, kDemoAddress, "https://tour.example/demo");
    // Building the window shows no prompt even with the address set; the prompt waits for the
    // activation below, so WhenShown can be armed after this line.
    auto window = NoticeWindow(ctx_, pages);
    QString title, text;
    WhenShown<DemoPromptDialog>([&](DemoPromptDialog& d) {
        title = d.windowTitle();
        text = d.TextLabel()->text();
        EXPECT_EQ(d.YesButton()->text(), "&Yes");
        EXPECT_EQ(d.NoButton()->text(), "&No");
        EXPECT_EQ(d.DontAsk()->text(), "&Don't ask me again");
        d.DontAsk()->click();
        // Answering No still stores the ticked box, and it keeps the test from opening the tour
        // address.
        d.NoButton()->click();
    });
    window->Frame().Activated();
    EXPECT_EQ(title, "Brevant XML Data Binding Wizard - Demo");
    EXPECT_TRUE(text.startsWith("Would you like to view the online demonstration?\n\nThis provides an introduction"));
    EXPECT_EQ(Option(kDisableShowDemo), "True");
    window->Frame().Activated();  // once only; a prompt would block here
}

// The boxes are phrased positively while the first two settings are phrased as Disable, so those
// are stored inverted: a ticked box 0 or 1 is "False" in the registry. Box 2 maps directly to
// kAlwaysSaveProject. Three rounds follow: OK with the first two boxes disabled, Cancel after a
// change, and OK after a change.
TEST_F(NoticeDialogsTest, TheOptionsButtonShowsTheOptionsAndOnlyOkStores) {
    SaveSetting(kOptionsSection, kDisableShowDemo, "True");
    PageFactory pages;
    RegisterPlaceholderPages(pages);
    auto window = NoticeWindow(ctx_, pages);
    window->show();
    // Without addresses the first two boxes are off and cannot be changed.
    WhenShown<OptionsDialog>([](OptionsDialog& d) {
        for (int i : {0, 1}) {
            EXPECT_FALSE(d.Box(i)->isChecked()) << i;
            EXPECT_FALSE(d.Box(i)->isEnabled()) << i;
            EXPECT_FALSE(d.Box(i)->toolTip().isEmpty()) << i;
        }
        EXPECT_TRUE(d.Box(2)->isEnabled());
        d.OkButton()->click();
    });
    window->OptionsButton()->click();
    // OK leaves the settings behind disabled boxes alone: the version key is still absent, not
    // "True" as an unticked box 0 would otherwise give, and the demo key keeps its value.
    EXPECT_EQ(Option(kDisableShowVersion), "(absent)");
    EXPECT_EQ(Option(kDisableShowDemo), "True");
    SaveSetting(kOptionsSection, kVersionAddress, "https://releases.example/version.txt");
    SaveSetting(kOptionsSection, kDemoAddress, "https://tour.example/demo");
    WhenShown<OptionsDialog>([](OptionsDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Wizard Options");
        EXPECT_EQ(d.Box(0)->text(), "Automatically Check for New &Versions at startup");
        // With an address present, an absent disable setting counts as enabled, so the box starts
        // ticked.
        EXPECT_TRUE(d.Box(0)->isChecked());
        EXPECT_FALSE(d.Box(1)->isChecked());  // DisableShowDemo is set
        EXPECT_TRUE(d.Box(3)->isChecked());
        d.Box(0)->click();
        d.CancelButton()->click();
    });
    window->OptionsButton()->click();
    // Box 0 was unticked before Cancel, so a stored "True" here would mean that Cancel had saved.
    EXPECT_EQ(Option(kDisableShowVersion), "(absent)");
    WhenShown<OptionsDialog>([](OptionsDialog& d) {
        d.Box(1)->click();
        d.Box(2)->click();
        EXPECT_EQ(d.OkButton()->text(), "&OK");
        d.OkButton()->click();
    });
    window->OptionsButton()->click();
    // Box 1 started unticked because the setting was "True"; the click ticks it, which stores
    // "False".
    EXPECT_EQ(Option(kDisableShowDemo), "False");
    EXPECT_EQ(Option(kAlwaysSaveProject), "True");
    // Box 0 was not touched this time, yet OK writes it because it is enabled now: ticked becomes
    // "False" where the key was absent before.
    EXPECT_EQ(Option(kDisableShowVersion), "False");
}

TEST_F(NoticeDialogsTest, AboutNamesTheProgramAndItsVersion) {
    WhenShown<AboutDialog>([](AboutDialog& d) {
        QStringList texts;
        // Gathers the label texts without relying on object names or order, so the dialog's layout
        // can change freely.
        for (QLabel* l : d.findChildren<QLabel*>()) texts << l->text();
        EXPECT_TRUE(texts.contains("Brevant XML Data Binding Wizard 2006"));
        EXPECT_TRUE(texts.contains("Version 5.0.8"));
        // Ends the modal dialog, so that ShowAboutDialog below can return.
        d.accept();
    });
    ShowAboutDialog(nullptr);
}

}  // namespace
}  // namespace bv::wizard::qt
