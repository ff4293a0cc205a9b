// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace tavro::test_support {

// A fresh temporary folder as the working folder of each test function, so
// that the settings file, logs and data files one test writes never reach
// another. Each Enter() leaves the last folder, which is then removed.
class TFreshWorkingFolder {
public:
    // Makes a new folder and enters it; false when either fails.
    bool Enter() {
        folder_ = std::make_unique<QTemporaryDir>();
        return folder_->isValid() && QDir::setCurrent(folder_->path());
    }
    QString Path() const { return folder_->path(); }
    QString FilePath(const QString& name) const { return folder_->filePath(name); }

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace tavro::test_support
