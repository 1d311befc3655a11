/*
 * Reads a shader file into one text and compiles a `Program` from it for each set of keywords in
 * use. `Append` pastes included files in place, calling itself, and hands setting lines to
 * `ReadSetting`, which fills the draw state, defaults, queue and keywords. All of that is done
 * when the constructor ends; GL is first needed in `Variant`.
 */
#include <cctype>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/drawing/Program.h"
#include "engine/drawing/Shader.h"
#include "engine/platform/Files.h"

namespace Velmora {
namespace {

constexpr std::string_view IncludeMark = "#include \"";
constexpr std::string_view SettingMark = "//! ";
/// The view's block holds the time beside the eye (Include/Mesh.glsl).
constexpr std::string_view EyeAndTime = "eyeAndTime";

/// Whether it reads the time: `eyeAndTime` anywhere but in its declaration and as `.xyz`.
bool ReadsTime(std::string_view source) {
    const auto isNamePart = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    };
    for (size_t at = source.find(EyeAndTime); at != source.npos;
         at = source.find(EyeAndTime, at + 1)) {
        const size_t end = at + EyeAndTime.size();
        if (at > 0 && isNamePart(source[at - 1])) continue;
        if (end < source.size() && isNamePart(source[end])) continue;
        const std::string_view before = source.substr(0, at);
        if (before.ends_with("vec4 ")) continue;
        const std::string_view after = source.substr(end);
        // `eyeAndTime.xyz` is the eye alone and passes, while `.xyzw`, `.w` or the bare name
        // counts as reading the time.
        if (after.starts_with(".xyz") && (after.size() == 4 || !isNamePart(after[4]))) continue;
        return true;
    }
    return false;
}

}  // namespace

Shader::Shader(std::string name, std::string_view source) : _name(std::move(name)) {
    // Included files can read the time or carry the animated mark too, so the check waits until
    // all are in.
    Append(source);
    // What stands still is kept from picture to picture whatever the time.
    if (!_isAnimated && ReadsTime(_source)) {
        throw FatalError(
            fmt::format("The shader {} reads the time, and is not marked animated.", _name));
    }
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
            // The length between the quotes: in `#include "Include/Pass.glsl"` the last quote is
            // at 27 and the mark has 10 characters, which leaves 17. Paths start from the shaders
            // folder, not from the including file.
            const size_t length = line.rfind('"') - IncludeMark.size();
            Append(Assets::Read("shaders/" + line.substr(IncludeMark.size(), length)));
            continue;
        }
        // The line also stays in the source, where it is a plain comment to GLSL.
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
    // Numbers are read with a decimal point whatever the global locale.
    words.imbue(std::locale::classic());
    std::string setting, word;
    words >> setting;
    if (setting == "texture") {
        words >> word;
        _defaults.push_back({word, std::nullopt});
        _defaults.push_back({word + "_ST", Vec4(1, 1, 0, 0)});
    } else if (setting.starts_with('_')) {
        Vec4 value{0};
        // Numbers left out stay 0: `_Cutoff 0.5` gives (0.5, 0, 0, 0).
        words >> value.x >> value.y >> value.z >> value.w;
        _defaults.push_back({setting, value});
    } else if (switches.contains(setting)) {
        words >> word;
        // Any word but "on", or none at all, switches it off.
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
    // Walking the known keywords in their sorted order gives equal sets the same text, which is
    // the key of the variant.
    for (const std::string& keyword : _knownKeywords) {
        if (keywords.contains(keyword) || moreKeywords.contains(keyword)) {
            macros += "#define " + keyword + " 1\n";
        }
    }
    std::unique_ptr<Program>& program = _variants[macros];
    // An entry is still empty if compiling threw, and is tried again here. A program no longer
    // alive is replaced, so references from earlier calls must not be kept.
    if (!program || !program->IsAlive()) {
        program = std::make_unique<Program>(_name, macros + "#line 1\n" + _source, _isCompute);
    }
    return *program;
}

}  // namespace Velmora
