// SPDX-License-Identifier: GPL-3.0-or-later
// The professionals' regions: a Solar Region Summary chosen from the File menu,
// its regions rotated to the window's instant with the chosen law and drawn on
// the disk picture and over the pictures of the image windows, switched on and
// off from the Display menu.
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <string>

#include "fileio/replace_file.hpp"
#include "regions/regions_in_view.hpp"
#include "regions/srs_reader.hpp"
#include "render/disk/region_marks.hpp"
#include "ui/image_window/image_view.hpp"
#include "ui/image_window/image_window.hpp"
#include "ui/main_window/observation_panel.hpp"
#include "ui/main_window/tavro_form.hpp"

namespace tavro {

namespace {

// The lines the reader skipped, each with its number, for the message.
QString SkippedLines(const TSrsSummary& summary) {
    QString text;
    for (const TSrsProblem& problem : summary.Problems)
        text += QString("\nline %1: %2").arg(problem.LineNumber).arg(QString::fromStdString(problem.Text));
    return text;
}

}  // namespace

void TTavroForm::OpenRegionSummary1Click() {
    const QString path = ChooseRegionSummaryFile ? ChooseRegionSummaryFile()
                                                 : QFileDialog::getOpenFileName(
                                                       this, "Open Region Summary", QString(),
                                                       "Solar Region Summaries (*SRS.txt);;All files (*)");
    if (path.isEmpty()) return;
    const std::string file = QFile::encodeName(path).toStdString();
    TSrsSummary summary;
    std::string error;
    if (!ReadSrsFile(file, summary, error)) {
        QMessageBox::warning(this, "Open Region Summary", QString::fromStdString(error));
        return;
    }
    RegionSummary = RegionsAtValidTime(summary, Observation);
    RegionsShown = true;
    ShowRegions1->setChecked(true);
    RedrawDisk();
    ShowRegionsElsewhere();
    if (!summary.Problems.empty()) {
        QMessageBox::warning(this, "Open Region Summary",
                             QString("These lines of %1 could not be read and were skipped; the other "
                                     "regions are shown:")
                                     .arg(QString::fromStdString(PrintableName(file))) +
                                 SkippedLines(summary));
    }
}

// With no summary read yet the switch asks for one.
void TTavroForm::ShowRegions1Click() {
    if (!RegionSummary) {
        OpenRegionSummary1Click();
        return;
    }
    RegionsShown = !RegionsShown;
    ShowRegions1->setChecked(RegionsShown);
    RedrawDisk();
    ShowRegionsElsewhere();
}

const TRegionsAtValid* TTavroForm::ShownRegions() const {
    return RegionsShown && RegionSummary ? &*RegionSummary : nullptr;
}

void TTavroForm::DrawRegionsOnDisk() {
    if (const TRegionsAtValid* regions = ShownRegions())
        DrawRegionMarks(Picture, Observation.DiskDiameter,
                        RegionsInView(*regions, Observation, Observation.RotationLaw));
}

void TTavroForm::ShowRegionsElsewhere() {
    for (TImageWindow* window : findChildren<TImageWindow*>()) window->View->update();
    if (ObservationPanel) ObservationPanel->RegionsChanged();
}

}  // namespace tavro
