// SPDX-License-Identifier: GPL-3.0-or-later
// File > Write Data File for This Year: the yearly data file of the year shown,
// written from the precise ephemeris into the working folder (beside the
// settings, where the year tables look for it), then read back as the year's
// table.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <filesystem>
#include <string>
#include <system_error>

#include "ephemeris/yearly_data_file.hpp"
#include "observation/year_table.hpp"
#include "ui/tavro_form.hpp"

namespace tavro {

void TTavroForm::WriteDataFile1Click() {
    const int year = Observation.ObsYear;
    if (year < kFirstDataFileYear || year > kLastDataFileYear) {
        QMessageBox::warning(this, "Write Data File",
                             QString("Data files can be written for the years %1 to %2, not %3.")
                                 .arg(kFirstDataFileYear)
                                 .arg(kLastDataFileYear)
                                 .arg(year));
        return;
    }
    const std::string name = DataFileNameFor(year);
    const QString shownName = QFile::decodeName(name.c_str());
    std::error_code error;
    if (std::filesystem::symlink_status(name, error).type() != std::filesystem::file_type::not_found) {
        const auto answer =
            QMessageBox::question(this, "Write Data File",
                                  QString("%1 is there already. Replace it with the precise ephemeris of %2?")
                                      .arg(shownName)
                                      .arg(year),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) return;
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string reason;
    const bool written = WriteDataFile(name, year, reason);
    QApplication::restoreOverrideCursor();
    if (!written) {
        QMessageBox::warning(
            this, "Write Data File",
            QString("%1 was not written: %2").arg(shownName, QString::fromStdString(reason)));
        return;
    }
    SetTableYear(Observation, year);
    RecalculationChain(Observation.Instant());
}

}  // namespace tavro
