// SPDX-License-Identifier: GPL-3.0-or-later

#include "vcl/TForm.h"
#include "QtForm.h"
#include "QtGraphics.h"
#include "QtTestMain.h"
#include "vcl/TApplication.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include <memory>

using vcl::TForm;
using vcl::TFormDesign;
using vcl::TPosition;

// Lets a TPosition travel in a QVariant, which the test data tables need for addColumn and QFETCH.
// It must stand at global scope and before the first such use.
Q_DECLARE_METATYPE(TPosition)

namespace {

// Width and height are those of the whole window, frame included, as the geometry checks below
// rely on.
TFormDesign Design(int left, int top, int width, int height, TPosition position = TPosition::poDesigned,
                   unsigned icons = vcl::biSystemMenu) {
    return {"TestForm", "Тест", left, top, width, height, icons, position};
}

// The form's window as the Qt backend makes it.
vcl::qt::TQtForm& Window(const TForm& form) {
    // A cast to a reference throws std::bad_cast if the handle is of another kind, so a test stops
    // there rather than going on with a null pointer.
    return dynamic_cast<vcl::qt::TQtForm&>(form.Handle());
}

// Searches all the window's descendants; null if there is no scroll area.
QScrollArea* Scroller(const TForm& form) {
    return Window(form).findChild<QScrollArea*>();
}

// Puts Qt's sizes through the toolkit's own function, so that the tests which expect a centred
// window use the same arithmetic that centredOrigin checks against plain numbers.
QPoint CentredOrigin(QSize area, QSize outer) {
    const vcl::TPoint origin = vcl::CentredOrigin({area.width(), area.height()}, {outer.width(), outer.height()});
    return QPoint(origin.X, origin.Y);
}

} // namespace

// Tests a form through the Qt window behind it: where its first showing puts it, what later
// showings leave alone, which title bar buttons it asks for, and how the client area and its
// scroll bars follow the controls. Each test builds its own forms on the stack, so a form that is
// closed must only be hidden, not deleted. Geometry is often compared with QTRY_COMPARE, because
// the platform may report a move or a new size only after some events.
class TFormTest : public QObject {
    Q_OBJECT
private slots:
    void centredOrigin_data();
    void centredOrigin();
    void firstShowPlacesTheFrame_data();
    void firstShowPlacesTheFrame();
    void laterShowingsKeepPlaceAndSize();
    void titleBarButtons_data();
    void titleBarButtons();
    void looksAsDesigned();
    void showingAHiddenFormActivatesIt();
    void showingAVisibleFormLeavesItAlone();
    void closeBoxOfSecondaryFormOnlyHidesIt();
    void escapeDoesNotCloseASecondaryForm();
    void clientAreaHoldsTheControls_data();
    void clientAreaHoldsTheControls();
    void scrollBarsAppearWhenTheClientShrinks_data();
    void scrollBarsAppearWhenTheClientShrinks();
};

// Half of what is left over on each axis, rounded down and never below 0. For 1024x768 and 746x526
// that is 278 / 2 = 139 and 242 / 2 = 121; 1025x769 leaves 279 and 243 and gives the same. With
// 500 for a width of 538 the remainder is negative, so x is 0 while y is still centred: (768 -
// 440) / 2 = 164.
void TFormTest::centredOrigin_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("origin");
    QTest::addRow("main window, 1024x768") << QSize(1024, 768) << QSize(746, 526) << QPoint(139, 121);
    QTest::addRow("main window, 800x600") << QSize(800, 600) << QSize(746, 526) << QPoint(27, 37);
    QTest::addRow("promotion, 1024x768") << QSize(1024, 768) << QSize(538, 440) << QPoint(243, 164);
    QTest::addRow("odd remainders drop") << QSize(1025, 769) << QSize(746, 526) << QPoint(139, 121);
    QTest::addRow("narrower than the window") << QSize(500, 768) << QSize(538, 440) << QPoint(0, 164);
    QTest::addRow("one pixel narrower") << QSize(537, 441) << QSize(538, 440) << QPoint(0, 0);
    QTest::addRow("smaller both ways") << QSize(320, 200) << QSize(538, 440) << QPoint(0, 0);
    QTest::addRow("exactly the window") << QSize(538, 440) << QSize(538, 440) << QPoint(0, 0);
}

void TFormTest::centredOrigin() {
    QFETCH(QSize, area);
    QFETCH(QSize, outer);
    QFETCH(QPoint, origin);
    QCOMPARE(CentredOrigin(area, outer), origin);
}

void TFormTest::firstShowPlacesTheFrame_data() {
    QTest::addColumn<TPosition>("position");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("origin");
    // The primary screen alone for poScreenCenter, the area spanned by all screens together for
    // poDesktopCenter. With a single screen the two are the same.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
    QTest::addRow("designed") << TPosition::poDesigned << QSize(403, 314) << QPoint(179, 135);
    QTest::addRow("screen centre") << TPosition::poScreenCenter << QSize(746, 526)
                                   << CentredOrigin(screen, QSize(746, 526));
    QTest::addRow("desktop centre") << TPosition::poDesktopCenter << QSize(538, 440)
                                    << CentredOrigin(desktop, QSize(538, 440));
    // The remainder is -40 across, so the left edge stays at 0 and the window runs over on the
    // right; the height is centred as usual.
    QTest::addRow("wider than the screen")
        << TPosition::poScreenCenter << QSize(screen.width() + 40, 300) << QPoint(0, (screen.height() - 300) / 2);
}

void TFormTest::firstShowPlacesTheFrame() {
    QFETCH(TPosition, position);
    QFETCH(QSize, outer);
    QFETCH(QPoint, origin);
    // Each row gets the same designed corner, so the centred rows also show that left and top do
    // not count for them.
    TForm form(Design(179, 135, outer.width(), outer.height(), position));
    QVERIFY(!Window(form).ShownBefore());
    form.Show();
    // The frame's margins are known only once the platform has shown the window, so nothing about
    // the frame can be checked before this.
    QVERIFY(QTest::qWaitForWindowExposed(&Window(form)));
    QTRY_COMPARE(Window(form).frameGeometry(), QRect(origin, outer));
    // The client area is the outer size less the frame.
    const QMargins frame = Window(form).windowHandle()->frameMargins();
    QCOMPARE(Window(form).size(), outer.shrunkBy(frame));
}

// Only the first showing places the window. The design asks for the centre of the desktop, so a
// form placed again on its second showing would leave the spot it was moved to, and its size would
// go back from 300x200.
void TFormTest::laterShowingsKeepPlaceAndSize() {
    TForm form(Design(0, 0, 538, 440, TPosition::poDesktopCenter));
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window(form)));
    Window(form).move(31, 17);
    Window(form).resize(300, 200);
    QTRY_COMPARE(Window(form).frameGeometry().topLeft(), QPoint(31, 17));
    const QRect before = Window(form).frameGeometry();
    form.Hide();
    QVERIFY(!Window(form).isVisible());
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window(form)));
    QCOMPARE(Window(form).frameGeometry(), before);
}

// Minimise and maximise follow their icons independently; the last row asks for no icon at all and
// still expects the title, the system menu and the close box.
void TFormTest::titleBarButtons_data() {
    QTest::addColumn<unsigned>("icons");
    QTest::addColumn<bool>("minimise");
    QTest::addColumn<bool>("maximise");
    QTest::addRow("system menu only") << unsigned(vcl::biSystemMenu) << false << false;
    QTest::addRow("with minimise") << unsigned(vcl::biSystemMenu | vcl::biMinimize) << true << false;
    QTest::addRow("with maximise") << unsigned(vcl::biSystemMenu | vcl::biMaximize) << false << true;
    QTest::addRow("all three") << unsigned(vcl::biSystemMenu | vcl::biMinimize | vcl::biMaximize) << true << true;
    QTest::addRow("nothing asked, close box all the same") << 0u << false << false;
}

void TFormTest::titleBarButtons() {
    QFETCH(unsigned, icons);
    QFETCH(bool, minimise);
    QFETCH(bool, maximise);
    TForm form(Design(0, 0, 200, 100, TPosition::poDesigned, icons));
    const Qt::WindowFlags flags = Window(form).windowFlags();
    // With this hint Qt takes the title bar's parts from the other hints instead of adding its
    // default ones, so a button that was not asked for really is absent.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), minimise);
    QCOMPARE(flags.testFlag(Qt::WindowMaximizeButtonHint), maximise);
    QVERIFY(!flags.testFlag(Qt::FramelessWindowHint));
    // A resizable frame: nothing pins the size.
    QCOMPARE(Window(form).minimumSize(), QSize(0, 0));
    // QWIDGETSIZE_MAX is Qt's own default for a widget whose size is not limited.
    QCOMPARE(Window(form).maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// The font is given apart from Design because that helper leaves it at its default; size 13 and
// bold differ from the usual look, so they can only come from the design.
void TFormTest::looksAsDesigned() {
    TFormDesign design = Design(0, 0, 300, 200);
    design.Font = vcl::TFont{"Times New Roman", 13, vcl::clBlue, true};
    TForm form(design);
    QCOMPARE(Window(form).objectName(), QStringLiteral("TestForm"));
    QCOMPARE(Window(form).windowTitle(), QStringLiteral("Тест"));
    QCOMPARE(Window(form).palette().color(QPalette::Window), vcl::qt::ToQColor(vcl::clBtnFace));
    QVERIFY(Window(form).autoFillBackground());
    QCOMPARE(Window(form).font().pixelSize(), 13);
    QVERIFY(Window(form).font().bold());
    // Controls inherit the form's font.
    auto* label = new QLabel(QStringLiteral("x"), Window(form).Client());
    QCOMPARE(label->font().pixelSize(), 13);
    QVERIFY(Window(form).Client()->isAncestorOf(label));
    QVERIFY(Window(form).isAncestorOf(Window(form).Client()));
}

void TFormTest::showingAHiddenFormActivatesIt() {
    TForm first(Design(10, 10, 200, 150));
    TForm second(Design(300, 10, 200, 150));
    first.Show();
    QVERIFY(QTest::qWaitForWindowActive(&Window(first)));
    second.Show();
    QVERIFY(Window(second).isVisible());
    QVERIFY(QTest::qWaitForWindowActive(&Window(second)));
    second.Hide();
    // Gives the first form the focus again, so that the second showing of the other form has a
    // change of activation to bring about.
    Window(first).activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Window(first)));
    second.Show();
    QVERIFY(QTest::qWaitForWindowActive(&Window(second)));
}

// Show on a form that is already visible must do nothing: it neither takes the activation from
// another form nor moves the window.
void TFormTest::showingAVisibleFormLeavesItAlone() {
    TForm first(Design(10, 10, 200, 150));
    TForm second(Design(300, 10, 200, 150));
    first.Show();
    second.Show();
    QVERIFY(QTest::qWaitForWindowActive(&Window(second)));
    const QRect place = Window(first).frameGeometry();
    // Set up only when the second form is active, so that it counts just the changes that the next
    // Show causes.
    QSignalSpy activation(Window(first).windowHandle(), &QWindow::activeChanged);
    first.Show();
    // Let whatever the call queued arrive before judging.
    QCoreApplication::processEvents();
    QVERIFY(QTest::qWaitForWindowExposed(&Window(first)));
    QCOMPARE(QApplication::activeWindow(), &Window(second));
    QCOMPARE(activation.count(), 0);
    QCOMPARE(Window(first).frameGeometry(), place);
}

// After its close box is used, a secondary form can be shown again where the user left it, at 40,
// 50 and not at the designed 179, 135.
void TFormTest::closeBoxOfSecondaryFormOnlyHidesIt() {
    TForm main(Design(0, 0, 300, 200));
    TForm second(Design(179, 135, 403, 314));
    Window(second).SetTaskBarEntry(false);
    main.Show();
    second.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window(second)));
    QTRY_COMPARE(Window(second).frameGeometry(), QRect(179, 135, 403, 314));
    Window(second).move(40, 50);
    QTRY_COMPARE(Window(second).frameGeometry().topLeft(), QPoint(40, 50));
    // True means that the window accepted the close. The form itself lives on, hidden, and the
    // calls after this depend on it.
    QVERIFY(Window(second).close());
    QVERIFY(!Window(second).isVisible());
    QVERIFY(Window(main).isVisible());
    second.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window(second)));
    QCOMPARE(Window(second).frameGeometry(), QRect(40, 50, 403, 314));
    // A window of its own, not one of the main form's: the two stack freely.
    QCOMPARE(Window(second).parentWidget(), nullptr);
    QCOMPARE(Window(second).windowType(), Qt::Window);
    QVERIFY(!Window(second).windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

// Qt's dialogs close on Escape. A secondary form must not behave like one, so the key goes
// straight to its window and the window has to stay visible.
void TFormTest::escapeDoesNotCloseASecondaryForm() {
    TForm main(Design(0, 0, 300, 200));
    TForm second(Design(179, 135, 403, 314));
    Window(second).SetTaskBarEntry(false);
    main.Show();
    second.Show();
    QVERIFY(QTest::qWaitForWindowActive(&Window(second)));
    QTest::keyClick(&Window(second), Qt::Key_Escape);
    QVERIFY(Window(second).isVisible());
}

void TFormTest::clientAreaHoldsTheControls_data() {
    QTest::addColumn<QSize>("controls");
    QTest::addColumn<TPosition>("position");
    // The form is designed 400 x 300 outside; the platform's frame takes its share of that.
    QTest::addRow("room to spare") << QSize(300, 200) << TPosition::poDesigned;
    // Controls as large as the designed outer size no longer fit once a frame takes its part, so
    // with any frame the window must grow by just that much.
    QTest::addRow("exactly the designed outer size") << QSize(400, 300) << TPosition::poDesigned;
    QTest::addRow("wider than the room") << QSize(420, 100) << TPosition::poDesigned;
    QTest::addRow("taller than the room") << QSize(100, 330) << TPosition::poDesigned;
    QTest::addRow("both, centred") << QSize(450, 340) << TPosition::poScreenCenter;
}

// The client area starts as the designed outer size less the frame, but never smaller than the
// controls; the frame's corner stays where designed, and centring counts the size the window gets.
void TFormTest::clientAreaHoldsTheControls() {
    QFETCH(QSize, controls);
    QFETCH(TPosition, position);
    TForm form(Design(30, 40, 400, 300, position));
    // The control is added before the first showing, because that is when the client area is
    // fitted to the controls.
    auto* control = new QLabel(QStringLiteral("controls"), Window(form).Client());
    // The label starts at 10, 20 and is smaller by the same amount, so its far corner lies exactly
    // at the wanted extent: for 300x200 it is 290x180 and ends at 300, 200.
    control->setGeometry(QRect(QPoint(10, 20), controls - QSize(10, 20)));
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window(form)));
    const QMargins frame = Window(form).windowHandle()->frameMargins();
    // The larger of the two is taken on each axis separately: with controls of 420x100 the width
    // becomes 420, while the height stays 300 less the frame.
    const QSize client = QSize(400, 300).shrunkBy(frame).expandedTo(controls);
    QCOMPARE(Window(form).size(), client);
    const QSize outer = client.grownBy(frame);
    // Centring starts from the size after growing; using the designed 400x300 would put a grown
    // window too far right and down.
    const QPoint origin = position == TPosition::poDesigned
                              ? QPoint(30, 40)
                              : CentredOrigin(QGuiApplication::primaryScreen()->geometry().size(), outer);
    QTRY_COMPARE(Window(form).frameGeometry(), QRect(origin, outer));
    QScrollArea* scroller = Scroller(form);
    // As the client area has been made large enough, no row may show a scroll bar at first.
    QVERIFY(!scroller->horizontalScrollBar()->isVisible());
    QVERIFY(!scroller->verticalScrollBar()->isVisible());
}

// A bar appears only on the axis that is short, and an exact fit needs none: at 380x290 both stay
// away, at 379 wide the horizontal one comes alone.
void TFormTest::scrollBarsAppearWhenTheClientShrinks_data() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");
    // The controls cover 380 x 290 of the client area.
    QTest::addRow("roomy") << QSize(500, 400) << false << false;
    QTest::addRow("exactly the controls") << QSize(380, 290) << false << false;
    QTest::addRow("one pixel too narrow") << QSize(379, 400) << true << false;
    QTest::addRow("too low") << QSize(500, 200) << false << true;
    QTest::addRow("too small both ways") << QSize(300, 200) << true << true;
}

void TFormTest::scrollBarsAppearWhenTheClientShrinks() {
    QFETCH(QSize, client);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);
    TForm form(Design(0, 0, 600, 500));
    auto* nearCorner = new QLabel(QStringLiteral("corner"), Window(form).Client());
    // This label alone sets the extent: 300 + 80 = 380 across and 250 + 40 = 290 down. The other
    // one ends at 58, 25 and only shows that it is not moved.
    nearCorner->setGeometry(300, 250, 80, 40);
    auto* topLeft = new QLabel(QStringLiteral("top"), Window(form).Client());
    topLeft->setGeometry(8, 8, 50, 17);
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&Window(form)));
    // Resized after the first showing, since that showing would enlarge a client area too small
    // for the controls.
    Window(form).resize(client);
    QScrollArea* scroller = Scroller(form);
    QVERIFY(scroller);
    QTRY_COMPARE(scroller->horizontalScrollBar()->isVisible(), horizontal);
    QTRY_COMPARE(scroller->verticalScrollBar()->isVisible(), vertical);
    if (horizontal) {
        // The bar's range is the part of the controls that does not fit. It is measured against
        // the viewport and not the client size, because a vertical bar, when there is one, may
        // take some of the width.
        QCOMPARE(scroller->horizontalScrollBar()->maximum(), 380 - scroller->viewport()->width());
    }
    if (vertical) {
        QCOMPARE(scroller->verticalScrollBar()->maximum(), 290 - scroller->viewport()->height());
    }
    // The controls keep their places within the client area.
    QCOMPARE(nearCorner->geometry(), QRect(300, 250, 80, 40));
    QCOMPARE(topLeft->geometry(), QRect(8, 8, 50, 17));
    // Nothing has been scrolled, so the client area still begins at the viewport's corner:
    // shrinking the window must not shift it.
    QCOMPARE(Window(form).Client()->pos(), QPoint(0, 0));
}

STELVAR_QTEST_MAIN(TFormTest)
#include "TFormTest.moc"
