// SPDX-License-Identifier: GPL-3.0-or-later
// The forms under a real window manager: frames, activation and free stacking, the task-bar hints,
// minimising together, and the window manager's close requests.

#include "QtApplication.h"
#include "QtForm.h"
#include "QtTestMain.h"
#include "XProbe.h"
#include "vcl/TApplication.h"
#include "vcl/TForm.h"

#include <QtGui/qguiapplication_platform.h>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTimer>

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

using vcl::TForm;
using vcl::TFormDesign;
using vcl::TPosition;

Q_DECLARE_METATYPE(TPosition)

namespace {

double ScaleFactor() {
    const char* value = std::getenv("STELVAR_TEST_SCALE");
    return value ? std::atof(value) : 1.0;
}

// Device pixels for a layout rectangle; rounding may put a scaled edge one pixel either way.
QRect Device(QRect layout) {
    const double factor = ScaleFactor();
    return QRect(int(std::lround(layout.x() * factor)), int(std::lround(layout.y() * factor)),
                 int(std::lround(layout.width() * factor)), int(std::lround(layout.height() * factor)));
}

bool Near(QRect actual, QRect expected) {
    // Qt keeps window geometry in whole layout pixels, so a fractional scale can miss by a pixel twice
    // over: once for the frame, once for the client area.
    const int slack = ScaleFactor() == 1.0 ? 0 : 2;
    return std::abs(actual.left() - expected.left()) <= slack && std::abs(actual.top() - expected.top()) <= slack &&
           std::abs(actual.width() - expected.width()) <= slack &&
           std::abs(actual.height() - expected.height()) <= slack;
}

QString Describe(QRect rect) {
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

template <class T> class TDesignedForm : public TForm {
public:
    TDesignedForm() : TForm(T::Design()) {}
};

struct TMainDesign {
    static TFormDesign Design() {
        return {"MainForm",
                "STELVAR 2.1 — главное",
                0,
                0,
                746,
                526,
                vcl::biSystemMenu | vcl::biMinimize,
                TPosition::poScreenCenter};
    }
};
struct TResultDesign {
    static TFormDesign Design() { return {"ResultForm", "Результат вычислений", 179, 135, 403, 314}; }
};
struct TPromotionDesign {
    static TFormDesign Design() { return {"PromotionForm", "Реклама", 243, 164, 538, 440}; }
};
struct TQuestionDesign {
    static TFormDesign Design() { return {"QuestionForm", "Form4", 261, 210, 268, 130}; }
};

// The form's window as the Qt backend makes it.
vcl::qt::TQtForm& Window(const TForm& form) {
    return dynamic_cast<vcl::qt::TQtForm&>(form.Handle());
}

xcb_window_t Id(const QWidget* widget) {
    return xcb_window_t(widget->winId());
}

xcb_window_t Id(const TForm* form) {
    return Id(&Window(*form));
}

// The values of a window's _NET_WM_ICON, asked on Qt's own connection, so that the answer reflects
// every request that Qt and the forms have sent before.
std::vector<std::uint32_t> ServerIcon(const QWidget* widget) {
    xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    const QByteArray name = QByteArrayLiteral("_NET_WM_ICON");
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(name.size()), name.constData()), nullptr),
        &std::free);
    if (!atom) {
        return {};
    }
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, Id(widget), atom->atom, XCB_ATOM_CARDINAL, 0, 1U << 20),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(value, value + reply->value_len);
}

// Each picture in icon values: its width, its height, then width × height pixels.
QList<QSize> IconSizes(const std::vector<std::uint32_t>& values) {
    QList<QSize> sizes;
    for (std::size_t at = 0; at + 2 <= values.size();) {
        sizes.append(QSize(int(values[at]), int(values[at + 1])));
        at += 2 + std::size_t{values[at]} * values[at + 1];
    }
    return sizes;
}

QList<QSize> ServerIconSizes(const QWidget* widget) {
    return IconSizes(ServerIcon(widget));
}

std::vector<std::uint32_t> ServerIcon(const TForm* form) {
    return ServerIcon(&Window(*form));
}

QList<QSize> ServerIconSizes(const TForm* form) {
    return ServerIconSizes(&Window(*form));
}

// Icon values of square pictures, each filled with one colour made from its size, written to a file and
// mapped from it read-only, as the program's own icon lies in its file.
class TMappedIcon {
public:
    explicit TMappedIcon(std::initializer_list<int> sizes) {
        for (int size : sizes) {
            Values.push_back(std::uint32_t(size));
            Values.push_back(std::uint32_t(size));
            Values.insert(Values.end(), std::size_t(size) * std::size_t(size), 0xff000000U | std::uint32_t(size));
        }
        Bytes = Values.size() * 4;
        file_.open();
        file_.write(reinterpret_cast<const char*>(Values.data()), qint64(Bytes));
        file_.flush();
        mapped_ = mmap(nullptr, Bytes, PROT_READ, MAP_PRIVATE, int(file_.handle()), 0);
    }
    ~TMappedIcon() {
        if (mapped_ != MAP_FAILED) {
            munmap(mapped_, Bytes);
        }
    }
    TMappedIcon(const TMappedIcon&) = delete;
    TMappedIcon& operator=(const TMappedIcon&) = delete;

    bool Mapped() const { return mapped_ != MAP_FAILED; }
    std::span<const std::byte> Span() const { return {static_cast<const std::byte*>(mapped_), Bytes}; }
    // The part of the mapping that the process has in memory, in KiB.
    long ResidentKiB() const {
        QFile smaps(QStringLiteral("/proc/self/smaps"));
        if (!smaps.open(QIODevice::ReadOnly)) {
            return -1;
        }
        const QByteArray start = QByteArray::number(quintptr(mapped_), 16) + '-';
        bool inside = false;
        for (QByteArray line = smaps.readLine(); !line.isEmpty(); line = smaps.readLine()) {
            if (line.contains('-') && !line.startsWith("Rss") && line.indexOf(' ') > line.indexOf('-')) {
                inside = line.startsWith(start);
            } else if (inside && line.startsWith("Rss:")) {
                return line.mid(4).trimmed().split(' ').front().toLong();
            }
        }
        return -1;
    }

    std::vector<std::uint32_t> Values;
    std::size_t Bytes = 0;

private:
    QTemporaryFile file_;
    void* mapped_ = MAP_FAILED;
};

} // namespace

class X11FormsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void outerGeometry_data();
    void outerGeometry();
    void formPreparedAheadIsPlacedAsDesigned();
    void titleBarButtons_data();
    void titleBarButtons();
    void oneTaskBarEntry();
    void onlyHiddenFormsComeToTheFront();
    void formsStackFreely();
    void clientAreaHoldsTheControls_data();
    void clientAreaHoldsTheControls();
    void hiddenFormReturnsWhereItWasLeft();
    void hidingHandsActivationBack();
    void minimisedTogether();
    void restoredMainFormComesBackOnTop();
    void closeRequestsFromTheWindowManager();
    void largeIconSizesFollowTheFirstExposure();
    void x11IconGoesToTheWindowsAsItIs();

private:
    // Waits until the window manager has handled everything that Qt has sent so far.
    bool Settle(TForm& marker);
    // Waits until a form just shown is the active window for the window manager and for Qt, and the
    // manager has handled what Qt asked for in showing it (its request for activation among them).
    bool CameUpActive(TForm& form);
    // A form of the case's own, kept until the case is cleaned up.
    TForm& Keep(const TFormDesign& design);
    std::unique_ptr<XProbe> x_;
    std::vector<std::unique_ptr<TForm>> kept_;
};

void X11FormsTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    x_ = std::make_unique<XProbe>();
    QVERIFY(x_->Connected());
}

TForm& X11FormsTest::Keep(const TFormDesign& design) {
    kept_.push_back(std::make_unique<TForm>(design));
    return *kept_.back();
}

void X11FormsTest::cleanup() {
    // Each window withdrawn, and let go of by the window manager, before it is destroyed: mutter can
    // trip over a window destroyed while it is still framing it.
    std::vector<TForm*> forms(vcl::Application->Forms());
    for (const auto& form : kept_) {
        forms.push_back(form.get());
    }
    for (TForm* form : forms) {
        form->Hide();
    }
    QTRY_VERIFY(std::all_of(forms.begin(), forms.end(), [&](TForm* form) { return x_->WmState(Id(form)) == 0; }));
    kept_.clear();
    while (!vcl::Application->Forms().empty()) {
        delete vcl::Application->Forms().back();
    }
}

bool X11FormsTest::Settle(TForm& marker) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QCoreApplication::processEvents();
    xcb_connection_t* qt = x11->connection();
    std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));
    // A move asked for now is handled after whatever Qt asked for before it.
    const QRect before = x_->FrameGeometry(Id(&marker));
    const QRect target(before.x() == 5 ? 6 : 5, before.y(), Window(marker).width(), Window(marker).height());
    x_->MoveResize(Id(&marker), target);
    return QTest::qWaitFor([&] { return x_->FrameGeometry(Id(&marker)).topLeft() != before.topLeft(); });
}

bool X11FormsTest::CameUpActive(TForm& form) {
    return QTest::qWaitFor([&] { return x_->ActiveWindow() == Id(&form); }) &&
           QTest::qWaitFor([&] { return Window(form).isActiveWindow(); }) && Settle(form);
}

void X11FormsTest::outerGeometry_data() {
    QTest::addColumn<TPosition>("position");
    QTest::addColumn<QRect>("outer");
    // The screen is 1024 x 768 layout pixels.
    QTest::addRow("designed") << TPosition::poDesigned << QRect(179, 135, 403, 314);
    QTest::addRow("screen centre") << TPosition::poScreenCenter << QRect(139, 121, 746, 526);
    QTest::addRow("desktop centre") << TPosition::poDesktopCenter << QRect(243, 164, 538, 440);
    QTest::addRow("small, designed again") << TPosition::poDesigned << QRect(261, 210, 268, 130);
}

void X11FormsTest::outerGeometry() {
    QFETCH(TPosition, position);
    QFETCH(QRect, outer);
    const QPoint designed = position == TPosition::poDesigned ? outer.topLeft() : QPoint(146, 86);
    TForm& form = Keep({"GeometryForm", "Geometry", designed.x(), designed.y(), outer.width(), outer.height(),
                        vcl::biSystemMenu, position});
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window(form)));
    const QRect expected = Device(outer);
    QTRY_VERIFY2(Near(x_->FrameGeometry(Id(&form)), expected),
                 qPrintable(Describe(x_->FrameGeometry(Id(&form))) + " instead of " + Describe(expected)));
}

// Prepared in the background, a form has its native window and the window manager's word on the
// frame before anything is mapped (where the manager can be asked: kwin cannot); its first showing
// then places it exactly as one made at once.
void X11FormsTest::formPreparedAheadIsPlacedAsDesigned() {
    const QRect outer(179, 135, 403, 314);
    TForm& form = Keep({"AheadForm", "Ahead", outer.x(), outer.y(), outer.width(), outer.height()});
    Window(form).PrepareInBackground();
    QVERIFY(Window(form).windowHandle());
    QVERIFY(!Window(form).isVisible() && !Window(form).ShownBefore());
    if (x_->ManagerSupports("_NET_REQUEST_FRAME_EXTENTS")) {
        QTRY_VERIFY(!x_->Bytes(Id(&form), "_NET_FRAME_EXTENTS").isEmpty());
    }
    QCOMPARE(x_->WmState(Id(&form)), 0);
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window(form)));
    const QRect expected = Device(outer);
    QTRY_VERIFY2(Near(x_->FrameGeometry(Id(&form)), expected),
                 qPrintable(Describe(x_->FrameGeometry(Id(&form))) + " instead of " + Describe(expected)));
}

void X11FormsTest::titleBarButtons_data() {
    QTest::addColumn<unsigned>("icons");
    QTest::addColumn<bool>("minimise");
    QTest::addColumn<bool>("maximise");
    QTest::addRow("close box only") << unsigned(vcl::biSystemMenu) << false << false;
    QTest::addRow("with minimise") << unsigned(vcl::biSystemMenu | vcl::biMinimize) << true << false;
    QTest::addRow("with maximise") << unsigned(vcl::biSystemMenu | vcl::biMaximize) << false << true;
    QTest::addRow("all three") << unsigned(vcl::biSystemMenu | vcl::biMinimize | vcl::biMaximize) << true << true;
}

// What the window asks of any window manager that honours Motif hints (openbox itself only
// honours them all or nothing).
void X11FormsTest::titleBarButtons() {
    QFETCH(unsigned, icons);
    QFETCH(bool, minimise);
    QFETCH(bool, maximise);
    TForm& form = Keep({"ButtonsForm", "Buttons", 100, 100, 300, 200, icons});
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window(form)));
    enum : xcb_atom_t { functionsGiven = 1, decorationsGiven = 2 };
    enum : xcb_atom_t {
        resizeFunction = 2,
        moveFunction = 4,
        minimiseFunction = 8,
        maximiseFunction = 16,
        closeFunction = 32
    };
    enum : xcb_atom_t {
        borderDecoration = 2,
        resizeDecoration = 4,
        titleDecoration = 8,
        menuDecoration = 16,
        minimiseDecoration = 32,
        maximiseDecoration = 64
    };
    const QVector<xcb_atom_t> hints = x_->Atoms(Id(&form), "_MOTIF_WM_HINTS");
    QVERIFY(hints.size() >= 3);
    QCOMPARE(hints[0] & (functionsGiven | decorationsGiven), xcb_atom_t(functionsGiven | decorationsGiven));
    const xcb_atom_t functions = hints[1];
    const xcb_atom_t decorations = hints[2];
    QCOMPARE(functions & (resizeFunction | moveFunction | closeFunction),
             xcb_atom_t(resizeFunction | moveFunction | closeFunction));
    QCOMPARE(decorations & (borderDecoration | resizeDecoration | titleDecoration | menuDecoration),
             xcb_atom_t(borderDecoration | resizeDecoration | titleDecoration | menuDecoration));
    QCOMPARE(bool(functions & minimiseFunction), minimise);
    QCOMPARE(bool(decorations & minimiseDecoration), minimise);
    QCOMPARE(bool(functions & maximiseFunction), maximise);
    QCOMPARE(bool(decorations & maximiseDecoration), maximise);
    // The window manager offers resizing, closing and (when asked) minimising.
    QTRY_VERIFY(x_->Atoms(Id(&form), "_NET_WM_ALLOWED_ACTIONS").contains(x_->Atom("_NET_WM_ACTION_CLOSE")));
    QVERIFY(x_->Atoms(Id(&form), "_NET_WM_ALLOWED_ACTIONS").contains(x_->Atom("_NET_WM_ACTION_RESIZE")));
}

void X11FormsTest::oneTaskBarEntry() {
    TDesignedForm<TMainDesign>* main = nullptr;
    TDesignedForm<TResultDesign>* result = nullptr;
    TDesignedForm<TQuestionDesign>* question = nullptr;
    vcl::Application->CreateForm(main);
    vcl::Application->CreateForm(result);
    vcl::Application->CreateForm(question);
    for (TForm* form : vcl::Application->Forms()) {
        form->Show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window(*form)));
    }
    // Only the main form asks for a task-bar entry; none is transient for another, so that all stack
    // freely, and all are ordinary windows.
    const xcb_atom_t normal = x_->Atom("_NET_WM_WINDOW_TYPE_NORMAL");
    const xcb_atom_t skipTaskBar = x_->Atom("_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t skipPager = x_->Atom("_NET_WM_STATE_SKIP_PAGER");
    for (TForm* form : vcl::Application->Forms()) {
        QCOMPARE(x_->TransientFor(Id(form)), xcb_window_t(XCB_WINDOW_NONE));
        const QVector<xcb_atom_t> type = x_->Atoms(Id(form), "_NET_WM_WINDOW_TYPE");
        QVERIFY(type.isEmpty() || type == QVector<xcb_atom_t>{normal});
        const QVector<xcb_atom_t> state = x_->Atoms(Id(form), "_NET_WM_STATE");
        const bool secondary = form != main;
        QCOMPARE(state.contains(skipTaskBar), secondary);
        QCOMPARE(state.contains(skipPager), secondary);
    }
    // Hidden and shown again, a secondary form still stays off the task bar.
    result->Hide();
    QTRY_COMPARE(x_->WmState(Id(result)), 0);
    result->Show();
    QTRY_COMPARE(x_->WmState(Id(result)), 1);
    QTRY_VERIFY(x_->Atoms(Id(result), "_NET_WM_STATE").contains(skipTaskBar));
    QVERIFY(x_->Atoms(Id(result), "_NET_WM_STATE").contains(skipPager));
    // The class names the program after its executable; the title is the caption alone.
    const QByteArray expectedClass = QByteArrayLiteral("vcl_X11FormsTest\0Vcl_x11formstest\0");
    for (TForm* form : vcl::Application->Forms()) {
        QCOMPARE(x_->Bytes(Id(form), "WM_CLASS"), expectedClass);
        QCOMPARE(QString::fromUtf8(x_->Bytes(Id(form), "_NET_WM_NAME")), Window(*form).windowTitle());
    }
}

void X11FormsTest::onlyHiddenFormsComeToTheFront() {
    TDesignedForm<TMainDesign>* main = nullptr;
    TDesignedForm<TResultDesign>* result = nullptr;
    TDesignedForm<TQuestionDesign>* question = nullptr;
    vcl::Application->CreateForm(main);
    vcl::Application->CreateForm(result);
    vcl::Application->CreateForm(question);
    auto above = [&](TForm* upper, TForm* lower) {
        const QVector<xcb_window_t> order = x_->Stacking();
        return order.indexOf(Id(upper)) > order.indexOf(Id(lower)) && order.indexOf(Id(lower)) >= 0;
    };

    main->Show();
    QVERIFY(CameUpActive(*main));
    result->Show();
    QVERIFY(CameUpActive(*result));
    question->Show();
    QVERIFY(CameUpActive(*question));
    QTRY_VERIFY(above(question, result));

    // Already visible: neither raised nor activated.
    result->Show();
    QVERIFY(Settle(*main));
    QCOMPARE(x_->ActiveWindow(), Id(question));
    QVERIFY(above(question, result));

    // Hidden and shown again: in front and active.
    result->Hide();
    QTRY_COMPARE(x_->WmState(Id(result)), 0);
    result->Show();
    QVERIFY(CameUpActive(*result));
    QTRY_VERIFY(above(result, question));
}

void X11FormsTest::formsStackFreely() {
    TDesignedForm<TMainDesign>* main = nullptr;
    TDesignedForm<TResultDesign>* result = nullptr;
    vcl::Application->CreateForm(main);
    vcl::Application->CreateForm(result);
    auto above = [&](TForm* upper, TForm* lower) {
        const QVector<xcb_window_t> order = x_->Stacking();
        return order.indexOf(Id(upper)) > order.indexOf(Id(lower)) && order.indexOf(Id(lower)) >= 0;
    };
    main->Show();
    QVERIFY(CameUpActive(*main));
    result->Show();
    QVERIFY(CameUpActive(*result));
    QTRY_VERIFY(above(result, main));
    // The main form activated as a click on it or a task bar would: it comes above the result.
    x_->Activate(Id(main));
    QTRY_COMPARE(x_->ActiveWindow(), Id(main));
    QTRY_VERIFY(above(main, result));
    // Showing the result again while it is visible leaves it behind the main form.
    result->Show();
    QVERIFY(Settle(*main));
    QVERIFY(above(main, result));
    QCOMPARE(x_->ActiveWindow(), Id(main));
}

void X11FormsTest::clientAreaHoldsTheControls_data() {
    QTest::addColumn<QSize>("controls");
    // The form is designed 268 x 130 outside, the exit question's size.
    QTest::addRow("the question's controls") << QSize(245, 97);
    QTest::addRow("the whole designed size") << QSize(268, 130);
    QTest::addRow("more than the designed size") << QSize(300, 150);
}

// Whatever frame the window manager draws, the client area starts at least as large as the controls
// and the frame's corner lands where designed; no scroll bar shows.
void X11FormsTest::clientAreaHoldsTheControls() {
    QFETCH(QSize, controls);
    TForm& form = Keep({"QuestionForm", "Form4", 261, 210, 268, 130});
    auto* control = new QWidget(Window(form).Client());
    control->setGeometry(QRect(QPoint(0, 0), controls));
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window(form)));
    // A manager that says its frame only once it has mapped the window (kwin) has the form fitted to
    // it a moment after its first exposure.
    const auto placed = [&] {
        const QMargins extents = x_->FrameExtents(Id(&form));
        const QRect frame = x_->FrameGeometry(Id(&form));
        const QSize expected =
            Device(QRect(0, 0, 268, 130)).size().shrunkBy(extents).expandedTo(Device(QRect(QPoint(), controls)).size());
        return std::make_pair(Near(QRect(frame.topLeft(), frame.size().shrunkBy(extents)),
                                   QRect(Device(QRect(261, 210, 1, 1)).topLeft(), expected)),
                              QRect(frame.topLeft(), frame.size().shrunkBy(extents)));
    };
    QTRY_VERIFY2(placed().first, qPrintable(Describe(placed().second)));
    const QSize client = placed().second.size();
    // At a fractional scale Qt may round a device edge either way.
    const int slack = ScaleFactor() == 1.0 ? 0 : 1;
    const QSize needed = Device(QRect(QPoint(), controls)).size() - QSize(slack, slack);
    QVERIFY2(client.width() >= needed.width() && client.height() >= needed.height(),
             qPrintable(Describe(QRect(QPoint(), client))));
    auto* scroller = Window(form).findChild<QScrollArea*>();
    QTRY_VERIFY(!scroller->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(!scroller->verticalScrollBar()->isVisible());
}

void X11FormsTest::hiddenFormReturnsWhereItWasLeft() {
    TDesignedForm<TMainDesign>* main = nullptr;
    TDesignedForm<TResultDesign>* result = nullptr;
    vcl::Application->CreateForm(main);
    vcl::Application->CreateForm(result);
    main->Show();
    result->Show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window(*result)));
    QTRY_VERIFY(Near(x_->FrameGeometry(Id(result)), Device(QRect(179, 135, 403, 314))));
    // Moved and resized the way a person's dragging does it: through the window manager.
    const QRect designed = x_->FrameGeometry(Id(result));
    x_->MoveResize(Id(result), QRect(designed.x() + 100, designed.y() + 60, 300, 200));
    QTRY_VERIFY(x_->FrameGeometry(Id(result)).topLeft() != designed.topLeft());
    QTRY_COMPARE(Window(*result).size(), QSize(300, 200) / ScaleFactor());
    QVERIFY(Settle(*main));
    const QRect left = x_->FrameGeometry(Id(result));
    result->Hide();
    QTRY_COMPARE(x_->WmState(Id(result)), 0);
    result->Show();
    QTRY_COMPARE(x_->WmState(Id(result)), 1);
    QTRY_COMPARE(x_->FrameGeometry(Id(result)), left);
}

void X11FormsTest::hidingHandsActivationBack() {
    TDesignedForm<TMainDesign>* main = nullptr;
    TDesignedForm<TQuestionDesign>* question = nullptr;
    vcl::Application->CreateForm(main);
    vcl::Application->CreateForm(question);
    main->Show();
    QVERIFY(CameUpActive(*main));
    question->Show();
    QVERIFY(CameUpActive(*question));
    question->Hide();
    QTRY_COMPARE(x_->ActiveWindow(), Id(main));
    QTRY_COMPARE(x_->InputFocus(), Id(main));
}

void X11FormsTest::minimisedTogether() {
    TDesignedForm<TMainDesign>* main = nullptr;
    TDesignedForm<TResultDesign>* result = nullptr;
    TDesignedForm<TQuestionDesign>* question = nullptr;
    vcl::Application->CreateForm(main);
    vcl::Application->CreateForm(result);
    vcl::Application->CreateForm(question);
    main->Show();
    result->Show();
    QTRY_COMPARE(x_->WmState(Id(result)), 1);
    QTRY_COMPARE(x_->WmState(Id(main)), 1);
    QVERIFY(QTest::qWaitForWindowExposed(&Window(*main)));
    QVERIFY(Settle(*main));
    constexpr int Iconic = 3;
    constexpr int Normal = 1;
    constexpr int Withdrawn = 0;
    const QRect place = x_->FrameGeometry(Id(result));
    // Minimised as the minimise box or a task bar does it: through the window manager.
    x_->Iconify(Id(main));
    QTRY_COMPARE(x_->WmState(Id(main)), Iconic);
    QTRY_VERIFY(Window(*main).isMinimized());
    QTRY_COMPARE(x_->WmState(Id(result)), Withdrawn);
    QCOMPARE(x_->WmState(Id(question)), Withdrawn);
    // Restored as a task bar restores a window: the main form comes back active, the result where it was.
    x_->Activate(Id(main));
    QTRY_COMPARE(x_->WmState(Id(main)), Normal);
    QTRY_COMPARE(x_->WmState(Id(result)), Normal);
    QTRY_COMPARE(x_->FrameGeometry(Id(result)), place);
    QVERIFY(Settle(*main));
    QCOMPARE(x_->ActiveWindow(), Id(main));
    QCOMPARE(x_->WmState(Id(question)), Withdrawn);
    QVERIFY(x_->Atoms(Id(result), "_NET_WM_STATE").contains(x_->Atom("_NET_WM_STATE_SKIP_TASKBAR")));
}

// The others were shown in another order than the one they were made in, and the main form lies
// below one of them as it is minimised: restored, it is on top of them all and active, and they keep
// their order among themselves.
void X11FormsTest::restoredMainFormComesBackOnTop() {
    TDesignedForm<TMainDesign>* main = nullptr;
    TDesignedForm<TPromotionDesign>* promotion = nullptr;
    TDesignedForm<TResultDesign>* result = nullptr;
    vcl::Application->CreateForm(main);
    vcl::Application->CreateForm(promotion);
    vcl::Application->CreateForm(result);
    main->Show();
    QVERIFY(CameUpActive(*main));
    result->Show();
    QVERIFY(CameUpActive(*result));
    promotion->Show();
    QVERIFY(CameUpActive(*promotion));
    const QVector<xcb_window_t> ours{Id(main), Id(result), Id(promotion)};
    const auto ourStacking = [&] {
        QVector<xcb_window_t> order = x_->Stacking();
        order.removeIf([&](xcb_window_t window) { return !ours.contains(window); });
        return order;
    };
    QTRY_COMPARE(ourStacking(), (QVector<xcb_window_t>{Id(main), Id(result), Id(promotion)}));
    x_->Iconify(Id(main));
    QTRY_COMPARE(x_->WmState(Id(promotion)), 0);
    QTRY_COMPARE(x_->WmState(Id(result)), 0);
    x_->Activate(Id(main));
    QTRY_COMPARE(x_->WmState(Id(promotion)), 1);
    QTRY_COMPARE(x_->WmState(Id(result)), 1);
    QTRY_COMPARE(ourStacking(), (QVector<xcb_window_t>{Id(result), Id(promotion), Id(main)}));
    QTRY_COMPARE(x_->ActiveWindow(), Id(main));
    QVERIFY(Settle(*main));
    QCOMPARE(ourStacking(), (QVector<xcb_window_t>{Id(result), Id(promotion), Id(main)}));
    QCOMPARE(x_->ActiveWindow(), Id(main));
}

void X11FormsTest::closeRequestsFromTheWindowManager() {
    TDesignedForm<TMainDesign>* main = nullptr;
    TDesignedForm<TResultDesign>* result = nullptr;
    vcl::Application->CreateForm(main);
    vcl::Application->CreateForm(result);
    bool resultHidden = false;
    bool resultStillThereAtTheEnd = false;
    bool stuck = false;
    QTimer::singleShot(0, [&] {
        result->Show();
        QTimer::singleShot(0, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(&Window(*result)));
            QVERIFY(QTest::qWaitForWindowExposed(&Window(*main)));
            x_->RequestClose(Id(result));
            resultHidden = QTest::qWaitFor([&] { return !Window(*result).isVisible(); });
            result->Show();
            resultStillThereAtTheEnd = QTest::qWaitForWindowExposed(&Window(*result));
            x_->RequestClose(Id(main));
        });
    });
    // Only there so that a fault ends the loop rather than hanging the test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        stuck = true;
        QApplication::exit(3);
    });
    guard.start(30000);
    QCOMPARE(vcl::Application->Run(), 0);
    QVERIFY(!stuck);
    QVERIFY(resultHidden);
    QVERIFY(resultStillThereAtTheEnd);
    QVERIFY(vcl::Application->Forms().empty());
}

int main(int argc, char** argv) {
    testsupport::PinEnvironment();
    if (const char* scale = std::getenv("STELVAR_TEST_SCALE")) {
        qputenv("QT_SCALE_FACTOR", scale);
    }
    vcl::TApplication app(argc, argv);
    X11FormsTest test;
    return QTest::qExec(&test, argc, argv);
}

// A form's native window reaches the server with the application icon's small sizes; the large ones
// follow once the window is on the screen, and the form takes the application's icon again. Qt sends
// one picture for each size of the icon, scaled to the screen.
void X11FormsTest::largeIconSizesFollowTheFirstExposure() {
    const QIcon before = QApplication::windowIcon();
    QIcon icon;
    QList<QSize> every;
    for (int size : {16, 32, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(size - 1, 0, 0));
        icon.addPixmap(QPixmap::fromImage(image));
        every.append(QSize(size, size));
    }
    QApplication::setWindowIcon(icon);
    TForm& form = Keep(TResultDesign::Design());
    form.Show();
    QCOMPARE(ServerIconSizes(&form).size(), 3);
    QCOMPARE(Window(form).windowHandle()->icon().availableSizes(),
             (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(64, 64)}));
    QCOMPARE(Window(form).windowHandle()->icon().pixmap(QSize(32, 32), 1.0).toImage().pixelColor(0, 0),
             QColor(31, 0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(&Window(form)));
    QTRY_COMPARE(ServerIconSizes(&form).size(), 5);
    QVERIFY(!Window(form).testAttribute(Qt::WA_SetWindowIcon));
    QCOMPARE(Window(form).windowIcon().availableSizes(), every);
    QCOMPARE(Window(form).windowHandle()->icon().availableSizes(), every);

    // A new application icon reaches the form and its window as before.
    QIcon next;
    next.addPixmap(QPixmap::fromImage(QImage(48, 48, QImage::Format_ARGB32_Premultiplied)));
    QApplication::setWindowIcon(next);
    QCOMPARE(Window(form).windowIcon().availableSizes(), QList<QSize>{QSize(48, 48)});
    QTRY_COMPARE(ServerIconSizes(&form).size(), 1);
    QApplication::setWindowIcon(icon);

    // A form with an icon of its own has all of it from the start.
    TForm& own = Keep(TQuestionDesign::Design());
    Window(own).setWindowIcon(icon);
    own.Show();
    QCOMPARE(ServerIconSizes(&own).size(), 5);
    QVERIFY(QTest::qWaitForWindowExposed(&Window(own)));
    QApplication::setWindowIcon(before);
}

// The application's X11 icon, sent as it is: the small sizes with the native window, made as the form
// is shown or ahead of time, and all of them once it is on the screen; pixel for pixel what was given,
// though each part's pages were let go once sent. A form with an icon of its own keeps it.
void X11FormsTest::x11IconGoesToTheWindowsAsItIs() {
    const TMappedIcon icon({16, 32, 256});
    QVERIFY(icon.Mapped());
    const std::size_t small = 4 * (2 + 16 * 16 + 2 + 32 * 32);
    vcl::qt::QtApplication()->SetX11Icon(
        vcl::qt::TX11Icon{.Values = icon.Span(), .SmallBytes = small, .MappedFromFile = true});
    const QList<QSize> every{QSize(16, 16), QSize(32, 32), QSize(256, 256)};

    TForm& shown = Keep(TResultDesign::Design());
    shown.Show();
    QCOMPARE(ServerIconSizes(&shown), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    QVERIFY(QTest::qWaitForWindowExposed(&Window(shown)));
    QTRY_COMPARE(ServerIconSizes(&shown), every);
    QVERIFY(ServerIcon(&shown) == icon.Values);

    TForm& ahead = Keep(TQuestionDesign::Design());
    Window(ahead).PrepareInBackground();
    QCOMPARE(ServerIconSizes(&ahead), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    ahead.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window(ahead)));
    QTRY_VERIFY(ServerIcon(&ahead) == icon.Values);
    // Only the pages at either end, which the icon shares with no other part, stay in memory; what
    // was let go reads back from the file as it was.
    const long resident = icon.ResidentKiB();
    QVERIFY2(resident >= 0 && resident <= 8, qPrintable(QString::number(resident)));
    QVERIFY(
        std::equal(icon.Values.begin(), icon.Values.end(), reinterpret_cast<const std::uint32_t*>(icon.Span().data())));

    QIcon own;
    own.addPixmap(QPixmap::fromImage(QImage(48, 48, QImage::Format_ARGB32_Premultiplied)));
    TForm& withOwn = Keep(TMainDesign::Design());
    Window(withOwn).setWindowIcon(own);
    withOwn.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window(withOwn)));
    QCOMPARE(ServerIconSizes(&withOwn), QList<QSize>{QSize(48, 48)});
    vcl::qt::QtApplication()->SetX11Icon(std::nullopt);
}

#include "X11FormsTest.moc"
