/*
 * Scores two pictures by comparing them window by window. Luma turns each into a plane of
 * brightness, Product and Smooth make the local means of values, squares and products from those
 * planes, and Similarity combines the means at each window and averages the scores.
 */
#include "support/Similarity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace Velmora::Testing {
namespace {

constexpr int Radius = 5;
constexpr double Deviation = 1.5;
// Keep the measure steady where a window is nearly flat, for pixels of 0 to 255.
constexpr double SteadyMean = (0.01 * 255) * (0.01 * 255);
constexpr double SteadySpread = (0.03 * 255) * (0.03 * 255);

struct Plane {
    int width = 0, height = 0;
    std::vector<double> values;

    double& At(int x, int y) { return values[size_t(y) * width + x]; }
    double At(int x, int y) const { return values[size_t(y) * width + x]; }
};

Plane Luma(const Bitmap& picture) {
    Plane luma{picture.width, picture.height, std::vector<double>(picture.pixels.size())};
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const Color32 c = picture.pixels[i];
        // The weights add up to 1, so luma stays within 0 to 255; full green alone gives about
        // 149.7.
        luma.values[i] = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
    }
    return luma;
}

std::array<double, 2 * Radius + 1> Window(int radius) {
    std::array<double, 2 * Radius + 1> weights{};
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        weights[i + Radius] = std::exp(-i * i / (2 * Deviation * Deviation));
        sum += weights[i + Radius];
    }
    for (double& weight : weights) weight /= sum;
    return weights;
}

/// The weighted mean of every whole window of `plane`, which shrinks by `radius` on each side.
Plane Smooth(const Plane& plane, int radius) {
    const auto weights = Window(radius);
    // A Gaussian window splits into a pass along the rows and one down the columns, which takes 11
    // + 11 products a pixel instead of 121. At radius 5 a plane of 100 x 50 becomes 90 x 50 here
    // and 90 x 40 below.
    Plane rows{plane.width - 2 * radius, plane.height, {}};
    rows.values.resize(size_t(rows.width) * rows.height);
    for (int y = 0; y < rows.height; ++y) {
        for (int x = 0; x < rows.width; ++x) {
            double sum = 0;
            for (int i = -radius; i <= radius; ++i) {
                sum += weights[i + Radius] * plane.At(x + radius + i, y);
            }
            rows.At(x, y) = sum;
        }
    }
    Plane out{rows.width, plane.height - 2 * radius, {}};
    out.values.resize(size_t(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            double sum = 0;
            for (int i = -radius; i <= radius; ++i) {
                sum += weights[i + Radius] * rows.At(x, y + radius + i);
            }
            out.At(x, y) = sum;
        }
    }
    return out;
}

Plane Product(const Plane& a, const Plane& b) {
    Plane product = a;
    for (size_t i = 0; i < product.values.size(); ++i) product.values[i] *= b.values[i];
    return product;
}

}  // namespace

double Similarity(const Bitmap& a, const Bitmap& b) {
    if (a.width != b.width || a.height != b.height) {
        throw std::invalid_argument("Only pictures of one size can be compared.");
    }
    // Without this the mean at the end would divide zero by zero.
    if (a.pixels.empty()) return 1;
    // Shrinks the window until at least one fits: 7 x 20 pixels give min(5, 3, 9) = 3, a window 7
    // wide.
    const int radius = std::min({Radius, (a.width - 1) / 2, (a.height - 1) / 2});
    const Plane x = Luma(a), y = Luma(b);
    const Plane meanX = Smooth(x, radius), meanY = Smooth(y, radius);
    const Plane squaresX = Smooth(Product(x, x), radius);
    const Plane squaresY = Smooth(Product(y, y), radius);
    const Plane products = Smooth(Product(x, y), radius);
    double sum = 0;
    for (size_t i = 0; i < meanX.values.size(); ++i) {
        const double mx = meanX.values[i], my = meanY.values[i];
        // Variance as the mean square less the squared mean: 1 and 3, equally weighted, give 5 - 4
        // = 1. `together` is the covariance, found likewise.
        const double spreadX = squaresX.values[i] - mx * mx;
        const double spreadY = squaresY.values[i] - my * my;
        const double together = products.values[i] - mx * my;
        // Both factors are 1 where the windows are equal. The covariance is negative where one
        // picture brightens as the other darkens, so a score can fall below 0.
        sum += (2 * mx * my + SteadyMean) * (2 * together + SteadySpread) /
               ((mx * mx + my * my + SteadyMean) * (spreadX + spreadY + SteadySpread));
    }
    return sum / double(meanX.values.size());
}

}  // namespace Velmora::Testing
