// SPDX-License-Identifier: GPL-3.0-or-later
#include "image/circle_fit.hpp"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <random>

namespace tavro {

namespace {

constexpr int kMostTrials = 500;
constexpr int kMostRounds = 30;
constexpr double kGaussianFromMedian = 1.4826;  // standard deviation over median absolute deviation

double Distance(const TLimbCircle& circle, TPixelPoint point) {
    return std::hypot(point.x - circle.centreX, point.y - circle.centreY) - circle.radius;
}

bool CircleThrough(TPixelPoint a, TPixelPoint b, TPixelPoint c, TLimbCircle& circle) {
    const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
    const double det = 2.0 * (bx * cy - by * cx);
    const double scale = (bx * bx + by * by) * (cx * cx + cy * cy);
    if (!(det * det > 1e-18 * scale)) return false;
    const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ux = (cy * b2 - by * c2) / det, uy = (bx * c2 - cx * b2) / det;
    circle = {a.x + ux, a.y + uy, std::hypot(ux, uy)};
    return std::isfinite(circle.radius);
}

double MedianOf(std::vector<double>& values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

double MedianSquaredDistance(const std::vector<TPixelPoint>& points, const TLimbCircle& circle,
                             std::vector<double>& scratch) {
    scratch.clear();
    for (const TPixelPoint& point : points) {
        const double d = Distance(circle, point);
        scratch.push_back(d * d);
    }
    return MedianOf(scratch);
}

// The circle through three of the points with the smallest median squared
// distance to all of them: all triples of a few points, random ones (with a
// fixed seed, so a fit repeats exactly) of many.
bool LeastMedianCircle(const std::vector<TPixelPoint>& points, TLimbCircle& best, double& bestMedian) {
    const int n = static_cast<int>(points.size());
    std::vector<double> scratch;
    scratch.reserve(points.size());
    bool any = false;
    auto consider = [&](int i, int j, int k) {
        TLimbCircle circle;
        if (!CircleThrough(points[i], points[j], points[k], circle)) return;
        const double median = MedianSquaredDistance(points, circle, scratch);
        if (!any || median < bestMedian) {
            best = circle;
            bestMedian = median;
            any = true;
        }
    };
    if (static_cast<long long>(n) * (n - 1) * (n - 2) / 6 <= kMostTrials) {
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                for (int k = j + 1; k < n; ++k) consider(i, j, k);
    } else {
        std::mt19937 random(20261214u);
        std::uniform_int_distribution<int> pick(0, n - 1);
        for (int trial = 0; trial < kMostTrials; ++trial) {
            const int i = pick(random), j = pick(random), k = pick(random);
            if (i != j && j != k && i != k) consider(i, j, k);
        }
    }
    return any;
}

// The algebraic fit x^2 + y^2 + D x + E y + F = 0 through the kept points,
// relative to their mean for a well-conditioned solve.
bool AlgebraicCircle(const std::vector<TPixelPoint>& points, const std::vector<bool>& kept,
                     TLimbCircle& circle) {
    double meanX = 0.0, meanY = 0.0;
    int m = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (kept[i]) {
            meanX += points[i].x;
            meanY += points[i].y;
            ++m;
        }
    if (m < 3) return false;
    meanX /= m;
    meanY /= m;
    Eigen::MatrixXd a(m, 3);
    Eigen::VectorXd b(m);
    int row = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (kept[i]) {
            const double x = points[i].x - meanX, y = points[i].y - meanY;
            a(row, 0) = x;
            a(row, 1) = y;
            a(row, 2) = 1.0;
            b(row) = -(x * x + y * y);
            ++row;
        }
    const Eigen::Vector3d solution = a.colPivHouseholderQr().solve(b);
    const double cx = -solution(0) / 2.0, cy = -solution(1) / 2.0;
    const double r2 = cx * cx + cy * cy - solution(2);
    if (!(r2 > 0.0) || !std::isfinite(r2)) return false;
    circle = {cx + meanX, cy + meanY, std::sqrt(r2)};
    return true;
}

// Gauss-Newton on the distances of the kept points from the circle.
bool GeometricCircle(const std::vector<TPixelPoint>& points, const std::vector<bool>& kept,
                     TLimbCircle& circle) {
    const int m = static_cast<int>(std::count(kept.begin(), kept.end(), true));
    if (m < 3) return false;
    Eigen::MatrixXd jacobian(m, 3);
    Eigen::VectorXd distance(m);
    for (int iteration = 0; iteration < 20; ++iteration) {
        int row = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!kept[i]) continue;
            const double dx = points[i].x - circle.centreX, dy = points[i].y - circle.centreY;
            const double r = std::max(std::hypot(dx, dy), 1e-12);
            jacobian(row, 0) = -dx / r;
            jacobian(row, 1) = -dy / r;
            jacobian(row, 2) = -1.0;
            distance(row) = r - circle.radius;
            ++row;
        }
        const Eigen::Vector3d step = jacobian.colPivHouseholderQr().solve(-distance);
        if (!step.allFinite()) return false;
        circle.centreX += step(0);
        circle.centreY += step(1);
        circle.radius += step(2);
        if (step.norm() < 1e-9 * std::max(1.0, circle.radius)) break;
    }
    return circle.radius > 0.0 && std::isfinite(circle.radius);
}

}  // namespace

TCircleFit FitCircleRobustly(const std::vector<TPixelPoint>& points, double rejectFloor) {
    TCircleFit fit;
    const std::size_t n = points.size();
    if (n < 3) return fit;
    for (const TPixelPoint& point : points)
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) return fit;

    TLimbCircle circle;
    double median = 0.0;
    if (!LeastMedianCircle(points, circle, median)) return fit;
    // The scale of the least median fit, with the small-sample factor of Rousseeuw.
    const double spread =
        kGaussianFromMedian * (1.0 + 5.0 / std::max<double>(1.0, n - 3.0)) * std::sqrt(median);
    std::vector<bool> kept(n);
    for (std::size_t i = 0; i < n; ++i)
        kept[i] = std::fabs(Distance(circle, points[i])) <= std::max(2.5 * spread, rejectFloor);
    AlgebraicCircle(points, kept, circle);

    std::vector<double> scratch;
    for (int round = 0; round < kMostRounds; ++round) {
        if (!GeometricCircle(points, kept, circle)) return fit;
        scratch.clear();
        for (std::size_t i = 0; i < n; ++i)
            if (kept[i]) scratch.push_back(std::fabs(Distance(circle, points[i])));
        const double limit = std::max(3.0 * kGaussianFromMedian * MedianOf(scratch), rejectFloor);
        std::vector<bool> next(n);
        for (std::size_t i = 0; i < n; ++i) next[i] = std::fabs(Distance(circle, points[i])) <= limit;
        if (std::count(next.begin(), next.end(), true) < 3) break;
        if (next == kept) break;
        kept = std::move(next);
    }

    double sum = 0.0;
    int used = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (kept[i]) {
            const double d = Distance(circle, points[i]);
            sum += d * d;
            ++used;
        }
    fit.found = used >= 3;
    fit.circle = circle;
    fit.residual = used > 0 ? std::sqrt(sum / used) : 0.0;
    fit.kept = std::move(kept);
    fit.used = used;
    fit.rejected = static_cast<int>(n) - used;
    return fit;
}

}  // namespace tavro
