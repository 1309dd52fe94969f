// SPDX-License-Identifier: GPL-3.0-or-later
// A long caption is laid out only as far as it can show, and what shows is exactly what the whole
// caption laid out shows: the same pixels at its first drawing and at its second, from the glyphs.

#include "ImageProbe.h"
#include "QtTestMain.h"
#include "TextDrawing.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

using testsupport::InkBounds;

// The flow column is stored and fetched through Qt's meta-type system, so the struct is declared
// to it here. The macro has to stand at global scope, which is why it comes before the unnamed
// namespace.
Q_DECLARE_METATYPE(vcl::qt::TTextFlow)

namespace {

QFont PixelFont(int pixels) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return font;
}

// Appends whole pieces until the length, counted in UTF-16 units, is reached, so a piece is never
// cut and the result may run over. For example, 13 units repeated up to 300'000 give 23'077 pieces
// and 300'001 units. The piece must not be empty, or the loop would not end.
QString Repeated(const QString& piece, qsizetype length) {
    QString text;
    while (text.size() < length) {
        text += piece;
    }
    return text;
}

QImage Blank(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined contents, and the tests compare whole images, so each pixel needs
    // a value before drawing.
    image.fill(Qt::white);
    return image;
}

// The caption laid out whole, as a caption that fits is laid out, and drawn clipped to the rectangle.
QImage DrawnWhole(const QString& caption, const vcl::qt::TTextFlow& flow, QSize size, const QFont& font) {
    QImage image = Blank(size);
    // Wrapping and centring depend on the real width, so such a flow gets it. An unwrapped
    // left-aligned caption gets 1e6 instead, so that the rectangle's width has no part in its
    // layout.
    const bool placedByWidth = flow.WordWrap || flow.Horizontal != Qt::AlignLeft;
    const vcl::qt::TLaidOutCaption whole(
        {caption, font, image.logicalDpiY(), placedByWidth ? qreal(size.width()) : 1e6, 0, flow}, &image);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setClipRect(QRect(QPoint(), size));
    QList<QTextLayout::FormatRange> underline;
    // A negative index means that no character is marked. The underline is added as a
    // one-character format at drawing time, so it does not change the layout already made.
    if (whole.Underline >= 0) {
        QTextCharFormat format;
        format.setFontUnderline(true);
        underline.push_back({int(whole.Underline), 1, format});
    }
    whole.Layout->draw(&painter, QPointF(), underline);
    return image;
}

// Uses the same font, pen and rectangle as DrawnWhole, so a difference between the images comes
// from the layout. The caller owns the layout object and can pass it again to draw from what it
// has kept.
QImage Drawn(vcl::qt::TCaptionLayout& layout, const QString& caption, const vcl::qt::TTextFlow& flow, QSize size,
             const QFont& font) {
    QImage image = Blank(size);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    layout.Draw(painter, QRect(QPoint(), size), caption, flow);
    return image;
}

constexpr vcl::qt::TTextFlow InformationLabel{.SingleLine = true};
constexpr vcl::qt::TTextFlow NameLine{.Horizontal = Qt::AlignHCenter, .WordWrap = true};
constexpr vcl::qt::TTextFlow StaticText{.WordWrap = true};
constexpr vcl::qt::TTextFlow Label{};

const QString Arabic = QStringLiteral("مرحبا بكم في شركتنا ");
const QString Mixed = QStringLiteral("Brantel Кириллица عربي 2025 עברית, 😀 ");

} // namespace

// Each row is drawn along two paths: DrawnWhole lays out the full caption as the reference, and
// TCaptionLayout draws the same caption into an equal image. The images must match pixel for
// pixel, so a new row needs no expected picture, just a caption, a flow and a size.
class LongCaptionTest : public QObject {
    Q_OBJECT
private slots:
    void showsWhatTheWholeCaptionShows_data();
    void showsWhatTheWholeCaptionShows();
};

void LongCaptionTest::showsWhatTheWholeCaptionShows_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<vcl::qt::TTextFlow>("flow");
    QTest::addColumn<QSize>("size");

    const QString name = QStringLiteral("Игнат Звягин");
    QTest::addRow("short name") << name << NameLine << QSize(393, 17);
    const QString fitting = Repeated(QStringLiteral("Ш"), 4200);
    // The advance is fractional, so rounding up gives the smallest whole width that holds the
    // caption; the next row takes one pixel off it. The font must be the one the test draws with,
    // or the two rows would miss that border.
    const int fittingWidth = int(std::ceil(QFontMetricsF(PixelFont(11)).horizontalAdvance(fitting)));
    QTest::addRow("long, exactly fitting") << fitting << InformationLabel << QSize(fittingWidth, 15);
    QTest::addRow("long, one pixel short") << fitting << InformationLabel << QSize(fittingWidth - 1, 15);
    QTest::addRow("long name on the name line") << Repeated(name + u' ', 300'000) << NameLine << QSize(393, 17);
    // There is no space to break at, so a wrapping flow meets one word far wider than its line.
    QTest::addRow("long word on the name line") << Repeated(QStringLiteral("Ж"), 20'000) << NameLine << QSize(393, 17);
    QTest::addRow("long value in a label") << QStringLiteral("Registered company\t") + Repeated(name + u' ', 200'000)
                                           << InformationLabel << QSize(209, 15);
    // A piece has 30 units of short text, 800 of the repeated word and a CR LF, 832 together.
    // Reaching 20'000 takes 25 pieces, thus 50 lines, of which a height of 60 shows just the first
    // few.
    QTest::addRow("tabs and CR LF") << Repeated(QStringLiteral("Память:\t512\tМБ\r\nвторая\tстрока ") +
                                                    Repeated(QStringLiteral("длинная "), 800) + QStringLiteral("\r\n"),
                                                20'000)
                                    << Label << QSize(300, 60);
    QTest::addRow("wrapping static text")
        << Repeated(QStringLiteral("Только качественная продукция, свежие идеи. "), 100'000) << StaticText
        << QSize(521, 121);
    QTest::addRow("wrapping lines with line breaks")
        << Repeated(Repeated(QStringLiteral("- строка списка "), 400) + QStringLiteral("\r\n"), 50'000) << StaticText
        << QSize(521, 121);
    // In a left-to-right line a right-to-left run is read from its far end, so what stands next to
    // the Latin words is the end of the run. Keeping just the beginning of the text would put the
    // wrong glyphs there.
    QTest::addRow("right-to-left value after a caption")
        << QStringLiteral("Registered company\t") + Repeated(Arabic, 210'000) << InformationLabel << QSize(209, 15);
    QTest::addRow("right-to-left run that ends")
        << QStringLiteral("Owner\t") + Repeated(Arabic, 30'000) + QStringLiteral(" and Latin after it")
        << InformationLabel << QSize(209, 15);
    QTest::addRow("right-to-left caption")
        << Repeated(QStringLiteral("שלום עולם "), 100'000) << InformationLabel << QSize(209, 15);
    QTest::addRow("right-to-left name") << Repeated(Arabic, 100'000) << NameLine << QSize(393, 17);
    // The repeated piece is 5 units without a letter, so 1'800 of them pass before the first
    // character that has a strong direction.
    QTest::addRow("right-to-left after a long neutral beginning")
        << Repeated(QStringLiteral("😀 - "), 9'000) + Repeated(Arabic, 50'000) << NameLine << QSize(393, 17);
    QTest::addRow("mixed scripts in a label")
        << QStringLiteral("Registered company\t") + Repeated(Mixed, 200'000) << InformationLabel << QSize(209, 15);
    QTest::addRow("mixed scripts on the name line") << Repeated(Mixed, 200'000) << NameLine << QSize(393, 17);
    // The clusters here take 2, 4, 8 and 4 UTF-16 units; a cut inside one would draw different
    // glyphs.
    QTest::addRow("emoji in a label") << QStringLiteral("Registered company\t") +
                                             Repeated(QStringLiteral("😀👍🏽👨‍👩‍👧🇷🇺"), 100'000)
                                      << InformationLabel << QSize(209, 15);
    QTest::addRow("emoji on the name line")
        << Repeated(QStringLiteral("😀👍🏽"), 100'000) << NameLine << QSize(393, 17);
    // Every other character a combining mark, so that most places are inside a cluster.
    QTest::addRow("combining marks") << Repeated(QStringLiteral("e\u0301a\u0308\u0323"), 20'000) << InformationLabel
                                     << QSize(209, 15);
    QTest::addRow("combining marks in Arabic")
        << QStringLiteral("Owner\t") + Repeated(QStringLiteral("مَرْحَبًا "), 20'000) << InformationLabel << QSize(209, 15);
    QTest::addRow("accelerator shown") << QStringLiteral("&&Brantel &представляет ") +
                                              Repeated(QStringLiteral("&&и "), 10'000)
                                       << InformationLabel << QSize(209, 15);
    // The last mark wins, and it lies far past the right edge. The first letter, though marked too
    // and in view, must therefore show no underline.
    QTest::addRow("accelerator past the edge")
        << QStringLiteral("&Brantel ") + Repeated(QStringLiteral("и "), 10'000) + QStringLiteral("&последний")
        << InformationLabel << QSize(209, 15);
}

void LongCaptionTest::showsWhatTheWholeCaptionShows() {
    QFETCH(QString, caption);
    QFETCH(vcl::qt::TTextFlow, flow);
    QFETCH(QSize, size);
    const QFont font = PixelFont(11);
    const QImage whole = DrawnWhole(caption, flow, size, font);
    // Two blank images would also be equal, so the reference must contain ink before the
    // comparisons mean anything.
    QVERIFY(InkBounds(whole, Qt::white).isValid());
    // One object serves the three drawings. A new one for each would test the first drawing three
    // times and never a repeated one.
    vcl::qt::TCaptionLayout layout;
    QCOMPARE(Drawn(layout, caption, flow, size, font), whole);
    QCOMPARE(Drawn(layout, caption, flow, size, font), whole);
    QCOMPARE(Drawn(layout, caption, flow, size, font), whole);
}

STELVAR_QTEST_MAIN(LongCaptionTest)
#include "LongCaptionTest.moc"
