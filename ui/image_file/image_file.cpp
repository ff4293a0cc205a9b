// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/image_file/image_file.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "fileio/regular_file_input.hpp"
#include "fileio/replace_file.hpp"
#include "ui/image_file/image_file_formats.hpp"

namespace tavro {

namespace {

// Closes the descriptor when the reading is over, however it ends.
class TOpenFile {
public:
  explicit TOpenFile(int fd) : fd_(fd) {}
  ~TOpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  TOpenFile(const TOpenFile&) = delete;
  TOpenFile& operator=(const TOpenFile&) = delete;
  int Fd() const { return fd_; }
  // The name that reaches this very open file, for the libraries that open
  // by name: the file checked to be regular, whatever the path names by now.
  std::string Name() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
  int fd_;
};

// Every FITS file opens with the keyword SIMPLE and its value indicator.
bool StartsLikeFits(int fd) {
  char start[10] = {};
  return ::pread(fd, start, 9, 0) == 9 && std::memcmp(start, "SIMPLE  =", 9) == 0;
}

bool IsUniform(const TPixelImage& pixels) {
  const auto& values = pixels.brightness;
  return std::adjacent_find(values.begin(), values.end(), std::not_equal_to<>()) == values.end();
}

bool ReadOpenFile(const TOpenFile& file, TImageFile& out, std::string& problem) {
  if (StartsLikeFits(file.Fd())) return ReadFitsImage(file.Name(), out, problem);
  if (!ReadQtImage(file.Fd(), out, problem)) return false;
  // A frame of one brightness holds no disk and nothing to measure.
  if (IsUniform(out.pixels)) {
    problem = "the picture is blank: every pixel has the same value";
    return false;
  }
  // Exiv2 reads the EXIF block of the formats cameras write.
  if (out.format == "JPEG" || out.format == "TIFF") ReadExifTimestamp(file.Name(), out);
  return true;
}

}  // namespace

bool ReadImageFile(const std::string& path, TImageFile& out, std::string& error) {
  out = TImageFile{};
  error.clear();
  const TOpenFile file(OpenRegularFileForReading(path, error));
  if (file.Fd() < 0) return false;
  std::string problem;
  bool read = false;
  try {
    read = ReadOpenFile(file, out, problem);
  } catch (const std::bad_alloc&) {
    problem = "there is not enough memory for the picture";
  }
  if (read) return true;
  out = TImageFile{};
  error = "cannot read " + PrintableName(path) + ": " + problem;
  return false;
}

std::optional<TImageOrientation> FitsHeaderOrientation(const TImageFile& file) {
  if (!file.fitsRotationDegrees) return std::nullopt;
  return OrientationFromFitsRotation(*file.fitsRotationDegrees, false,
                                     file.fitsSolarAxes ? TDiskOrientation::RotationAxis : TDiskOrientation::Equatorial);
}

}  // namespace tavro
