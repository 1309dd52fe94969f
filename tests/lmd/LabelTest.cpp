// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImageProbe.h"
#include "QtControls.h"
#include "QtTestMain.h"
#include "TextDrawing.h"
#include "lmd/TLMDLabel.h"
#include "vcl/Graphics.h"

#include <QAccessible>
#include <QFontMetrics>

using testsupport::HasInk;
using testsupport::InkBounds;
using testsupport::Render;

namespace {

// The flat background against which HasInk and InkBounds tell drawn pixels from empty ones. No
// text colour used here may equal it.
const QColor Face(200, 210, 220);

// A label that composes its text at every paint, as the information labels do.
class TComposingLabel : public lmd::TLMDLabel {
public:
    using lmd::TLMDLabel::TLMDLabel;
    // Returns Value instead of the caption and counts the calls, so a test can change the text
    // without the label being told.
    std::string DisplayText() const override {
        ++Composed;
        return Value;
    }
    std::string Value;
    // Mutable because DisplayText is const and still has to count.
    mutable int Composed = 0;
};

// A window with one plain background colour on which labels are placed. Form is declared before
// Window because Window's initialiser calls it. Both palette roles get the same colour, so a
// transparent label shows Face whichever of them fills the area behind it.
struct TWindow {
    testsupport::TTestForm Form;
    QWidget& Window = Form.Window();
    TWindow() {
        QPalette palette = Window.palette();
        palette.setColor(QPalette::Window, Face);
        palette.setColor(QPalette::Button, Face);
        Window.setPalette(palette);
        Window.setAutoFillBackground(true);
        Window.resize(600, 100);
    }

    lmd::TLMDLabel* Label(const QString& caption, QSize size = {400, 17}) {
        // The number of controls already on the form makes the name unique.
        auto* label = &Form.Add<lmd::TLMDLabel>("Label" + std::to_string(Form.Form().Controls().size()));
        label->SetBoundsRect({0, 0, size.width(), size.height()});
        label->SetCaption(caption.toStdString());
        return label;
    }
    TComposingLabel* ComposingLabel() {
        auto* label = &Form.Add<TComposingLabel>("Composing");
        // The same size as the plain label it is compared with, so that the two images can be
        // equal pixel for pixel.
        label->SetBoundsRect({0, 0, 200, 17});
        return label;
    }
};

// The label's part of the window, which shows through it.
QImage RenderIn(TWindow& w, const vcl::TControl& label) {
    // Renders the whole window and cuts the label out, because the label does not paint the
    // background itself. The geometry is relative to the parent, so the cut is right as long as
    // the parent's area starts at the window's corner.
    return Render(w.Window).copy(vcl::qt::WidgetOf(label).geometry());
}

} // namespace

// Most tests render a label and compare the image with another rendering or with areas that must
// stay empty. No reference pictures are stored, but the tab widths and stop counts hold only for
// the fonts named at TabStopWidth_data.
class LabelTest : public QObject {
    Q_OBJECT
private slots:
    void TabStopWidth_data();
    void TabStopWidth();
    void TextAfterATabStartsAtTheNextStop_data();
    void TextAfterATabStartsAtTheNextStop();
    void OneLineClippedWithoutEllipsis();
    void DrawsOnlyTheTextInItsColour();
    void AmpersandUnderlinesTheNextCharacter();
    void DisplayTextIsComposedAtEveryPaint();
    void AccessibleNameIsTheDisplayedText();
};

void LabelTest::TabStopWidth_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("stop");

    // Eight times the faces' OS/2 average widths (Liberation Sans 1187, Liberation Serif 1124,
    // Liberation Mono 1229 units of 2048) at the pixel size, rounded.
    QTest::addRow("MS Sans Serif 11") << "MS Sans Serif" << 11 << 8 * 6;
    QTest::addRow("MS Sans Serif 19") << "MS Sans Serif" << 19 << 8 * 11;
    QTest::addRow("Times New Roman 13") << "Times New Roman" << 13 << 8 * 7;
    QTest::addRow("Courier New 32") << "Courier New" << 32 << 8 * 19;
}

void LabelTest::TabStopWidth() {
    QFETCH(QString, family);
    QFETCH(int, height);
    QFETCH(int, stop);
    // Kept in a variable so that the bytes behind constData stay alive during the call below.
    const QByteArray name = family.toUtf8();
    QCOMPARE(vcl::qt::TabStopWidth(vcl::qt::ToQFont({name.constData(), height})), stop);
}

// The second column is the number of the stop at which the value begins, counted from the label's
// left edge. "Memory size" is wider than one stop of 48 pixels but narrower than two, so its tab
// leads to stop 2, at pixel 96.
void LabelTest::TextAfterATabStartsAtTheNextStop_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("stops");

    QTest::addRow("nothing before") << "" << 1;
    QTest::addRow("short caption") << "Memory size" << 2;
    QTest::addRow("two tabs") << "\t" << 2;
    QTest::addRow("caption past a stop") << "Total virtual memory" << 3;
}

// The value drawn after the tab looks exactly like the value drawn alone, moved to the stop.
void LabelTest::TextAfterATabStartsAtTheNextStop() {
    QFETCH(QString, before);
    QFETCH(int, stops);

    TWindow w;
    const int stop = vcl::qt::TabStopWidth(QApplication::font());
    // The stop numbers in the table hold only for this width; with another default font the test
    // fails here first, where the cause is plain.
    QCOMPARE(stop, 48);
    auto* composed = w.Label(before + "\t4294967295", QSize(400, 17));
    const QImage withTab = RenderIn(w, *composed);
    composed->SetCaption("4294967295");
    const QImage alone = RenderIn(w, *composed);

    const int x = stops * stop;
    // For two stops x is 96, so the 304 columns from there on must equal the first 304 of the
    // value drawn alone.
    QCOMPARE(withTab.copy(x, 0, 400 - x, 17), alone.copy(0, 0, 400 - x, 17));
    // Between the caption and the stop nothing may be drawn, such as a box for the tab character.
    // One pixel is spared at either end for glyphs that reach slightly past their advance.
    QVERIFY(!HasInk(withTab, Face,
                    QRect(QFontMetrics(QApplication::font()).horizontalAdvance(before) + 1, 0,
                          x - QFontMetrics(QApplication::font()).horizontalAdvance(before) - 2, 17)));
}

void LabelTest::OneLineClippedWithoutEllipsis() {
    TWindow w;
    const QString text = "Registered owner\tОчень длинное имя владельца компьютера\r\nвторая строка";
    // High enough for a second line, so that its absence is not merely due to clipping.
    auto* wide = w.Label(text, QSize(590, 40));
    const QImage full = RenderIn(w, *wide);
    wide->SetBoundsRect({0, 0, 120, 40});
    const QImage clipped = RenderIn(w, *wide);
    // Narrowing must only cut the picture off. An ellipsis or a wrapped line would change pixels
    // within the first 120 columns.
    QCOMPARE(clipped, full.copy(0, 0, 120, 40));
    // Nothing on a second line: the line break starts none.
    const int line = QFontMetrics(QApplication::font()).height();
    QVERIFY(!HasInk(full, Face, QRect(0, line, 590, 40 - line)));
}

void LabelTest::DrawsOnlyTheTextInItsColour() {
    TWindow w;
    auto* label = w.Label("Системная информация", QSize(241, 41));
    label->SetFont({"MS Sans Serif", 19, vcl::clGreen});
    const QImage image = RenderIn(w, *label);
    // Transparent where there is no text; no frame at the edges; text from the top left.
    QCOMPARE(QColor(image.pixel(240, 40)), Face);
    QCOMPARE(QColor(image.pixel(0, 40)), Face);
    QCOMPARE(QColor(image.pixel(240, 0)), Face);
    const QRect ink = InkBounds(image, Face);
    QVERIFY(ink.left() <= 2);
    QVERIFY(ink.top() <= 4);
    // One pixel of the pure colour is enough: pixels at the edge of a stroke may be blended with
    // the background.
    bool green = false;
    for (int y = ink.top(); y <= ink.bottom() && !green; ++y) {
        for (int x = ink.left(); x <= ink.right() && !green; ++x) {
            green = QColor(image.pixel(x, y)) == QColor(0, 128, 0);
        }
    }
    QVERIFY(green);
}

void LabelTest::AmpersandUnderlinesTheNextCharacter() {
    TWindow w;
    const QFontMetrics metrics(QApplication::font());
    // The strip under the baseline. None of the letters used here reaches into it, so ink found
    // there is the underline.
    const QRect below(0, metrics.ascent(), 400, metrics.descent());
    auto* label = w.Label("Смит && Весон");
    const QImage doubled = RenderIn(w, *label);
    label->SetCaption("Смит &Весон");
    const QImage marked = RenderIn(w, *label);
    QVERIFY(!HasInk(doubled, Face, below));
    const QRect underline = InkBounds(marked, Face, below);
    const int left = metrics.horizontalAdvance("Смит ");
    QVERIFY(!underline.isEmpty());
    // The underline must lie beneath the letter after the mark, with one pixel of tolerance on
    // each side.
    QVERIFY(underline.left() >= left - 1 && underline.right() <= left + metrics.horizontalAdvance(u'В') + 1);
    // The '&' itself is not drawn: the text is as wide as without it.
    label->SetCaption("Смит Весон");
    // The marked text is measured above the baseline only, so the underline cannot add to its
    // width.
    QCOMPARE(InkBounds(RenderIn(w, *label), Face).width(),
             InkBounds(marked, Face, QRect(0, 0, 400, metrics.ascent())).width());
}

void LabelTest::DisplayTextIsComposedAtEveryPaint() {
    TWindow w;
    auto* label = w.ComposingLabel();
    label->Value = "Date and time\tпервое";
    const QImage first = RenderIn(w, *label);
    label->Value = "Date and time\tвторое";
    const QImage second = RenderIn(w, *label);
    // At least two, one per rendering; a label may compose its text more than once for a single
    // paint.
    QVERIFY(label->Composed >= 2);
    QVERIFY(first != second);
    TWindow reference;
    lmd::TLMDLabel* plain = reference.Label("Date and time\tвторое", QSize(200, 17));
    // A plain label with the same text as its caption must look the same, which ties the picture
    // to DisplayText.
    QCOMPARE(second, RenderIn(reference, *plain));
}

void LabelTest::AccessibleNameIsTheDisplayedText() {
    TWindow w;
    auto* label = w.ComposingLabel();
    label->Value = "Registered owner\tСмит &Весон";
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&vcl::qt::WidgetOf(*label));
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    // As drawn, but with no raw tab or carriage return for a listener.
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Registered owner Смит Весон"));
    // The interface is already in hand, so this also shows that the name follows the text. The tab
    // becomes a space, and the carriage return goes while the line feed stays.
    label->Value = "Registered owner\t(Unknown)\r\nnext";
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Registered owner (Unknown)\nnext"));
    QVERIFY(!accessible->state().focusable);
}

STELVAR_QTEST_MAIN(LabelTest)
#include "LabelTest.moc"
