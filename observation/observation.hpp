// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "astro/day_ephemeris.hpp"
#include "astro/instant.hpp"
#include "astro/units.hpp"
#include "observation/rotation_laws.hpp"

namespace tavro {

// Name of the log book a new observation appends to and a new log file is
// proposed under (the log book's format lives in logbook/, which builds on
// this layer and takes the name from here).
inline constexpr const char* kDefaultLogFileName = "TavroLogfile.txt";

// Colours as 0x00BBGGRR integers.
using TColour = std::uint32_t;
inline constexpr TColour kBlack = 0x000000;
inline constexpr TColour kRed = 0x0000FF;
inline constexpr TColour kGreen = 0x008000;
inline constexpr TColour kBlue = 0xFF0000;
inline constexpr TColour kWhite = 0xFFFFFF;

// Marks a sunspot position that lies off the disk.
inline constexpr double kNoValue = -999.0;
inline constexpr int kNoRotation = -999;

// Left edge and width (pixels, within the "Date & Time" group) of the date
// editor, the time editor and the "UT" caption, for one date format.
struct TPickerLayout {
    int DatePickerLeft;
    int DatePickerWidth;
    int TimePickerLeft;
    int TimePickerWidth;
    int UTCaptionLeft;
    int UTCaptionWidth;
    bool operator==(const TPickerLayout&) const = default;
};

inline constexpr TPickerLayout kShortLayoutStart{60, 75, 180, 72, 258, 19};
inline constexpr TPickerLayout kLongLayoutStart{29, 140, 200, 72, 278, 19};

// Which way the disk picture is turned: the numbers are those of the settings file.
enum class TDiskOrientation { Equatorial = 1, RotationAxis = 2, AltAzimuth = 3 };

// Where a year table came from, in the order the sources are tried.
enum class TTableSource { DataFile, BuiltIn, Computed };

// The whole state of one observation, as the main window holds it. The members
// keep the names the rest of the program uses; the values are the start values
// of a first run (no settings file).
struct TObservation {
    // Observation instant, UT. The date is set from the clock at start-up.
    int ObsYear = 2000, ObsMonth = 1, ObsDay = 1;
    int ObsHour = 12, ObsMinute = 0, ObsSecond = 0;
    TInstant Instant() const { return {ObsYear, ObsMonth, ObsDay, ObsHour, ObsMinute, ObsSecond}; }
    void SetInstant(const TInstant& instant) {
        ObsYear = instant.Year;
        ObsMonth = instant.Month;
        ObsDay = instant.Day;
        ObsHour = instant.Hour;
        ObsMinute = instant.Minute;
        ObsSecond = instant.Second;
    }

    // The year table and where it came from.
    int TableYear = 0;
    std::string DataFileName;
    TTableSource TableSource = TTableSource::Computed;
    TYearTable YearTable{};
    int DayCount = 0;

    // Interpolated ephemeris at the observation instant.
    double SunRA = 0, SunDec = 0, SunB0 = 0, SunL0 = 0, SunP = 0;
    int SunDiamMin = 0;
    double SunDiamSec = 0;
    int SunCR = 0;
    double SunAlt = 0, SunAzi = 0, SunPA = 0;

    // Observer and projected disk.
    double ObserverLat = 51.5;
    double ObserverLong = 0.5;
    double DiskDiameter = 150.0;  // always millimetres
    double MmPerInch = kMillimetresPerInch;
    int FlipSign = 1, MirrorSign = 1;

    // The sunspot and its reduction.
    double SpotX = 0.0, SpotY = 0.0;
    double SpotRho = kNoValue, SpotLat = kNoValue, SpotLong = kNoValue;
    int SpotCR = kNoRotation;
    double SpotSquares = 0.0;
    double GridSquareArea = 1.0;
    double SpotArea = 0.0;

    // Drawing options and rotation tracking.
    bool ShowCentralMeridian = true, ShowEquator = true;
    bool ShowLatLines = false, ShowLongLines = false;
    bool CarringtonOn = false, DifferentialOn = false;
    TColour CarrColour = kBlack, DiffColour = kBlack;
    bool CarrLabelOn = false, DiffLabelOn = false;
    bool CarrRefSet = false;
    double CarrRefLong = 0.0;
    bool CarrFarSide = false, DiffFarSide = false;
    double CarrMarkerX = 0.0, CarrMarkerY = 0.0, DiffMarkerX = 0.0, DiffMarkerY = 0.0;
    // The law differential tracking and the regions of a summary rotate by.
    TRotationLaw RotationLaw = TRotationLaw::Own;

    // Date entry and readout precisions.
    char DateFormat = 'l';
    TPickerLayout ShortLayout = kShortLayoutStart;
    TPickerLayout LongLayout = kLongLayoutStart;
    int RAPrecision = 3, DecPrecision = 3, AltAziPrecision = 2;
    int BLPPrecision = 2, DiaPrecision = 2;
    int LLPrecision = 1, AreaPrecision = 1;

    // Log and Welcome window.
    bool LogfileOpen = false;
    std::string LogFileName = kDefaultLogFileName;
    int LogMessageOff = 0;
    bool HideWelcome = false;

    // State the window shows through controls: the checked orientation, the
    // checked grid (1 mm when true, 1/25 in otherwise) and the diameter unit.
    TDiskOrientation Orientation = TDiskOrientation::Equatorial;
    bool GridIsMillimetre = true;
    bool DiameterInInches = false;
};

}  // namespace tavro
