/*
 * Reads JSON assets and parses them into a layout or a library. The layout is loaded before the
 * songs because each song is parsed against it.
 */
#include "game/services/SongAssets.h"

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "music/songs/SongFile.h"

namespace Velmora::Songs::SongAssets {

namespace {

template <class Parse>
auto Load(const std::string& name, Parse parse) {
    const std::string asset = "songs/" + name + ".json";
    // Outside the `try`, so an error from reading passes through unchanged; only parsing errors
    // get the asset's name added.
    const std::string text = Assets::Read(asset);
    try {
        return parse(text);
    } catch (const std::exception& mistake) {
        throw FatalError(fmt::format("{} cannot be read: {}", asset, mistake.what()));
    }
}

}  // namespace

std::shared_ptr<HarmonicaLayoutSO> Layout() {
    return std::make_shared<HarmonicaLayoutSO>(Load("layout", SongFile::ParseLayout));
}

std::shared_ptr<SongLibrary> Library() {
    const auto layout = Layout();
    const auto parse = [&](std::string_view text) { return SongFile::ParseSong(text, *layout); };
    auto library = std::make_shared<SongLibrary>();
    // Songs keep the order of the list, and one that cannot be parsed stops the whole load.
    for (const std::string& name : Load("library", SongFile::ParseLibrary)) {
        library->songs.push_back(std::make_shared<SongDefinition>(Load(name, parse)));
    }
    return library;
}

}  // namespace Velmora::Songs::SongAssets
