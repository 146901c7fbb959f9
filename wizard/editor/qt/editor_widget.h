// The editor control as a Qt widget: it draws what the editor's painting gives, forwards
// keys, mouse, wheel, scroll bars, focus and drag and drop to the editor, and gives the
// editor its clipboard, caret, timer, beep and completion list.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QTimer>
#include <memory>
#include <string>

#include "platform/com/ptr.h"
#include "wizard/editor/editor.h"

class QListWidget;

namespace bv::editor::qt {

class EditorWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit EditorWidget(QWidget* parent = nullptr);
    ~EditorWidget() override;

    Editor& GetEditor() noexcept { return *editor_; }
    // The editor as a late-bound object, for the program that hosts the widget.
    com::Ptr<Editor> Control() const { return editor_; }
    int BeepCount() const noexcept { return beeps_; }
    QListWidget* CompletionList() const noexcept { return list_; }
    // The cell is the font's line height by the whole-pixel advance of 'x'; every
    // character is drawn in its own cell.
    QSize Cell() const noexcept { return {charWidth_, lineHeight_}; }
    void SetFont(const QFont& font);
    // The caret as painted: where, and whether it shows.
    QRect CaretRect() const;
    bool CaretShown() const;
    // Runs a key press through the editor: the completion list and key table first, then
    // the characters one code point at a time.
    void HandleKey(QKeyEvent* event);

    // Colours: a COLORREF has red in its low byte.
    static QColor ToQColor(ColourRef c);
    static ColourRef FromQColor(const QColor& c);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void scrollContentsBy(int, int) override {}
    bool focusNextPrevChild(bool) override { return false; }  // the editor keeps Tab and Backtab
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class View;
    friend class View;
    void BarAction(bool vertical, int action);
    void ShowList(const std::vector<std::string>& items, int32_t selected, int32_t x, int32_t y);
    void UpdateCursor();

    QFont font_;
    int charWidth_ = 8, lineHeight_ = 16, ascent_ = 12;
    std::shared_ptr<View> view_;
    com::Ptr<Editor> editor_;
    QTimer timer_;
    QListWidget* list_ = nullptr;
    QPoint caretPos_;
    bool caretPlaced_ = false;
    int beeps_ = 0;
};

// The wizard's control factory: an editor widget for "BVCodePad5.Editor" or
// "BVCODEPAD5LibCtl.Editor" (any case), none for another name.
EditorWidget* CreateEditorWidget(const std::string& progId, QWidget* parent = nullptr);

}  // namespace bv::editor::qt
