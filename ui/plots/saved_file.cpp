#include "ui/plots/saved_file.hpp"

#include <filesystem>
#include <system_error>

#include <QSaveFile>

namespace tavro {

bool SaveFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write, QString& error) {
    std::error_code status;
    const std::filesystem::path target = path.toStdString();
    if (std::filesystem::exists(target, status) && !std::filesystem::is_regular_file(target, status)) {
        error = QString("cannot write %1: not a regular file").arg(path);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QString("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    if (!write(file)) {
        file.cancelWriting();
        error = QString("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    if (!file.commit()) {
        error = QString("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    error.clear();
    return true;
}

}  // namespace tavro
