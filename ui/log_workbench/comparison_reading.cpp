// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/log_workbench/comparison_reading.hpp"

#include <QFile>
#include <QFileInfo>
#include <exception>
#include <tuple>

#include "reports/observer_days.hpp"

namespace tavro {

namespace {

std::filesystem::path FileName(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The stray lines of `path`, each with the file's name and its number.
void AddStray(QStringList& text, const TStrayLines& stray, const QString& path) {
    const QString name = QFileInfo(path).fileName();
    for (const TStrayLine& line : stray.First)
        text << QString("%1 line %2: %3").arg(name).arg(line.Line).arg(QString::fromStdString(line.Reason));
    const long long more = stray.Count - static_cast<long long>(stray.First.size());
    if (more > 0) text << QString("%1: %2 more lines not taken").arg(name).arg(more);
}

}  // namespace

TComparisonReading ReadComparisonFiles(const TComparisonRequest& request) {
    TComparisonReading reading;
    if (request.Record.isEmpty()) {
        reading.Error = "Choose the observing record to compare.";
        return reading;
    }
    if (request.Silso.isEmpty()) {
        reading.Error = "Choose SILSO's daily total file (SN_d_tot_V2.0.csv).";
        return reading;
    }
    if (request.First && request.Last &&
        std::tie(request.First->Year, request.First->Month, request.First->Day) >
            std::tie(request.Last->Year, request.Last->Month, request.Last->Day)) {
        reading.Error = "The first day of the span is after its last day.";
        return reading;
    }
    // Opening a record that is not there would create an empty one.
    if (!QFileInfo::exists(request.Record)) {
        reading.Error = QString("The observing record %1 does not exist.").arg(request.Record);
        return reading;
    }
    try {
        const TInternationalDays international =
            ReadSilsoDailyFile(FileName(request.Silso), TSilsoFile::DailyTotal);
        AddStray(reading.Stray, international.Stray, request.Silso);
        TInternationalDays hemispheres;
        if (!request.Hemispheric.isEmpty()) {
            hemispheres = ReadSilsoDailyFile(FileName(request.Hemispheric), TSilsoFile::DailyHemispheric);
            AddStray(reading.Stray, hemispheres.Stray, request.Hemispheric);
        }
        if (!request.Noaa.isEmpty()) {
            reading.Noaa = ReadNoaaIndicesFile(FileName(request.Noaa));
            AddStray(reading.Stray, reading.Noaa->Stray, request.Noaa);
        }

        TObservingRecord record(QFile::encodeName(request.Record).toStdString());
        const std::vector<TRecordObservation> observations = record.List(request.First, request.Last);
        std::optional<std::string> observer;
        if (!request.Observer.isEmpty()) observer = request.Observer.toStdString();
        std::vector<std::string> observers;
        const std::vector<TObserverDay> days = ObserverDays(observations, observer, observers);
        for (const std::string& name : observers) reading.Observers << QString::fromStdString(name);
        if (!observer && observers.size() > 1) {
            reading.Error = QString("The record holds observations by %1: choose the observer.")
                                .arg(reading.Observers.join(", "));
            return reading;
        }
        reading.Comparison = CompareWithInternational(days, international.Days, hemispheres.Days);
        reading.ObserverDays = days.size();
    } catch (const std::exception& error) {
        // The readers' and the record's messages name the file.
        reading.Error = QString::fromStdString(error.what());
    }
    return reading;
}

}  // namespace tavro
