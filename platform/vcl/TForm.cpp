#include "TForm.h"

#include "TApplication.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

namespace vcl {
namespace {

// Title-bar buttons for each border icon; the system menu brings the close box with it.
constexpr std::array<std::pair<TBorderIcon, Qt::WindowFlags>, 3> kIconHints{{
    {biSystemMenu, Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint},
    {biMinimize, Qt::WindowMinimizeButtonHint},
    {biMaximize, Qt::WindowMaximizeButtonHint},
}};

// The window manager's frame as last seen on any form, so that later forms get their outer size
// right before their own frame is known.
QMargins& KnownFrame() {
    static QMargins frame;
    return frame;
}

// Assistive technology announces a form as a window, named by its caption; a plain QWidget would
// be read as a filler.
QAccessibleInterface* FormAccessibility(const QString&, QObject* object) {
    if (auto* form = qobject_cast<TForm*>(object)) {
        return new QAccessibleWidget(form, QAccessible::Window);
    }
    return nullptr;
}

QSize Shrunk(QSize outer, QMargins frame) {
    return QSize(std::max(1, outer.width() - frame.left() - frame.right()),
                 std::max(1, outer.height() - frame.top() - frame.bottom()));
}

} // namespace

QPoint CentredOrigin(QSize area, QSize outer) {
    return QPoint(std::max(0, (area.width() - outer.width()) / 2), std::max(0, (area.height() - outer.height()) / 2));
}

TForm::TForm(const TFormDesign& design) : QWidget(nullptr), design_(design) {
    static std::once_flag accessibility;
    std::call_once(accessibility, [] { QAccessible::installFactory(FormAccessibility); });
    setWindowFlags(Flags(Qt::Window));
    setObjectName(QString::fromUtf8(design_.Name));
    setWindowTitle(design_.Caption);
    ApplyFont(*this, design_.Font);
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
    client_ = new QWidget;
    client_->setObjectName(QStringLiteral("Client"));
    client_->installEventFilter(this);
    scrollArea_->setWidget(client_);
    scrollArea_->viewport()->setBackgroundRole(QPalette::Window);
    scrollArea_->viewport()->setAutoFillBackground(false);
    client_->setAutoFillBackground(false);

    move(design_.Left, design_.Top);
    resize(Shrunk(QSize(design_.Width, design_.Height), KnownFrame()));
}

TForm::~TForm() = default;

QWidget* TForm::Client() const {
    return client_;
}

void TForm::Show() {
    // A visible form is left exactly as it is: neither raised nor activated.
    if (isVisible()) {
        return;
    }
    show();
    raise();
    activateWindow();
}

void TForm::Hide() {
    hide();
}

void TForm::SetOwnerForm(TForm* mainForm) {
    // Only dialog-type windows carry the transient hint that puts them under the main window's
    // task-bar entry and minimises them with it. They are not QDialogs, so Esc does not close them.
    const QPoint place = pos();
    const QSize size = this->size();
    setParent(mainForm, Flags(Qt::Dialog));
    move(place);
    resize(size);
}

bool TForm::ShownBefore() const {
    return shownBefore_;
}

Qt::WindowFlags TForm::Flags(Qt::WindowType kind) const {
    Qt::WindowFlags flags = kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    for (const auto& [icon, hints] : kIconHints) {
        if (icon == biSystemMenu || (design_.BorderIcons & icon)) {
            flags |= hints;
        }
    }
    return flags;
}

QPoint TForm::FirstOrigin() const {
    const QSize outer(design_.Width, design_.Height);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        return QPoint(design_.Left, design_.Top);
    }
    switch (design_.Position) {
    case TPosition::poScreenCenter:
        return screen->geometry().topLeft() + CentredOrigin(screen->geometry().size(), outer);
    case TPosition::poDesktopCenter:
        return CentredOrigin(screen->virtualSize(), outer);
    case TPosition::poDesigned:
        break;
    }
    return QPoint(design_.Left, design_.Top);
}

void TForm::PlaceOuter(QPoint origin) {
    QMargins frame = KnownFrame();
    if (const QWindow* window = windowHandle(); window && window->isExposed()) {
        frame = window->frameMargins();
        KnownFrame() = frame;
    }
    // The client area goes inside the frame, so that the frame's corner lands on the origin
    // whatever Qt believes about the frame at this moment.
    setGeometry(QRect(origin + QPoint(frame.left(), frame.top()), Shrunk(QSize(design_.Width, design_.Height), frame)));
}

void TForm::UpdateClientExtent() {
    const QRect controls = client_->childrenRect();
    client_->setMinimumSize(std::max(0, controls.x() + controls.width()),
                            std::max(0, controls.y() + controls.height()));
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    UpdateClientExtent();
    if (shownBefore_ || event->spontaneous()) {
        return;
    }
    shownBefore_ = true;
    // Given here rather than at construction: making a form secondary re-parents it, which drops an
    // earlier focus. Later showings find the focus where it was left, as Qt keeps a window's focus widget.
    if (design_.ActiveControl) {
        if (auto* control = client_->findChild<QWidget*>(QString::fromUtf8(design_.ActiveControl))) {
            control->setFocus();
        }
    }
    origin_ = FirstOrigin();
    PlaceOuter(origin_);
    if (QWindow* window = windowHandle()) {
        // The frame that the window manager puts round the window is known once it is exposed.
        fittingFrame_ = true;
        window->installEventFilter(this);
    }
}

void TForm::closeEvent(QCloseEvent* event) {
    // Accepting hides the form; only the main form's closing ends the program.
    event->accept();
    if (Application && Application->MainForm() == this) {
        Application->exit(0);
    }
}

void TForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scrollArea_->setGeometry(rect());
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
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
    } else if (fittingFrame_ && watched == windowHandle() && event->type() == QEvent::Expose &&
               windowHandle()->isExposed()) {
        fittingFrame_ = false;
        watched->removeEventFilter(this);
        if (windowState() == Qt::WindowNoState) {
            PlaceOuter(origin_);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vcl
