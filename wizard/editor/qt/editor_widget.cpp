/*
 * Puts an Editor into a Qt scroll area. Qt events are turned into the editor's key codes, modifier
 * bits and pointer calls; the editor works on its own state and answers through its View, which
 * moves the bars and the caret, runs the timer, the clipboard and the completion list, and marks
 * parts of the viewport for repaint. Drawing comes later, when paintEvent asks the editor for
 * spans and lays them out in cells. The cell size links both sides, so the font is measured before
 * the editor is made. Destruction detaches the View.
 */
#include "wizard/editor/qt/editor_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

namespace bv::editor::qt {
namespace {

// Gives 0 for a key without a mapping, such as a digit. HandleKey then skips the key table and
// passes the event's text on as characters.
int32_t VirtualKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::Prior;
    case Qt::Key_PageDown: return vk::Next;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    case Qt::Key_F2: return vk::F2;
    default: break;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    return 0;
}

// Qt reports Shift+Tab as a key of its own, which VirtualKey folds into Tab. Shift is therefore
// forced for it here, or it would look like a plain Tab.
uint32_t Modifiers(Qt::KeyboardModifiers m, int qtKey) {
    uint32_t r = 0;
    if (m & Qt::ShiftModifier || qtKey == Qt::Key_Backtab) r |= kShift;
    if (m & Qt::ControlModifier) r |= kCtrl;
    if (m & Qt::AltModifier) r |= kAlt;
    return r;
}

// The 31 system colours from the palette: the named ones by their role, the others by the
// nearest one.
SystemColours PaletteColours(const QPalette& p) {
    using R = QPalette::ColorRole;
    // The index is the system colour number, so the order matters: 5 is Base, 8 Text, 15 Button
    // and 16 Mid, which are the four that ColourByIndex reads.
    const R roles[31] = {R::Button,      R::Window,    R::Highlight,       R::Mid,        R::Window,
                         R::Base,        R::Shadow,    R::WindowText,      R::Text,       R::HighlightedText,
                         R::Window,      R::Window,    R::Dark,            R::Highlight,  R::HighlightedText,
                         R::Button,      R::Mid,       R::PlaceholderText, R::ButtonText, R::PlaceholderText,
                         R::Light,       R::Shadow,    R::Midlight,        R::ToolTipText, R::ToolTipBase,
                         R::Window,      R::Link,      R::Highlight,       R::Mid,        R::Highlight,
                         R::Window};
    SystemColours t{};
    for (size_t i = 0; i < t.size(); ++i) t[i] = EditorWidget::FromQColor(p.color(QPalette::Active, roles[i]));
    // The loop reads the Active group, which has no disabled text colour; entry 17 is taken from
    // the Disabled group instead.
    t[17] = EditorWidget::FromQColor(p.color(QPalette::Disabled, R::Text));
    return t;
}

}  // namespace

QColor EditorWidget::ToQColor(ColourRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
ColourRef EditorWidget::FromQColor(const QColor& c) {
    return static_cast<ColourRef>(c.red()) | (static_cast<ColourRef>(c.green()) << 8) |
           (static_cast<ColourRef>(c.blue()) << 16);
}

// The editor's window, as the editor sees it. It may outlive the widget (the editor is a
// shared object); then it does nothing.
class EditorWidget::View : public EditorView {
public:
    explicit View(EditorWidget* w) : w_(w) {}
    // Called by the widget's destructor. From then on sizes fall back to fixed values and a drag
    // gives None, while the clipboard calls still work, as they need no widget.
    void Detach() { w_ = nullptr; }

    void RepaintLines(int32_t first, int32_t last, bool) override {
        if (!w_) return;
        if (!w_->editor_) return w_->viewport()->update();
        const int32_t top = std::max(first - w_->editor_->FirstLine(), 0);
        const int32_t bottom = last - w_->editor_->FirstLine();
        if (bottom < top) return;
        w_->viewport()->update(QRect(0, top * w_->lineHeight_, w_->viewport()->width(),
                                     (bottom - top + 1) * w_->lineHeight_));
    }
    void RepaintAll(bool) override {
        if (w_) w_->viewport()->update();
    }
    void ScrollBy(int32_t, int32_t) override {}  // the editor repaints after every scroll
    // Copies the editor's scroll state to a bar. A range of 0 to 500 with a page of 20 gives a
    // maximum of 481, from where the last page shows 481 to 500.
    void SetScrollBar(bool vertical, const ScrollBarState& s) override {
        if (!w_) return;
        QScrollBar* bar = vertical ? w_->verticalScrollBar() : w_->horizontalScrollBar();
        // Without the block, setRange and setValue would emit rangeChanged and valueChanged back
        // into the scroll area while the state is half copied.
        const QSignalBlocker block(bar);
        // A Win32 range counts the page in; Qt's maximum is the last first position.
        bar->setRange(s.min, std::max(s.min, s.max - std::max(s.page, 1) + 1));
        bar->setPageStep(std::max(s.page, 1));
        bar->setSingleStep(1);
        bar->setValue(s.pos);
        bar->setEnabled(s.enabled);
    }
    void PlaceCaret(int32_t x, int32_t y) override {
        if (!w_) return;
        // Taken before the position changes: the old place has to be repainted to erase the caret
        // there, the new one to draw it.
        const QRect old = w_->CaretRect();
        w_->caretPos_ = {x, y};
        w_->caretPlaced_ = true;
        w_->viewport()->update(old);
        w_->viewport()->update(w_->CaretRect());
    }
    void HideCaret() override {
        if (!w_) return;
        w_->caretPlaced_ = false;
        w_->viewport()->update(w_->CaretRect());
    }
    void Beep() override {
        if (!w_) return;
        ++w_->beeps_;
        QApplication::beep();
    }
    int32_t ClientWidth() const override { return w_ ? w_->viewport()->width() : 0; }
    int32_t ClientHeight() const override { return w_ ? w_->viewport()->height() : 0; }
    int32_t CharWidth() const override { return w_ ? w_->charWidth_ : 8; }
    int32_t LineHeight() const override { return w_ ? w_->lineHeight_ : 16; }
    // Converts the palette again only when its cache key has changed, and otherwise returns the
    // stored table; that is why the cache members are mutable in a const method.
    SystemColours SystemColourTable() const override {
        if (!w_) return NullView().SystemColourTable();
        if (w_->palette().cacheKey() != paletteKey_) {
            colours_ = PaletteColours(w_->palette());
            paletteKey_ = w_->palette().cacheKey();
        }
        return colours_;
    }
    void SetClipboardText(const std::string& text) override {
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    }
    std::string ClipboardText() const override { return QGuiApplication::clipboard()->text().toStdString(); }
    // exec returns once the drag has ended, and its result tells the editor what the target did; a
    // cancelled drag gives None. The drag object owns the mime data, so nothing is deleted here.
    DropEffect DoDrag(const std::string& text, bool allowMove) override {
        if (!w_) return DropEffect::None;
        auto* drag = new QDrag(w_);
        auto* mime = new QMimeData;
        mime->setText(QString::fromStdString(text));
        drag->setMimeData(mime);
        // Without allowMove the target cannot choose a move. With it both are offered and move is
        // the default.
        const Qt::DropAction done = drag->exec(allowMove ? Qt::CopyAction | Qt::MoveAction : Qt::CopyAction,
                                               allowMove ? Qt::MoveAction : Qt::CopyAction);
        return done == Qt::MoveAction ? DropEffect::Move : done == Qt::CopyAction ? DropEffect::Copy : DropEffect::None;
    }
    void StartSelectionTimer() override {
        if (w_) w_->timer_.start();
    }
    void StopSelectionTimer() override {
        if (w_) w_->timer_.stop();
    }
    void ShowCompletion(const std::vector<std::string>& items, int32_t selected, int32_t x, int32_t y) override {
        if (w_) w_->ShowList(items, selected, x, y);
    }
    // The list is made at the first ShowList, so until then there is nothing to select or hide.
    void SelectCompletion(int32_t selected) override {
        if (w_ && w_->list_) w_->list_->setCurrentRow(selected);
    }
    void HideCompletion() override {
        if (w_ && w_->list_) w_->list_->hide();
    }

private:
    EditorWidget* w_;
    mutable qint64 paletteKey_ = -1;
    mutable SystemColours colours_{};
};

// The order matters at the end: SetFont measures the cell, then the view is made, then the editor
// that receives it and may ask it for sizes at once.
EditorWidget::EditorWidget(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName("BVCodePad5Editor");
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Bars that stay visible keep the viewport's size independent of the line count; a bar that is
    // not needed is disabled through SetScrollBar instead.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setMouseTracking(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);

    // "Courier" at 10 points: the system's fixed font.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(10);
    SetFont(fixed);

    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, [this] { editor_->OnTimer(); });
    // actionTriggered reports what the user did to the bar. Positions set by SetScrollBar do not
    // raise it, so the editor's own scrolling does not come back as a request.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int a) { BarAction(true, a); });
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, [this](int a) { BarAction(false, a); });

    view_ = std::make_shared<View>(this);
    editor_ = com::MakePtr<Editor>(view_);
}

// Control() hands out the editor, so another owner may keep it after the widget is gone. Detaching
// clears the View's raw pointer before it would dangle.
EditorWidget::~EditorWidget() {
    timer_.stop();
    view_->Detach();
}

// Also called from the constructor before there is an editor, hence the check. Later a new cell
// size changes how many rows fit and where the caret stands in pixels, so both are worked out
// again before the full repaint.
void EditorWidget::SetFont(const QFont& font) {
    font_ = font;
    // Glyphs stand at whole pixels, each in its cell: no kerning or ligatures across cells.
    font_.setKerning(false);
    font_.setStyleStrategy(QFont::StyleStrategy(font_.styleStrategy() | QFont::PreferNoShaping));
    const QFontMetrics m(font_);
    // At least 1, because paintEvent divides by the line height; the character width is the step
    // from cell to cell.
    lineHeight_ = std::max(1, m.height());
    charWidth_ = std::max(1, m.horizontalAdvance(QLatin1Char('x')));
    ascent_ = m.ascent();
    if (list_) list_->setFont(font_);
    if (editor_) {
        editor_->OnSize();
        editor_->PlaceCaret();
        viewport()->update();
    }
}

QRect EditorWidget::CaretRect() const {
    const int width = editor_ && editor_->Overwrite() ? charWidth_ : 2;
    return QRect(caretPos_.x(), caretPos_.y(), width, lineHeight_);
}

bool EditorWidget::CaretShown() const { return caretPlaced_ && editor_ && editor_->HasFocus(); }

void EditorWidget::BarAction(bool vertical, int action) {
    QScrollBar* bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    ScrollRequest r;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: r = ScrollRequest::LineDown; break;
    case QAbstractSlider::SliderSingleStepSub: r = ScrollRequest::LineUp; break;
    case QAbstractSlider::SliderPageStepAdd: r = ScrollRequest::PageDown; break;
    case QAbstractSlider::SliderPageStepSub: r = ScrollRequest::PageUp; break;
    case QAbstractSlider::SliderToMinimum: r = ScrollRequest::Top; break;
    case QAbstractSlider::SliderToMaximum: r = ScrollRequest::Bottom; break;
    case QAbstractSlider::SliderMove: r = ScrollRequest::Track; break;
    default: return;
    }
    // Qt emits the signal with the slider position already moved but the value not yet. Afterwards
    // it sets the value from the slider position, so a position that the editor has set meanwhile
    // through SetScrollBar is the one that stays.
    const int track = bar->sliderPosition();
    if (vertical) editor_->OnVScroll(r, track);
    else editor_->OnHScroll(r, track);
}

bool EditorWidget::event(QEvent* e) {
    // Keys of the key table are the editor's, not the window's shortcuts.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (CommandForKey(VirtualKey(k->key()), Modifiers(k->modifiers(), k->key()))) {
            // Accepting makes Qt deliver the key as an ordinary key press, which reaches
            // HandleKey. Otherwise a window shortcut on the same keys, for instance Ctrl+Z, would
            // take it.
            e->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

// Fills the page, then draws the margins and the text of the touched rows in two clipped passes,
// and the caret last so that it lies on top of the text.
void EditorWidget::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    p.setFont(font_);
    Editor& ed = *editor_;
    const int width = viewport()->width();
    const int left = ed.GetPainter().LeftMargin();
    const QRect area = event->rect();
    const int firstRow = std::max(0, area.top() / lineHeight_);
    // QRect's bottom is the last pixel inside, so this row is included. With 16-pixel lines, an
    // area from y 20 to 50 touches rows 1 to 3.
    const int lastRow = area.bottom() / lineHeight_;
    // The page is filled once; spans on the page colour then only draw their text.
    const ColourRef page = ed.DocumentBackground();
    p.fillRect(area, ToQColor(page));
    auto draw = [&](const std::vector<PaintSpan>& spans, int top) {
        for (const PaintSpan& s : spans) {
            if (s.back != page) p.fillRect(QRect(s.x, top, s.width, lineHeight_), ToQColor(s.back));
            if (!s.text.empty()) {
                // One character per cell: the font's own advances (fractional, or another
                // font's for a fallback glyph) would let the text drift off the grid that
                // the caret and the mouse use.
                p.setPen(ToQColor(s.fore));
                const QString text = QString::fromStdString(s.text);
                int x = s.x;
                // `i` counts UTF-16 units and `x` counts cells: a surrogate pair moves `i` by 2
                // but takes one cell. Whitespace draws nothing and still moves on by a cell.
                for (qsizetype i = 0; i < text.size(); x += charWidth_) {
                    const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                    if (!text.at(i).isSpace()) p.drawText(QPoint(x, top + ascent_), text.mid(i, n));
                    i += n;
                }
            }
        }
    };
    const int32_t count = ed.LineCount();
    const int top0 = firstRow * lineHeight_, bottom = (lastRow + 1) * lineHeight_;
    // One clip for the margin and one for the text: a cut run's last character must not
    // reach past its side.
    p.setClipRect(QRect(0, top0, left, bottom - top0));
    for (int row = firstRow; row <= lastRow; ++row) {
        const int32_t line = ed.FirstLine() + row;
        const int top = row * lineHeight_;
        // Rows past the last line are painted too, with the flag set, so the margin reaches down
        // to the bottom of the area.
        draw(ed.PaintMargin({0, top, left, top + lineHeight_}, line, line >= count), top);
    }
    p.setClipRect(QRect(left, top0, std::max(0, width - left), bottom - top0));
    for (int row = firstRow; row <= lastRow; ++row) {
        const int32_t line = ed.FirstLine() + row;
        const int top = row * lineHeight_;
        draw(ed.PaintLine({left, top, width, top + lineHeight_}, line, ed.FirstColumn()), top);
    }
    p.setClipping(false);
    // The caret: 2 pixels wide, a whole cell in overwrite mode, only with focus.
    if (CaretShown() && caretPos_.x() >= left) p.fillRect(CaretRect(), ToQColor(ed.Colour(1)));
}

void EditorWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    editor_->OnSize();
}

// Shared by the widget's own key presses and those caught from the completion list. A key that
// PreTranslateKey takes ends here, so its text is not typed as well. A key with neither a command
// nor text, such as Shift alone, is ignored and left to the parent.
void EditorWidget::HandleKey(QKeyEvent* e) {
    const int32_t key = VirtualKey(e->key());
    if (key && editor_->PreTranslateKey(key, Modifiers(e->modifiers(), e->key()))) {
        e->accept();
        return;
    }
    const QString text = e->text();
    if (text.isEmpty()) {
        e->ignore();
        return;
    }
    // toUcs4 joins surrogate pairs, so a character outside the basic plane arrives as one call and
    // not as two halves.
    for (char32_t c : text.toUcs4()) editor_->OnChar(c);
    e->accept();
}

void EditorWidget::keyPressEvent(QKeyEvent* e) { HandleKey(e); }

void EditorWidget::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint pos = e->position().toPoint();
    uint32_t mods = 0;
    if (e->modifiers() & Qt::ShiftModifier) mods |= kShift;
    if (e->modifiers() & Qt::ControlModifier) mods |= kCtrl;
    editor_->OnMouseDown(pos.x(), pos.y(), mods);
}

void EditorWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) editor_->OnMouseUp();
}

void EditorWidget::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    // The move goes first, since UpdateCursor reads the zone the editor has found for this
    // position. Mouse tracking is on, so this also runs with no button held.
    editor_->OnMouseMove(pos.x(), pos.y());
    UpdateCursor();
}

void EditorWidget::UpdateCursor() {
    switch (editor_->Zone()) {
    case PointerZone::Selection:
    case PointerZone::LineNumbers: viewport()->setCursor(Qt::ArrowCursor); break;
    case PointerZone::Gutter: viewport()->setCursor(Qt::PointingHandCursor); break;
    case PointerZone::Text: viewport()->setCursor(Qt::IBeamCursor); break;
    }
}

void EditorWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) editor_->OnDoubleClick();
}

void EditorWidget::wheelEvent(QWheelEvent* e) {
    // Qt has no page setting for the wheel: lines per notch only.
    editor_->OnWheel(e->angleDelta().y(), QApplication::wheelScrollLines());
    // Accepted even if the text did not move, so that a scroll area around the widget does not
    // scroll in its place.
    e->accept();
}

void EditorWidget::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    editor_->OnSetFocus();
}

// Opening the completion popup can itself take the focus away. Treating that as a real loss would
// close the list as soon as it opened, so that one case returns early. For other losses the list
// goes before the editor is told.
void EditorWidget::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    if (e->reason() == Qt::PopupFocusReason && list_ && list_->isVisible()) return;  // our own list
    editor_->HideCompletion();
    editor_->OnKillFocus();
}

// A widget that ignores the enter event gets no move or drop events for that drag, so a read-only
// editor turns it away here.
void EditorWidget::dragEnterEvent(QDragEnterEvent* e) {
    if (!e->mimeData()->hasText() || editor_->ReadOnly()) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
}

void EditorWidget::dragMoveEvent(QDragMoveEvent* e) {
    const QPoint pos = e->position().toPoint();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const DropEffect effect = e->mimeData()->hasText() ? editor_->OnDragOver(pos.x(), pos.y(), ctrl) : DropEffect::None;
    const Qt::DropAction action = effect == DropEffect::Copy ? Qt::CopyAction : Qt::MoveAction;
    // The source may not offer what the editor wants. If it wants a move and the source allows
    // just a copy, the copy is accepted; with neither on offer the drag is refused.
    if (effect == DropEffect::None || !(e->possibleActions() & action)) {
        if (effect != DropEffect::None && (e->possibleActions() & Qt::CopyAction)) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
            return;
        }
        e->ignore();
        return;
    }
    e->setDropAction(action);
    e->accept();
}

void EditorWidget::dropEvent(QDropEvent* e) {
    const QPoint pos = e->position().toPoint();
    // A source that cannot move is treated as if Ctrl were held, which matches the copy that
    // dragMoveEvent fell back to.
    const bool ctrl = (e->modifiers() & Qt::ControlModifier) || !(e->possibleActions() & Qt::MoveAction);
    const DropEffect effect = editor_->OnDrop(pos.x(), pos.y(), e->mimeData()->text().toStdString(), ctrl);
    if (effect == DropEffect::None) {
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
        return;
    }
    // The source gets this action back as the result of its drag, as DoDrag does from exec, so it
    // has to name what was really done.
    e->setDropAction(effect == DropEffect::Copy ? Qt::CopyAction : Qt::MoveAction);
    e->accept();
}

// Fills the list, sizes it to its items and places it near a viewport point, inside the screen's
// usable area. The items are replaced on each call.
void EditorWidget::ShowList(const std::vector<std::string>& items, int32_t selected, int32_t x, int32_t y) {
    if (!list_) {
        // Made once, then shown and hidden. The editor keeps the keyboard; an event filter
        // gives it the keys that reach the list.
        list_ = new QListWidget(this);
        list_->setObjectName("BVCodePad5Completion");
        list_->setWindowFlags(Qt::Popup);
        list_->setSelectionMode(QAbstractItemView::SingleSelection);
        list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list_->setFont(font_);
        list_->installEventFilter(this);
        connect(list_, &QListWidget::itemDoubleClicked, this,
                [this](QListWidgetItem* item) { editor_->AcceptCompletion(list_->row(item)); });
    }
    list_->clear();
    int longest = 0;
    for (const std::string& item : items) {
        const QString text = QString::fromStdString(item);
        longest = std::max<int>(longest, static_cast<int>(text.size()));
        list_->addItem(text);
    }
    list_->setCurrentRow(selected);
    const QFontMetrics m(font_);
    const int average = std::max(1, m.averageCharWidth());
    // An empty list has no row to measure and gives -1, hence the minimum of 1.
    const int rowHeight = std::max(list_->sizeHintForRow(0), 1);
    const int frame = 2 * list_->frameWidth();
    // The longest item plus 5 characters, but at least 15: an item of 20 characters gives 25
    // average widths, one of 4 gives 15. The height stops at 10 rows, and longer lists scroll.
    const int w = std::max(longest + 5, 15) * average + frame;
    const int h = std::min<int>(static_cast<int>(items.size()), 10) * rowHeight + frame;
    QPoint at = viewport()->mapToGlobal(QPoint(x, y));
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect work = screen->availableGeometry();
        if (at.x() + w > work.right()) at.rx() -= w + average;
        // Flips the list above the point. With y 700, height 164, rows of 16 and a work area
        // ending at 750, the top becomes 520 and the lower edge 684, one row above the point.
        if (at.y() + h > work.bottom()) at.ry() -= h + rowHeight;
        // The inner max keeps the upper bound from falling below the lower one when the list is
        // wider than the screen; std::clamp is undefined for such bounds.
        at.setX(std::clamp(at.x(), work.left(), std::max(work.left(), work.right() - w)));
        at.setY(std::clamp(at.y(), work.top(), std::max(work.top(), work.bottom() - h)));
    }
    list_->setGeometry(at.x(), at.y(), w, h);
    list_->show();
}

bool EditorWidget::eventFilter(QObject* watched, QEvent* e) {
    if (watched == list_) {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Enter in the list accepts, as Tab does; the rest is the editor's pre-translation.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) editor_->AcceptCompletion();
            else HandleKey(k);
            // The list does not handle keys itself: an arrow key goes to the editor, which moves
            // the selected row through SelectCompletion. Handling it in both places would move it
            // twice.
            return true;
        }
        // Qt closes a popup by itself, for instance on a click outside it. The editor has to hear
        // of it, or it would go on treating the list as shown.
        if (e->type() == QEvent::Hide && editor_->CompletionShown()) editor_->HideCompletion();
    }
    return QAbstractScrollArea::eventFilter(watched, e);
}

// The whole name has to match apart from case. The result is null for an unknown name, so callers
// check it; without a parent the caller owns the widget.
EditorWidget* CreateEditorWidget(const std::string& progId, QWidget* parent) {
    const QString id = QString::fromStdString(progId);
    for (const char* known : {"BVCodePad5.Editor", "BVCODEPAD5LibCtl.Editor"})
        if (id.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) return new EditorWidget(parent);
    return nullptr;
}

}  // namespace bv::editor::qt
