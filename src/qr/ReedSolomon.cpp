/*
 * Computes the check bytes for a block of data and repairs blocks that were read with errors.
 * Multiplication goes through tables of powers and logarithms. For writing, a divisor of the
 * wanted length is built and the data's remainder by it is taken. For repair, Correct goes from
 * syndromes to a polynomial that locates the errors, searches for its roots, works out the values
 * and tests the block again; a false result may leave the block changed.
 */
#include "qr/ReedSolomon.h"

#include <algorithm>
#include <array>

namespace Velmora::Songs::Share::ReedSolomon {
namespace {

/// Lowest degree first.
using Polynomial = std::vector<uint8_t>;

constexpr int Order = 255;

/// Runs on past one cycle, so that a sum of two logarithms needs no reduction.
constexpr auto Exp = [] {
    std::array<uint8_t, 512> powers{};
    int power = 1;
    for (uint8_t& entry : powers) {
        entry = uint8_t(power);
        power = power << 1 ^ (power & 0x80 ? 0x11D : 0);
    }
    return powers;
}();

constexpr auto Log = [] {
    std::array<uint8_t, 256> logarithms{};
    // Stops before 255, where the powers return to 1 and would overwrite Log[1] = 0. Log[0] stays
    // 0 without meaning, so Mul tests for zero first.
    for (int i = 0; i < Order; ++i) logarithms[Exp[i]] = uint8_t(i);
    return logarithms;
}();

uint8_t Mul(uint8_t a, uint8_t b) {
    return a && b ? Exp[Log[a] + Log[b]] : 0;
}

// Needs a nonzero value. For 1 it reads Exp[255], which is 1 because the table runs on.
uint8_t Inv(uint8_t a) {
    return Exp[Order - Log[a]];
}

uint8_t Pow(int exponent) {
    return Exp[(exponent % Order + Order) % Order];
}

/// Horner's rule over coefficients that come highest degree first.
uint8_t Evaluate(auto first, auto last, uint8_t x) {
    uint8_t value = 0;
    for (; first != last; ++first) value = Mul(value, x) ^ *first;
    return value;
}

uint8_t Evaluate(const Polynomial& polynomial, uint8_t x) {
    return Evaluate(polynomial.rbegin(), polynomial.rend(), x);
}

Polynomial Syndromes(std::span<const uint8_t> block, int count) {
    Polynomial syndromes(count);
    // These are the roots that RsComputeDivisor uses, from alpha^0 up, so a valid block gives
    // zeros.
    for (int i = 0; i < count; ++i) syndromes[i] = Evaluate(block.begin(), block.end(), Pow(i));
    return syndromes;
}

bool IsZero(const Polynomial& polynomial) {
    return std::ranges::all_of(polynomial, [](uint8_t term) { return term == 0; });
}

/// The coefficient of x^`k` in `locator` x `syndromes`, over the locator's terms up to `degree`.
uint8_t ProductTerm(const Polynomial& locator, int degree, const Polynomial& syndromes, int k) {
    uint8_t term = 0;
    for (int j = 0; j <= std::min(k, degree); ++j) term ^= Mul(locator[j], syndromes[k - j]);
    return term;
}

/// Berlekamp-Massey. The locator has one term more than there are errors.
Polynomial FindLocator(const Polynomial& syndromes) {
    const int count = int(syndromes.size());
    Polynomial locator(count + 1);
    locator[0] = 1;
    Polynomial previous = locator;
    uint8_t previousDiscrepancy = 1;
    int errors = 0;
    for (int n = 0, shift = 1; n < count; ++n, ++shift) {
        const uint8_t discrepancy = ProductTerm(locator, errors, syndromes, n);
        if (discrepancy == 0) continue;

        Polynomial before = locator;
        const uint8_t scale = Mul(discrepancy, Inv(previousDiscrepancy));
        for (int i = shift; i <= count; ++i) locator[i] ^= Mul(scale, previous[i - shift]);
        // When the locator grows, its form from before this step is kept for later corrections.
        // The loop then raises shift from 0 to 1.
        if (2 * errors <= n) {
            errors = n + 1 - errors;
            previous = std::move(before);
            previousDiscrepancy = discrepancy;
            shift = 0;
        }
    }
    locator.resize(errors + 1);
    return locator;
}

Polynomial Derivative(const Polynomial& polynomial) {
    Polynomial derivative(polynomial.size() - 1);
    // In this field a value added to itself is zero, so terms of even degree vanish and odd ones
    // keep their coefficient.
    for (size_t i = 1; i < polynomial.size(); i += 2) derivative[i - 1] = polynomial[i];
    return derivative;
}

}  // namespace

std::vector<uint8_t> RsComputeDivisor(int degree) {
    std::vector<uint8_t> product{1};
    for (int root = 0; root < degree; ++root) {
        product.push_back(0);
        // Runs downward so that product[i - 1] still holds its old value. Degree 2 goes {1}, {1,
        // 1}, {1, 3, 2} and returns {3, 2}.
        for (int i = root + 1; i > 0; --i) product[i] ^= Mul(product[i - 1], Pow(root));
    }
    return {product.begin() + 1, product.end()};
}

std::vector<uint8_t> RsComputeRemainder(std::span<const uint8_t> data,
                                        std::span<const uint8_t> divisor) {
    std::vector<uint8_t> dividend(data.size() + divisor.size());
    std::ranges::copy(data, dividend.begin());
    for (size_t i = 0; i < data.size(); ++i) {
        const uint8_t quotient = dividend[i];
        // The divisor comes without its leading 1, so dividend[i] is not cancelled; it is simply
        // not read again.
        for (size_t j = 0; j < divisor.size(); ++j)
            dividend[i + 1 + j] ^= Mul(divisor[j], quotient);
    }
    return {dividend.begin() + data.size(), dividend.end()};
}

bool Correct(std::span<uint8_t> block, int eccLength) {
    if (eccLength < 1) return true;
    const Polynomial syndromes = Syndromes(block, eccLength);
    if (IsZero(syndromes)) return true;

    const Polynomial locator = FindLocator(syndromes);
    const int errors = int(locator.size()) - 1;
    // Ten check bytes can settle at most five errors, since each has an unknown place and an
    // unknown value.
    if (errors < 1 || errors > eccLength / 2) return false;

    // Chien search; places count from the block's end.
    std::vector<int> places;
    for (int place = 0; place < int(block.size()); ++place) {
        if (Evaluate(locator, Pow(-place)) == 0) places.push_back(place);
    }
    // Fewer roots than the locator's degree mean that the errors cannot all be placed inside this
    // block.
    if (int(places.size()) != errors) return false;

    // Forney's formula gives each error's value.
    Polynomial evaluator(eccLength);
    for (int k = 0; k < eccLength; ++k) evaluator[k] = ProductTerm(locator, errors, syndromes, k);
    const Polynomial derivative = Derivative(locator);
    for (int place : places) {
        const uint8_t denominator = Evaluate(derivative, Pow(-place));
        if (denominator == 0) return false;
        const uint8_t numerator = Evaluate(evaluator, Pow(-place));
        // Place 0 is the last byte. The factor Pow(place) is needed because the first root is
        // alpha^0.
        block[block.size() - 1 - place] ^= Mul(Pow(place), Mul(numerator, Inv(denominator)));
    }
    return IsZero(Syndromes(block, eccLength));
}

}  // namespace Velmora::Songs::Share::ReedSolomon
