/*
 * Builds and writes three banks in turn, two of them from the SoundFont; an exception ends the run
 * with exit code 1 and leaves the banks already written.
 */
#include <iostream>

#include "Banks.h"

using namespace Velmora::Tools;

int main(int argc, char** argv) try {
    if (argc != 3) throw std::runtime_error("usage: make_banks SOUNDFONT FOLDER");
    const std::filesystem::path soundFont = argv[1], folder = argv[2];
    MakeHarmonica(soundFont).Write(folder / "Harmonica");
    MakePiano(soundFont).Write(folder / "Piano");
    MakeAmbience().Write(folder / "Ambience");
} catch (const std::exception& exception) {
    std::cerr << "make_banks: " << exception.what() << '\n';
    return 1;
}
