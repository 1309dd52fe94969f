// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramIcon.h"

#include "QtApplication.h"
#include "vcl/TApplication.h"

#include <QApplication>
#include <QImageReader>
#include <QPixmap>
#include <QResource>
#include <QString>
#include <QSysInfo>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

// The pictures are compiled into the toolkit's library, of which a program takes only the parts it
// calls: the resources' initialiser is called by name before anything reads them.
static void InitProgramResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(stelvar);
        return true;
    }();
    (void)done;
}

namespace vcl::qt {
namespace {

constexpr std::array SmallSizes{16, 32, 48, 64};
constexpr int LargestSmallSize = 64;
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
    InitProgramResources();
    QIcon icon;
    for (int size : SmallSizes) {
        AddSmallSize(icon, size);
    }
    return icon;
}

QIcon FullProgramIcon() {
    return WithLargeSizes(SmallProgramIcon());
}

std::optional<TX11Icon> X11ProgramIcon() {
    InitProgramResources();
    const QResource resource(QStringLiteral(":/icons/netwm"));
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian || !resource.isValid() ||
        resource.compressionAlgorithm() != QResource::NoCompression) {
        return std::nullopt;
    }
    const std::span<const std::byte> values(reinterpret_cast<const std::byte*>(resource.data()),
                                            std::size_t(resource.size()));
    const auto value = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, values.data() + at, sizeof v);
        return std::size_t{v};
    };
    // Each size: its width, its height, its pixels; the small ones come first.
    std::size_t small = 0;
    while (small + 8 <= values.size() && value(small) <= LargestSmallSize) {
        small += 4 * (2 + value(small) * value(small + 4));
    }
    if (small == 0 || small > values.size()) {
        return std::nullopt;
    }
    return TX11Icon{.Values = values, .SmallBytes = small, .MappedFromFile = true};
}

void SetProgramIcon() {
    if (TQtApplication::OnX11() && QtApplication()) {
        if (const std::optional<TX11Icon> icon = X11ProgramIcon()) {
            QtApplication()->SetX11Icon(*icon);
            return;
        }
    }
    const QIcon small = SmallProgramIcon();
    QApplication::setWindowIcon(small);
    if (vcl::Application) {
        // The small sizes already read are kept, not read again.
        vcl::Application->AfterFirstFrame([small] { QApplication::setWindowIcon(WithLargeSizes(small)); });
    }
}

} // namespace vcl::qt
