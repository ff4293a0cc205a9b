// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows of tavro-cli reduce: the columns of its CSV input, the header row
// that names them, a row's fields over the defaults of the options, and the
// rows it writes, as log lines or as CSV.
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.hpp"
#include "cli/line_reader.hpp"
#include "observation/observation.hpp"

namespace tavro::cli {

// A row that cannot be used: the message names the column and the problem.
struct TRowError {
    std::string Message;
};

enum class TColumn { Date, Time, X, Y, Squares, Disk, Orientation, Flip, Mirror, Grid, Lat, Long };

// What every row starts from: the options, or the window's start values.
struct TRowDefaults {
    double Squares = 0.0;
    double DiskDiameter = TObservation{}.DiskDiameter;
    TDiskOrientation Orientation = TDiskOrientation::Equatorial;
    bool Flip = false;
    bool Mirror = false;
    bool GridIsMillimetre = true;
    double ObserverLat = TObservation{}.ObserverLat;
    double ObserverLong = TObservation{}.ObserverLong;
};

// The defaults from the options --squares, --disk, --orientation, --flip,
// --mirror, --grid, --lat and --long. Throws UsageError for a bad value.
TRowDefaults ReadRowDefaults(const TArguments& arguments);

// How the rows are read and written: the columns of the header, the defaults of
// the options and the output format.
struct TRowFormat {
    std::vector<TColumn> Columns;
    TRowDefaults Defaults;
    bool Csv = false;
};

// The fields of a line, split at each comma and trimmed, as views into `line`.
void SplitFields(std::string_view line, std::vector<std::string_view>& fields);

// The header row: the first line that is not blank, each of its names a column
// (the required ones present, none twice). Its names are views into
// `headerLine`, which keeps them. Throws UsageError naming the line.
std::vector<TColumn> ReadHeaderRow(TLineReader& input, std::string& headerLine,
                                   std::vector<std::string_view>& names);

// The header of the output: for CSV the input's names and the result columns;
// for the log its header line when `logHeader`, else nothing.
std::string OutputHeader(const TRowFormat& format, const std::vector<std::string_view>& names,
                         bool logHeader);

// Sets up `obs` for the row `line` (its fields left in `fields`): the defaults,
// then each field of the row over them. Throws TRowError for a wrong number of
// fields or a field that cannot be used.
void ReadRow(const TRowFormat& format, std::string_view line, std::vector<std::string_view>& fields,
             TObservation& obs);

// Appends the result of a reduced row and its line end to `out`: the log line,
// or the row's fields and the results as CSV. Throws TRowError for a position
// off the disk in the log, which cannot hold it.
void AppendResultRow(const TRowFormat& format, const std::vector<std::string_view>& fields,
                     const TObservation& obs, std::string& out);

}  // namespace tavro::cli
