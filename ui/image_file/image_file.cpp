// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/image_file/image_file.hpp"

namespace tavro {

bool ReadImageFile(const std::string& path, TImageFile& out, std::string& error) {
  out = TImageFile{};
  error = "cannot read '" + path + "': the image readers are not built yet";
  return false;
}

}  // namespace tavro
