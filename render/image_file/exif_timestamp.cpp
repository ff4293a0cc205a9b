// SPDX-License-Identifier: GPL-3.0-or-later
// The time a photo was taken, from its EXIF block through Exiv2.
#include <exiv2/error.hpp>
#include <exiv2/exif.hpp>
#include <exiv2/image.hpp>
#include <mutex>

#include "astro/instant.hpp"
#include "render/image_file/image_file_formats.hpp"

namespace tavro {

namespace {

constexpr const char* kExifSource = "EXIF DateTimeOriginal";

// The text without the spaces and NUL bytes cameras pad their fields with.
std::string_view TrimPadding(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

// A run of decimal digits of exactly `count` characters at `at`, or -1.
int DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Whether the date text holds no date at all: cameras without a set clock
// write zeros, spaces or colons only.
bool IsBlankDate(std::string_view text) { return text.find_first_not_of("0: ") == std::string_view::npos; }

}  // namespace

TExifDateReading ReadExifDateText(std::string_view dateTime, std::string_view subSeconds) {
    TExifDateReading reading;
    const std::string_view text = TrimPadding(dateTime);
    if (IsBlankDate(text)) {
        reading.note = "the EXIF DateTimeOriginal is blank (the camera's clock was not set); no time taken";
        return reading;
    }
    const std::string shown =
        "the EXIF DateTimeOriginal '" + PrintableName(std::string(text.substr(0, 40))) + "'";
    // "YYYY:MM:DD HH:MM:SS"
    if (text.size() != 19 || text[4] != ':' || text[7] != ':' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        reading.note = shown + " is not in the form YYYY:MM:DD HH:MM:SS; no time taken";
        return reading;
    }
    TImageTimestamp stamp;
    stamp.year = DigitsAt(text, 0, 4);
    stamp.month = DigitsAt(text, 5, 2);
    stamp.day = DigitsAt(text, 8, 2);
    stamp.hour = DigitsAt(text, 11, 2);
    stamp.minute = DigitsAt(text, 14, 2);
    const int second = DigitsAt(text, 17, 2);
    stamp.second = second;
    stamp.source = kExifSource;
    if (second < 0 || !IsCalendarInstant(stamp)) {
        reading.note = shown + " is not a date and time of the years " + std::to_string(kFirstCalendarYear) +
                       " to " + std::to_string(kLastCalendarYear) + "; no time taken";
        return reading;
    }
    // The fraction of the second: its digits as written, "5" meaning 0.5 s.
    const std::string_view fraction = TrimPadding(subSeconds);
    if (!fraction.empty() && fraction.size() <= 9 && DigitsAt(fraction, 0, fraction.size()) >= 0) {
        double scale = 0.1;
        for (char digit : fraction) {
            stamp.second += (digit - '0') * scale;
            scale /= 10.0;
        }
    }
    reading.timestamp = stamp;
    return reading;
}

void ReadExifTimestamp(const std::string& openName, TImageFile& out) {
    // Exiv2 reports problems of a damaged block on standard error unless told not to.
    static std::once_flag quiet;
    std::call_once(quiet, [] { Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute); });
    try {
        const auto image = Exiv2::ImageFactory::open(openName);
        if (!image.get()) return;
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        const auto date = exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"));
        if (date == exif.end()) return;
        const auto fraction = exif.findKey(Exiv2::ExifKey("Exif.Photo.SubSecTimeOriginal"));
        const std::string subSeconds = fraction == exif.end() ? std::string() : fraction->toString();
        TExifDateReading reading = ReadExifDateText(date->toString(), subSeconds);
        out.timestamp = reading.timestamp;
        out.timestampNote = reading.note;
    } catch (const std::exception&) {
        // A damaged EXIF block takes no time from the file; the picture itself
        // was read by Qt and stays usable.
        out.timestampNote = "the EXIF block could not be read; no time taken";
    }
}

}  // namespace tavro
