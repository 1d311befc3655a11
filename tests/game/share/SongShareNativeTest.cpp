/*
 * Saves share cards through SongShareNative on a simulated device and checks what ends up in the
 * data folder, on the clipboard and in the message. Save writes a card and keeps the reported
 * text, and Card reads a file back from the same device. The picker's error codes are checked
 * apart from that, as a plain translation into text.
 */
#include "game/share/SongShareNative.h"

#include <gmock/gmock.h>

#include <set>

#include "support/BareWorld.h"
#include "support/FullDisk.h"

using namespace Velmora;
using namespace Velmora::Songs::Share;
using namespace Velmora::Testing;
using namespace std::string_literals;

namespace {

class ShareChannel : public BareWorld {
protected:
    bool Save(std::string_view png, std::string_view name) {
        std::optional<bool> saved;
        // The callback has to run before SaveToPhotos returns; otherwise saved is still empty and
        // value() throws.
        SongShareNative::SaveToPhotos(png, name, payload, [&](bool ok, const std::string& text) {
            saved = ok;
            message = text;
        });
        return saved.value();
    }
    std::optional<std::string> Card(const std::string& file) const {
        return Files::Read(device.dataFolder / file);
    }

    const std::vector<uint8_t> payload{'K', 'Z', 1};
    std::string message;
};

TEST_F(ShareChannel, WhateverTheNameTheCardLandsInTheDataFolder) {
    // 83 replacement characters take 249 bytes, and ".png" makes 253. One more would give 256,
    // beyond the 255 bytes that common file systems allow for a name.
    std::string replaced;
    for (int i = 0; i < 83; ++i) replaced += "\uFFFD";
    const std::pair<std::string, std::string> cases[] = {
        {"a/b", "a_b.png"},
        {" \u3000 ", "harmonica_song.png"},
        {"../../up", ".._.._up.png"},
        {"/root", "_root.png"},
        {"..", "...png"},
        {"nul\0/x"s, "nul__x.png"},
        {" 小星星 {0}%s\a", "小星星 {0}%s\a.png"},
        {std::string(96, '\xFF'), replaced + ".png"}};
    for (const auto& [name, file] : cases) {
        // The name doubles as the image content, so reading a card back also shows that no other
        // case overwrote it.
        EXPECT_TRUE(Save(name, name)) << file;
        EXPECT_EQ(Card(file), name);
    }
    EXPECT_EQ(device.folder.FilesNamed("").size(), std::size(cases));
    EXPECT_EQ(device.clipboard, "KZ1:S1oB");
    EXPECT_EQ(message, "The card was saved in the folder " + Files::ForPeople(device.dataFolder) +
                           ", and its code copied to the clipboard.");
}

TEST_F(ShareChannel, AFailedSaveSaysSoAndLeavesTheEarlierCardAndTheClipboard) {
    ASSERT_TRUE(Save("the earlier card", "Song"));
    device.clipboard = "a shopping list";
    const auto expectFailure = [&](std::string_view png, std::string_view reason) {
        EXPECT_FALSE(Save(png, "Song"));
        EXPECT_EQ(message, reason);
        // Starts empty, so a callback that never ran fails the comparison too.
        std::optional<bool> sent;
        SongShareNative::ShareCard(png, "Song", payload, [&](bool ok) { sent = ok; });
        EXPECT_EQ(sent, false);
        EXPECT_EQ(Card("Song.png"), "the earlier card");
        EXPECT_EQ(device.clipboard, "a shopping list");
    };
    expectFailure("", "Nothing to save.");
    {
        const FullDisk full;
        expectFailure("the later card", "Could not save the card.");
    }
    // The disk works again here, yet the earlier card must also survive a failure that concerns
    // just the clipboard.
    device.clipboardWorks = false;
    expectFailure("the later card", "Could not save the card.");
    // Two of the three rounds count here, each once for saving and once for sharing; the empty
    // image is refused without this entry.
    EXPECT_EQ(log.Count("写分享卡失败"), 4);
}

TEST_F(ShareChannel, EveryPickerErrorButCancellingHasItsOwnMessage) {
    std::set<std::string> messages;
    for (auto code : {"no_image", "no_code", "vision_failed", "needs_ios14", "anything else"}) {
        messages.insert(SongShareNative::TranslateError(code));
    }
    // A set merges equal texts, so five entries mean five different messages.
    EXPECT_THAT(messages, testing::AllOf(testing::SizeIs(5), testing::Not(testing::Contains(""))));
    EXPECT_EQ(SongShareNative::TranslateError("cancelled"), "");
}

}  // namespace
