// The editor widget offscreen on a 100,000-line log, beside a QPlainTextEdit holding the
// same text with a QSyntaxHighlighter: opening and painting the last page, and keystrokes
// at line 50,000 (each sent, then the viewport repainted). Prints the figures; no targets
// are checked here.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/com/nullable_string.h"
#include "wizard/editor/qt/editor_widget.h"
#include "bench/editor/log_lines.h"

namespace {

using bv::bench::LogLine;


// Keywords of the log in blue, as the editor's C++ colouring shows "class".
class Highlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& text) override {
        static const QRegularExpression words(QStringLiteral("\\b(class|for|if|int|return)\\b"));
        QTextCharFormat blue;
        blue.setForeground(Qt::blue);
        for (auto it = words.globalMatch(text); it.hasNext();) {
            auto m = it.next();
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), blue);
        }
    }
};

// Counts the paint events a widget gets, to show the repaints really paint.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Shows a window and waits until it is exposed, so that repaints paint.
void ShowExposed(QWidget& w) {
    w.show();
    QElapsedTimer t;
    t.start();
    while ((!w.windowHandle() || !w.windowHandle()->isExposed()) && t.elapsed() < 5000) QApplication::processEvents();
    QApplication::processEvents();
}

struct Stats {
    double median = 0, worst = 0;
};

Stats Of(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

// Types 200 characters; `ms` gets each keystroke with its repaint, `sendMs` the sending alone.
void Type(QWidget* target, QWidget* viewport, std::vector<double>& ms, std::vector<double>& sendMs) {
    QElapsedTimer t;
    for (int i = 0; i < 200; ++i) {
        t.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(target, &press);
        sendMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        viewport->repaint();
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const std::string path = "/tmp/bv_editor_widget_bench_" + std::to_string(getpid()) + ".cpp";
    {
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 100000; ++i) out << LogLine(i) << "\r\n";
    }

    // Ours: open with C++ colouring, then the last page.
    bv::editor::qt::EditorWidget ours;
    ours.resize(800, 600);
    ShowExposed(ours);
    QElapsedTimer t;
    t.start();
    ours.GetEditor().Open(bv::com::NullableString(path), bv::com::NullableString(std::string("cpp")));
    ours.GetEditor().Execute(bv::editor::EditorCommand::DocumentEnd);
    ours.viewport()->repaint();
    const double oursOpen = static_cast<double>(t.nsecsElapsed()) / 1e6;

    QPlainTextEdit peer;
    peer.resize(800, 600);
    ShowExposed(peer);
    t.start();
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::ReadOnly);
    peer.setPlainText(QString::fromUtf8(file.readAll()));
    new Highlighter(peer.document());
    peer.moveCursor(QTextCursor::End);
    peer.viewport()->repaint();
    const double peerOpen = static_cast<double>(t.nsecsElapsed()) / 1e6;

    auto paintOnly = [](QWidget* viewport) {
        std::vector<double> ms;
        QElapsedTimer t;
        for (int i = 0; i < 50; ++i) {
            t.start();
            viewport->repaint();
            ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    };
    std::vector<double> oursKeys, peerKeys, oursSend, peerSend;
    PaintCounter oursPaints, peerPaints;
    ours.viewport()->installEventFilter(&oursPaints);
    peer.viewport()->installEventFilter(&peerPaints);
    ours.setFocus();
    ours.GetEditor().SelectText(50000, 1, 50000, 1);
    Type(&ours, ours.viewport(), oursKeys, oursSend);

    peer.setFocus();
    QTextCursor c(peer.document()->findBlockByNumber(49999));
    peer.setTextCursor(c);
    Type(&peer, peer.viewport(), peerKeys, peerSend);
    const double oursPaint = paintOnly(ours.viewport()), peerPaint = paintOnly(peer.viewport());
    std::remove(path.c_str());
    std::printf("paint events while typing: %d and %d\n", oursPaints.paints, peerPaints.paints);

    const Stats o = Of(oursKeys), p = Of(peerKeys);
    std::printf("| case | editor widget | QPlainTextEdit + highlighter |\n|---|---|---|\n");
    std::printf("| open the log and paint its last page | %.1f ms | %.1f ms |\n", oursOpen, peerOpen);
    std::printf("| keystroke at line 50,000, median | %.3f ms | %.3f ms |\n", o.median, p.median);
    std::printf("| keystroke at line 50,000, worst of 200 | %.3f ms | %.3f ms |\n", o.worst, p.worst);
    std::printf("| the key event alone, median | %.3f ms | %.3f ms |\n", Of(oursSend).median, Of(peerSend).median);
    std::printf("| repaint of the page alone, median | %.3f ms | %.3f ms |\n", oursPaint, peerPaint);
    return 0;
}
