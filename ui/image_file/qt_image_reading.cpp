// SPDX-License-Identifier: GPL-3.0-or-later
// PNG, JPEG and TIFF through Qt's image readers (TIFF from Debian's
// qt6-image-formats-plugins).
#include <QFile>
#include <QImageReader>
#include <cmath>

#include "ui/image_file/image_file_formats.hpp"

namespace tavro {

namespace {

// What Qt may allocate for one picture: 60 megapixels of 16-bit RGBA, the
// widest form its readers decode into, with room to spare.
constexpr int kAllocationLimitMegabytes = 512;

bool IsSixteenBit(QImage::Format format) {
    return format == QImage::Format_Grayscale16 || format == QImage::Format_RGBX64 ||
           format == QImage::Format_RGBA64 || format == QImage::Format_RGBA64_Premultiplied;
}

bool IsGrey(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_Grayscale8:
        case QImage::Format_Grayscale16:
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
            return true;
        case QImage::Format_Indexed8:
            return image.isGrayscale();
        default:
            return false;
    }
}

// The luminance of gamma-encoded red, green and blue (the weights of
// ITU-R BT.709), on the 0-65535 scale of the samples.
std::uint16_t Luminance(unsigned red, unsigned green, unsigned blue) {
    return static_cast<std::uint16_t>(std::lround(0.2126 * red + 0.7152 * green + 0.0722 * blue));
}

void FillGrey(const QImage& image, TImageFile& out) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale16);
    std::uint16_t* target = out.pixels.brightness.data();
    for (int y = 0; y < grey.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint16_t*>(grey.constScanLine(y));
        target = std::copy(row, row + grey.width(), target);
    }
    out.display =
        image.format() == QImage::Format_Grayscale8 ? image : grey.convertToFormat(QImage::Format_Grayscale8);
}

void FillColour(const QImage& image, TImageFile& out) {
    const QImage wide = image.convertToFormat(QImage::Format_RGBX64);
    std::uint16_t* target = out.pixels.brightness.data();
    for (int y = 0; y < wide.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgba64*>(wide.constScanLine(y));
        for (int x = 0; x < wide.width(); ++x)
            *target++ = Luminance(row[x].red(), row[x].green(), row[x].blue());
    }
    out.display = image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

bool ReadQtImage(int fd, TImageFile& out, std::string& problem) {
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
        problem = file.errorString().toStdString();
        return false;
    }
    QImageReader reader(&file);
    reader.setAllocationLimit(kAllocationLimitMegabytes);
    // A photo is measured as it is shown, turned as its EXIF orientation says.
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        problem = "it is not a picture Tavro reads (PNG, JPEG, TIFF or FITS)";
        return false;
    }
    out.format = reader.format().toUpper().toStdString();
    if (out.format == "TIF") out.format = "TIFF";
    const QSize declared = reader.size();
    if (declared.isValid() &&
        static_cast<long long>(declared.width()) * declared.height() > kMaxImagePixels) {
        problem = "the picture has " + std::to_string(declared.width()) + " x " +
                  std::to_string(declared.height()) + " pixels, more than the 60 megapixels Tavro reads";
        return false;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        problem = declared.isValid() && (declared.width() == 0 || declared.height() == 0)
                      ? "the picture has no pixels"
                      : "the picture could not be decoded (" + reader.errorString().toStdString() +
                            "): the file may be truncated or damaged";
        return false;
    }
    if (out.format == "JPEG" && !JpegReachesItsEnd(fd)) {
        problem = "the JPEG data ends before the end of the picture: the file is truncated or damaged";
        return false;
    }
    if (static_cast<long long>(image.width()) * image.height() > kMaxImagePixels) {
        problem = "the picture has more than the 60 megapixels Tavro reads";
        return false;
    }
    out.bitsPerSample = IsSixteenBit(image.format()) ? 16 : 8;
    out.colour = !IsGrey(image);
    out.pixels.width = image.width();
    out.pixels.height = image.height();
    out.pixels.brightness.resize(static_cast<std::size_t>(image.width()) *
                                 static_cast<std::size_t>(image.height()));
    if (out.colour) FillColour(image, out);
    else FillGrey(image, out);
    return true;
}

}  // namespace tavro
