// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtForm.h"

#include "FormAccessibility.h"
#include "QtGraphics.h"
#include "Utf8Text.h"
#include "WidgetHandle.h"
#include "x11/X11Window.h"

#include <QCloseEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace vcl::qt {
namespace {

// Title-bar buttons for each border icon; the system menu brings the close box with it.
constexpr std::array<std::pair<TBorderIcon, Qt::WindowFlags>, 3> IconHints{{
    {biSystemMenu, Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint},
    {biMinimize, Qt::WindowMinimizeButtonHint},
    {biMaximize, Qt::WindowMaximizeButtonHint},
}};

// Keys that bring up the next (+1) or previous (-1) visible window of the program.
constexpr std::pair<QKeyCombination, int> WindowSwitchKeys[] = {
    {Qt::Key_F6, +1},
    {Qt::ALT | Qt::Key_F6, +1},
    {Qt::SHIFT | Qt::Key_F6, -1},
    {Qt::ALT | Qt::SHIFT | Qt::Key_F6, -1},
};

} // namespace

TQtForm::TQtForm(TForm& facade)
    : QWidget(nullptr), facade_(facade), placement_(*this, facade.Design(), [this] { return ControlsExtent(); }),
      firstPicture_(*this), icon_(*this) {
    InstallFormAccessibility();
    setWindowFlags(Flags());
    setObjectName(FromUtf8(Design().Name));
    setWindowTitle(FromUtf8(Design().Caption));
    ApplyFont(*this, Design().Font);
    QPalette background = palette();
    background.setColor(QPalette::Window, ToQColor(clBtnFace));
    setPalette(background);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);

    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("ClientScroller"));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    // The scroller is no stop of its own in the tab sequence: Tab goes from the last control straight
    // back to the first.
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setBackgroundRole(QPalette::Window);
    scrollArea_->setWidgetResizable(true);
    client_ = new TFormClient(*this);
    client_->setObjectName(QStringLiteral("Client"));
    client_->installEventFilter(this);
    scrollArea_->setWidget(client_);
    scrollArea_->viewport()->setBackgroundRole(QPalette::Window);
    scrollArea_->viewport()->setAutoFillBackground(false);
    client_->setAutoFillBackground(false);

    move(Design().Left, Design().Top);
    resize(QSize(Design().Width, Design().Height).shrunkBy(TFramePlacement::LastKnownFrame()).expandedTo(QSize(1, 1)));

    // The program's windows stack freely and only the main one is on the task bar, so the keyboard
    // needs a way of its own from one to the next: F6 as in the programs of the system this one
    // comes from (Alt+F6 too, where the window manager leaves it to the program), with Shift back.
    for (const auto& [keys, step] : WindowSwitchKeys) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { facade_.BringUpNextForm(step); });
    }
}

TQtForm::~TQtForm() = default;

QWidget* TQtForm::Client() const {
    return client_;
}

void TQtForm::SetCaption(std::string_view caption) {
    setWindowTitle(FromUtf8(caption));
}

void TQtForm::Show(bool activate) {
    if (activate) {
        ShowActivated();
    } else {
        ShowInBackground();
    }
}

void TQtForm::ShowActivated() {
    // A visible form is left exactly as it is: neither raised nor activated.
    if (isVisible()) {
        return;
    }
    Map();
    raise();
    activateWindow();
}

void TQtForm::BringToFront() {
    raise();
    activateWindow();
}

TRect TQtForm::OuterBounds() const {
    return FromQRect(frameGeometry());
}

void TQtForm::LinkTabOrder(const std::vector<TControl*>& order) {
    QWidget* previous = nullptr;
    for (const TControl* control : order) {
        QWidget* widget = &WidgetOf(*control);
        if (previous) {
            QWidget::setTabOrder(previous, widget);
        }
        previous = widget;
    }
}

// A form shown this way has Qt::WA_ShowWithoutActivating from the start (SetTaskBarEntry).
void TQtForm::ShowInBackground() {
    if (isVisible()) {
        return;
    }
    Map();
}

void TQtForm::PrepareInBackground() {
    if (shownBefore_ || isVisible()) {
        return;
    }
    PolishControls();
    PaintControlsOffScreen();
    // Made now, the native window is no longer made inside the click that first shows the form,
    // and the window manager's answer about the frame is there when it is wanted.
    if (x11::Running()) {
        PrepareNativeWindow();
    }
}

void TQtForm::PolishControls() {
    // Auto-sized texts take their sizes as they are polished, which Qt does only as it shows the
    // window; a form polished before its controls were made does not polish them again.
    for (QWidget* control : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->ensurePolished();
    }
}

void TQtForm::PaintControlsOffScreen() {
    // Control by control, into one picture the size of the largest: a picture of the whole form
    // would hold as much memory again as the form's own backing store will.
    const QList<QWidget*> controls = client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QSize largest;
    for (const QWidget* control : controls) {
        largest = largest.expandedTo(control->size());
    }
    if (largest.isEmpty()) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(largest * ratio);
    picture.setDevicePixelRatio(ratio);
    for (QWidget* control : controls) {
        if (!control->isHidden()) {
            control->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        }
    }
}

void TQtForm::Map() {
    const bool first = !shownBefore_;
    if (first) {
        PrepareFirstShow();
    } else {
        // A window manager may put a withdrawn window back on the desktop at its frame's corner
        // (mutter does), and Qt takes that for the window's place sooner or later: shown there, the
        // window would creep up by a title bar at each showing.
        if (placeWhenHidden_.isValid()) {
            setGeometry(placeWhenHidden_);
        }
        if (const std::optional<QRect> place = std::exchange(serverPlace_, std::nullopt)) {
            x11::ReturnTo(*windowHandle(), *place);
        }
    }
    if (!ownTaskBarEntry_) {
        winId();
        x11::SkipTaskBarAndPager(*windowHandle());
    }
    show();
    if (first && !x11::Running()) {
        // Elsewhere the frame may exist only now (Qt's own decorations on Wayland), still before
        // anything of the window is drawn.
        placement_.FitFrame();
    }
}

void TQtForm::Hide() {
    RememberPlace();
    hide();
}

void TQtForm::RememberPlace() {
    if (isVisible() && windowHandle()) {
        serverPlace_ = x11::ServerGeometry(*windowHandle());
    }
}

void TQtForm::SetTaskBarEntry(bool own) {
    ownTaskBarEntry_ = own;
    // The forms without an entry of their own come back with the main form behind it, neither raised
    // nor activated (ShowInBackground). Qt hands the attribute to the native window only as that is
    // made, and the window keeps it for every showing: it is set now, before the window is made, and
    // a form that is to come up active is activated outright (ShowActivated).
    setAttribute(Qt::WA_ShowWithoutActivating, !own);
}

bool TQtForm::ShownBefore() const {
    return shownBefore_;
}

QSize TQtForm::ControlsExtent() const {
    const QRect controls = client_->childrenRect();
    return QSize(std::max(0, controls.x() + controls.width()), std::max(0, controls.y() + controls.height()));
}

Qt::WindowFlags TQtForm::Flags() const {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    for (const auto& [icon, hints] : IconHints) {
        if (icon == biSystemMenu || (Design().BorderIcons & icon)) {
            flags |= hints;
        }
    }
    return flags;
}

void TQtForm::PrepareNativeWindow() {
    if (nativeWindowPrepared_) {
        return;
    }
    nativeWindowPrepared_ = true;
    icon_.BeforeNativeWindow();
    // The native window exists from here on, with its final flags, so that the window manager can
    // say which frame it will draw round it before it is mapped.
    winId();
    icon_.NativeWindowMade();
    frameAsked_ = x11::AskFrameExtents(*windowHandle());
}

void TQtForm::PrepareFirstShow() {
    shownBefore_ = true;
    // The controls' extent decides the window's size.
    PolishControls();
    PrepareNativeWindow();
    const bool asked = frameAsked_;
    if (x11::Running()) {
        // Painted while the window manager answers, at the largest client size that any frame
        // leaves: the controls keep their places at every size and the rest is background, so the
        // window, placed within the frame, shows the part of the picture that it covers.
        resize(placement_.ClientSize(QMargins()));
        UpdateClientExtent();
        firstPicture_.Take();
    }
    placement_.Place(placement_.ExpectedFrame(asked));
    UpdateClientExtent();
    awaitingFirstExposure_ = true;
    windowHandle()->installEventFilter(this);
    firstPicture_.Put();
}

void TQtForm::FirstExposed() {
    if (x11::Running()) {
        // A window manager that did not say, or said otherwise, what frame it draws.
        placement_.FitFrame();
    }
    // The picture has done its work once the program's own drawing is on the screen.
    firstPicture_.FirstExposed();
    icon_.FirstExposed();
    facade_.FirstFrameOnScreen();
}

bool TQtForm::event(QEvent* event) {
    if (event->type() == QEvent::ApplicationWindowIconChange && icon_.ApplicationIconChanged()) {
        return true;
    }
    return QWidget::event(event);
}

void TQtForm::UpdateClientExtent() {
    client_->setMinimumSize(ControlsExtent());
}

void TQtForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    UpdateClientExtent();
    if (event->spontaneous() || focusGiven_) {
        return;
    }
    focusGiven_ = true;
    // Later showings find the focus where it was left, as Qt keeps a window's focus widget.
    if (const TControl* control = facade_.FindControl(Design().ActiveControl)) {
        WidgetOf(*control).setFocus();
    }
}

void TQtForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) {
        placeWhenHidden_ = geometry();
    }
}

void TQtForm::closeEvent(QCloseEvent* event) {
    // Accepting hides the form; only the main form's closing ends the program.
    RememberPlace();
    event->accept();
    facade_.CloseRequested();
}

void TQtForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        facade_.MinimizedChanged();
    }
}

void TQtForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scrollArea_->setGeometry(rect());
}

bool TQtForm::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    // Qt would put an uncovered part back on the screen from its own copy; it is painted afresh
    // instead, so that whatever a control shows is read again, as on a real repaint.
    if (windowHandle()) {
        placement_.NativeEvent(eventType, message);
        if (const std::optional<QRect> exposed = x11::ServerExposure(*windowHandle(), eventType, message)) {
            update(*exposed);
            firstPicture_.Exposed();
        }
    }
    return QWidget::nativeEvent(eventType, message, result);
}

bool TQtForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_) {
        if (event->type() == QEvent::ChildAdded) {
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        }
        if (event->type() == QEvent::ChildRemoved) {
            UpdateClientExtent();
        }
    } else if (watched->parent() == client_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                                                event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        UpdateClientExtent();
    } else if (awaitingFirstExposure_ && watched == windowHandle() && event->type() == QEvent::Expose &&
               windowHandle()->isExposed()) {
        awaitingFirstExposure_ = false;
        watched->removeEventFilter(this);
        // Qt paints the exposure as soon as this filter lets it pass; what follows comes after.
        QTimer::singleShot(0, this, &TQtForm::FirstExposed);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vcl::qt
