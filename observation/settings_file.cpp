// SPDX-License-Identifier: GPL-3.0-or-later
#include "observation/settings_file.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <istream>
#include <optional>
#include <system_error>

#include "fileio/number_token.hpp"
#include "fileio/regular_file_input.hpp"
#include "fileio/replace_file.hpp"
#include "fileio/token_reader.hpp"
#include "observation/date_time_entry.hpp"
#include "observation/edit_box_rules.hpp"

namespace tavro {

namespace {

// No valid token is longer than this; a longer one marks a damaged file and
// keeps the reader's memory bounded whatever the file holds.
constexpr std::size_t kMaxTokenLength = 64;

// The settings' values, each read from the next token of the stream.
class TSettingsTokens {
public:
    explicit TSettingsTokens(std::streambuf* buffer) {
        if (buffer != nullptr) Tokens.emplace(*buffer);
    }

    bool Next(std::string& token) { return Tokens && Tokens->Next(kMaxTokenLength, token); }

    bool Bool(bool& value) {
        std::string t;
        if (!Next(t)) return false;
        if (t == "true" || t == "1") {
            value = true;
        } else if (t == "false" || t == "0") {
            value = false;
        } else {
            return false;
        }
        return true;
    }

    bool Int(int& value) {
        std::string t;
        int parsed = 0;
        if (!Next(t) || !ParseNumberToken(t, parsed)) return false;
        value = parsed;
        return true;
    }

    bool Real(double& value) {
        std::string t;
        double parsed = 0.0;
        if (!Next(t) || !ParseNumberToken(t, parsed) || !std::isfinite(parsed)) return false;
        value = parsed;
        return true;
    }

    // A word of which only the first letter counts.
    bool FirstLetter(char& letter) {
        std::string t;
        if (!Next(t)) return false;
        letter = t.front();
        return true;
    }

    // A colour word: exactly three letters.
    bool Colour(TColour& colour) {
        std::string t;
        if (!Next(t) || t.size() != 3) return false;
        if (t[0] == 'r') {
            colour = kRed;
        } else if (t[0] == 'g') {
            colour = kGreen;
        } else if (t == "blu") {
            colour = kBlue;
        } else if (t[0] == 'w') {
            colour = kWhite;
        } else {
            colour = kBlack;
        }
        return true;
    }

private:
    std::optional<TTokenReader> Tokens;
};

// The saved members take their start values.
void ApplyStartValues(TObservation& obs) {
    const TObservation start;
    obs.HideWelcome = start.HideWelcome;
    obs.FlipSign = start.FlipSign;
    obs.MirrorSign = start.MirrorSign;
    obs.DiskDiameter = start.DiskDiameter;
    obs.DiameterInInches = start.DiameterInInches;
    obs.DateFormat = start.DateFormat;
    obs.ShortLayout = start.ShortLayout;
    obs.LongLayout = start.LongLayout;
    obs.GridIsMillimetre = start.GridIsMillimetre;
    obs.ObserverLat = start.ObserverLat;
    obs.ObserverLong = start.ObserverLong;
    obs.ShowCentralMeridian = start.ShowCentralMeridian;
    obs.ShowEquator = start.ShowEquator;
    obs.ShowLatLines = start.ShowLatLines;
    obs.ShowLongLines = start.ShowLongLines;
    obs.CarringtonOn = start.CarringtonOn;
    obs.CarrColour = start.CarrColour;
    obs.CarrLabelOn = start.CarrLabelOn;
    obs.DifferentialOn = start.DifferentialOn;
    obs.DiffColour = start.DiffColour;
    obs.DiffLabelOn = start.DiffLabelOn;
    obs.Orientation = start.Orientation;
    obs.RAPrecision = start.RAPrecision;
    obs.DecPrecision = start.DecPrecision;
    obs.AltAziPrecision = start.AltAziPrecision;
    obs.BLPPrecision = start.BLPPrecision;
    obs.DiaPrecision = start.DiaPrecision;
    obs.LLPrecision = start.LLPrecision;
    obs.AreaPrecision = start.AreaPrecision;
    obs.LogMessageOff = start.LogMessageOff;
}

bool ReadLayout(TSettingsTokens& r, TPickerLayout& l) {
    return r.Int(l.DatePickerLeft) && r.Int(l.DatePickerWidth) && r.Int(l.TimePickerLeft) &&
           r.Int(l.TimePickerWidth) && r.Int(l.UTCaptionLeft) && r.Int(l.UTCaptionWidth);
}

// Reads the tokens of the 25 lines in order, each straight into its place;
// false at the first one missing or not parsing.
bool ReadTokens(TSettingsTokens& r, TObservation& obs, TSettingsReadResult& result) {
    if (!r.Bool(obs.HideWelcome) || !r.Int(obs.FlipSign) || !r.Int(obs.MirrorSign)) return false;
    char unit = ' ';
    if (!r.FirstLetter(unit) || !r.Real(result.DiameterValue)) return false;
    result.DiameterUnit = unit;
    if (!r.FirstLetter(obs.DateFormat)) return false;
    if (!ReadLayout(r, obs.ShortLayout) || !ReadLayout(r, obs.LongLayout)) return false;
    if (!r.FirstLetter(result.GridUnit)) return false;
    if (!r.Real(obs.ObserverLat) || !r.Real(obs.ObserverLong)) return false;
    if (!r.Bool(obs.ShowCentralMeridian) || !r.Bool(obs.ShowEquator) || !r.Bool(obs.ShowLatLines) ||
        !r.Bool(obs.ShowLongLines)) {
        return false;
    }
    if (!r.Bool(obs.CarringtonOn) || !r.Colour(obs.CarrColour) || !r.Bool(obs.CarrLabelOn)) return false;
    if (!r.Bool(obs.DifferentialOn) || !r.Colour(obs.DiffColour) || !r.Bool(obs.DiffLabelOn)) return false;
    if (!r.Int(result.OrientationNumber)) return false;
    return r.Int(obs.RAPrecision) && r.Int(obs.DecPrecision) && r.Int(obs.AltAziPrecision) &&
           r.Int(obs.BLPPrecision) && r.Int(obs.DiaPrecision) && r.Int(obs.LLPrecision) &&
           r.Int(obs.AreaPrecision) && r.Int(obs.LogMessageOff);
}

// A value the boxes or commands that set it would refuse gets its start value.
void ApplyAcceptanceRules(TObservation& obs) {
    const TObservation start;
    obs.ObserverLat = AcceptedObserverLat(obs.ObserverLat).value_or(start.ObserverLat);
    obs.ObserverLong = AcceptedObserverLong(obs.ObserverLong).value_or(start.ObserverLong);
    if (!IsPickerLayoutInGroup(obs.ShortLayout)) obs.ShortLayout = start.ShortLayout;
    if (!IsPickerLayoutInGroup(obs.LongLayout)) obs.LongLayout = start.LongLayout;
}

void ApplyCorrections(TObservation& obs, TSettingsReadResult& result) {
    if (obs.FlipSign != 1 && obs.FlipSign != -1) obs.FlipSign = 1;
    if (obs.MirrorSign != 1 && obs.MirrorSign != -1) obs.MirrorSign = 1;
    if (!(result.DiameterValue > 0.0001)) result.DiameterUnit = ' ';
    if (result.DiameterUnit == 'm' || result.DiameterUnit == 'i') {
        const bool inches = result.DiameterUnit == 'i';
        // A diameter the box would refuse (one that is not finite in millimetres) is none.
        if (const auto millimetres = AcceptedDiskDiameter(result.DiameterValue, inches, obs.MmPerInch)) {
            obs.DiameterInInches = inches;
            obs.DiskDiameter = *millimetres;
        } else {
            result.DiameterUnit = ' ';
        }
    }
    ApplyAcceptanceRules(obs);
    if (result.OrientationNumber < 1 || result.OrientationNumber > 3) result.OrientationNumber = 1;
    obs.Orientation = static_cast<TDiskOrientation>(result.OrientationNumber);
    obs.GridIsMillimetre = result.GridUnit == 'm';
}

const char* BoolWord(bool value) { return value ? "true" : "false"; }

// The colours the Rotation menu offers; any other value is written as black,
// which is also what the reader makes of an unknown word.
const char* ColourWord(TColour colour) {
    switch (colour) {
        case kRed:
            return "red";
        case kGreen:
            return "gre";
        case kBlue:
            return "blu";
        case kWhite:
            return "whi";
        default:
            return "bla";
    }
}

// A real in the "%g" style with 6 significant digits, independent of the locale.
// A value that is not finite is written as 0: the reader refuses "inf" and
// "nan" and would drop every line after it, while 0 reads back (as a diameter,
// one that chooses the 150 mm disk).
std::string RealText(double value) {
    if (!std::isfinite(value)) return "0";
    std::array<char, 32> buffer{};
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 6);
    return ec == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
}

std::string LayoutLine(const TPickerLayout& l) {
    return std::to_string(l.DatePickerLeft) + ' ' + std::to_string(l.DatePickerWidth) + ' ' +
           std::to_string(l.TimePickerLeft) + ' ' + std::to_string(l.TimePickerWidth) + ' ' +
           std::to_string(l.UTCaptionLeft) + ' ' + std::to_string(l.UTCaptionWidth);
}

std::string TrackingLine(bool on, TColour colour, bool label) {
    return std::string(BoolWord(on)) + ' ' + ColourWord(colour) + ' ' + BoolWord(label);
}

}  // namespace

TSettingsReadResult ReadSettingsFile(const std::string& path, TObservation& obs) {
    ApplyStartValues(obs);
    TSettingsReadResult result;
    // A folder, a FIFO, a device or an unreadable file is skipped like a missing one.
    TRegularFileInput file(path);
    if (!file.IsOpen()) {
        obs.HideWelcome = false;
        return result;
    }
    std::istream in(&file);
    return ReadSettingsStream(in, obs);
}

TSettingsReadResult ReadSettingsStream(std::istream& in, TObservation& obs) {
    ApplyStartValues(obs);
    TSettingsReadResult result;
    if (in.rdbuf() != nullptr) SkipByteOrderMark(*in.rdbuf());
    TSettingsTokens reader(in.rdbuf());
    result.Status = ReadTokens(reader, obs, result) ? TSettingsStatus::Complete : TSettingsStatus::Incomplete;
    ApplyCorrections(obs, result);
    result.ShowWelcome = !obs.HideWelcome;
    return result;
}

std::string SettingsFileText(const TObservation& obs) {
    const double diameter = obs.DiameterInInches ? obs.DiskDiameter / obs.MmPerInch : obs.DiskDiameter;
    const int orientation = static_cast<int>(obs.Orientation);
    const std::string lines[] = {
        BoolWord(obs.HideWelcome),
        std::to_string(obs.FlipSign),
        std::to_string(obs.MirrorSign),
        obs.DiameterInInches ? "inch" : "mm",
        RealText(diameter),
        obs.DateFormat == 'l' ? "long" : "short",
        LayoutLine(obs.ShortLayout),
        LayoutLine(obs.LongLayout),
        obs.GridIsMillimetre ? "mm" : "inch",
        RealText(obs.ObserverLat) + ' ' + RealText(obs.ObserverLong),
        BoolWord(obs.ShowCentralMeridian),
        BoolWord(obs.ShowEquator),
        BoolWord(obs.ShowLatLines),
        BoolWord(obs.ShowLongLines),
        TrackingLine(obs.CarringtonOn, obs.CarrColour, obs.CarrLabelOn),
        TrackingLine(obs.DifferentialOn, obs.DiffColour, obs.DiffLabelOn),
        std::to_string(orientation >= 1 && orientation <= 3 ? orientation : 1),
        std::to_string(obs.RAPrecision),
        std::to_string(obs.DecPrecision),
        std::to_string(obs.AltAziPrecision),
        std::to_string(obs.BLPPrecision),
        std::to_string(obs.DiaPrecision),
        std::to_string(obs.LLPrecision),
        std::to_string(obs.AreaPrecision),
        std::to_string(obs.LogMessageOff),
    };
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

bool WriteSettingsFile(const std::string& path, const TObservation& obs, std::string& error) {
    return ReplaceFileWithText(path, SettingsFileText(obs), error);
}

}  // namespace tavro
