#include "ProgramIcon.h"

#include "vcl/TApplication.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QString>
#include <QSysInfo>

#include <array>

namespace ui {
namespace {

constexpr std::array SmallSizes{16, 32, 48, 64};
constexpr std::array LargeSizes{128, 256};

// One size read as the PNG it is.
void AddPng(QIcon& icon, int size) {
    QImageReader reader(QStringLiteral(":/icons/%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
}

// A small size from its bare pixels (red, green, blue, alpha, 16 bits each as the PNG has them, least
// significant byte first), read where the resource lies, without a decoder and without copying them
// before the pixmap does; from the PNG on a machine that orders its bytes the other way.
void AddSmallSize(QIcon& icon, int size) {
    const QResource pixels(QStringLiteral(":/icons/%1.rgba").arg(size));
    const qsizetype rowBytes = qsizetype{size} * 8;
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian || !pixels.isValid() ||
        pixels.compressionAlgorithm() != QResource::NoCompression || pixels.size() != rowBytes * size) {
        AddPng(icon, size);
        return;
    }
    const QImage image(pixels.data(), size, size, rowBytes, QImage::Format_RGBA64);
    icon.addPixmap(QPixmap::fromImage(image));
}

QIcon WithLargeSizes(QIcon icon) {
    for (int size : LargeSizes) {
        AddPng(icon, size);
    }
    return icon;
}

} // namespace

QIcon SmallProgramIcon() {
    QIcon icon;
    for (int size : SmallSizes) {
        AddSmallSize(icon, size);
    }
    return icon;
}

QIcon FullProgramIcon() {
    return WithLargeSizes(SmallProgramIcon());
}

void SetProgramIcon() {
    const QIcon small = SmallProgramIcon();
    QApplication::setWindowIcon(small);
    if (vcl::Application) {
        // The small sizes already read are kept, not read again.
        vcl::Application->AfterFirstFrame([small] { QApplication::setWindowIcon(WithLargeSizes(small)); });
    }
}

} // namespace ui
