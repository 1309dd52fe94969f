// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImageProbe.h"
#include "QtControls.h"
#include "QtLabel.h"
#include "QtStaticText.h"
#include "QtTestMain.h"
#include "vcl/TLabel.h"
#include "vcl/TStaticText.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLineEdit>

using testsupport::HasInk;
using testsupport::InkBounds;
using testsupport::Render;

namespace {

// Handed to HasInk and InkBounds as the background, so it must match what the windows below are
// filled with.
const QColor Face(200, 210, 220);

// A window whose button-face colour is distinctive, so the static text's own fill can be told apart.
using vcl::qt::TQtStaticText;
using vcl::qt::TQtTextControl;

// Form has to stay declared before Window, because members are initialised in that order and the
// reference is taken from the form.
struct TWindow {
    testsupport::TTestForm Form;
    QWidget& Window = Form.Window();
    TWindow() {
        QPalette palette = Window.palette();
        // Both roles get the same colour, so ink checks work whichever of them a control's
        // background comes from. A test that must tell the two apart sets its own palette instead.
        palette.setColor(QPalette::Button, Face);
        palette.setColor(QPalette::Window, Face);
        Window.setPalette(palette);
        Window.resize(600, 200);
    }
};

// The caption set through the toolkit, as the windows set it.
void SetCaption(TQtTextControl* text, const QString& caption) {
    text->Facade().SetCaption(caption.toStdString());
}

// The geometry is set before the caption, so an auto-sized text has a known size of its own when
// the caption arrives. Auto-size is set in both cases, which keeps the tests independent of the
// control's default.
TQtStaticText* MakeText(testsupport::TTestForm& form, const QString& caption, QSize size, bool autoSize = false) {
    auto* text = testsupport::WidgetOf<TQtStaticText>(form.Add<vcl::TStaticText>("Text"));
    text->setGeometry(QRect(QPoint(0, 0), size));
    text->SetAutoSize(autoSize);
    SetCaption(text, caption);
    return text;
}

int LineHeight() {
    return QFontMetrics(QApplication::font()).height();
}

// The rows from the top of a line to its baseline: the glyphs of letters without descenders.
QRect GlyphRows(int width) {
    return QRect(0, 0, width, QFontMetrics(QApplication::font()).ascent());
}

// Begins at the row where GlyphRows ends, so the two share no row. With an ascent of 12 and a
// descent of 3, the glyphs have rows 0 to 11 and this has rows 12 to 14.
QRect BelowBaseline(int width) {
    const QFontMetrics metrics(QApplication::font());
    return QRect(0, metrics.ascent(), width, metrics.descent());
}

} // namespace

// Most drawing tests render a control and compare it with a second control whose look is known, or
// look for ink in rows computed from the font's metrics. No picture or pixel position of a glyph
// is stored, so the tests hold for whatever font the application has. Tests about focus and screen
// updates need a window that is really shown; the others work on hidden ones.
class StaticTextTest : public QObject {
    Q_OBJECT
private slots:
    void AcceleratorIsDrawn_data();
    void AcceleratorIsDrawn();
    void DoubleAmpersandDrawsOne();
    void Lines_data();
    void Lines();
    void WhatDoesNotFitTheHeightIsCutOff();
    void CentredLinesAreCentred();
    void AutoSizeFollowsTheCaption();
    void AutoSizeWaitsForTheReadiedWindow();
    void ShorterTextLeavesNoRemains_data();
    void ShorterTextLeavesNoRemains();
    void DrawnAsNewAfterAChange_data();
    void DrawnAsNewAfterAChange();
    void FilledWithTheWindowBackground();
    void NeverTakesTheFocus();
    void AccessibleNameHasNoAmpersands_data();
    void AccessibleNameHasNoAmpersands();
    void LabelDrawsTheAcceleratorAndLines();
};

void StaticTextTest::AcceleratorIsDrawn_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    // Index of the underlined letter in the shown text, counted in UTF-16 units after the marks
    // are taken out; -1 means no underline.
    QTest::addColumn<int>("underline");

    QTest::addRow("first") << "&НЕТ"
                           << "НЕТ" << 0;
    QTest::addRow("middle") << "НЕ&Т"
                            << "НЕТ" << 2;
    // Both marks disappear from the shown text, but just the letter after the second, at index 1,
    // is underlined.
    QTest::addRow("last mark wins") << "&Н&ЕТ"
                                    << "НЕТ" << 1;
    QTest::addRow("none") << "НЕТ"
                          << "НЕТ" << -1;
    // A mark with no letter after it is dropped and underlines nothing.
    QTest::addRow("trailing mark") << "НЕТ&"
                                   << "НЕТ" << -1;
    // A character beyond the Basic Multilingual Plane: both halves of its surrogate pair underlined.
    QTest::addRow("surrogate pair") << QStringLiteral("Н&\U0001D400Т") << QStringLiteral("Н\U0001D400Т") << 1;
}

// Letters without descenders: the glyph rows must look exactly as the shown text alone, and
// below the baseline there is ink only under the marked letter.
void StaticTextTest::AcceleratorIsDrawn() {
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    QFETCH(int, underline);

    TWindow w;
    const QSize size(120, 20);
    const QImage marked = Render(*MakeText(w.Form, caption, size));
    const QImage plain = Render(*MakeText(w.Form, shown, size));

    QCOMPARE(marked.copy(GlyphRows(size.width())), plain.copy(GlyphRows(size.width())));
    // Checks the premise of the test: without a mark these letters leave the rows below the
    // baseline empty, so ink found there in the marked image is the underline.
    QVERIFY(!HasInk(plain, Face, BelowBaseline(size.width())));
    const QRect underlineInk = InkBounds(marked, Face, BelowBaseline(size.width()));
    if (underline < 0) {
        QVERIFY(underlineInk.isEmpty());
        return;
    }
    const QFontMetrics metrics(QApplication::font());
    // The edges of the marked letter are the advances of the text before it and of the text
    // including it. For index 2 of a three-letter word these are the widths of two and of three
    // letters. A surrogate pair counts as two units, so index 1 then ends after three.
    const int left = metrics.horizontalAdvance(shown.left(underline));
    const int right = metrics.horizontalAdvance(shown.left(underline + (shown[underline].isHighSurrogate() ? 2 : 1)));
    QVERIFY(!underlineInk.isEmpty());
    // One pixel on either side allows for fractional advances being rounded.
    QVERIFY2(underlineInk.left() >= left - 1 && underlineInk.right() <= right + 1,
             qPrintable(QStringLiteral("underline %1..%2, letter %3..%4")
                            .arg(underlineInk.left())
                            .arg(underlineInk.right())
                            .arg(left)
                            .arg(right)));
    // A stray dot under the letter would pass the position check, so the line must also cover at
    // least half of the letter.
    QVERIFY(underlineInk.width() >= (right - left) / 2);
}

void StaticTextTest::DoubleAmpersandDrawsOne() {
    TWindow w;
    const QSize size(120, 20);
    const QImage twice = Render(*MakeText(w.Form, "А&&Б", size));
    const QImage without = Render(*MakeText(w.Form, "АБ", size));
    const QFontMetrics metrics(QApplication::font());
    // One ampersand's width lies between the letters, and nothing is underlined.
    const int extra = InkBounds(twice, Face).width() - InkBounds(without, Face).width();
    // Both captions begin and end with the same letters, so the blank margins of the outer glyphs
    // cancel out and the difference is the advance of what lies between them. A pixel is allowed
    // for rounding.
    QVERIFY2(qAbs(extra - metrics.horizontalAdvance(u'&')) <= 1, qPrintable(QString::number(extra)));
    QCOMPARE(InkBounds(twice, Face, BelowBaseline(size.width())), QRect());
}

void StaticTextTest::Lines_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("fitting"); // the widest text that the width takes on one line
    QTest::addColumn<int>("lines");

    const QString wide = "Черты характера и прочее";
    QTest::addRow("fits one line") << "Черты характера" << wide << 1;
    // The width takes two words, so five words fall into lines of two, two and one.
    QTest::addRow("wraps at word boundaries") << "ШШШ ШШШ ШШШ ШШШ ШШШ"
                                              << "ШШШ ШШШ" << 3;
    QTest::addRow("one word a line") << "ШШШ ШШШ ШШШ"
                                     << "ШШШ" << 3;
    QTest::addRow("CR LF breaks") << "один\r\nдва" << wide << 2;
    QTest::addRow("LF alone breaks") << "один\nдва" << wide << 2;
    // The middle line has no ink, but the last word must land on the third line, and that is what
    // is counted.
    QTest::addRow("empty line kept") << "один\r\n\r\nдва" << wide << 3;
    QTest::addRow("break and wrap") << "ШШ ШШ\r\nШШ"
                                    << "ШШ" << 3;
    // The width is that of a single letter, yet the word stays on one line and is cut at the edge
    // instead of being broken.
    QTest::addRow("long word runs on") << "Интеллектуальность"
                                       << "Ш" << 1;
}

void StaticTextTest::Lines() {
    QFETCH(QString, caption);
    QFETCH(QString, fitting);
    QFETCH(int, lines);
    const QString wide = "Черты характера и прочее";

    TWindow w;
    // The width comes from the font rather than from a fixed number, so the expected breaks hold
    // for other fonts too. The two spare pixels absorb rounding and are too few to let another
    // word in.
    const int width = QFontMetrics(QApplication::font()).horizontalAdvance(fitting) + 2;
    const int line = LineHeight();
    const QImage image = Render(*MakeText(w.Form, caption, QSize(width, 10 * line)));
    // Ends up as the number of the last line with ink, not as a count of inked lines, so an empty
    // line in between is included. The image is ten lines high to leave room for unwanted extra
    // lines to show.
    int used = 0;
    for (int i = 0; i < 10; ++i) {
        if (HasInk(image, Face, QRect(0, i * line, width, line))) {
            used = i + 1;
        }
    }
    QCOMPARE(used, lines);
    // Break characters themselves draw nothing: the first line is exactly as wide as its words.
    if (fitting == wide) {
        // With the wide setting the first line ends at a break character, not at a wrap. Cutting
        // at LF and then at CR covers both kinds of break: a CR LF leaves a CR behind after the
        // first cut, and the second removes it.
        const QString firstLine = caption.section(u'\n', 0, 0).section(u'\r', 0, 0);
        const QImage first = Render(*MakeText(w.Form, firstLine, QSize(width, line)));
        QCOMPARE(image.copy(0, 0, width, line), first);
    }
}

void StaticTextTest::WhatDoesNotFitTheHeightIsCutOff() {
    TWindow w;
    const QString caption = "первая строка\r\nвторая строка\r\nтретья строка";
    const int line = LineHeight();
    const QImage tall = Render(*MakeText(w.Form, caption, QSize(200, 3 * line)));
    // One and a half lines, for example 24 pixels for a line of 16, so the edge passes through the
    // second line.
    const int cut = line + line / 2;
    const QImage shortened = Render(*MakeText(w.Form, caption, QSize(200, cut)));
    // Same place from the top, the half line that fits shown, nothing squeezed or centred.
    QCOMPARE(shortened, tall.copy(0, 0, 200, cut));
    // Makes sure that the second line is partly there; equal images alone would not show that it
    // has ink.
    QVERIFY(HasInk(shortened, Face, QRect(0, line, 200, cut - line)));
}

void StaticTextTest::CentredLinesAreCentred() {
    TWindow w;
    auto* text = MakeText(w.Form, "Схожесть с определенными знаками Зодиака.", QSize(393, 17));
    text->SetAlignment(vcl::TAlignment::taCenter);
    const QRect ink = InkBounds(Render(*text), Face);
    QVERIFY(!ink.isEmpty());
    const int leftMargin = ink.left();
    // QRect::right() is the last column inside the rectangle, hence the extra 1. Ink in columns 80
    // to 312 leaves 80 pixels on the left and 393 - 1 - 312 = 80 on the right.
    const int rightMargin = 393 - 1 - ink.right();
    QVERIFY2(qAbs(leftMargin - rightMargin) <= 2,
             qPrintable(QStringLiteral("%1 vs %2").arg(leftMargin).arg(rightMargin)));
}

// Read where the windows read it, through the toolkit: a text of a window not yet shown takes its
// size only when asked, or when the window is polished.
QSize ToolkitSize(const TQtTextControl* text) {
    const vcl::TRect bounds = text->Facade().BoundsRect();
    return QSize(bounds.Width, bounds.Height);
}

void StaticTextTest::AutoSizeFollowsTheCaption() {
    TWindow w;
    auto* text = MakeText(w.Form, "Скорпион", QSize(58, 17), true);
    // Moves the text away from the origin, so a resize that also reset the position would be
    // noticed below.
    text->move(136, 80);
    const QFontMetrics metrics(QApplication::font());
    // Advances are fractional; the size may round up by a pixel.
    const auto widthFits = [&](const QString& shown) {
        return qAbs(ToolkitSize(text).width() - metrics.horizontalAdvance(shown)) <= 1;
    };
    QVERIFY(widthFits("Скорпион"));
    QCOMPARE(ToolkitSize(text).height(), metrics.height());
    SetCaption(text, "-98");
    QVERIFY(widthFits("-98"));
    QCOMPARE(text->pos(), QPoint(136, 80));
    SetCaption(text, "Р&ак");
    QVERIFY(widthFits("Рак"));
    // With several lines the widest one sets the width, and each line adds its height.
    SetCaption(text, "а\r\nбб");
    QVERIFY(widthFits("бб"));
    QCOMPARE(ToolkitSize(text).height(), 2 * metrics.height());
    // An auto-sized text is not wrapped, though it is wider than it was.
    SetCaption(text, "Помните: результаты расчетов зависят от вашей честности!");
    QCOMPARE(ToolkitSize(text).height(), metrics.height());
}

// Nobody asks, and the window is not shown: the widget keeps its size until the window is readied
// (or shown), and then has the last caption's.
void StaticTextTest::AutoSizeWaitsForTheReadiedWindow() {
    TWindow w;
    auto* text = MakeText(w.Form, "StaticText1", QSize(58, 17), true);
    SetCaption(text, "-98");
    // Reads the widget itself, not ToolkitSize, because asking through the toolkit would make the
    // text take its new size and spoil the check.
    QCOMPARE(text->size(), QSize(58, 17));
    // Readies the window without showing it; from here on the widget's own size must follow the
    // caption.
    w.Form.Form().Handle().PrepareInBackground();
    const QFontMetrics metrics(QApplication::font());
    QVERIFY(qAbs(text->width() - metrics.horizontalAdvance("-98")) <= 1);
    QCOMPARE(text->height(), metrics.height());
    // Once polished, a change of caption resizes it at once.
    SetCaption(text, "Скорпион");
    QVERIFY(qAbs(text->width() - metrics.horizontalAdvance("Скорпион")) <= 1);
}

void StaticTextTest::ShorterTextLeavesNoRemains_data() {
    QTest::addColumn<bool>("autoSize");
    QTest::addRow("fixed size") << false;
    QTest::addRow("sized to its text") << true;
}

// What is on the screen, not a fresh rendering: an update that left part of the old text would show here.
void StaticTextTest::ShorterTextLeavesNoRemains() {
    QFETCH(bool, autoSize);

    TWindow shown;
    auto* text = MakeText(shown.Form, "Скорпион", QSize(100, 17), autoSize);
    text->move(10, 10);
    shown.Window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.Window));
    SetCaption(text, "Интеллектуальность");

    TWindow expected;
    auto* reference = MakeText(expected.Form, "Лев", QSize(100, 17), autoSize);
    reference->move(10, 10);
    // Showing a window may change its size, and images of different sizes are never equal, so the
    // reference takes the size the shown window really has.
    expected.Window.resize(shown.Window.size());
    const QImage wanted = Render(expected.Window);

    // The screen must differ from the wanted picture before the last change, or the final
    // comparison could pass without any update.
    QTRY_VERIFY(testsupport::OnScreen(shown.Window) != wanted);
    SetCaption(text, "Лев");
    // Repainting happens in the event loop, so the comparison is retried until the screen has
    // caught up.
    QTRY_COMPARE(testsupport::OnScreen(shown.Window), wanted);
}

void StaticTextTest::DrawnAsNewAfterAChange_data() {
    QTest::addColumn<QString>("change");
    QTest::addRow("caption") << "caption";
    QTest::addRow("font") << "font";
    QTest::addRow("width") << "width";
    QTest::addRow("alignment") << "alignment";
    QTest::addRow("accelerator moved") << "accelerator";
}

// A static text keeps its laid-out caption between paints; whatever it has been drawn with before, it
// draws after a change what one made with the new settings draws.
void StaticTextTest::DrawnAsNewAfterAChange() {
    QFETCH(QString, change);
    // The defaults are the state before the change. Each row then alters a single field of a copy,
    // so a failure points to the setting whose change was not noticed.
    struct TSettings {
        QString Caption = QStringLiteral("Только качественная &продукция, свежие идеи");
        QFont Font = QApplication::font();
        int Width = 300;
        vcl::TAlignment Alignment = vcl::TAlignment::taLeftJustify;
    };
    const auto apply = [](TQtStaticText& text, const TSettings& settings) {
        text.setFont(settings.Font);
        text.resize(settings.Width, 40);
        text.SetAlignment(settings.Alignment);
        SetCaption(&text, settings.Caption);
    };
    TSettings after;
    if (change == "caption") {
        after.Caption = QStringLiteral("Ничего лишнего! Игнат Звягин и Тимур Ольхов");
    } else if (change == "font") {
        // pixelSize() is -1 for a font whose size was given in points, and adding to that would
        // give a useless size, so a fixed one is used then.
        after.Font.setPixelSize(after.Font.pixelSize() > 0 ? after.Font.pixelSize() + 5 : 19);
    } else if (change == "width") {
        after.Width = 120;
    } else if (change == "alignment") {
        after.Alignment = vcl::TAlignment::taCenter;
    } else {
        // The words stay the same and just the mark moves, so the two captions differ in nothing
        // but the place of the underline.
        after.Caption = QStringLiteral("Только качественная продукция, &свежие идеи");
    }

    TWindow w;
    auto* text = MakeText(w.Form, QString(), QSize(300, 40));
    apply(*text, TSettings{});
    // This rendering is needed for more than the comparison: it makes the control lay out and keep
    // the old caption, which the later drawing must not reuse wrongly.
    const QImage before = Render(*text);
    apply(*text, after);
    const QImage changed = Render(*text);

    TWindow fresh;
    auto* reference = MakeText(fresh.Form, QString(), QSize(300, 40));
    apply(*reference, after);
    // Without a visible change the last comparison would also pass for a control that ignored the
    // new setting.
    QVERIFY(changed != before);
    QCOMPARE(changed, Render(*reference));
}

void StaticTextTest::FilledWithTheWindowBackground() {
    // Built without TWindow, which gives both palette roles one colour. Here the window is white
    // and the button colour is Face, so a pixel tells which role the fill came from.
    testsupport::TTestForm form;
    QWidget& window = form.Window();
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    palette.setColor(QPalette::Button, Face);
    window.setPalette(palette);
    auto* text = MakeText(form, "Лев", QSize(100, 30));
    const QImage image = Render(*text);
    // Coordinates start at 0, so this is the bottom right pixel of the 100 by 30 control: the fill
    // has to reach the corner, not just lie behind the letters.
    QCOMPARE(QColor(image.pixel(99, 29)), Face);
    QCOMPARE(QColor(image.pixel(0, 20)), Face);
}

void StaticTextTest::NeverTakesTheFocus() {
    testsupport::TTestForm form;
    QWidget& window = form.Window();
    auto* first = new QLineEdit(form.Client());
    auto* text = MakeText(form, "Введите имя исследуемого:", QSize(147, 17));
    auto* last = new QLineEdit(form.Client());
    // The text is put between the two edits in the tab order on purpose, so a single Tab reaches
    // the second edit just when the text is skipped.
    QWidget::setTabOrder(first, text);
    QWidget::setTabOrder(text, last);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    // The key goes to the window, not to a widget, so it takes the usual way through focus
    // handling.
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    QTRY_VERIFY(last->hasFocus());
    // A click is the other way to gain focus; the edit reached by Tab must still have it
    // afterwards.
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(last->hasFocus());
}

void StaticTextTest::AccessibleNameHasNoAmpersands_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::addRow("mark") << "Игнат &Звягин"
                          << "Игнат Звягин";
    QTest::addRow("double") << "Игнат && Звягин"
                            << "Игнат & Звягин";
    QTest::addRow("plain") << "Рыбы"
                           << "Рыбы";
}

void StaticTextTest::AccessibleNameHasNoAmpersands() {
    QFETCH(QString, caption);
    QFETCH(QString, name);

    testsupport::TTestForm form;
    auto* text = MakeText(form, "заглушка", QSize(100, 17));
    // The interface is fetched once and asked again after the caption changes, so the name must
    // follow the control and not stay as it was at the first query.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(text);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::StaticText);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("заглушка"));
    SetCaption(text, caption);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QVERIFY(!accessible->state().focusable);
}

void StaticTextTest::LabelDrawsTheAcceleratorAndLines() {
    TWindow w;
    auto* label = testsupport::WidgetOf<vcl::qt::TQtLabel>(w.Form.Add<vcl::TLabel>("Label"));
    label->setGeometry(0, 0, 221, 3 * LineHeight());
    SetCaption(label, "&Вы\r\nдействительно");
    const QImage image = Render(*label);
    // The two letters of the first line have no descenders, so ink below its baseline is the
    // underline of the marked one.
    QVERIFY(HasInk(image, Face, BelowBaseline(221)));
    QVERIFY(HasInk(image, Face, QRect(0, LineHeight(), 221, LineHeight())));
    // A long line is not wrapped by a label.
    SetCaption(label, "Вы действительно хотите выйти?!");
    // At 60 pixels the sentence is far too wide for one line. A label that wrapped would leave ink
    // in the two lower rows, which must stay empty.
    label->resize(60, 3 * LineHeight());
    QVERIFY(!HasInk(Render(*label), Face, QRect(0, LineHeight(), 60, 2 * LineHeight())));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Вы действительно хотите выйти?!"));
}

STELVAR_QTEST_MAIN(StaticTextTest)
#include "StaticTextTest.moc"
