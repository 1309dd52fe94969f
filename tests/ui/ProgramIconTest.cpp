// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramIcon.h"
#include "QtTestMain.h"
#include "WidgetHandle.h"
#include "vcl/TApplication.h"
#include "vcl/TForm.h"

#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QSysInfo>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

QList<QSize> Squares(std::initializer_list<int> sizes) {
    QList<QSize> squares;
    for (int size : sizes) {
        squares.append(QSize(size, size));
    }
    return squares;
}

QImage Pixels(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

class TMainForm : public vcl::TForm {
public:
    TMainForm() : vcl::TForm({.Name = "Main", .Caption = "Main", .Left = 0, .Top = 0, .Width = 200, .Height = 100}) {}
};

// Two pixels whose channels differ by one 8-bit step at most: the PNGs hold 16 bits a channel, and
// the icon's pixels are rounded from them apart from Qt's decoder.
bool WithinAStep(QRgb a, QRgb b) {
    for (int shift : {0, 8, 16, 24}) {
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 1) {
            return false;
        }
    }
    return true;
}

} // namespace

class ProgramIconTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sizes();
    void eachSizeIsItsPicture_data();
    void eachSizeIsItsPicture();
    void smallSizesAreStoredAsBarePixels_data();
    void smallSizesAreStoredAsBarePixels();
    void fullIconOnceTheMainFormIsDrawn();
    void x11IconHoldsEveryPicture();
};

void ProgramIconTest::initTestCase() {
    // The pictures are the backend's: they are there from its first use of them on.
    QVERIFY(!vcl::qt::SmallProgramIcon().isNull());
}

void ProgramIconTest::sizes() {
    QCOMPARE(vcl::qt::SmallProgramIcon().availableSizes(), Squares({16, 32, 48, 64}));
    QCOMPARE(vcl::qt::FullProgramIcon().availableSizes(), Squares({16, 32, 48, 64, 128, 256}));
}

void ProgramIconTest::eachSizeIsItsPicture_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 64, 128, 256}) {
        QTest::addRow("%d", size) << size;
    }
}

void ProgramIconTest::eachSizeIsItsPicture() {
    QFETCH(int, size);
    const QImage drawn(QStringLiteral(":/icons/%1.png").arg(size));
    QCOMPARE(drawn.size(), QSize(size, size));
    QCOMPARE(Pixels(vcl::qt::FullProgramIcon().pixmap(QSize(size, size)).toImage()), Pixels(drawn));
    if (size <= 64) {
        QCOMPARE(Pixels(vcl::qt::SmallProgramIcon().pixmap(QSize(size, size)).toImage()), Pixels(drawn));
    }
}

void ProgramIconTest::smallSizesAreStoredAsBarePixels_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 64}) {
        QTest::addRow("%d", size) << size;
    }
}

// The bare pixels are kept uncompressed, so that start-up reads them in place, and they are the
// PNG's own pixels at its own depth.
void ProgramIconTest::smallSizesAreStoredAsBarePixels() {
    QFETCH(int, size);
    const QResource pixels(QStringLiteral(":/icons/%1.rgba").arg(size));
    QVERIFY(pixels.isValid());
    QCOMPARE(pixels.compressionAlgorithm(), QResource::NoCompression);
    QCOMPARE(pixels.size(), qint64{size} * size * 8);
    const QImage drawn(QStringLiteral(":/icons/%1.png").arg(size));
    QCOMPARE(drawn.depth(), 64);
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        const QImage bare(pixels.data(), size, size, qsizetype{size} * 8, QImage::Format_RGBA64);
        QCOMPARE(bare, drawn.convertToFormat(QImage::Format_RGBA64));
    }
}

void ProgramIconTest::fullIconOnceTheMainFormIsDrawn() {
    TMainForm* main = nullptr;
    vcl::Application->CreateForm(main);
    vcl::qt::SetProgramIcon();
    QCOMPARE(QApplication::windowIcon().availableSizes(), Squares({16, 32, 48, 64}));
    QTest::qWait(20);
    QCOMPARE(QApplication::windowIcon().availableSizes(), Squares({16, 32, 48, 64}));
    main->Show();
    QTRY_COMPARE(QApplication::windowIcon().availableSizes(), Squares({16, 32, 48, 64, 128, 256}));
    QCOMPARE(vcl::qt::WidgetOf(*main).windowIcon().availableSizes(), Squares({16, 32, 48, 64, 128, 256}));
    delete main;
}

// The icon as X11 window managers take it: every size in turn, each the PNG's own pixels (not
// premultiplied), stored uncompressed and read in place; the small sizes are those up to 64.
void ProgramIconTest::x11IconHoldsEveryPicture() {
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
        QVERIFY(!vcl::qt::X11ProgramIcon());
        return;
    }
    const std::optional<vcl::qt::TX11Icon> icon = vcl::qt::X11ProgramIcon();
    QVERIFY(icon);
    QVERIFY(icon->MappedFromFile);
    QCOMPARE(QResource(QStringLiteral(":/icons/netwm")).compressionAlgorithm(), QResource::NoCompression);
    std::vector<std::uint32_t> values(icon->Values.size() / 4);
    QCOMPARE(values.size() * 4, icon->Values.size());
    std::memcpy(values.data(), icon->Values.data(), icon->Values.size());
    std::size_t at = 0;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        if (size == 128) {
            QCOMPARE(icon->SmallBytes, at * 4);
        }
        QVERIFY(at + 2 <= values.size());
        QCOMPARE(values[at], std::uint32_t(size));
        QCOMPARE(values[at + 1], std::uint32_t(size));
        at += 2;
        const QImage drawn = QImage(QStringLiteral(":/icons/%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(at + std::size_t(size) * std::size_t(size) <= values.size());
        for (int y = 0; y < size; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
            for (int x = 0; x < size; ++x, ++at) {
                QVERIFY2(WithinAStep(values[at], row[x]), qPrintable(QStringLiteral("%1 px at %2,%3: %4, decoded %5")
                                                                         .arg(size)
                                                                         .arg(x)
                                                                         .arg(y)
                                                                         .arg(values[at], 8, 16)
                                                                         .arg(row[x], 8, 16)));
            }
        }
    }
    QCOMPARE(at, values.size());
}

STELVAR_QTEST_MAIN(ProgramIconTest)
#include "ProgramIconTest.moc"
