// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of each kind of picture file behind ReadImageFile. Each takes
// the name the open file is reached by and the name to show in messages; on
// failure it returns false with the problem (without the file's name).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/image_file/image_file.hpp"

namespace tavro {

// PNG, JPEG, TIFF and the other formats Qt's image readers know, from the
// open descriptor `fd` (not closed here).
bool ReadQtImage(int fd, TImageFile& out, std::string& problem);

// Whether the JPEG file open as `fd` runs from its start-of-image marker
// through its segments and coded data to the end-of-image marker.
bool JpegReachesItsEnd(int fd);

// A FITS file through cfitsio, reached by `openName` (taken literally, never
// as cfitsio's extended file-name syntax): pixels, DATE-OBS and CROTA2.
bool ReadFitsImage(const std::string& openName, TImageFile& out, std::string& problem);

// The EXIF DateTimeOriginal (with SubSecTimeOriginal) of the JPEG or TIFF
// file reached by `openName`, through Exiv2: sets out.timestamp, or
// out.timestampNote when the date is blank or not a calendar instant. A file
// without EXIF or a date leaves both as they are.
void ReadExifTimestamp(const std::string& openName, TImageFile& out);

// The EXIF date text "YYYY:MM:DD HH:MM:SS" and its sub-second digits as a
// timestamp; a note instead when the text is blank or no calendar instant.
struct TExifDateReading {
    std::optional<TImageTimestamp> timestamp;
    std::string note;
};
TExifDateReading ReadExifDateText(std::string_view dateTime, std::string_view subSeconds);

}  // namespace tavro
