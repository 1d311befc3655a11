/*
 * Checks the string tables, the choice of language at start-up, and the texts, pictures and fonts
 * that depend on it. Most tests set the device's language, create fresh settings and run the
 * start-up step, in that order, because the language is read during that step. Lookups then go
 * through the settings now in force. Tests that expect trouble read the log as well, since missing
 * data is reported there while a fallback is shown.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/scene/Resources.h"
#include "engine/ui/Text.h"
#include "game/localization/IosBilingualLocaleSelector.h"
#include "game/localization/L.h"
#include "game/localization/LocalizationFontSet.h"
#include "game/localization/LocalizedText.h"
#include "game/localization/LocalizedUiSprite.h"
#include "game/services/SongAssets.h"
#include "support/BareWorld.h"

namespace Velmora::Game {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

class Localization : public Testing::BareWorld {
protected:
    // An empty optional stands for a device that reports no language. May be called repeatedly in
    // one test; each call replaces the settings in force.
    LocalizationSettings& StartIn(std::optional<std::string> language) {
        device.language = std::move(language);
        LocalizationSettings& settings = IosBilingualLocaleSelector::CreateSettings();
        IosBilingualLocaleSelector::InitializeBeforeScene();
        return settings;
    }
};

std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    for (size_t at = text.find('{'); at != text.npos; at = text.find('{', at + 1)) {
        // Takes the brace and the digits after it, so "{1:0.0}" and "{1}" both give "{1". As a
        // set, the result ignores order and repetition, which may differ between languages.
        found.insert(text.substr(at, text.find_first_not_of("0123456789", at + 1) - at));
    }
    return found;
}

TEST_F(Localization, EveryKeyIsThereOnceInBothLanguagesWithTheSamePlaceholders) {
    using Json = nlohmann::json;
    for (const std::string& name : StartIn("en").tableNames) {
        std::set<std::string> keys;
        // A parsed object holds a key just once, so a duplicate can be seen only while parsing.
        // Depth 1 is the table's own keys; the language codes lie deeper and repeat in every
        // entry.
        const auto noteKey = [&](int depth, Json::parse_event_t event, Json& key) {
            const bool isKey = depth == 1 && event == Json::parse_event_t::key;
            EXPECT_TRUE(!isKey || keys.insert(key).second) << key << " is there twice";
            return true;
        };
        const Json table = Json::parse(Assets::Read("strings/" + name + ".json"), noteKey);
        for (const std::string& key : keys) {
            // A missing language reads as empty and so fails the check below.
            const std::string english = table[key].value("en", "");
            const std::string chinese = table[key].value("zh-Hans", "");
            EXPECT_TRUE(!english.empty() && !chinese.empty()) << key;
            EXPECT_EQ(Placeholders(english), Placeholders(chinese)) << key;
        }
    }
}

TEST_F(Localization, OnlyADeviceInSimplifiedChineseStartsInChinese) {
    // Case and the kind of separator do not matter. A script outweighs a region: zh-hans-TW is
    // simplified here, and zh-Hant-CN below is not.
    for (const char* tag : {"zh", "zh-CN", "zh_SG", "ZH-cn", "zh-Hans", "zh-hans-TW"}) {
        EXPECT_EQ(StartIn(tag).SelectedCode(), "zh-Hans") << tag;
    }
    for (const char* tag : {"zh_TW", "zh-HK", "zh-Hant-CN", "ja-JP", ""}) {
        EXPECT_EQ(StartIn(tag).SelectedLocale()->code, "en") << tag;
    }
    EXPECT_EQ(StartIn(std::nullopt).SelectedLocale()->code, "en");
    EXPECT_EQ(log.At(Log::Level::Warning).size(), 1u);
    // One for each start above: 6 + 5 + 1.
    EXPECT_EQ(log.Count("all 3 string tables loaded."), 12);
}

TEST_F(Localization, WhatIsMissingAtStartUpIsLoggedAndEnglishStandsIn) {
    device.language = "zh";
    LocalizationSettings& englishOnly = IosBilingualLocaleSelector::CreateSettings();
    // Leaves English as the one locale, although the device asks for Chinese.
    englishOnly.availableLocales.pop_back();
    englishOnly.tableNames = {"UI"};
    IosBilingualLocaleSelector::InitializeBeforeScene();
    // A second start, now with no locale at all. It logs its own failure, and lookups after it
    // give the caller's fallback.
    IosBilingualLocaleSelector::CreateSettings().availableLocales.clear();
    IosBilingualLocaleSelector::InitializeBeforeScene();

    EXPECT_THAT(log.Failures(), ElementsAre("[Bilingual] Missing runtime table: Tutorial / en",
                                            StartsWith("[Bilingual] No locale loaded.")));
    EXPECT_EQ(L::Get("UI", "share.err_checksum", "fallback"), "fallback");
}

TEST_F(Localization, LookupsFallBackAndAnArgumentIsNeverAFormat) {
    // Nothing has been started yet, so there are no settings to ask.
    EXPECT_EQ(L::Get("UI", "share.err_checksum", "no settings"), "no settings");
    StartIn("zh").AddTable("T", R"({"both": {"zh-Hans": "{1:0.0}，{0}"}, "one": {"en": "x"}})");
    // 2.25 is rounded up to 2.3, and the "{1}" that came in as an argument is left as text rather
    // than filled in again.
    EXPECT_EQ(L::Format("T", "both", "", {"{1}", 2.25}), "2.3，{1}");
    // The second argument is missing, so the text is returned with its placeholders unfilled.
    EXPECT_EQ(L::Format("T", "both", "", {"a"}), "{1:0.0}，{0}");
    // The entry has no Chinese text. The caller's fallback is used instead of the English one, and
    // it is formatted too.
    EXPECT_EQ(L::Format("T", "one", "<{0}>", {7}), "<7>");
    EXPECT_EQ(L::Get("T", "none", "fallback"), "fallback");
    EXPECT_EQ(L::Get("None", "both", "fallback"), "fallback");
}

TEST_F(Localization, LibrarySongsAreTranslatedButThePlayersOwnAreNot) {
    StartIn("zh");
    const auto library = Songs::SongAssets::Library();
    for (Songs::SongDefinition* song : library->All()) {
        EXPECT_NE(L::SongName(song), song->displayName);
        // The same song, now marked as the player's own, must show its name as it was given.
        song->isCustomize = true;
        EXPECT_EQ(L::SongName(song), song->displayName);
    }
}

TEST_F(Localization, PicturesAndLabelsFollowTheLanguage) {
    const auto english = std::make_shared<Sprite>(), chinese = std::make_shared<Sprite>(),
               untranslated = std::make_shared<Sprite>();
    auto set = std::make_shared<LocalizedUiSpriteSet>();
    // The first entry has no Chinese picture.
    set->entries = {{"one", untranslated}, {"both", english, chinese}};
    Resources::Provide(LocalizedUiSpriteSet::ResourcePath, set);
    EXPECT_EQ(set->entries[1].ForLocale("ZH-hans-CN"), chinese);
    // A bare "zh" is not enough here, although it selects Chinese when the device reports it at
    // start-up.
    EXPECT_EQ(set->entries[1].ForLocale("zh"), english);

    LocalizationSettings& settings = StartIn("zh");
    world.RegisterScene("First", [](Scene&) {});
    SceneObject& root = world.LoadScene("First").AddRoot("Root");
    Image& hidden = root.AddChild("Hidden").Add<Image>();
    hidden.sprite = english;
    // Inactive objects must be found as well, or the wrong picture would appear once they are
    // shown.
    hidden.Object().SetActive(false);
    Image& lone = root.AddChild("Lone").Add<Image>();
    lone.sprite = untranslated;
    Text& label = NewObject("Label").Add<Text>();
    label.Object().Add<LocalizedText>([](auto& text) {
        text.phrase = {"songs.ode_to_joy", "", "Songs"};
    });
    world.RegisterScene("Later",
                        [&](Scene& scene) { scene.AddRoot("Late").Add<Image>().sprite = english; });

    // One scene is already loaded and the other follows, so both the pass over open scenes and the
    // one on loading are covered.
    LocalizedUiSpriteSceneBinder::Install();
    Image& late = *world.LoadScene("Later").GetAll<Image>().at(0);
    EXPECT_EQ(hidden.sprite, chinese);
    EXPECT_EQ(late.sprite, chinese);
    EXPECT_EQ(lone.sprite, untranslated);
    EXPECT_EQ(label.text, "欢乐颂");

    // Changes the language while the hidden image is still inactive; it must be right when it is
    // shown.
    settings.SelectLocale("en");
    hidden.Object().SetActive(true);
    EXPECT_EQ(hidden.sprite, english);
    EXPECT_EQ(late.sprite, english);
    EXPECT_EQ(label.text, "Ode to Joy");
}

TEST_F(Localization, TheFontSetFindsRolesAndExcludedRoots) {
    LocalizationFontSet fonts;
    fonts.columns = {{.bold = "A"}, {.localeCode = "zh-Hans", .light = "A"}};
    fonts.columns[1].Set(FontRole::Medium, "B");
    // Not one of the roles, so the name is not stored and cannot be found below.
    fonts.columns[1].Set(FontRole(4), "C");
    EXPECT_EQ(fonts.Column("zh-Hans")->medium, "B");
    // "A" is bold in the first column and light in the second; bold is the answer.
    EXPECT_EQ(fonts.TryFindRole("A"), FontRole::Bold);
    // An empty name has no role, although the unset fields of both columns are empty.
    EXPECT_FALSE(fonts.TryFindRole("C") || fonts.TryFindRole(""));
    // The label is excluded because of the root above it, not by its own name, which is the same
    // in both cases.
    EXPECT_TRUE(fonts.IsExcluded(&NewObject("Song Title 3D").AddChild("Label")));
    EXPECT_FALSE(fonts.IsExcluded(&NewObject("Library").AddChild("Label")));
}

}  // namespace
}  // namespace Velmora::Game
