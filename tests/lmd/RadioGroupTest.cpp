#include "ImageProbe.h"
#include "QtTestMain.h"
#include "TLMDCheckBox.h"
#include "TLMDRadioGroup.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLineEdit>

using testsupport::HasInk;
using testsupport::InkBounds;
using testsupport::Render;

namespace {

const QColor kFace(200, 210, 220);
const QColor kDark(40, 40, 40);
const QColor kLight(250, 250, 250);

struct TWindow {
    QWidget window;
    lmd::TLMDRadioGroup* group;

    TWindow() {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Button, kFace);
        palette.setColor(QPalette::Window, kFace);
        palette.setColor(QPalette::Dark, kDark);
        palette.setColor(QPalette::Light, kLight);
        window.setPalette(palette);
        window.resize(600, 520);
        group = new lmd::TLMDRadioGroup(&window);
        group->setGeometry(0, 120, 545, 377);
        group->setTitle("Черты характера");
    }
};

} // namespace

class RadioGroupTest : public QObject {
    Q_OBJECT
private slots:
    void EtchedFrameRunsThroughTheCaptionLine();
    void CaptionIsEightPixelsIn();
    void LiesBeneathTheCheckBoxes();
    void NeverTakesTheFocus();
    void Accessibility();
    void GathersTheCheckBoxesOverIt();
};

void RadioGroupTest::EtchedFrameRunsThroughTheCaptionLine() {
    TWindow w;
    const QImage image = Render(*w.group);
    const int top = QFontMetrics(w.group->font()).height() / 2;
    const int captionRight = 8 + QFontMetrics(w.group->font()).horizontalAdvance("Черты характера");
    // Shadow line with a highlight line under it, left of the caption and to its right.
    for (int x : {2, 6, captionRight + 3, 400, 540}) {
        QCOMPARE(QColor(image.pixel(x, top)), kDark);
        QCOMPARE(QColor(image.pixel(x, top + 1)), kLight);
    }
    // Down the left side and along the bottom, the same pair.
    for (int y : {top + 3, 200, 370}) {
        QCOMPARE(QColor(image.pixel(0, y)), kDark);
        QCOMPARE(QColor(image.pixel(1, y)), kLight);
    }
    QCOMPARE(QColor(image.pixel(300, 375)), kDark);
    QCOMPARE(QColor(image.pixel(300, 376)), kLight);
    QCOMPARE(QColor(image.pixel(543, 200)), kDark);
    QCOMPARE(QColor(image.pixel(544, 200)), kLight);
    // Inside, the window's background.
    QCOMPARE(QColor(image.pixel(270, 200)), kFace);
    // Nothing above the frame line except the caption.
    QVERIFY(!HasInk(image, kFace, QRect(0, 0, 8, top)));
    QVERIFY(!HasInk(image, kFace, QRect(captionRight + 2, 0, 545 - captionRight - 2, top)));
}

void RadioGroupTest::CaptionIsEightPixelsIn() {
    TWindow w;
    const QImage image = Render(*w.group);
    const QFontMetrics metrics(w.group->font());
    // Above the frame line there is only the caption.
    const QRect ink = InkBounds(image, kFace, QRect(0, 0, 545, metrics.height() / 2));
    QVERIFY2(ink.left() >= 8 && ink.left() <= 9, qPrintable(QString::number(ink.left())));
    QVERIFY(qAbs(ink.right() - (8 + metrics.horizontalAdvance("Черты характера"))) <= 2);
    // The frame line is interrupted behind the caption.
    const int top = metrics.height() / 2;
    QVERIFY(!ink.isEmpty());
    QVERIFY(QColor(image.pixel(9, top)) != kDark || QColor(image.pixel(9, top + 1)) != kLight);
}

// A check box made after the frame and placed over its left edge covers it with its own background.
void RadioGroupTest::LiesBeneathTheCheckBoxes() {
    TWindow w;
    auto* box = new lmd::TLMDCheckBox(&w.window);
    box->setGeometry(0, 147, 241, 25);
    box->setText("Новаторство, отсутствие консерватизма");
    const QImage image = Render(w.window);
    QCOMPARE(QColor(image.pixel(0, 200)), kDark);
    QCOMPARE(QColor(image.pixel(0, 170)), kFace);
}

void RadioGroupTest::NeverTakesTheFocus() {
    TWindow w;
    auto* first = new QLineEdit(&w.window);
    auto* last = new QLineEdit(&w.window);
    first->move(0, 0);
    last->move(0, 500);
    QWidget::setTabOrder(first, w.group);
    QWidget::setTabOrder(w.group, last);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);
    QTRY_VERIFY(last->hasFocus());
    QTest::mouseClick(w.group, Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(last->hasFocus());
}

void RadioGroupTest::Accessibility() {
    TWindow w;
    w.group->setTitle("&Черты характера");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.group);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Grouping);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Черты характера"));
    QVERIFY(!accessible->state().focusable);
}

// The check boxes lying over the frame are its children to assistive technology, though the
// widgets stay the window's children; one beneath the frame or reaching outside it is not.
void RadioGroupTest::GathersTheCheckBoxesOverIt() {
    QWidget window;
    window.resize(600, 520);
    auto* beneath = new lmd::TLMDCheckBox(&window);
    beneath->setGeometry(10, 150, 177, 25);
    auto* group = new lmd::TLMDRadioGroup(&window);
    group->setGeometry(0, 120, 545, 377);
    group->setTitle("Черты характера");
    auto* first = new lmd::TLMDCheckBox(&window);
    first->setGeometry(0, 147, 241, 25);
    auto* outside = new lmd::TLMDCheckBox(&window);
    outside->setGeometry(400, 476, 221, 17);
    auto* last = new lmd::TLMDCheckBox(&window);
    last->setGeometry(308, 476, 221, 17);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(20, 300, 100, 21);

    QCOMPARE(group->AccessibleMembers(), (QList<QWidget*>{first, last}));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(group);
    QCOMPARE(accessible->childCount(), 2);
    QCOMPARE(accessible->child(0)->object(), first);
    QCOMPARE(accessible->child(1)->object(), last);
    QCOMPARE(accessible->indexOfChild(QAccessible::queryAccessibleInterface(last)), 1);
    QCOMPARE(QAccessible::queryAccessibleInterface(first)->parent(), accessible);
    QCOMPARE(QAccessible::queryAccessibleInterface(outside)->parent()->object(), &window);
    QCOMPARE(QAccessible::queryAccessibleInterface(beneath)->parent()->object(), &window);
    // The widgets themselves, their stacking and their tab order are untouched.
    QCOMPARE(first->parentWidget(), &window);
    QCOMPARE(group->children().size(), 0);
}

STELVAR_QTEST_MAIN(RadioGroupTest)
#include "RadioGroupTest.moc"
