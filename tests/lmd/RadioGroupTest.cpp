// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImageProbe.h"
#include "QtCheckBox.h"
#include "QtControls.h"
#include "QtRadioGroup.h"
#include "QtTestMain.h"
#include "lmd/TLMDCheckBox.h"
#include "lmd/TLMDRadioGroup.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLineEdit>

using testsupport::HasInk;
using testsupport::InkBounds;
using testsupport::Render;

namespace {

// Three colours far enough apart that a single pixel tells background, shadow line and highlight
// line from one another.
const QColor Face(200, 210, 220);
const QColor Dark(40, 40, 40);
const QColor Light(250, 250, 250);

using lmd::qt::TQtCheckBox;
using lmd::qt::TQtRadioGroup;
using testsupport::WidgetOf;

// A window holding one group frame, 545 by 377 pixels, placed 120 pixels down. Form is declared
// first because Window is initialised from it, and the palette is set before the group is created.
struct TWindow {
    testsupport::TTestForm Form;
    QWidget& Window = Form.Window();
    TQtRadioGroup* Group;

    TWindow() {
        QPalette palette = Window.palette();
        palette.setColor(QPalette::Button, Face);
        palette.setColor(QPalette::Window, Face);
        palette.setColor(QPalette::Dark, Dark);
        palette.setColor(QPalette::Light, Light);
        Window.setPalette(palette);
        Window.resize(600, 520);
        Group = WidgetOf<TQtRadioGroup>(Form.Add<lmd::TLMDRadioGroup>("Group"));
        Group->setGeometry(0, 120, 545, 377);
        Group->setTitle("Черты характера");
    }
};

} // namespace

// The frame is checked by reading single pixels. Images of the group alone use its own
// coordinates, where the last column is 544 and the last row 376; images of the window are shifted
// by the group's top of 120.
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
    const QImage image = Render(*w.Group);
    // The upper edge runs through the middle of the caption line, so its position depends on the
    // font and is computed, not fixed.
    const int top = QFontMetrics(w.Group->font()).height() / 2;
    const int captionRight = 8 + QFontMetrics(w.Group->font()).horizontalAdvance("Черты характера");
    // Shadow line with a highlight line under it, left of the caption and to its right.
    for (int x : {2, 6, captionRight + 3, 400, 540}) {
        QCOMPARE(QColor(image.pixel(x, top)), Dark);
        QCOMPARE(QColor(image.pixel(x, top + 1)), Light);
    }
    // Down the left side and along the bottom, the same pair.
    for (int y : {top + 3, 200, 370}) {
        QCOMPARE(QColor(image.pixel(0, y)), Dark);
        QCOMPARE(QColor(image.pixel(1, y)), Light);
    }
    // A height of 377 puts the bottom pair in rows 375 and 376, and a width of 545 puts the right
    // pair in columns 543 and 544.
    QCOMPARE(QColor(image.pixel(300, 375)), Dark);
    QCOMPARE(QColor(image.pixel(300, 376)), Light);
    QCOMPARE(QColor(image.pixel(543, 200)), Dark);
    QCOMPARE(QColor(image.pixel(544, 200)), Light);
    // Inside, the window's background.
    QCOMPARE(QColor(image.pixel(270, 200)), Face);
    // Nothing above the frame line except the caption.
    QVERIFY(!HasInk(image, Face, QRect(0, 0, 8, top)));
    QVERIFY(!HasInk(image, Face, QRect(captionRight + 2, 0, 545 - captionRight - 2, top)));
}

void RadioGroupTest::CaptionIsEightPixelsIn() {
    TWindow w;
    const QImage image = Render(*w.Group);
    const QFontMetrics metrics(w.Group->font());
    // Above the frame line there is only the caption.
    const QRect ink = InkBounds(image, Face, QRect(0, 0, 545, metrics.height() / 2));
    // The first letter may leave a column free at its left, so its ink can start at 8 or at 9.
    QVERIFY2(ink.left() >= 8 && ink.left() <= 9, qPrintable(QString::number(ink.left())));
    QVERIFY(qAbs(ink.right() - (8 + metrics.horizontalAdvance("Черты характера"))) <= 2);
    // The frame line is interrupted behind the caption.
    const int top = metrics.height() / 2;
    QVERIFY(!ink.isEmpty());
    // Only the complete pair would mean an unbroken line; a single match is allowed, since the
    // caption's own ink may darken either pixel.
    QVERIFY(QColor(image.pixel(9, top)) != Dark || QColor(image.pixel(9, top + 1)) != Light);
}

// A check box made after the frame and placed over its left edge covers it with its own background.
void RadioGroupTest::LiesBeneathTheCheckBoxes() {
    TWindow w;
    // The group was created in TWindow's constructor, so this box comes later among the siblings
    // and Qt stacks it above.
    auto* box = WidgetOf<TQtCheckBox>(w.Form.Add<lmd::TLMDCheckBox>("Box"));
    box->setGeometry(0, 147, 241, 25);
    box->setText("Новаторство, отсутствие консерватизма");
    const QImage image = Render(w.Window);
    // The box covers rows 147 to 171 of the window. Row 200 is below it and still shows the
    // frame's shadow line at column 0, while row 170 is inside it and shows background there.
    QCOMPARE(QColor(image.pixel(0, 200)), Dark);
    QCOMPARE(QColor(image.pixel(0, 170)), Face);
}

void RadioGroupTest::NeverTakesTheFocus() {
    TWindow w;
    // The two fields lie above and below the group, so the click further down hits the group and
    // neither of them.
    auto* first = new QLineEdit(w.Form.Client());
    auto* last = new QLineEdit(w.Form.Client());
    first->move(0, 0);
    last->move(0, 500);
    // The group is put between the fields in the tab order on purpose: Tab can get from the first
    // to the last only if the group is passed over.
    QWidget::setTabOrder(first, w.Group);
    QWidget::setTabOrder(w.Group, last);
    w.Window.show();
    // Keyboard focus is only given in an active window, so the test waits for that before asking
    // for it.
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    QTest::keyClick(w.Window.windowHandle(), Qt::Key_Tab);
    QTRY_VERIFY(last->hasFocus());
    QTest::mouseClick(w.Group, Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(last->hasFocus());
}

void RadioGroupTest::Accessibility() {
    TWindow w;
    // The ampersand marks a shortcut letter and must not turn up in the name below.
    w.Group->setTitle("&Черты характера");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.Group);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Grouping);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Черты характера"));
    QVERIFY(!accessible->state().focusable);
}

// The check boxes lying over the frame are its children to assistive technology, though the
// widgets stay the window's children; one beneath the frame or reaching outside it is not.
void RadioGroupTest::GathersTheCheckBoxesOverIt() {
    // Builds its own form instead of using TWindow, because one check box has to exist before the
    // group in order to lie beneath it.
    testsupport::TTestForm form;
    form.Window().resize(600, 520);
    QWidget& window = *form.Client();
    auto* beneath = WidgetOf<TQtCheckBox>(form.Add<lmd::TLMDCheckBox>("Beneath"));
    // Wholly inside the group's rectangle, so only the stacking order can keep it out.
    beneath->setGeometry(10, 150, 177, 25);
    auto* group = WidgetOf<TQtRadioGroup>(form.Add<lmd::TLMDRadioGroup>("Group"));
    group->setGeometry(0, 120, 545, 377);
    group->setTitle("Черты характера");
    auto* first = WidgetOf<TQtCheckBox>(form.Add<lmd::TLMDCheckBox>("First"));
    first->setGeometry(0, 147, 241, 25);
    auto* outside = WidgetOf<TQtCheckBox>(form.Add<lmd::TLMDCheckBox>("Outside"));
    // Reaches column 621, past the group's right edge at 545, and is left out although it lies
    // above the frame.
    outside->setGeometry(400, 476, 221, 17);
    auto* last = WidgetOf<TQtCheckBox>(form.Add<lmd::TLMDCheckBox>("Last"));
    // Ends at column 529 and row 493, within the group's limits of 545 and 497, so it belongs to
    // it.
    last->setGeometry(308, 476, 221, 17);
    // Lies over the frame like the members but is not a check box, and so must not be gathered.
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(20, 300, 100, 21);

    QCOMPARE(group->AccessibleMembers(), (QList<QWidget*>{first, last}));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(group);
    QCOMPARE(accessible->childCount(), 2);
    QCOMPARE(accessible->child(0)->object(), first);
    QCOMPARE(accessible->child(1)->object(), last);
    QCOMPARE(accessible->indexOfChild(QAccessible::queryAccessibleInterface(last)), 1);
    // The relation has to hold both ways: assistive technology may walk up from a box as well as
    // down from the group.
    QCOMPARE(QAccessible::queryAccessibleInterface(first)->parent(), accessible);
    QCOMPARE(QAccessible::queryAccessibleInterface(outside)->parent()->object(), &window);
    QCOMPARE(QAccessible::queryAccessibleInterface(beneath)->parent()->object(), &window);
    // The widgets themselves, their stacking and their tab order are untouched.
    QCOMPARE(first->parentWidget(), &window);
    QCOMPARE(group->children().size(), 0);
}

STELVAR_QTEST_MAIN(RadioGroupTest)
#include "RadioGroupTest.moc"
