// SPDX-License-Identifier: GPL-3.0-or-later

#include "FontStandIns.h"
#include "QtGraphics.h"
#include "QtTestMain.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

// QTest stores column values in a form that needs the type's meta-type. The declaration belongs
// outside namespaces and before the first addColumn or QFETCH that uses it.
Q_DECLARE_METATYPE(vcl::TFontCharset)

namespace {

// Every letter of the Russian alphabet, and the program's own texts in the faces that show them.
const QString Alphabet = QStringLiteral("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя");

// Goes by code point, so a surrogate pair would be looked up as one character. It stops at the
// first character the font has no glyph for; an empty text counts as covered.
bool Covers(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    for (char32_t c : text.toUcs4()) {
        if (!metrics.inFontUcs4(c)) {
            return false;
        }
    }
    return true;
}

// QFontInfo tells which font the matcher really chose, where QFont::family() gives back what was
// asked for. The system may add the maker, as in "Name [Maker]"; the part from " [" on is cut off
// so that the two can be compared.
QString ResolvedFamily(const QFont& font) {
    return QFontInfo(font).family().section(QLatin1String(" ["), 0, 0);
}

} // namespace

class FontTest : public QObject {
    Q_OBJECT
private slots:
    void StandInCoversCyrillic_data();
    void StandInCoversCyrillic();
    void StandInKeepsTheKindOfFace_data();
    void StandInKeepsTheKindOfFace();
    void StandInLineFitsItsControl_data();
    void StandInLineFitsItsControl();
    void HeightIsPixelSizeAndWeightIsKept();
    void InstalledFamilyIsUsedAsIs();
    void Colours_data();
    void Colours();
    void SystemColoursFollowThePalette();
    void ApplyFontSetsFontAndColour();
};

void FontTest::StandInCoversCyrillic_data() {
    // The literals in the rows are turned into QString from UTF-8, so Cyrillic text can be written
    // as it is.
    QTest::addColumn<QString>("name");
    QTest::addColumn<vcl::TFontCharset>("charset");
    QTest::addColumn<QString>("text");

    QTest::addRow("MS Sans Serif, default") << "MS Sans Serif" << vcl::TFontCharset::Default << "Черты характера";
    QTest::addRow("Courier New, Cyrillic") << "Courier New" << vcl::TFontCharset::Cyrillic << "!!! STELVAR 2.1 !!!";
    QTest::addRow("AlternaTitulB&W, Cyrillic") << "AlternaTitulB&W" << vcl::TFontCharset::Cyrillic << "Вычислить";
    QTest::addRow("Comic Sans MS, Cyrillic")
        << "Comic Sans MS" << vcl::TFontCharset::Cyrillic << "Brantel представляет...";
    QTest::addRow("Times New Roman, Cyrillic")
        << "Times New Roman" << vcl::TFontCharset::Cyrillic << "Ничего лишнего! Игнат Звягин и Тимур Ольхов";
    QTest::addRow("Times New Roman, default")
        << "Times New Roman" << vcl::TFontCharset::Default << "- список; продукции.";
    // A name that is not known still has to lead to an installed family with Cyrillic letters.
    QTest::addRow("unknown family, Cyrillic") << "No Such Face" << vcl::TFontCharset::Cyrillic << "Реклама";
}

void FontTest::StandInCoversCyrillic() {
    QFETCH(QString, name);
    QFETCH(vcl::TFontCharset, charset);
    QFETCH(QString, text);

    // The font description takes a char pointer, so the bytes are kept in a variable that outlives
    // the call.
    const QByteArray utf8 = name.toUtf8();
    const QFont font = vcl::qt::ToQFont({utf8.constData(), 13, vcl::clWindowText, false, charset});
    // The family asked for is really installed: the matcher does not fall back to something else.
    QCOMPARE(ResolvedFamily(font), font.family());
    // The row's own text brings in punctuation, digits and Latin letters. The alphabet is checked
    // besides, because a row such as the Courier New one has no Cyrillic letter in its text.
    QVERIFY2(Covers(font, text), qPrintable(font.family()));
    QVERIFY2(Covers(font, Alphabet), qPrintable(font.family()));
}

void FontTest::StandInKeepsTheKindOfFace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fixedPitch");
    QTest::addColumn<QString>("sameKindAs");

    QTest::addRow("Courier New is fixed pitch") << "Courier New" << true << "";
    QTest::addRow("MS Sans Serif is proportional") << "MS Sans Serif" << false << "";
    QTest::addRow("Times New Roman is proportional") << "Times New Roman" << false << "";
    // A name in the last column asks for a comparison: the two faces must resolve to different
    // families. An empty one leaves the comparison out.
    QTest::addRow("serif differs from sans serif") << "Times New Roman" << false << "MS Sans Serif";
    QTest::addRow("titling differs from sans serif") << "AlternaTitulB&W" << false << "MS Sans Serif";
}

void FontTest::StandInLineFitsItsControl_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("text");
    // The width and height of the control in pixels, the same unit as the font height, so the
    // metrics can be compared with them directly.
    QTest::addColumn<QSize>("control");

    // The promotional window's title and the questionnaire's calculate button, at their designed sizes.
    QTest::addRow("Comic Sans MS title") << "Comic Sans MS" << 32 << "Brantel представляет..." << QSize(425, 49);
    QTest::addRow("AlternaTitulB&W button") << "AlternaTitulB&W" << 24 << "Вычислить" << QSize(185, 49);
}

// A face whose line is taller than the control, or whose text is wider, shows the text cut off.
void FontTest::StandInLineFitsItsControl() {
    QFETCH(QString, name);
    QFETCH(int, height);
    QFETCH(QString, text);
    QFETCH(QSize, control);

    const QByteArray utf8 = name.toUtf8();
    const QFontMetrics metrics(
        vcl::qt::ToQFont({utf8.constData(), height, vcl::clWindowText, false, vcl::TFontCharset::Cyrillic}));
    // The height of a line is ascent plus descent and is usually more than the pixel size. A 32
    // pixel face in a control 49 high has 17 pixels to spare for that.
    QVERIFY2(metrics.height() <= control.height(), qPrintable(QString::number(metrics.height())));
    // The text is measured as one line, since a caption that fits only when wrapped would still be
    // cut off.
    QVERIFY2(metrics.horizontalAdvance(text) <= control.width(),
             qPrintable(QString::number(metrics.horizontalAdvance(text))));
}

void FontTest::StandInKeepsTheKindOfFace() {
    QFETCH(QString, name);
    QFETCH(bool, fixedPitch);
    QFETCH(QString, sameKindAs);

    const QByteArray utf8 = name.toUtf8();
    const QFont font = vcl::qt::ToQFont({utf8.constData(), 13, vcl::clWindowText, false, vcl::TFontCharset::Cyrillic});
    // Asked of the matched font: the QFont itself would repeat the request and not show what is
    // drawn.
    QCOMPARE(QFontInfo(font).fixedPitch(), fixedPitch);
    if (!sameKindAs.isEmpty()) {
        const QByteArray other = sameKindAs.toUtf8();
        // The second face is described by name and size alone; colour, weight and charset take the
        // description's defaults.
        QVERIFY(ResolvedFamily(font) != ResolvedFamily(vcl::qt::ToQFont({other.constData(), 13})));
    }
}

void FontTest::HeightIsPixelSizeAndWeightIsKept() {
    const QFont font = vcl::qt::ToQFont({"Courier New", 32, vcl::clGreen, true, vcl::TFontCharset::Cyrillic});
    QCOMPARE(QFontInfo(font).pixelSize(), 32);
    QVERIFY(QFontInfo(font).bold());
    QVERIFY(!QFontInfo(font).italic());
    const QFont regular = vcl::qt::ToQFont({"MS Sans Serif", 11});
    // The shorter description has to give a regular weight, so bold has to be asked for.
    QCOMPARE(QFontInfo(regular).pixelSize(), 11);
    QVERIFY(!QFontInfo(regular).bold());
}

void FontTest::InstalledFamilyIsUsedAsIs() {
    // A face that is installed under the very name a layout gives is not replaced.
    QCOMPARE(vcl::qt::ResolveFontFamily("Liberation Serif", vcl::TFontCharset::Cyrillic),
             QStringLiteral("Liberation Serif"));
    // One name is tried with the Cyrillic charset and one with the default, so an exact match has
    // to hold for both.
    QCOMPARE(vcl::qt::ResolveFontFamily("DejaVu Sans Mono", vcl::TFontCharset::Default),
             QStringLiteral("DejaVu Sans Mono"));
}

void FontTest::Colours_data() {
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<QColor>("expected");

    QTest::addRow("green") << quint32(vcl::clGreen) << QColor(0, 128, 0);
    QTest::addRow("teal") << quint32(vcl::clTeal) << QColor(0, 128, 128);
    QTest::addRow("blue") << quint32(vcl::clBlue) << QColor(0, 0, 255);
    // Three different values show a swap of channels, which a colour such as teal, with green and
    // blue equal, could partly hide.
    QTest::addRow("byte order") << quint32(vcl::Rgb(1, 2, 3)) << QColor(1, 2, 3);
    // The lowest byte is red: 0x00336699 splits into 0x99 red, 0x66 green and 0x33 blue.
    QTest::addRow("stored as BBGGRR") << quint32(0x00336699) << QColor(0x99, 0x66, 0x33);
}

void FontTest::Colours() {
    QFETCH(quint32, colour);
    QFETCH(QColor, expected);
    QCOMPARE(vcl::qt::ToQColor(colour), expected);
}

void FontTest::SystemColoursFollowThePalette() {
    const QPalette original = QGuiApplication::palette();
    QPalette palette = original;
    // Unlikely values, so that a fixed colour or one from the desktop's theme would not pass by
    // chance.
    palette.setColor(QPalette::Button, QColor(12, 34, 56));
    palette.setColor(QPalette::WindowText, QColor(65, 43, 21));
    QApplication::setPalette(palette);
    const QColor face = vcl::qt::ToQColor(vcl::clBtnFace);
    const QColor text = vcl::qt::ToQColor(vcl::clWindowText);
    // The palette belongs to the whole application. It is put back before the comparisons because
    // a failing QCOMPARE returns at once and would leave the changed palette to the tests that
    // follow.
    QApplication::setPalette(original);
    QCOMPARE(face, QColor(12, 34, 56));
    QCOMPARE(text, QColor(65, 43, 21));
}

void FontTest::ApplyFontSetsFontAndColour() {
    QLabel label;
    vcl::qt::ApplyFont(label, {"Times New Roman", 13, vcl::clBlue, false, vcl::TFontCharset::Cyrillic});
    QCOMPARE(QFontInfo(label.font()).pixelSize(), 13);
    QCOMPARE(label.font().family(), vcl::qt::ResolveFontFamily("Times New Roman", vcl::TFontCharset::Cyrillic));
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
    // Labels draw their text in WindowText and push buttons in ButtonText, so both roles are set
    // for one function to serve either.
    QCOMPARE(label.palette().color(QPalette::ButtonText), QColor(0, 0, 255));
}

STELVAR_QTEST_MAIN(FontTest)
#include "FontTest.moc"
