/*
 * Drives the widget with synthetic key, mouse, wheel and drag events and checks the editor's text
 * and positions, the scroll bars, and the pixels of grabbed images. The fixture gives each test a
 * fresh widget that is shown and has the focus, since key handling, the caret and painting depend
 * on both. Expected places are worked out from the cell size and the left margin and not written
 * as fixed pixels, because the system's fixed font differs between machines. For the same reason
 * glyph checks use thresholds and colour tolerances.
 */
#include "wizard/editor/qt/editor_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "platform/com/conversions.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/ui/headless_ui.h"
#include "platform/ui/qt/testing/test_artefacts.h"

namespace bv::editor::qt {
namespace {

std::string TextOf(Editor& ed) {
    com::NullableString s;
    ed.Text(false, &s);
    return s.str();
}

// Saves a grab under test-artefacts/editor/ of the build tree and gives it as an image.
QImage Grab(EditorWidget& w, const char* name) {
    // One format without alpha, so the colour checks read plain red, green and blue.
    QImage image = w.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ui::qt::testing::SaveTestArtefact(image, QString("editor/%1.png").arg(name));
    return image;
}

// Compares channel by channel, because smoothed glyph edges mix text and back colour. With a
// tolerance of 40, (215, 40, 40) still counts as red and (214, 0, 0) does not.
bool Near(QColor a, QColor b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Counts the pixels of `area` near `colour`.
int CountNear(const QImage& image, QRect area, QColor colour, int tolerance = 40) {
    int n = 0;
    // QRect's right and bottom are the last pixels inside the area, hence `<=` in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Near(image.pixelColor(x, y), colour, tolerance)) ++n;
    return n;
}

// Sets the current UI host and the tab length, then makes the widget through the factory, so each
// test also passes through name lookup.
class EditorWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_ = com::MakePtr<ui::HeadlessUiHost>();
        ui::SetCurrentUiHost(host_);
        SetTabLength(4);
        w_.reset(CreateEditorWidget("BVCodePad5.Editor"));
        ASSERT_NE(w_, nullptr);
        w_->resize(420, 300);
        w_->show();
        w_->setFocus();
        QApplication::setActiveWindow(w_.get());
        // Until the window is exposed there may be no paint and no focus, and the key and pixel
        // checks would depend on timing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w_.get()));
    }
    void TearDown() override {
        // The widget goes first, while the host it was made under is still the current one.
        w_.reset();
        ui::SetCurrentUiHost(nullptr);
    }
    Editor& Ed() { return w_->GetEditor(); }
    // The viewport point of the middle of cell (line, display column), 0-based.
    QPoint CellPoint(int line, int column) {
        // One pixel left of the middle, so the point lies in the left half of the cell, where a
        // click is expected to put the caret before the character. With cells 8 wide, column 3
        // gives 27 pixels from the text start.
        const QSize cell = w_->Cell();
        return {Ed().GetPainter().LeftMargin() + (column - Ed().FirstColumn()) * cell.width() + cell.width() / 2 - 1,
                (line - Ed().FirstLine()) * cell.height() + cell.height() / 2};
    }

    com::Ptr<ui::HeadlessUiHost> host_;
    std::unique_ptr<EditorWidget> w_;
};

TEST_F(EditorWidgetTest, FactoryKnowsBothNames) {
    // The third name is the second in lower case and covers the comparison without case.
    for (const char* name : {"BVCodePad5.Editor", "BVCODEPAD5LibCtl.Editor", "bvcodepad5libctl.editor"}) {
        std::unique_ptr<EditorWidget> w(CreateEditorWidget(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->objectName(), "BVCodePad5Editor");
    }
    EXPECT_EQ(CreateEditorWidget("BVCodePad5.Other"), nullptr);
}

TEST_F(EditorWidgetTest, LogPaneFollowsAppendsAndRefusesEdits) {
    std::unique_ptr<EditorWidget> w(CreateEditorWidget("BVCODEPAD5LibCtl.Editor"));
    w->resize(420, 300);
    w->show();
    w->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // Late bound, as the code generation page uses it.
    com::Ptr<Editor> log = w->Control();
    const com::Variant obj{com::Ptr<com::Dispatch>(log)};
    // -1 is the automation value for true.
    std::vector<com::Variant> readOnly{com::Variant(int32_t{-1})};
    com::CallMethod(obj, "New", readOnly);
    for (int i = 1; i <= 500; ++i) {
        std::vector<com::Variant> line{com::Variant("line " + std::to_string(i) + "\r\n")};
        com::CallMethod(obj, "Append", line);
    }
    Editor& ed = w->GetEditor();
    EXPECT_EQ(ed.LineCount(), 501);
    EXPECT_GE(ed.FirstLine() + ed.VisibleLines(), 501);  // the last line is in view
    QScrollBar* bar = w->verticalScrollBar();
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->maximum(), 501 - ed.VisibleLines());
    EXPECT_EQ(bar->value(), ed.FirstLine());
    EXPECT_EQ(bar->pageStep(), ed.VisibleLines());

    const std::string before = TextOf(ed);
    QApplication::clipboard()->setText("pasted");
    const int beeps = w->BeepCount();
    QTest::keyClicks(w.get(), "ab");
    QTest::keyClick(w.get(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(w.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(w.get(), Qt::Key_Return);
    // One beep for each refused key: a, b, Ctrl+V, Ctrl+Z and Enter. Taking the difference keeps
    // earlier beeps out of the count.
    EXPECT_EQ(w->BeepCount(), beeps + 5);
    EXPECT_EQ(TextOf(ed), before);

    QImage image = Grab(*w, "log_pane");
    // Text shows: dark glyph pixels in the text area on the white page.
    const int left = ed.GetPainter().LeftMargin();
    // More than 20 dark pixels prove that text was drawn; the exact number depends on the font.
    // The lowest 20 pixels are left out of the area.
    EXPECT_GT(CountNear(image, QRect(left, 0, 100, w->viewport()->height() - 20), Qt::black, 90), 20);
}

TEST_F(EditorWidgetTest, KeyedColoursSelectionAndMarginPaint) {
    Ed().Document().Colouring().Language().SetFolder("tests/fixtures/CPTemplates/");
    Ed().Document().Colouring().SetFileType(std::string("kw"));
    Ed().Append("if x\r\nif y");
    w_->viewport()->repaint();
    const QSize cell = w_->Cell();
    const int left = Ed().GetPainter().LeftMargin();
    QImage image = Grab(*w_, "keyword");
    // "if" with foreColor 255 (red) and backColor 65280 (green): a green cell, red glyphs.
    const QRect keyword(left, 0, 2 * cell.width(), cell.height());
    // A third of the cell area is enough, as the glyphs cover part of the back colour. The red
    // limit is low and its tolerance wide because thin strokes blend into the green.
    EXPECT_GT(CountNear(image, keyword, Qt::green), keyword.width() * keyword.height() / 3);
    EXPECT_GT(CountNear(image, keyword, Qt::red, 90), 3);
    // The margin: button face with the separator line in button shadow, left of the 20
    // pixels of page.
    const QPalette pal = w_->palette();
    const QColor face = pal.color(QPalette::Button), shadow = pal.color(QPalette::Mid);
    // Row 3 lies below the two lines of text, so no line number can cover the sampled pixels, and
    // the margin is shown to continue past the last line.
    EXPECT_TRUE(Near(image.pixelColor(left - 22, cell.height() * 3), face, 8));
    EXPECT_TRUE(Near(image.pixelColor(left - 21, cell.height() * 3), shadow, 8))
        << image.pixelColor(left - 21, cell.height() * 3).name().toStdString() << " " << shadow.name().toStdString()
        << " " << image.pixelColor(left - 20, cell.height() * 3).name().toStdString() << " " << left;
    EXPECT_TRUE(Near(image.pixelColor(left - 10, cell.height() * 3), pal.color(QPalette::Base), 8));

    // Selected, the keyword is white on black (with focus).
    Ed().SelectText(1, 1, 1, 3);
    w_->viewport()->repaint();
    image = Grab(*w_, "keyword_selected");
    // SelectText counts lines and columns from 1 and excludes the end column, so 1,1 to 1,3 covers
    // the two letters of "if".
    EXPECT_GT(CountNear(image, keyword, Qt::black), keyword.width() * keyword.height() / 3);
    EXPECT_GT(CountNear(image, keyword, Qt::white, 90), 3);
    // The selection has to replace the keyword's own back colour completely, so not one green
    // pixel may remain.
    EXPECT_EQ(CountNear(image, keyword, Qt::green), 0);
}

// Lines typed below a line that opens a comment are painted as comment at once, and as
// code again once the comment is closed above them.
TEST_F(EditorWidgetTest, TypedLinesArePaintedInTheBlockTheyAreIn) {
    Ed().Document().Colouring().Language().SetFolder("tests/fixtures/CPTemplates/");
    Ed().Document().Colouring().SetFileType(std::string("kw"));
    const QSize cell = w_->Cell();
    const int left = Ed().GetPainter().LeftMargin();
    // Looks at three cells, the length of "bcd" and "efg", so the blue back colour is counted
    // where there is text and not in the empty rest of the line.
    auto blueCells = [&](int line) {
        QImage image = Grab(*w_, "typed_comment");
        return CountNear(image, QRect(left, line * cell.height(), 3 * cell.width(), cell.height()), Qt::blue, 8);
    };
    const int whole = 3 * cell.width() * cell.height();
    // Painted after every key, as a window on screen is.
    auto type = [&](const QString& keys) {
        for (QChar c : keys) {
            // The line break is sent as the Return key, so the new line is made by the editor's
            // key handling, as it is for a user.
            if (c == '\n') QTest::keyClick(w_.get(), Qt::Key_Return);
            else QTest::keyClicks(w_.get(), QString(c));
            // Painting between the keys colours the half-typed text. Later keys then meet line
            // states that were stored before, and those have to be brought up to date, which one
            // paint at the end would not test.
            w_->viewport()->repaint();
        }
    };
    type("/* a\nbcd\nefg");
    EXPECT_GT(blueCells(1), whole / 2);
    EXPECT_GT(blueCells(2), whole / 2);
    // Closing the comment on line 0 repaints the lines below it as code.
    Ed().SelectText(1, 5, 1, 5);
    type("*/");
    EXPECT_EQ(blueCells(1), 0);
    EXPECT_EQ(blueCells(2), 0);
}

// The same with the shipped C++ file, auto-indent on and events between the keys: the
// comment's green glyphs and no black ones (the caret stands right of what is looked at).
TEST_F(EditorWidgetTest, ShippedCppCommentOnLinesTypedBelowIt) {
    Ed().Document().Colouring().Language().SetFolder("../CPTemplates/");
    Ed().Document().Colouring().SetFileType(std::string("cpp"));
    Ed().SetAutoIndent(true);
    const QSize cell = w_->Cell();
    const int left = Ed().GetPainter().LeftMargin();
    auto type = [&](const QString& keys) {
        for (QChar c : keys) {
            if (c == '\n') QTest::keyClick(w_.get(), Qt::Key_Return);
            else QTest::keyClicks(w_.get(), QString(c));
            // Runs the paints that are pending after the key instead of forcing a repaint of the
            // whole viewport as the test above does.
            QApplication::processEvents();
        }
    };
    type("int a; /* open\n  more words\nlast");
    QImage image = Grab(*w_, "typed_cpp_comment");
    for (int line : {1, 2}) {
        // Auto-indent puts two spaces before "last", so the five cells hold "  mor" and "  las".
        // The caret stands at column 6, outside the area, and cannot add black pixels.
        const QRect r(left, line * cell.height(), 5 * cell.width(), cell.height());
        EXPECT_GT(CountNear(image, r, QColor(0, 128, 0), 60), 5) << line;
        EXPECT_EQ(CountNear(image, r, Qt::black, 60), 0) << line;
    }
}

// Every character stands in its cell whatever the font's own advance is: with the
// default fixed font and with Liberation Mono, whose advance at these sizes is a fraction
// of a pixel off the cell, the glyphs of a long line (cut into coloured runs) repeat at
// exactly one cell, the caret after End stands right after the last one, and a click on
// a character puts the caret at it.
TEST_F(EditorWidgetTest, EveryCharacterStandsInItsCell) {
    ASSERT_TRUE(QFontDatabase::families().contains("Liberation Mono"))
        << "the fonts-liberation package is missing (scripts/bootstrap installs it)";
    // Wide enough for a long line, where a small error in the advance would add up to a visible
    // drift.
    w_->resize(900, 200);
    // A null family keeps the font from the constructor. That case has to come first, since
    // SetFont stays in effect for the following ones.
    struct Case {
        const char* family;
        int pixelSize;
    } cases[] = {{nullptr, 0}, {"Liberation Mono", 13}, {"Liberation Mono", 15}, {"Liberation Mono", 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family ? c.family : "default");
        if (c.family) {
            QFont f(c.family);
            f.setPixelSize(c.pixelSize);
            w_->SetFont(f);
        }
        const QSize cell = w_->Cell();
        const int left = Ed().GetPainter().LeftMargin();
        // At most 70 characters, with two cells kept free on the right for the caret and for the
        // sample of the page colour.
        const int n = std::min(70, (w_->viewport()->width() - left) / cell.width() - 2);
        // "H" in runs of code and of keywords with their own back colour: "ifH" is one word.
        std::string text;
        for (int i = 0; i < n; ++i) text += 'H';
        // Three characters are replaced by three, so the length stays `n`: at 10 there is a space,
        // and "if" takes columns 11 and 12. The check keeps the replacement inside a shorter line.
        for (int at : {10, 30, 50})
            if (at + 2 < n) text.replace(static_cast<size_t>(at), 3, " if");
        Ed().New();
        Ed().Document().Colouring().Language().SetFolder("tests/fixtures/CPTemplates/");
        Ed().Document().Colouring().SetFileType(std::string("kw"));
        Ed().Append(text);
        QTest::keyClick(w_.get(), Qt::Key_Home);
        QTest::keyClick(w_.get(), Qt::Key_End);
        w_->viewport()->repaint();
        QImage image = Grab(*w_, "cells");
        // Column n + 1 is past the last character and past the caret at column n, so it shows the
        // bare page.
        const QColor page = image.pixelColor(left + (n + 1) * cell.width(), cell.height() / 2);
        // The ink of one cell: the columns (relative to the cell) that hold a glyph pixel.
        auto ink = [&](int k) {
            // Each pixel column is noted once, at its first differing pixel. Equal lists for two
            // cells mean that the glyph stands at the same offset in both.
            std::vector<int> cols;
            for (int dx = 0; dx < cell.width(); ++dx)
                for (int y = 0; y < cell.height(); ++y)
                    if (!Near(image.pixelColor(left + k * cell.width() + dx, y), page, 60)) {
                        cols.push_back(dx);
                        break;
                    }
            return cols;
        };
        const std::vector<int> first = ink(0);
        ASSERT_FALSE(first.empty());
        // Compares an H just with the first H, and only where another H precedes it; the letters
        // of " if" and the H right after them are left out.
        for (int k = 1; k < n; ++k)
            if (text[static_cast<size_t>(k)] == 'H' && text[static_cast<size_t>(k) - 1] == 'H') {
                EXPECT_EQ(ink(k), first) << "cell " << k;
            }
        EXPECT_EQ(w_->CaretRect().left(), left + n * cell.width());
        QTest::mouseClick(w_->viewport(), Qt::LeftButton, {}, CellPoint(0, n - 5));
        // CellPoint counts from 0 and CursorCol from 1: for 70 characters the click is on column
        // 65 and the result is 66.
        EXPECT_EQ(Ed().CursorCol(), n - 4);
    }
}

TEST_F(EditorWidgetTest, KeySequencesEditTheText) {
    Ed().SetAutoIndent(true);
    QTest::keyClicks(w_.get(), "  ab");
    QTest::keyClick(w_.get(), Qt::Key_Return);
    EXPECT_EQ(TextOf(Ed()), "  ab\r\n  ");
    EXPECT_EQ(Ed().Caret(), (TextPosition{2, 1}));
    QTest::keyClicks(w_.get(), "cd");
    QTest::keyClick(w_.get(), Qt::Key_Backspace);
    EXPECT_EQ(TextOf(Ed()), "  ab\r\n  c");
    // Shift+Up selects back to line 0; Tab indents both lines.
    QTest::keyClick(w_.get(), Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(w_.get(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(Ed().SelectionEnd().line, 0);
    QTest::keyClick(w_.get(), Qt::Key_End);
    QTest::keyClick(w_.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(w_.get(), Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyClick(w_.get(), Qt::Key_Tab);
    EXPECT_EQ(TextOf(Ed()), "\t  ab\r\n\t  c");
    QTest::keyClick(w_.get(), Qt::Key_Z, Qt::ControlModifier);
    // One undo takes the tab off both lines, so indenting a block is a single step, and one redo
    // puts it back.
    EXPECT_EQ(TextOf(Ed()), "  ab\r\n  c");
    QTest::keyClick(w_.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(TextOf(Ed()), "\t  ab\r\n\t  c");
    // Backtab (Shift+Tab) is the editor's too.
    Ed().SelectText(1, 1, 2, 5);
    // Sent in the form Qt uses for Shift+Tab. The focus check below shows that neither Tab nor
    // Backtab moved on to another widget.
    QTest::keyClick(w_.get(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(TextOf(Ed()), "  ab\r\n  c");
    EXPECT_TRUE(w_->hasFocus());
    // Cut and paste through the clipboard, which holds "\n" line ends.
    Ed().SelectText(1, 3, 2, 3);
    QTest::keyClick(w_.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "ab\n  ");
    EXPECT_EQ(TextOf(Ed()), "  c");
    QTest::keyClick(w_.get(), Qt::Key_End);
    QTest::keyClick(w_.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(TextOf(Ed()), "  cab\r\n  ");
    // Mixes three kinds of line end. Each counts as one break, so the two lines present grow to
    // five.
    QApplication::clipboard()->setText("1\r\n2\r3\n4");
    QTest::keyClick(w_.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Ed().LineCount(), 5);
    // Characters arrive one code point at a time.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("é€"));
    QApplication::sendEvent(w_.get(), &typed);
    // Six bytes of UTF-8: one for "4", two for "é" and three for "€". The event has key code 0, so
    // it takes the text path of HandleKey.
    EXPECT_EQ(TextOf(Ed()).substr(TextOf(Ed()).size() - 6), "4é€");
    EXPECT_TRUE(w_->CaretShown());
    EXPECT_EQ(w_->CaretRect().width(), 2);
    // Insert switches to overwrite mode, in which the caret covers a whole cell.
    QTest::keyClick(w_.get(), Qt::Key_Insert);
    EXPECT_EQ(w_->CaretRect().width(), w_->Cell().width());
}

TEST_F(EditorWidgetTest, ClickMovesTheCaretAndADragSelects) {
    Ed().Append("alpha beta\r\ngamma delta\r\nlast");
    // Sent straight to the viewport, so that no two presses become a double click.
    auto mouse = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        // Qt wants the button that caused the event, which a move does not have, and apart from it
        // the buttons held afterwards, which is none for a release.
        QMouseEvent e(type, QPointF(at), w_->viewport()->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w_->viewport(), &e);
    };
    mouse(QEvent::MouseButtonPress, CellPoint(1, 3), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, CellPoint(1, 3), Qt::NoButton);
    EXPECT_EQ(Ed().Caret(), (TextPosition{3, 1}));
    mouse(QEvent::MouseButtonPress, CellPoint(0, 1), Qt::LeftButton);
    EXPECT_TRUE(Ed().MouseSelecting());
    mouse(QEvent::MouseMove, CellPoint(1, 5), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, CellPoint(1, 5), Qt::NoButton);
    EXPECT_EQ(Ed().SelectionStart(), (TextPosition{1, 0}));
    EXPECT_EQ(Ed().SelectionEnd(), (TextPosition{5, 1}));
    EXPECT_FALSE(Ed().MouseSelecting());
    mouse(QEvent::MouseButtonPress, CellPoint(2, 1), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, CellPoint(2, 1), Qt::NoButton);
    // A double click follows a full press and release, as Qt delivers it. The word under the
    // pointer, "last", becomes the selection.
    mouse(QEvent::MouseButtonDblClick, CellPoint(2, 1), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, CellPoint(2, 1), Qt::NoButton);
    com::NullableString sel;
    Ed().Selected(false, &sel);
    EXPECT_EQ(sel.str(), "last");
    // The pointer over the gutter and the selection.
    mouse(QEvent::MouseMove, QPoint(Ed().GetPainter().LeftMargin() - 5, 5), Qt::NoButton);
    EXPECT_EQ(w_->viewport()->cursor().shape(), Qt::PointingHandCursor);
    mouse(QEvent::MouseMove, CellPoint(2, 2), Qt::NoButton);
    EXPECT_EQ(w_->viewport()->cursor().shape(), Qt::ArrowCursor);
    mouse(QEvent::MouseMove, CellPoint(0, 2), Qt::NoButton);
    EXPECT_EQ(w_->viewport()->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(EditorWidgetTest, WheelScrollsAndBarsFollowTheLineCount) {
    for (int lines : {10, 200}) {
        SCOPED_TRACE(lines);
        Ed().New();
        std::string text;
        for (int i = 0; i < lines; ++i) text += "row\r\n";
        // Drops the final line break, which would otherwise add an empty line and make 11 or 201
        // lines.
        text.resize(text.size() - 2);
        Ed().Append(text);
        // Goes back to the top, as appending leaves the view at the end.
        Ed().SelectText(1, 1, 1, 1);
        QScrollBar* bar = w_->verticalScrollBar();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->isEnabled(), lines > Ed().VisibleLines());
        if (lines == 200) {
            EXPECT_EQ(bar->maximum(), 200 - Ed().VisibleLines());
            // An angle of -120 is one notch towards the user, which scrolls down by the system's
            // number of lines.
            QWheelEvent wheel(QPointF(50, 50), w_->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w_->viewport(), &wheel);
            EXPECT_EQ(Ed().FirstLine(), QApplication::wheelScrollLines());
            EXPECT_EQ(bar->value(), Ed().FirstLine());
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            // The editor pages by one line less than it shows, although the bar's page step is the
            // full number. The bar must end at the editor's position and not at the one Qt worked
            // out.
            EXPECT_EQ(Ed().FirstLine(), QApplication::wheelScrollLines() + Ed().VisibleLines() - 1);
            EXPECT_EQ(bar->value(), Ed().FirstLine());
        }
    }
}

TEST_F(EditorWidgetTest, CompletionPopupAcceptsWithTab) {
    Ed().SetIntelliSense(true);
    // Given out of order and in mixed case; the list shows alpha, Beta, Zeta, sorted without
    // regard to case.
    Ed().AddIntelliGroup("obj", ".", {"Zeta", "alpha", "Beta"});
    QTest::keyClicks(w_.get(), "obj.");
    ASSERT_TRUE(Ed().CompletionShown());
    QListWidget* list = w_->CompletionList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "alpha");
    EXPECT_EQ(list->item(2)->text(), "Zeta");
    const QRect screen = w_->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(list->geometry())) << list->geometry().x() << "," << list->geometry().y();
    // Sent to the popup, where real keys arrive while it is open. The event filter passes them on,
    // so Down selects Beta and Tab inserts it after "obj.".
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(TextOf(Ed()), "obj.Beta");
}

TEST_F(EditorWidgetTest, DropEventInsertsTheText) {
    Ed().Append("abcdef");
    QMimeData mime;
    mime.setText("XY\nZ");
    // The left half of column 3, so the drop falls between "c" and "d".
    const QPoint at = CellPoint(0, 3);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w_->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent over(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w_->viewport(), &over);
    EXPECT_TRUE(over.isAccepted());
    // The caret follows the drag and shows where the text would go in.
    EXPECT_EQ(Ed().Caret(), (TextPosition{3, 0}));
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w_->viewport(), &drop);
    EXPECT_EQ(TextOf(Ed()), "abcXY\r\nZdef");
    // The source offers both actions and Ctrl is not held, so the drop is a move. The inserted
    // text stays selected, with its line end now "\r\n".
    EXPECT_EQ(drop.dropAction(), Qt::MoveAction);
    com::NullableString sel;
    Ed().Selected(false, &sel);
    EXPECT_EQ(sel.str(), "XY\r\nZ");

    // Read-only refuses the drag at the enter event, even when the source offers just a copy.
    Ed().SetReadOnly(true);
    QDragEnterEvent refused(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w_->viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

}  // namespace
}  // namespace bv::editor::qt
