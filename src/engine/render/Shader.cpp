/*
 * Turns a GLSL asset into a shader: it splices in the included files, reads the `//! ` lines into
 * default properties, draw state, queue and keywords, and makes programs on demand. `Append`
 * gathers source and settings during construction; `Variant` later puts keyword defines in front
 * of that source and caches the program under them.
 */
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/Program.h"

namespace Velmora {
namespace {

constexpr std::string_view IncludeMark = "#include \"";
constexpr std::string_view SettingMark = "//! ";

}  // namespace

Shader::Shader(std::string name, std::string_view source) : _name(std::move(name)) {
    Append(source);
}

Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::Load(std::string_view name) {
    const auto source = Assets::TryRead(fmt::format("shaders/{}.glsl", name));
    return source ? std::make_shared<Shader>(std::string(name), *source) : nullptr;
}

void Shader::Append(std::string_view source) {
    std::istringstream lines{std::string(source)};
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(IncludeMark)) {
            // In `#include "a.glsl"` the closing quote is at 16 and the mark is 10 long, which
            // leaves the 6 characters of `a.glsl`.
            const size_t length = line.rfind('"') - IncludeMark.size();
            // Included text goes through the same steps, so it may include more and its settings
            // count too. Paths start at `shaders/`, not at the including file.
            Append(Assets::Read("shaders/" + line.substr(IncludeMark.size(), length)));
            continue;
        }
        // The line stays in the source as well, where GLSL takes it for a comment.
        if (line.starts_with(SettingMark)) ReadSetting(line.substr(SettingMark.size()));
        _source += line + '\n';
    }
}

void Shader::ReadSetting(const std::string& line) {
    static const std::map<std::string, bool DrawState::*> switches{
        {"blend", &DrawState::blend},           {"depthTest", &DrawState::depthTest},
        {"depthWrite", &DrawState::depthWrite}, {"colorWrite", &DrawState::colorWrite},
        {"cullBack", &DrawState::cullBack},
    };
    std::istringstream words(line);
    // Numbers are read with a decimal point, whatever the global locale is.
    words.imbue(std::locale::classic());
    std::string setting, word;
    words >> setting;
    if (setting == "texture") {
        words >> word;
        _defaults.SetTexture(word, nullptr);
        _defaults.SetVector(word + "_ST", {1, 1, 0, 0});
    } else if (setting.starts_with('_')) {
        // Numbers left out stay 0: `_Size 1 0.5` gives (1, 0.5, 0, 0).
        Vec4 value{0};
        words >> value.x >> value.y >> value.z >> value.w;
        _defaults.SetVector(setting, value);
    } else if (switches.contains(setting)) {
        words >> word;
        _state.*switches.at(setting) = word == "on";
    } else if (setting == "queue") {
        words >> _queue;
    } else if (setting == "keywords") {
        while (words >> word) _knownKeywords.insert(word);
    } else if (setting == "animated") {
        _isAnimated = true;
    } else if (setting == "compute") {
        _isCompute = true;
    } else {
        throw FatalError(fmt::format("The shader {} has an unknown setting: {}", _name, line));
    }
}

Program& Shader::Variant(const Keywords& keywords, const Keywords& moreKeywords) const {
    std::string macros;
    // Only keywords the shader declares reach the key, so others make no extra variants. If it
    // knows A and B and is asked for B and C, the key defines B alone.
    for (const std::string& keyword : _knownKeywords) {
        if (keywords.contains(keyword) || moreKeywords.contains(keyword)) {
            macros += "#define " + keyword + " 1\n";
        }
    }
    std::unique_ptr<Program>& program = _variants[macros];
    // A program that is no longer alive is replaced, which ends references to it handed out
    // earlier.
    if (!program || !program->IsAlive()) {
        program = std::make_unique<Program>(_name, macros + "#line 1\n" + _source, _isCompute);
    }
    return *program;
}

}  // namespace Velmora
