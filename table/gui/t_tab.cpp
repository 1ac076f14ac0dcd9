/*
 * Wraps a TabCore in a QWidget. Each Qt input event first copies the held Shift and Ctrl into the
 * core, then calls one core action and hands its ActionResult to Finish. Finish shows messages,
 * runs widget commands, warps the pointer, repaints when the core asked, tells accessibility about
 * selection changes and refreshes hint, cursor and focus policy. Repaint turns the core's
 * primitive list into a back buffer at the screen's pixel ratio; paintEvent only copies that
 * buffer and adds the caret. Tick, the owner's timer entry, ends in the same Finish path.
 */
#include "table/gui/t_tab.h"

#include <QCursor>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "table/gui/t_tab_accessible.h"
#include "table/gui/table_pictures.h"
#include "table/popup_menu.h"
#include "table/tab_frame_paint.h"
#include "table/table_operations.h"

namespace zavo {

namespace {

// Both axes of buffer_ get this resolution, so text metrics made on it turn points into pixels as
// at 96 dpi.
constexpr int kDotsPerMeter96Dpi = 3780; // the resolution the grid's point sizes were laid out for
// Wheel deltas add up in wheelRemainder_ until they reach this, so small high-resolution steps
// still scroll one notch at a time.
constexpr int kWheelNotch = 120;         // angle delta of one wheel notch
constexpr int kCaretWidth = 2;

Rgb RgbOf(const QColor& c) {
    return Rgb{c.red(), c.green(), c.blue()};
}

// A Qt key as the control's key code: characters as they are, special keys as virtual key x 256; -1
// for keys the control does not use.
int KeyCodeOf(const QKeyEvent& e) {
    // The named keys below keep their code whatever the modifiers. Ctrl turns only C and V into
    // codes; Ctrl or Alt with any other key gives -1 after the switch.
    const bool ctrl = (e.modifiers() & Qt::ControlModifier) != 0;
    switch (e.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kKeyEnter;
    case Qt::Key_Space:
        return kKeySpace;
    case Qt::Key_Backspace:
        return kKeyBackspace;
    case Qt::Key_Escape:
        return kKeyEscape;
    case Qt::Key_PageUp:
        return kKeyPageUp;
    case Qt::Key_PageDown:
        return kKeyPageDown;
    case Qt::Key_End:
        return kKeyEnd;
    case Qt::Key_Home:
        return kKeyHome;
    case Qt::Key_Left:
        return kKeyLeft;
    case Qt::Key_Up:
        return kKeyUp;
    case Qt::Key_Right:
        return kKeyRight;
    case Qt::Key_Down:
        return kKeyDown;
    case Qt::Key_Insert:
        return kKeyInsert;
    case Qt::Key_Delete:
        return kKeyDelete;
    case Qt::Key_C:
        if (ctrl) return kKeyCtrlC;
        break;
    case Qt::Key_V:
        if (ctrl) return kKeyCtrlV;
        break;
    default:
        break;
    }
    // Ctrl and Alt with a letter belong to the window (its shortcuts and mnemonics), not to the table.
    if (ctrl || (e.modifiers() & Qt::AltModifier) != 0) return -1;
    const QString text = e.text();
    // Only one printable ASCII character (0x20 to 0x7E) passes: 'a' gives 97, while a non-ASCII or
    // multi-character text gives -1.
    if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7F) return text[0].unicode();
    return -1;
}

// Arrow has no case of its own and falls through to the arrow cursor after the switch.
Qt::CursorShape QtCursor(CursorShape shape) {
    switch (shape) {
    case CursorShape::IBeam:
        return Qt::IBeamCursor;
    case CursorShape::Cross:
        return Qt::CrossCursor;
    case CursorShape::SizeAll:
        return Qt::SizeAllCursor;
    case CursorShape::Arrow:
        break;
    }
    return Qt::ArrowCursor;
}

QString TextOf(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

TTab::TTab(QWidget* parent, int creationFlags, QSize size)
    : QWidget(parent), core_(std::make_unique<TabCore>(size.width(), size.height(), creationFlags)) {
    InstallTableAccessibility();
    setObjectName(QStringLiteral("TTab"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(size);
    // The core reaches the system clipboard only through this pointer, for example when BuildMenu
    // reads it.
    core_->clipboard = &clipboard_;
    // One core notice reaches three listeners in turn: the owner's handler, the Qt signal and
    // accessibility.
    core_->onTableChanged = [this] {
        if (onTableChanged_) onTableChanged_();
        emit tableChanged();
        NotifyAccessibleTableChanged(this);
    };
    // Tabs are measured in the control's font (the widest translation of a sheet's name).
    core_->book.measure = [this](std::string_view text, int fontSize) {
        // Until Repaint creates metrics_, the width is estimated as bytes times font size (5
        // characters at size 8 give 40); Repaint then sets every sheet name again to measure it
        // properly.
        return metrics_ ? metrics_->Width(text, fontSize) : static_cast<int>(text.size()) * fontSize;
    };
    // The callbacks are in place before this first layout, and the first Repaint creates buffer_
    // and metrics_, so backBuffer() holds a picture before any event.
    core_->Relayout();
    Repaint();
}

TTab::~TTab() = default;

void TTab::SelectSheet(int index) {
    core_->SelectSheet(index);
    Finish({});
}

void TTab::SetView(int mask) {
    core_->SetView(mask);
    Finish({});
}

void TTab::Tick() {
    core_->language = language_;
    // Asking the window system for the keys held is a round trip to the display server; only a
    // pointer over the control (the hover of the 2D graph follows Shift and Ctrl even while another
    // window has the keyboard) needs it. Elsewhere the keys of the last input event are enough.
    ReadModifiers(underMouse() ? QGuiApplication::queryKeyboardModifiers()
                               : QGuiApplication::keyboardModifiers());
    core_->Tick();
    Finish({});
}

bool TTab::Quiet() const {
    return !core_->editor.running && core_->spinner.pressed == SpinPart::None && core_->changes.kinds == 0;
}

void TTab::SetLiveValues(double afr, double lambda, double potVolts, bool noLiveData) {
    // Starts from the current values, so fields other than the three readings are kept; bits is
    // replaced whole, so any other flag in it is cleared.
    LiveValues values = core_->liveValues;
    values.liveAfr = afr;
    values.liveLambda = lambda;
    values.liveU = potVolts;
    values.bits = noLiveData ? kLiveNoData : 0;
    core_->liveValues = values;
}

void TTab::SetLiveValues(const LiveValues& values) {
    core_->liveValues = values;
}

void TTab::SetLanguage(int language) {
    language_ = language;
    core_->language = language;
}

void TTab::SetAutoscrollFlag(int* flag) {
    // A null flag points the core at its own fallback, so the core keeps a flag to read.
    core_->autoscroll = flag ? flag : &core_->autoscrollFallback;
}

void TTab::Redraw() {
    core_->Relayout();
    // The flag makes Finish repaint even when Relayout asked for nothing.
    core_->repaintRequested = true;
    Finish({});
}

bool TTab::CanIncrement() const {
    return IncrementPossible(*core_);
}

void TTab::Increment(int step) {
    zavo::Increment(*core_, step);
    Finish({});
}

bool TTab::CanInterpolate() const {
    return InterpolationPossible(*core_);
}

void TTab::Interpolate() {
    Finish(core_->ExecuteCommand(kCmdInterpolate));
}

void TTab::ExecuteCommand(int code) {
    Finish(core_->ExecuteCommand(code));
}

// ----- drawing -----

void TTab::Repaint() {
    if (painting_) return; // requests made while drawing wait for the next tick or event
    painting_ = true;
    // The buffer is rebuilt only when the size in device pixels or the ratio changes: 250 x 230 at
    // ratio 1.5 gives 375 x 345. metrics_ is remade with it because it measures on this buffer.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
    if (buffer_.size() != pixels || buffer_.devicePixelRatioF() != ratio) {
        buffer_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        buffer_.setDevicePixelRatio(ratio);
        buffer_.setDotsPerMeterX(kDotsPerMeter96Dpi);
        buffer_.setDotsPerMeterY(kDotsPerMeter96Dpi);
        metrics_ = std::make_unique<QtTableTextMetrics>(ControlFont(), &buffer_);
        // Sheet tabs were sized with an estimate until the font could be measured.
        for (int i = 0; i < core_->book.count; ++i)
            SetSheetName(core_->book, i, core_->book.At(i).name.View());
    }
    ControlPaintStyle style;
    style.language = language_;
    // For a graph copy, background and text are forced to white and black; otherwise they follow
    // the widget's palette.
    style.controlColour = whiteBackground_ ? Rgb{255, 255, 255} : RgbOf(palette().color(QPalette::Window));
    style.metrics = metrics_.get();
    style.text = whiteBackground_ ? Rgb{0, 0, 0} : RgbOf(palette().color(QPalette::WindowText));
    core_->hasFocus = hasFocus();
    // The list is reused between repaints, so it is cleared and only this frame's primitives are
    // painted.
    list_.Clear();
    PaintControl(*core_, style, list_);
    {
        // The painter ends at the closing brace, before the buffer is shown; buffer_ is also
        // passed as the direct target for fast triangles and one-pixel lines.
        QPainter painter(&buffer_);
        PaintPrimitives(painter, list_, *metrics_, &TablePicture, &buffer_);
    }
    core_->repaintRequested = false;
    ++repaintCount_;
    painting_ = false;
    // update() only schedules paintEvent, which copies the finished buffer.
    update();
}

void TTab::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, buffer_);
    const CellEditor& e = core_->editor;
    // The caret shows only with focus, a running editor, the blink counter below kCaretShownBelow
    // and a caret index inside boundaries, whose entry at that index is the caret's x.
    if (hasFocus() && e.running && e.blink < kCaretShownBelow &&
        static_cast<std::size_t>(e.caret) < e.boundaries.size()) {
        const int x = e.boundaries[static_cast<std::size_t>(e.caret)];
        painter.setPen(QPen(Qt::black, kCaretWidth));
        // Drawn on the widget rather than into buffer_, so the caret is never part of a copied
        // graph or of backBuffer().
        painter.drawLine(x, e.textTop, x, e.textTop + e.textHeight);
    }
}

void TTab::resizeEvent(QResizeEvent*) {
    // An unchanged size skips the core's resize and the repaint.
    if (width() == core_->width && height() == core_->height) return;
    core_->Resize(width(), height());
    Repaint();
}

void TTab::changeEvent(QEvent* event) {
    // Palette colours set the background and text of each frame, so a palette or font change
    // redraws at once.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        core_->repaintRequested = true;
        Repaint();
    }
    QWidget::changeEvent(event);
}

// ----- after every action -----

void TTab::Finish(const ActionResult& result) {
    // The message box is modal, so the steps after it run only once the user has closed it.
    if (result.message != TableMessage::None) {
        QMessageBox::critical(this, TextOf(ErrorCaption(language_)),
                              TextOf(MessageText(result.message, language_)));
    }
    if (result.widgetCommand == kCmdCopyGraph) CopyGraph();
    if (result.warpPointer) QCursor::setPos(mapToGlobal(QPoint(result.warpX, result.warpY)));
    if (core_->toolbarRebuildRequested) core_->toolbarRebuildRequested = false;
    if (core_->repaintRequested) Repaint();
    if (const CSheet* sheet = core_->Shown()) {
        const TSel& sel = sheet->selection;
        // The shown sheet's index, selection count and box corners form the key; accessibility is
        // told only when one of the six values changed since the last notice.
        const std::array<int, 6> key{core_->book.shownIndex, sel.count,          sel.box.lowColumn,
                                     sel.box.lowRow,         sel.box.highColumn, sel.box.highRow};
        if (key != selectionKey_) {
            selectionKey_ = key;
            NotifyAccessibleSelectionChanged(this);
        }
    }
    UpdateHintAndCursor();
    UpdateTabStop();
}

void TTab::UpdateHintAndCursor() {
    // Both run after every tick: the cursor and the hint are handed on only when they changed.
    const Qt::CursorShape shape = QtCursor(core_->Cursor());
    // Without WA_SetCursor the widget has no cursor of its own yet, so one is set even when the
    // inherited shape already matches.
    if (!testAttribute(Qt::WA_SetCursor) || cursor().shape() != shape) setCursor(shape);
    std::string coreHint = core_->Hint();
    if (coreHint == coreHint_) return;
    coreHint_ = std::move(coreHint);
    const QString hint = TextOf(coreHint_);
    hint_ = hint;
    // "pop-up|status": the tool tip shows the first part, the status line the second; "|status" shows
    // only in the status line.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // For example "Cell B3|Value 12.5" gives the tool tip "Cell B3" and the status "Value 12.5"; a
    // text starting with '|' leaves an empty tool tip, which Qt does not show, and a text without
    // '|' goes to both.
    const QString popup = bar < 0 ? hint : hint.left(bar);
    const QString status = bar < 0 ? hint : hint.mid(bar + 1);
    setToolTip(popup);
    setStatusTip(status);
    emit hintChanged(status);
}

void TTab::UpdateTabStop() {
    // A control keeps its tab stop only while it shows the table with a selection to work on.
    const CSheet* sheet = core_->Shown();
    const bool tabStop = core_->view == kViewTable && sheet && !sheet->selection.Empty();
    // The policy changes only while unfocused; focusOutEvent's own Finish applies it once focus
    // has left.
    if (!hasFocus()) setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void TTab::CopyGraph() {
    // Only with a 2D or 3D graph among the shown views.
    if (!(core_->shownViews & (kView2D | kView3D))) return;
    // The graph is drawn on white with black text, copied, then drawn again in the palette
    // colours; Repaint is called directly here, not through Finish.
    whiteBackground_ = true;
    Repaint();
    const GraphArea area = core_->GraphAreaNow();
    // The area's right and bottom are margins from the far edges: a width of 250 with left 30 and
    // right 10 gives a rectangle 210 wide.
    const QRect rect(area.left, area.top, area.width - area.right - area.left,
                     area.height - area.bottom - area.top);
    const qreal ratio = buffer_.devicePixelRatioF();
    // Logical coordinates are scaled by the buffer's ratio: at 2.0 a rectangle at (30, 20) of 210
    // x 150 copies the pixels from (60, 40), 420 x 300.
    QImage picture = buffer_.copy(QRect(rect.topLeft() * ratio, rect.size() * ratio));
    picture.setDevicePixelRatio(ratio);
    SystemClipboard::WriteImage(picture);
    whiteBackground_ = false;
    Repaint();
}

// ----- events -----

void TTab::ReadModifiers(Qt::KeyboardModifiers modifiers) {
    core_->shift = (modifiers & Qt::ShiftModifier) != 0;
    core_->ctrl = (modifiers & Qt::ControlModifier) != 0;
}

bool TTab::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tab switches sheets when there are several; otherwise it moves the focus as usual.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && core_->book.count > 1) {
            // Handled here because QWidget::event would otherwise use Tab to move the focus before
            // keyPressEvent sees it.
            keyPressEvent(key);
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // The keys the control uses are its own while it has the focus.
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the key as a key press instead of firing a
        // window shortcut. Tab and Backtab are left to the window, and Ctrl+C and Ctrl+V are the
        // only Ctrl keys taken from it.
        if (KeyCodeOf(*key) >= 0 && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void TTab::keyPressEvent(QKeyEvent* event) {
    ReadModifiers(event->modifiers());
    // The core sees Backtab as Tab with Shift, even when the event carries no Shift modifier.
    if (event->key() == Qt::Key_Backtab) core_->shift = true;
    const int code = KeyCodeOf(*event);
    if (code < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const ActionResult result = core_->KeyDown(code);
    // An ignored key is passed on by Qt to the parent widget.
    if (result.used)
        event->accept();
    else
        event->ignore();
    Finish(result);
}

void TTab::mousePressEvent(QMouseEvent* event) {
    ReadModifiers(event->modifiers());
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        if (!hasFocus()) setFocus(Qt::MouseFocusReason);
        Finish(core_->LeftPress(p.x(), p.y()));
    } else if (event->button() == Qt::RightButton) {
        if (!hasFocus()) setFocus(Qt::MouseFocusReason);
        // On a sheet tab the right button first shows that sheet and repaints, then opens the tab
        // menu; elsewhere the core decides whether a menu opens.
        const int tab = core_->TabAt(p.x(), p.y());
        if (tab >= 0) {
            core_->SelectSheet(tab);
            Finish({});
            ShowMenu(p, true);
            return;
        }
        const bool open = core_->RightPress(p.x(), p.y());
        Finish({});
        if (open) ShowMenu(p, false);
    }
}

void TTab::mouseReleaseEvent(QMouseEvent* event) {
    ReadModifiers(event->modifiers());
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    Finish(core_->LeftRelease(p.x(), p.y()));
}

void TTab::mouseDoubleClickEvent(QMouseEvent* event) {
    ReadModifiers(event->modifiers());
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    core_->DoubleClick(p.x(), p.y());
    Finish({});
}

void TTab::mouseMoveEvent(QMouseEvent* event) {
    ReadModifiers(event->modifiers());
    const QPoint p = event->position().toPoint();
    Finish(core_->PointerMove(p.x(), p.y(), (event->buttons() & Qt::LeftButton) != 0));
}

void TTab::wheelEvent(QWheelEvent* event) {
    event->accept();
    // With a button held the wheel does nothing.
    if (event->buttons() & (Qt::LeftButton | Qt::RightButton)) {
        // Held buttons also drop any partial notch, so a later scroll starts from zero.
        wheelRemainder_ = 0;
        return;
    }
    ReadModifiers(event->modifiers());
    const QPoint p = event->position().toPoint();
    core_->pointer = {p.x(), p.y()};
    // A remainder of 30 plus a delta of 250 gives 280: two notches up and 40 left over; a
    // following delta of -50 leaves -10 and no notch.
    wheelRemainder_ += event->angleDelta().y();
    while (wheelRemainder_ >= kWheelNotch || wheelRemainder_ <= -kWheelNotch) {
        const int notch = wheelRemainder_ > 0 ? 1 : -1;
        wheelRemainder_ -= notch * kWheelNotch;
        core_->Wheel(notch);
    }
    Finish({});
}

void TTab::leaveEvent(QEvent*) {
    // Leaving is reported as a move to (0, 0) with no button held.
    Finish(core_->PointerMove(0, 0, false));
}

void TTab::focusInEvent(QFocusEvent*) {
    core_->repaintRequested = true;
    Finish({});
}

void TTab::focusOutEvent(QFocusEvent*) {
    // Any edit in progress is committed when focus leaves, and the repaint then draws the control
    // without focus.
    core_->CommitEdit();
    core_->repaintRequested = true;
    Finish({});
}

// ----- pop-up menu -----

QMenu* TTab::BuildMenu(int x, int y, bool onTab) {
    MenuContext context;
    context.x = x;
    context.y = y;
    context.onTab = onTab;
    // The menu learns only whether text and a table are present; when the clipboard cannot be
    // read, both stay at their defaults.
    if (const std::optional<ClipboardContent> clip = core_->clipboard->Read()) {
        context.clipboardText = clip->hasText;
        context.clipboardTable = clip->hasTable;
    }
    // The current language is handed to the core first, so the item texts use it.
    core_->language = language_;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("TTabPopupMenu"));
    for (const MenuItem& item : BuildPopupMenu(*core_, context)) {
        if (item.separatorBefore) menu->addSeparator();
        QAction* action = menu->addAction(TextOf(item.text));
        action->setCheckable(item.checkable);
        action->setChecked(item.checked);
        // Each action holds its own copy of the item, so it stays usable after the item list is
        // gone, and its result goes through Finish like any other action.
        connect(action, &QAction::triggered, this, [this, item] { Finish(RunMenuItem(*core_, item)); });
    }
    return menu;
}

void TTab::ShowMenu(const QPoint& at, bool onTab) {
    QMenu* menu = BuildMenu(at.x(), at.y(), onTab);
    // The menu is freed once it closes; an empty menu is never shown and is deleted here instead.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (menu->isEmpty()) {
        delete menu;
        return;
    }
    menu->popup(mapToGlobal(at));
}

} // namespace zavo
