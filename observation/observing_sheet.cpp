// SPDX-License-Identifier: GPL-3.0-or-later
#include "observation/observing_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "astro/angles.hpp"
#include "astro/projection.hpp"
#include "observation/formatting.hpp"
#include "observation/spot_reduction.hpp"

namespace tavro {

namespace {

// Samples along a latitude line (half-degree steps round the whole circle,
// projected in two calls of 441 longitude differences) and along a longitude
// line (half-degree steps from +90 to -90 latitude).
constexpr double kSampleStep = 0.5;
constexpr int kLatitudeSamples = 720;
// Of the samples, these are drawn: every fourth (two degrees) and every tenth
// (the multiples of 5 degrees, where grid lines cross).
constexpr std::size_t kDrawnEvery = 4;
constexpr std::size_t kCrossingEvery = 10;

// Compass ticks and letters, mm from the limb.
constexpr double kTickLength = 2.5;
constexpr double kLetterDistance = 5.0;
constexpr double kPoleTickLength = 6.5;
constexpr double kPoleLetterDistance = 8.5;
// Line labels sit this far inside the rightmost end of their latitude line.
constexpr double kLabelInset = 3.5;
constexpr double kLongitudeLabelReach = 0.85;

const std::string kDegree(kDegreeSign);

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
          MirrorSign(obs.MirrorSign) {
        Drawing.Radius = Radius;
    }

    TSheetDrawing Build() {
        for (double phi = -90.0 + Options.Spacing; phi < 90.0; phi += Options.Spacing) AddLatitudeLine(phi);
        for (double dLambda = -90.0; dLambda <= 90.0; dLambda += Options.Spacing) AddLongitudeLine(dLambda);
        AddCompass();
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
        std::vector<double> rho, r, theta;
        rho.reserve(kLatitudeSamples);
        r.reserve(kLatitudeSamples);
        theta.reserve(kLatitudeSamples);
        // Two calls: -180 to +40, then +40.5 to +179.5 from the second.
        for (const double start : {-180.0, 40.0}) {
            TLatitudeLine dLambda, lineRho, lineR, lineTheta;
            for (int i = 0; i < kLatitudeLinePoints; ++i) dLambda[i] = start + i * kSampleStep;
            ProjectLatitudeLine(phi, dLambda, Diameter, B0, lineRho, lineR, lineTheta);
            const int first = start < 0 ? 0 : 1;
            for (int i = first; i < kLatitudeLinePoints && rho.size() < kLatitudeSamples; ++i) {
                rho.push_back(lineRho[i]);
                r.push_back(lineR[i]);
                theta.push_back(lineTheta[i]);
            }
        }
        const std::size_t before = Drawing.Lines.size();
        AddRuns(rho, r, theta, phi == 0.0 ? TSheetStroke::Heavy : TSheetStroke::Grid, true);
        if (Labelled(phi) && Drawing.Lines.size() > before) AddLatitudeLabel(phi, before);
    }

    // The label goes inside the rightmost end of the line on the page.
    void AddLatitudeLabel(double phi, std::size_t firstRun) {
        const TSheetPoint* rightmost = nullptr;
        for (std::size_t run = firstRun; run < Drawing.Lines.size(); ++run)
            for (const TSheetPoint& point : Drawing.Lines[run].Points)
                if (!rightmost || point.X > rightmost->X) rightmost = &point;
        const double distance = std::hypot(rightmost->X, rightmost->Y);
        if (distance <= kLabelInset * 2) return;
        const double scale = (distance - kLabelInset) / distance;
        Drawing.LineLabels.push_back(
            {{rightmost->X * scale, rightmost->Y * scale}, IntText(std::lround(phi)) + kDegree});
    }

    void AddLongitudeLine(double dLambda) {
        TLongitudeLine phi, rho, r, theta;
        for (int i = 0; i < kLongitudeLinePoints; ++i) phi[i] = 90.0 - i * kSampleStep;
        ProjectLongitudeLine(phi, dLambda, Diameter, B0, rho, r, theta);
        AddRuns({rho.begin(), rho.end()}, {r.begin(), r.end()}, {theta.begin(), theta.end()},
                dLambda == 0.0 ? TSheetStroke::Heavy : TSheetStroke::Grid, false);

        for (double latitude = -90.0 + Options.Spacing; latitude < 90.0; latitude += Options.Spacing) {
            const auto i = static_cast<std::size_t>(std::lround((90.0 - latitude) / kSampleStep));
            if (rho[i] != kNotVisible)
                Drawing.Crossings.push_back({latitude, dLambda, SurfacePoint(r[i], theta[i])});
        }
        // Longitude labels half a spacing south of the equator, left out
        // towards the limb where the lines crowd together.
        if (std::fabs(dLambda) < 90.0 && Labelled(dLambda)) {
            const auto i =
                static_cast<std::size_t>(std::lround((90.0 + Options.Spacing / 2.0) / kSampleStep));
            if (rho[i] != kNotVisible && r[i] <= kLongitudeLabelReach)
                Drawing.LineLabels.push_back({SurfacePoint(r[i], theta[i]), LongitudeText(dLambda)});
        }
    }

    static std::string LongitudeText(double dLambda) {
        if (dLambda == 0.0) return "CM";
        return IntText(std::lround(std::fabs(dLambda))) + kDegree + (dLambda > 0 ? "E" : "W");
    }

    void AddCompass() {
        const double side = Options.Compass == TCompassPlace::Outside ? 1.0 : -1.0;
        const char* letters[] = {"N", "E", "S", "W"};
        for (int quarter = 0; quarter < 4; ++quarter) {
            const double beta = CompassA + 90.0 * quarter;
            Drawing.Ticks.push_back({Direction(beta, Radius), Direction(beta, Radius + side * kTickLength)});
            Drawing.CompassLetters.push_back(
                {Direction(beta, Radius + side * kLetterDistance), letters[quarter]});
        }
        Drawing.Ticks.push_back(
            {Direction(AxisQ, Radius), Direction(AxisQ, Radius + side * kPoleTickLength)});
        Drawing.CompassLetters.push_back({Direction(AxisQ, Radius + side * kPoleLetterDistance), "P"});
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
    TSheetDrawing Drawing;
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
            return 25.4 / 25.0;
    }
    return 0.0;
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
