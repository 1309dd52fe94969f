// SPDX-License-Identifier: GPL-3.0-or-later
// A caption drawn again, by the same control or by another, looks exactly as it did the first time,
// though the later drawings take the glyphs found at the first; captions that differ in what lays
// them out are never taken for one another.

#include "TextDrawing.h"
#include "ImageProbe.h"
#include "QtTestMain.h"

#include <QFont>
#include <QImage>
#include <QPainter>

using testsupport::InkBounds;

namespace {

constexpr QSize Area(240, 60);

QImage Drawn(vcl::qt::TCaptionLayout& layout, const QString& caption, const vcl::qt::TTextFlow& flow, const QFont& font,
             int width = Area.width()) {
    QImage image(Area, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    layout.Draw(painter, QRect(0, 0, width, Area.height()), caption, flow);
    return image;
}

QFont PixelFont(int pixels) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return font;
}

} // namespace

class TextDrawingTest : public QObject {
    Q_OBJECT
private slots:
    void drawnAgainAsFirstDrawn_data();
    void drawnAgainAsFirstDrawn();
    void otherFontsAndWidthsAreLaidOutAnew();
};

void TextDrawingTest::drawnAgainAsFirstDrawn_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<Qt::Alignment>("horizontal");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QFont>("font");
    QFont underlined = PixelFont(13);
    underlined.setUnderline(true);
    QFont bold = PixelFont(15);
    bold.setBold(true);
    // Every caption is this function's own, so that its first drawing is a first one.
    QTest::addRow("left") << QStringLiteral("Близнецы, слева") << Qt::Alignment(Qt::AlignLeft) << false
                          << PixelFont(13);
    QTest::addRow("centred") << QStringLiteral("Весы, посередине") << Qt::Alignment(Qt::AlignHCenter) << false
                             << PixelFont(13);
    QTest::addRow("right") << QStringLiteral("-100 справа") << Qt::Alignment(Qt::AlignRight) << false << PixelFont(13);
    QTest::addRow("wrapped") << QStringLiteral("Только качественная продукция и ничего кроме неё, в три строки")
                             << Qt::Alignment(Qt::AlignLeft) << true << PixelFont(13);
    QTest::addRow("lines") << QStringLiteral("Первая строка\r\nвторая\nтретья") << Qt::Alignment(Qt::AlignHCenter)
                           << false << PixelFont(13);
    QTest::addRow("tab") << QStringLiteral("Память:\t512 МБ") << Qt::Alignment(Qt::AlignLeft) << false << PixelFont(13);
    QTest::addRow("accelerator") << QStringLiteral("&Вычислить снова") << Qt::Alignment(Qt::AlignLeft) << false
                                 << PixelFont(13);
    QTest::addRow("underlined font") << QStringLiteral("Подчёркнуто шрифтом") << Qt::Alignment(Qt::AlignLeft) << false
                                     << underlined;
    QTest::addRow("bold") << QStringLiteral("Жирный Козерог") << Qt::Alignment(Qt::AlignRight) << false << bold;
}

void TextDrawingTest::drawnAgainAsFirstDrawn() {
    QFETCH(QString, caption);
    QFETCH(Qt::Alignment, horizontal);
    QFETCH(bool, wrap);
    QFETCH(QFont, font);
    const vcl::qt::TTextFlow flow{.Horizontal = horizontal, .WordWrap = wrap};
    vcl::qt::TCaptionLayout first;
    const QImage original = Drawn(first, caption, flow, font);
    QVERIFY(InkBounds(original, Qt::white).isValid());
    QCOMPARE(Drawn(first, caption, flow, font), original);
    QCOMPARE(Drawn(first, caption, flow, font), original);
    vcl::qt::TCaptionLayout another;
    QCOMPARE(Drawn(another, caption, flow, font), original);
}

// One control after another shows the same words in another size, and in a centred caption of
// another width: each is drawn as a control that never saw the first would draw it.
void TextDrawingTest::otherFontsAndWidthsAreLaidOutAnew() {
    const QString caption = QStringLiteral("Схожесть со знаками");
    const vcl::qt::TTextFlow centred{.Horizontal = Qt::AlignHCenter};
    vcl::qt::TCaptionLayout small;
    const QImage smallDrawn = Drawn(small, caption, centred, PixelFont(11));
    Drawn(small, caption, centred, PixelFont(11));
    vcl::qt::TCaptionLayout large;
    const QImage largeDrawn = Drawn(large, caption, centred, PixelFont(20));
    QVERIFY(InkBounds(largeDrawn, Qt::white).height() > InkBounds(smallDrawn, Qt::white).height());
    vcl::qt::TCaptionLayout shared;
    QCOMPARE(Drawn(shared, caption, centred, PixelFont(20)), largeDrawn);
    QCOMPARE(Drawn(shared, caption, centred, PixelFont(11)), smallDrawn);

    const QImage narrow = Drawn(small, caption, centred, PixelFont(11), 160);
    const QRect wide = InkBounds(smallDrawn, Qt::white);
    QCOMPARE(InkBounds(narrow, Qt::white).size(), wide.size());
    QCOMPARE(InkBounds(narrow, Qt::white).center().x(), wide.center().x() - 40);
}

STELVAR_QTEST_MAIN(TextDrawingTest)
#include "TextDrawingTest.moc"
