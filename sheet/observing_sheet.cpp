// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/observing_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "astro/angles.hpp"
#include "astro/projection.hpp"
#include "astro/units.hpp"
#include "observation/spot_reduction.hpp"
#include "sheet/heliographic_grid.hpp"
#include "window_model/formatting.hpp"

namespace tavro {

namespace {

// Of the grid's half-degree samples (heliographic_grid), these are drawn: every fourth (two degrees) and
// every tenth (the multiples of 5 degrees, where grid lines cross).
constexpr std::size_t kDrawnEvery = 4;
constexpr std::size_t kCrossingEvery = 10;

// Compass ticks and letters, mm from the limb.
constexpr double kTickLength = 2.5;
constexpr double kLetterDistance = 5.0;
constexpr double kPoleTickLength = 6.5;
constexpr double kPoleLetterDistance = 8.5;
// A letter that would meet another moves this far sideways from its tick.
constexpr double kLetterSideStep = 4.5;
constexpr double kLongitudeLabelReach = 0.85;
// A label's box keeps this far inside the limb.
constexpr double kLimbClearance = 0.3;

// Advances of DejaVu Sans (regular and bold), in em, rounded up: digits,
// the degree sign, the minus sign, the wide capitals W and M, and the other
// capitals. A test measures the painter's font against the box they give.
constexpr double kDegreeEm = 0.6;
double AdvanceEm(char c) {
    if (c >= '0' && c <= '9') return 0.72;
    if (c == '-') return 0.5;
    if (c == 'W' || c == 'M') return 1.15;
    return 0.85;
}
// The glyphs stand within this much of the em either side of the centre line
// (capital height 0.73 em, centred).
constexpr double kHalfHeightEm = 0.4;
// Clear margin around every text, mm.
constexpr double kLabelMargin = 0.4;

// Whether a segment passes through a label's box: the part of it left after
// clipping to the box's four sides (Liang and Barsky) is not empty.
bool SegmentMeetsBox(const TSheetSegment& segment, const TSheetLabel& label) {
    const double dx = segment.To.X - segment.From.X, dy = segment.To.Y - segment.From.Y;
    const double along[4] = {-dx, dx, -dy, dy};
    const double room[4] = {segment.From.X - (label.Centre.X - label.HalfWidth),
                            label.Centre.X + label.HalfWidth - segment.From.X,
                            segment.From.Y - (label.Centre.Y - label.HalfHeight),
                            label.Centre.Y + label.HalfHeight - segment.From.Y};
    double enter = 0.0, leave = 1.0;
    for (int side = 0; side < 4; ++side) {
        if (along[side] == 0.0) {
            if (room[side] <= 0.0) return false;
            continue;
        }
        const double t = room[side] / along[side];
        if (along[side] < 0) enter = std::max(enter, t);
        else leave = std::min(leave, t);
    }
    return enter < leave;
}

// A latitude line's label before it is placed: the drawn points it may sit on.
struct TPendingLabel {
    std::string Text;
    std::vector<TSheetPoint> Places;
};

constexpr std::string_view kDegree = kDegreeSign;

class TSheetBuilder {
public:
    TSheetBuilder(const TObservation& obs, const TSheetGridOptions& options)
        : Options(options),
          Radius(obs.DiskDiameter / 2.0),
          AxisQ(AxisAngle(obs)),
          CompassA(AxisQ - obs.SunP),
          Diameter(ApparentDiameter(obs)),
          B0(obs.SunB0),
          FlipSign(obs.FlipSign),
          MirrorSign(obs.MirrorSign),
          Orientation(obs.Orientation) {
        Drawing.Radius = Radius;
    }

    TSheetDrawing Build() {
        for (double phi = -90.0 + Options.Spacing; phi < 90.0; phi += Options.Spacing) AddLatitudeLine(phi);
        for (double dLambda = -90.0; dLambda <= 90.0; dLambda += Options.Spacing) AddLongitudeLine(dLambda);
        AddCompass();
        PlaceLineLabels();
        AddSquares();
        return std::move(Drawing);
    }

private:
    TSheetPoint Direction(double beta, double distance) const {
        return SheetDirection(beta, distance, FlipSign, MirrorSign);
    }

    TSheetPoint SurfacePoint(double r, double theta) const { return Direction(theta + AxisQ, r * Radius); }

    bool Labelled(double degrees) const {
        const int step = Options.Spacing == 5 ? 10 : Options.Spacing;
        return std::lround(degrees) % step == 0;
    }

    // Splits the samples into runs of visible points, one polyline each; a line
    // visible all round is one closed polyline. Samples two degrees apart are
    // drawn, where a chord leaves the true curve by under 0.016 mm on a 200 mm
    // disk, and those on every multiple of 5 degrees (the grid crossings), and
    // each run's first and last sample, so that lines reach the limb.
    void AddRuns(const std::vector<double>& rho, const std::vector<double>& r,
                 const std::vector<double>& theta, TSheetStroke stroke, bool roundTheCircle) {
        std::vector<TSheetPolyline> runs;
        bool inRun = false;
        for (std::size_t i = 0; i < rho.size(); ++i) {
            if (rho[i] == kNotVisible) {
                inRun = false;
                continue;
            }
            const bool runStart = !inRun;
            const bool runEnd = i + 1 == rho.size() || rho[i + 1] == kNotVisible;
            if (runStart) runs.push_back({{}, stroke, false});
            inRun = true;
            if (i % kDrawnEvery == 0 || i % kCrossingEvery == 0 || runStart || runEnd)
                runs.back().Points.push_back(SurfacePoint(r[i], theta[i]));
        }
        if (roundTheCircle && !runs.empty() && rho.front() != kNotVisible && rho.back() != kNotVisible) {
            if (runs.size() == 1) {
                runs.front().Closed = true;
            } else {
                // The run at the end continues into the run at the start.
                TSheetPolyline& last = runs.back();
                last.Points.insert(last.Points.end(), runs.front().Points.begin(), runs.front().Points.end());
                runs.erase(runs.begin());
            }
        }
        for (TSheetPolyline& run : runs)
            if (run.Points.size() > 1) Drawing.Lines.push_back(std::move(run));
    }

    void AddLatitudeLine(double phi) {
        const TGridLine line = GridLatitudeLine(phi, TLatitudeSpan::WholeCircle, Diameter, B0);
        const std::size_t before = Drawing.Lines.size();
        AddRuns(line.Rho, line.R, line.Theta, phi == 0.0 ? TSheetStroke::Heavy : TSheetStroke::Grid, true);
        if (!Labelled(phi) || Drawing.Lines.size() == before) return;
        TPendingLabel label{IntText(std::lround(phi)).append(kDegree), {}};
        for (std::size_t run = before; run < Drawing.Lines.size(); ++run)
            label.Places.insert(label.Places.end(), Drawing.Lines[run].Points.begin(),
                                Drawing.Lines[run].Points.end());
        LatitudeLabels.push_back(std::move(label));
    }

    void AddLongitudeLine(double dLambda) {
        const TGridLine line = GridLongitudeLine(dLambda, Diameter, B0);
        const std::vector<double>& rho = line.Rho;
        const std::vector<double>& r = line.R;
        const std::vector<double>& theta = line.Theta;
        AddRuns(rho, r, theta, dLambda == 0.0 ? TSheetStroke::Heavy : TSheetStroke::Grid, false);

        for (double latitude = -90.0 + Options.Spacing; latitude < 90.0; latitude += Options.Spacing) {
            const std::size_t i = LongitudeLineIndex(latitude);
            if (rho[i] != kNotVisible)
                Drawing.Crossings.push_back({latitude, dLambda, SurfacePoint(r[i], theta[i])});
        }
        // Longitude labels half a spacing south of the equator, left out
        // towards the limb where the lines crowd together.
        if (std::fabs(dLambda) < 90.0 && Labelled(dLambda)) {
            const std::size_t i = LongitudeLineIndex(-Options.Spacing / 2.0);
            if (rho[i] != kNotVisible && r[i] <= kLongitudeLabelReach)
                LongitudeLabels.push_back(
                    SheetLabel(SurfacePoint(r[i], theta[i]), LongitudeText(dLambda), kSheetLabelEm));
        }
    }

    static std::string LongitudeText(double dLambda) {
        if (dLambda == 0.0) return "CM";
        return IntText(std::lround(std::fabs(dLambda))).append(kDegree) + (dLambda > 0 ? "E" : "W");
    }

    // The letters stand at the ends of their ticks, N first; the pole mark and,
    // on an alt-azimuth sheet, the zenith mark (the card's up direction) move
    // sideways or outwards where they would meet a letter already there.
    void AddCompass() {
        const double side = Options.Compass == TCompassPlace::Outside ? 1.0 : -1.0;
        const char* letters[] = {"N", "E", "S", "W"};
        for (int quarter = 0; quarter < 4; ++quarter) {
            const double beta = CompassA + 90.0 * quarter;
            Drawing.Ticks.push_back({Direction(beta, Radius), Direction(beta, Radius + side * kTickLength)});
            Drawing.CompassLetters.push_back(SheetLabel(Direction(beta, Radius + side * kLetterDistance),
                                                        letters[quarter], kSheetLetterEm));
        }
        Drawing.Ticks.push_back(
            {Direction(AxisQ, Radius), Direction(AxisQ, Radius + side * kPoleTickLength)});
        AddMarkLetter(AxisQ, "P", {side * kPoleLetterDistance});
        if (Orientation == TDiskOrientation::AltAzimuth) {
            Drawing.Ticks.push_back({Direction(0.0, Radius), Direction(0.0, Radius + side * kTickLength)});
            AddMarkLetter(0.0, "Z", {side * kLetterDistance, side * kPoleLetterDistance});
        }
    }

    // The first clear place: at each distance beyond the limb, on the tick's
    // line, then beside it either way.
    void AddMarkLetter(double beta, const char* text, std::initializer_list<double> distances) {
        std::vector<TSheetLabel> candidates;
        for (const double sideways : {0.0, kLetterSideStep, -kLetterSideStep})
            for (const double distance : distances) {
                const TSheetPoint onTick = Direction(beta, Radius + distance);
                const TSheetPoint across = Direction(beta + 90.0, sideways);
                candidates.push_back(
                    SheetLabel({onTick.X + across.X, onTick.Y + across.Y}, text, kSheetLetterEm));
            }
        for (const TSheetLabel& candidate : candidates) {
            if (std::none_of(Drawing.CompassLetters.begin(), Drawing.CompassLetters.end(),
                             [&](const TSheetLabel& letter) { return LabelsOverlap(letter, candidate); })) {
                Drawing.CompassLetters.push_back(candidate);
                return;
            }
        }
        Drawing.CompassLetters.push_back(candidates.front());
    }

    bool InsideLimb(const TSheetLabel& label) const {
        const double reach = Radius - kLimbClearance;
        for (const double dx : {-label.HalfWidth, label.HalfWidth})
            for (const double dy : {-label.HalfHeight, label.HalfHeight})
                if (std::hypot(label.Centre.X + dx, label.Centre.Y + dy) > reach) return false;
        return true;
    }

    // Whether a line label may go here: inside the limb, clear of the compass,
    // its ticks and the labels already placed.
    bool Free(const TSheetLabel& label) const {
        const auto meets = [&](const TSheetLabel& other) { return LabelsOverlap(other, label); };
        return InsideLimb(label) &&
               std::none_of(Drawing.CompassLetters.begin(), Drawing.CompassLetters.end(), meets) &&
               std::none_of(Drawing.LineLabels.begin(), Drawing.LineLabels.end(), meets) &&
               std::none_of(Drawing.Ticks.begin(), Drawing.Ticks.end(),
                            [&](const TSheetSegment& tick) { return SegmentMeetsBox(tick, label); });
    }

    // Longitude labels keep their place or are left out; each latitude label
    // takes the rightmost point of its line where it is free.
    void PlaceLineLabels() {
        for (const TSheetLabel& label : LongitudeLabels)
            if (Free(label)) Drawing.LineLabels.push_back(label);
        for (TPendingLabel& pending : LatitudeLabels) {
            std::sort(pending.Places.begin(), pending.Places.end(),
                      [](const TSheetPoint& a, const TSheetPoint& b) { return a.X > b.X; });
            for (const TSheetPoint& place : pending.Places) {
                const TSheetLabel label = SheetLabel(place, pending.Text, kSheetLabelEm);
                if (Free(label)) {
                    Drawing.LineLabels.push_back(label);
                    break;
                }
            }
        }
    }

    // Chords of the disk every square size through the centre, across and down.
    void AddSquares() {
        const double size = SquareSize(Options.Squares);
        if (size <= 0) return;
        const int count = static_cast<int>(std::floor(Radius / size));
        for (int k = -count; k <= count; ++k) {
            const double offset = k * size;
            const double half = std::sqrt(std::max(Radius * Radius - offset * offset, 0.0));
            if (half <= 0) continue;
            Drawing.Squares.push_back({{offset, -half}, {offset, half}});
            Drawing.Squares.push_back({{-half, offset}, {half, offset}});
        }
    }

    const TSheetGridOptions Options;
    const double Radius;
    const double AxisQ;
    const double CompassA;
    const double Diameter;
    const double B0;
    const int FlipSign;
    const int MirrorSign;
    const TDiskOrientation Orientation;
    TSheetDrawing Drawing;
    std::vector<TSheetLabel> LongitudeLabels;
    std::vector<TPendingLabel> LatitudeLabels;
};

}  // namespace

bool IsSheetGridSpacing(int degrees) { return degrees == 5 || degrees == 10 || degrees == 15; }

double SquareSize(TSheetSquares squares) {
    switch (squares) {
        case TSheetSquares::None:
            return 0.0;
        case TSheetSquares::Millimetre:
            return 1.0;
        case TSheetSquares::TwentyFifthInch:
            return kMillimetresPerInch / 25.0;
    }
    return 0.0;
}

TSheetLabel SheetLabel(const TSheetPoint& centre, const std::string& text, double em) {
    double advance = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, kDegree.size(), kDegree) == 0) {
            advance += kDegreeEm;
            i += kDegree.size() - 1;
            continue;
        }
        advance += AdvanceEm(text[i]);
    }
    return {centre, text, advance * em / 2 + kLabelMargin, kHalfHeightEm * em + kLabelMargin};
}

bool LabelsOverlap(const TSheetLabel& a, const TSheetLabel& b) {
    return std::fabs(a.Centre.X - b.Centre.X) < a.HalfWidth + b.HalfWidth &&
           std::fabs(a.Centre.Y - b.Centre.Y) < a.HalfHeight + b.HalfHeight;
}

TSheetPoint SheetDirection(double beta, double distance, int flipSign, int mirrorSign) {
    const double radians = Radians(beta);
    return {mirrorSign * distance * std::sin(radians), -flipSign * distance * std::cos(radians)};
}

TSheetDrawing SheetDrawing(const TObservation& obs, const TSheetGridOptions& options) {
    if (!IsSheetGridSpacing(options.Spacing))
        throw std::invalid_argument("grid spacing must be 5, 10 or 15 degrees");
    return TSheetBuilder(obs, options).Build();
}

}  // namespace tavro
