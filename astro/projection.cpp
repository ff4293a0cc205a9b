#include "astro/projection.hpp"

#include <algorithm>
#include <cmath>

#include "astro/angles.hpp"

namespace tavro {

namespace {

// Heliocentric angle and position angle of a point, or not visible.
struct TDiskPlace {
    bool Visible;
    double Rho;
    double Theta;
};

TDiskPlace PlaceOnDisk(double phi, double dLambda, double b0, double rhoMax) {
    const double phiRad = Radians(phi);
    const double dLambdaRad = Radians(dLambda);
    const double b0Rad = Radians(b0);
    double c = std::cos(dLambdaRad) * std::cos(b0Rad) * std::cos(phiRad) + std::sin(b0Rad) * std::sin(phiRad);
    if (c > 1.0) c = 1.0;
    if (std::cos(Radians(rhoMax)) > c || c > 1.0) return {false, kNotVisible, 0.0};

    const double rho = Degrees(std::acos(c));
    if (rho == 0) return {true, rho, 0.0};
    const double rhoRad = Radians(rho);
    const double s = std::clamp(std::cos(phiRad) * std::sin(dLambdaRad) / std::sin(rhoRad), -1.0, 1.0);
    const double k = (std::sin(phiRad) - std::cos(rhoRad) * std::sin(b0Rad)) / (std::sin(rhoRad) * std::cos(b0Rad));
    const double arcSine = Degrees(std::asin(s));
    double theta;
    if (s >= 0 && k >= 0) theta = arcSine;
    else if (s < 0 && k > 0) theta = arcSine + 360.0;
    else theta = 180.0 - arcSine;
    return {true, rho, theta};
}

// Finds the fraction t of the disk radius at which a point of heliocentric angle
// `rho` appears on a sphere of apparent diameter `diameter` seen from a finite
// distance: rho = arcsin t - t * diameter / 2 (degrees). Keeps the best of the
// trials; of equal errors the earlier trial stays.
class TRadiusSearch {
public:
    TRadiusSearch(double rho, double diameter) : rho_(rho), diameter_(diameter) {}

    void Try(double t) {
        if (t > 1.0) t = 1.0;
        const double error = std::fabs(rho_ - (std::asin(t) * kDegreesPerRadian - t * diameter_ * 0.5));
        if (error < bestError_) {
            bestError_ = error;
            best_ = t;
        }
    }

    double Best() const { return best_; }

private:
    double rho_;
    double diameter_;
    double bestError_ = 1000.0;
    double best_ = 0.0;
};

// Three grids of 11, 21 and 21 trials, each ten times finer around the previous best.
double PointRadius(double rho, double diameter) {
    TRadiusSearch coarse(rho, diameter);
    for (int i = 1; i <= 11; ++i) coarse.Try((i - 1) * 0.1);

    const double mediumStart = std::clamp(coarse.Best() - 0.1, 0.0, 0.8);
    TRadiusSearch medium(rho, diameter);
    for (int i = 1; i <= 21; ++i) medium.Try(mediumStart + (i - 1) * 0.01);

    const double fineStart = std::clamp(medium.Best() - 0.01, 0.0, 0.98);
    TRadiusSearch fine(rho, diameter);
    for (int i = 1; i <= 21; ++i) fine.Try(fineStart + (i - 1) * 0.001);
    return fine.Best();
}

// A coarse grid of 0.2, then seven halving steps on either side of the best so far.
double LineRadius(double rho, double diameter) {
    TRadiusSearch search(rho, diameter);
    for (int i = 1; i <= 6; ++i) search.Try((i - 1) * 0.2);
    double step = 0.2;
    for (int i = 0; i < 7; ++i) {
        step *= 0.5;
        search.Try(std::max(search.Best() - step, 0.0));
        search.Try(search.Best() + step);
    }
    return search.Best();
}

double VisibilityLimit(double diameter) { return 90.0 - diameter * 0.5; }

// One element of a line: hidden points get rho = kNotVisible, r = theta = 0.
void ProjectLinePoint(double phi, double dLambda, double diameter, double b0,
                      double& rho, double& r, double& theta) {
    const TDiskPlace place = PlaceOnDisk(phi, dLambda, b0, VisibilityLimit(diameter));
    rho = place.Rho;
    theta = place.Theta;
    r = place.Visible ? LineRadius(place.Rho, diameter) : 0.0;
}

}  // namespace

void ProjectPoint(double phi, double dLambda, double diameter, double b0,
                  double& rho, double& r, double& theta) {
    const TDiskPlace place = PlaceOnDisk(phi, dLambda, b0, VisibilityLimit(diameter));
    rho = place.Rho;
    if (!place.Visible) return;
    theta = place.Theta;
    r = PointRadius(place.Rho, diameter);
}

void ProjectLatitudeLine(double phi, const TLatitudeLine& dLambda, double diameter, double b0,
                         TLatitudeLine& rho, TLatitudeLine& r, TLatitudeLine& theta) {
    for (int i = 0; i < kLatitudeLinePoints; ++i)
        ProjectLinePoint(phi, dLambda[i], diameter, b0, rho[i], r[i], theta[i]);
}

void ProjectLongitudeLine(const TLongitudeLine& phi, double dLambda, double diameter, double b0,
                          TLongitudeLine& rho, TLongitudeLine& r, TLongitudeLine& theta) {
    for (int i = 0; i < kLongitudeLinePoints; ++i)
        ProjectLinePoint(phi[i], dLambda, diameter, b0, rho[i], r[i], theta[i]);
}

void ProjectPointToLimb(double phi, double dLambda, double /*diameter*/, double b0,
                        double& rho, double& r, double& theta) {
    const TDiskPlace place = PlaceOnDisk(phi, dLambda, b0, 90.0);
    rho = place.Rho;
    if (!place.Visible) return;
    theta = place.Theta;
    r = 1.0;
}

}  // namespace tavro
