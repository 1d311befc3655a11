#include <benchmark/benchmark.h>

#include "qr/QrEncoder.h"
#include "support/QrPictures.h"

using namespace Velmora;
using namespace Velmora::Songs::Share;

namespace {

/// The most that a card holds. Budget: 8 ms.
void QrEncode(benchmark::State& state) {
    const auto bytes = Testing::ArbitraryBytes(1663);
    for (auto _ : state) benchmark::DoNotOptimize(QrEncoder::Encode(bytes, QrEcc::Quartile));
}
BENCHMARK(QrEncode)->Name("QrEncode/V40")->Unit(benchmark::kMillisecond);

}  // namespace
