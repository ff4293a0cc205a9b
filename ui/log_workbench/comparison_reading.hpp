// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>

#include "international/comparison.hpp"
#include "international/noaa_indices.hpp"
#include "record/observing_record.hpp"

namespace tavro {

// The files and choices of the comparison tab: the observing record and
// SILSO's daily total file (both needed), SILSO's daily hemispheric file and
// NOAA SWPC's monthly indices (empty when not given), the observer (empty:
// the record's only one) and the span of the observer's days.
struct TComparisonRequest {
    QString Record, Silso, Hemispheric, Noaa;
    QString Observer;
    std::optional<TRecordDay> First, Last;
};

// What a reading gave: the comparison, the monthly indices when read, the
// observers the record holds in the span, the observer's days, each line of
// the international files not taken (its file, number and reason), and, when
// nothing could be compared, why.
struct TComparisonReading {
    TComparison Comparison;
    std::optional<TNoaaMonths> Noaa;
    QStringList Observers;
    std::size_t ObserverDays = 0;
    QStringList Stray;
    QString Error;
};

// Reads the files and compares, on any thread. Never creates a record: a
// record that does not exist is an error, as are files that cannot be read
// and a record of several observers with none chosen.
TComparisonReading ReadComparisonFiles(const TComparisonRequest& request);

}  // namespace tavro
