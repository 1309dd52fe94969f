// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImageProbe.h"
#include "QtCheckBox.h"
#include "QtControls.h"
#include "QtTestMain.h"
#include "lmd/TLMDCheckBox.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QSignalSpy>

using testsupport::HasInk;
using testsupport::InkBounds;
using testsupport::Render;

namespace {

// A colour unlike the white given to the Window role, so a control filled from the wrong palette
// role shows up in the pixels.
const QColor Face(200, 210, 220);

struct TWindow {
    // Must stay the first member: the members below are initialised from it in order of
    // declaration, and Box in turn from BoxControl.
    testsupport::TTestForm Form;
    QWidget& Window = Form.Window();
    lmd::TLMDCheckBox& BoxControl = Form.Add<lmd::TLMDCheckBox>("Box");
    lmd::qt::TQtCheckBox* Box = testsupport::WidgetOf<lmd::qt::TQtCheckBox>(BoxControl);
    lmd::qt::TQtCheckBox* Other = testsupport::WidgetOf<lmd::qt::TQtCheckBox>(Form.Add<lmd::TLMDCheckBox>("Other"));

    explicit TWindow(const QString& caption = "Смелость") {
        QPalette palette = Window.palette();
        palette.setColor(QPalette::Button, Face);
        palette.setColor(QPalette::Window, QColor(255, 255, 255));
        // Set on the window, from which the boxes inherit the palette.
        Window.setPalette(palette);
        // The size is repeated in the tests: 177 by 25 puts the bottom right pixel at (176, 24).
        // Changing it here means changing those points and rectangles too.
        Box->setGeometry(0, 147, 177, 25);
        Box->setText(caption);
        Other->setGeometry(0, 200, 177, 25);
        Other->setText("Склонность рисковать");
        Window.resize(300, 260);
    }
};

int CaptionLeft() {
    // One pixel of margin, a box 13 wide and a gap of 4 put the caption at x = 18.
    return 1 + 13 + 4;
}

} // namespace

class CheckBoxTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with the slot of the same name without the suffix and runs that slot once
    // for each row added here.
    void ClickAnywhereToggles_data();
    void ClickAnywhereToggles();
    void SpaceTogglesTheFocusedBox();
    void HasTwoStatesOnly();
    void BoxAndCaptionPlaces();
    void RestIsFilledWithTheWindowBackground();
    void FocusRectangleSurroundsTheCaption();
    void Accessibility();
};

// The points lie on the caption, on the box and in the empty parts around them, including x = 0,
// left of the box, and the last pixel of the control. A hit area limited to the drawn parts would
// fail some of the rows.
void CheckBoxTest::ClickAnywhereToggles_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addRow("on the caption") << QPoint(CaptionLeft() + 10, 6);
    QTest::addRow("past the caption") << QPoint(170, 6);
    QTest::addRow("below the caption") << QPoint(CaptionLeft() + 10, 22);
    QTest::addRow("bottom right corner") << QPoint(176, 24);
    QTest::addRow("left of the box") << QPoint(0, 6);
    QTest::addRow("on the box") << QPoint(7, 6);
}

void CheckBoxTest::ClickAnywhereToggles() {
    QFETCH(QPoint, point);
    TWindow w;
    w.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.Window));
    // Counts the changes of state independently of OnClick, so a click that toggled twice or not
    // at all would show in the count.
    QSignalSpy toggles(w.Box, &QCheckBox::toggled);
    // The control hears of each click with its new state already in place.
    QList<bool> statesSeen;
    // Records the state as the handler sees it. A handler called before the change would record
    // false, then true.
    w.BoxControl.OnClick = [&w, &statesSeen] { statesSeen << w.BoxControl.Checked(); };
    QTest::mouseClick(w.Box, Qt::LeftButton, {}, point);
    QVERIFY(w.Box->isChecked());
    QTest::mouseClick(w.Box, Qt::LeftButton, {}, point);
    QVERIFY(!w.Box->isChecked());
    QCOMPARE(toggles.count(), 2);
    QCOMPARE(statesSeen, (QList<bool>{true, false}));
    QVERIFY(!w.Other->isChecked());
}

void CheckBoxTest::SpaceTogglesTheFocusedBox() {
    TWindow w;
    w.Window.show();
    // A widget gets keyboard focus only once its window is active, so being exposed is not enough
    // here.
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    w.Box->setFocus();
    QTRY_VERIFY(w.Box->hasFocus());
    // The key goes to the window, not to the box, so it reaches the box only through Qt's own
    // focus handling. Sending it straight to the widget would pass even if the box could not be
    // operated by keyboard.
    QTest::keyClick(w.Window.windowHandle(), Qt::Key_Space);
    QTRY_VERIFY(w.Box->isChecked());
    QTest::keyClick(w.Window.windowHandle(), Qt::Key_Space);
    QTRY_VERIFY(!w.Box->isChecked());
    QVERIFY(!w.Other->isChecked());
}

void CheckBoxTest::HasTwoStatesOnly() {
    TWindow w;
    QList<Qt::CheckState> states;
    // Four clicks go round twice; a third, partial state would appear in the list in place of one
    // of these values.
    for (int i = 0; i < 4; ++i) {
        w.Box->click();
        states << w.Box->checkState();
    }
    QCOMPARE(states, (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked}));
}

// Ticking changes only the 13 x 13 box one pixel in from the left; the caption starts 4 px after it.
void CheckBoxTest::BoxAndCaptionPlaces() {
    TWindow w;
    const QImage unticked = Render(*w.Box);
    w.Box->setChecked(true);
    const QImage ticked = Render(*w.Box);

    // Starts as a null rectangle and grows to the bounding box of every pixel that differs between
    // the two renderings.
    QRect changed;
    for (int y = 0; y < ticked.height(); ++y) {
        for (int x = 0; x < ticked.width(); ++x) {
            if (ticked.pixel(x, y) != unticked.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    // Checked first, since an unchanged image would make the position check below meaningless.
    QVERIFY(!changed.isEmpty());
    QVERIFY2(QRect(1, 0, 13, 13).contains(changed), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(changed.x())
                                                                   .arg(changed.y())
                                                                   .arg(changed.width())
                                                                   .arg(changed.height())));
    // The strip stops where the caption begins, so only the box itself can count as ink.
    const QRect box = InkBounds(unticked, Face, QRect(0, 0, CaptionLeft(), 25));
    QCOMPARE(box.left(), 1);
    QCOMPARE(box.width(), 13);
    QCOMPARE(box.height(), 13);
    // Begins at x = 14, the first column after the box, which covers columns 1 to 13.
    const QRect caption = InkBounds(unticked, Face, QRect(14, 0, 177 - 14, 25));
    // One pixel of tolerance, as a glyph's ink may start slightly inside its advance.
    QVERIFY2(caption.left() >= CaptionLeft() && caption.left() <= CaptionLeft() + 1,
             qPrintable(QString::number(caption.left())));
    // The caption stays in the top 14 rows, beside the box, and is not centred in the height of
    // 25.
    QVERIFY(caption.bottom() < 14);
}

void CheckBoxTest::RestIsFilledWithTheWindowBackground() {
    TWindow w;
    const QImage image = Render(*w.Box);
    // The four corners and a point under the box, all outside what is drawn.
    for (const QPoint p : {QPoint(0, 0), QPoint(0, 24), QPoint(176, 0), QPoint(176, 24), QPoint(7, 20)}) {
        QCOMPARE(QColor(image.pixel(p)), Face);
    }
}

void CheckBoxTest::FocusRectangleSurroundsTheCaption() {
    TWindow w;
    w.Window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    // Focus is moved to the other box first. Otherwise this one might already have it when the
    // window opens, and the unfocused picture would show the rectangle.
    w.Other->setFocus();
    QTRY_VERIFY(w.Other->hasFocus());
    const QImage unfocused = Render(*w.Box);
    w.Box->setFocus();
    QTRY_VERIFY(w.Box->hasFocus());
    const QImage focused = Render(*w.Box);

    const QFontMetrics metrics(w.Box->font());
    // The end of the caption as measured in the control's own font, so the check does not depend
    // on which font is installed.
    const int right = CaptionLeft() + metrics.horizontalAdvance("Смелость");
    // Dotted: every other pixel down the left side, none of which an unfocused box draws.
    const int x = CaptionLeft() - 1;
    int dots = 0;
    int gaps = 0;
    for (int y = 0; y < metrics.height(); ++y) {
        QVERIFY(!testsupport::IsInk(unfocused.pixel(x, y), Face));
        (testsupport::IsInk(focused.pixel(x, y), Face) ? dots : gaps) += 1;
    }
    // With a height of 16, at least 7 dots and 7 gaps are needed. A solid line would have no gaps
    // and a missing one no dots; the allowance of one covers odd heights and the corners.
    QVERIFY(dots >= metrics.height() / 2 - 1 && gaps >= metrics.height() / 2 - 1);
    // The rectangle ends just past the caption, not at the control's edge.
    const QRect ring = InkBounds(focused, Face, QRect(CaptionLeft() - 2, 0, 177, 25));
    QVERIFY2(qAbs(ring.right() - right) <= 2, qPrintable(QStringLiteral("%1 vs %2").arg(ring.right()).arg(right)));
    // Rows 14 to 24 stay empty, so the rectangle does not reach down into the lower part of the
    // control.
    QVERIFY(!HasInk(focused, Face, QRect(0, 14, 177, 11)));
}

void CheckBoxTest::Accessibility() {
    // The ampersand marks a keyboard shortcut and must not appear in the name that is read out.
    TWindow w("&Смелость");
    w.Window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.Window));
    // The interface belongs to Qt and must not be deleted here. Its state is read afresh after
    // each step below.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.Box);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::CheckBox);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Смелость"));
    QVERIFY(accessible->state().checkable);
    QVERIFY(!accessible->state().checked);
    w.Box->click();
    QVERIFY(accessible->state().checked);
    // Focus is taken away and given back, so both answers are tested whichever box had it at the
    // start.
    w.Other->setFocus();
    QTRY_VERIFY(w.Other->hasFocus());
    QVERIFY(!accessible->state().focused);
    w.Box->setFocus();
    QTRY_VERIFY(w.Box->hasFocus());
    QVERIFY(accessible->state().focused);
    // Its extent is the whole control, where it is drawn and where a click toggles it.
    QCOMPARE(accessible->rect(), QRect(w.Box->mapToGlobal(QPoint(0, 0)), w.Box->size()));
    // Toggled through assistive technology as by a click.
    QAccessibleActionInterface* actions = accessible->actionInterface();
    // Must hold before the calls below, which go through this pointer.
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // The box was ticked by the click above, so one toggle has to leave it unticked.
    actions->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!w.Box->isChecked());
}

STELVAR_QTEST_MAIN(CheckBoxTest)
#include "CheckBoxTest.moc"
