/*
 * Gives ShaderCacheOfVectorWidth made-up environments through a lookup function, so the test sets
 * no variable of its own process. Each case expects either nothing to set or one variable: a cache
 * folder named after the vector width, or the switch that turns the cache off.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/platform/GlWindow.h"

namespace Velmora {
namespace {

TEST(GlWindow, KeepsTheShadersOfEachVectorWidthInAFolderOfTheirOwn) {
    using Variables = std::map<std::string, std::string>;
    const EnvironmentSetting none{"MESA_SHADER_CACHE_DISABLE", "true"};
    const auto folder = [](std::string path) {
        return EnvironmentSetting{"MESA_SHADER_CACHE_DIR", std::move(path)};
    };
    // XDG_CACHE_HOME goes before HOME: with /c and a width of 256 the folder is
    // /c/mesa_shader_cache.vector-width-256. A cache folder that is already named gets a subfolder
    // instead, as /s becomes /s/vector-width-128.
    const struct {
        Variables variables;
        std::optional<EnvironmentSetting> setting;
    } cases[] = {
        {{{"HOME", "/home/mei"}}, std::nullopt},
        {{{"HOME", "/home/mei"}, {"LP_NATIVE_VECTOR_WIDTH", ""}}, std::nullopt},
        {{{"HOME", "/home/mei"}, {"LP_NATIVE_VECTOR_WIDTH", "128"}},
         folder("/home/mei/.cache/mesa_shader_cache.vector-width-128")},
        {{{"HOME", "/home/mei"}, {"XDG_CACHE_HOME", "/c"}, {"LP_NATIVE_VECTOR_WIDTH", "256"}},
         folder("/c/mesa_shader_cache.vector-width-256")},
        {{{"HOME", "/home/mei"},
          {"MESA_SHADER_CACHE_DIR", "/s"},
          {"LP_NATIVE_VECTOR_WIDTH", "128"}},
         folder("/s/vector-width-128")},
        {{{"MESA_GLSL_CACHE_DIR", "/g"}, {"LP_NATIVE_VECTOR_WIDTH", "128"}},
         folder("/g/vector-width-128")},
        // What a process hands on to those it starts is kept.
        {{{"MESA_SHADER_CACHE_DIR", "/s/vector-width-128"}, {"LP_NATIVE_VECTOR_WIDTH", "128"}},
         std::nullopt},
        {{{"MESA_SHADER_CACHE_DIR", "/s/vector-width-128"}, {"LP_NATIVE_VECTOR_WIDTH", "256"}},
         folder("/s/vector-width-128/vector-width-256")},
        // No folder to name, or a width that makes no name: no shaders are kept.
        {{{"LP_NATIVE_VECTOR_WIDTH", "128"}}, none},
        {{{"HOME", "/home/mei"}, {"LP_NATIVE_VECTOR_WIDTH", "../../x"}}, none},
        {{{"HOME", "/home/mei"}, {"LP_NATIVE_VECTOR_WIDTH", "0x80"}}, none},
    };
    for (const auto& [variables, setting] : cases) {
        // Answers as getenv does, with null for a variable that is not set, which keeps it apart
        // from one set to nothing. The text belongs to the case's map, which outlives the call.
        const auto read = [&](const char* name) -> const char* {
            const auto found = variables.find(name);
            return found == variables.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(ShaderCacheOfVectorWidth(read), setting) << testing::PrintToString(variables);
    }
}

}  // namespace
}  // namespace Velmora
