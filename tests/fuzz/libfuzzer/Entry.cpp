// Compiled once for each door, which DOOR names.
#include <fmt/core.h>

#include "engine/platform/Files.h"
#include "fuzz/Doors.h"

using namespace Velmora;

/// The first argument is the corpus folder.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (*argc < 2 || (*argv)[1][0] == '-' || std::filesystem::is_regular_file((*argv)[1])) return 0;
    int number = 0;
    for (const std::string& seed : Fuzzing::DOOR.seeds()) {
        Files::WriteAtomically(Path((*argv)[1]) / fmt::format("seed-{}", ++number), seed);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    Fuzzing::DOOR.enter({data, size});
    return 0;
}
