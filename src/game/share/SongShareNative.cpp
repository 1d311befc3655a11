/*
 * Delivers a finished card as a PNG in the data folder with its text code on the clipboard, and
 * reads such a code back from the clipboard. ShareCard and SaveToPhotos both go through Deliver,
 * which picks the path, has WriteAndCopy do the work and turns an exception into an empty result.
 * They differ only in what they tell the caller. No state is kept between calls.
 */
#include "game/share/SongShareNative.h"

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/platform/Device.h"
#include "game/localization/L.h"
#include "game/share/CardImage.h"
#include "game/songcode/SongShare.h"

namespace Velmora::Songs::Share::SongShareNative {
namespace {

constexpr std::string_view Extension = ".png";
constexpr size_t MaxFileNameBytes = 255;

/// Throws, leaving the file and the clipboard as they were.
void WriteAndCopy(const Path& path, std::string_view png, std::span<const uint8_t> payload) {
    // Without a code there is nothing to copy, so the clipboard is left alone.
    if (payload.empty()) return Files::WriteAtomically(path, png);

    // The clipboard goes first because it can be put back, and a replaced card cannot.
    Device& device = Device::Current();
    // Has to be read before the new text is set, since it is what the handler below puts back.
    const std::string before = device.ClipboardText();
    if (!device.SetClipboardText(SongShare::ToText(payload))) {
        // Nothing has been written yet at this point, so an earlier card of the same name is still
        // intact.
        throw std::runtime_error("the clipboard did not take the text code");
    }
    try {
        Files::WriteAtomically(path, png);
    } catch (...) {
        device.SetClipboardText(before);
        // Passed on so that Deliver logs the cause and reports the failure. Swallowing it here
        // would make a lost card look delivered.
        throw;
    }
}

/// Where the card went, if it did.
std::optional<Path> Deliver(std::string_view png, std::string_view fileName,
                            std::span<const uint8_t> payload) {
    // Covers the choice of the path as well as the writing, so an exception from either ends as an
    // empty result and the caller's callback still runs.
    try {
        // The path depends on the name alone, so sharing under the same name again replaces the
        // earlier card.
        const Path path =
            Device::Current().DataFolder() / MakeSafeFileName(fileName).append(Extension);
        WriteAndCopy(path, png, payload);
        return path;
    } catch (const std::exception& exception) {
        Log::Warning("[SongShare] 写分享卡失败:{}", exception.what());
        return {};
    }
}

}  // namespace

void ShareCard(std::string_view png, std::string_view fileName, std::span<const uint8_t> payload,
               const std::function<void(bool)>& done) {
    // RenderPng gives no bytes when it fails. Stopping here keeps an empty file from being written
    // and the clipboard from changing, and the callback gets false.
    const auto path = png.empty() ? std::nullopt : Deliver(png, fileName, payload);
    if (path) {
        Log::Info(
            "[SongShare] 分享卡已写到 {}\n"
            "(编辑器里没有系统分享面板;文本短码已经放进剪贴板,可以直接在『从剪贴板导入』里试。)",
            path->string());
    }
    if (done) done(path.has_value());
}

void SaveToPhotos(std::string_view png, std::string_view fileName, std::span<const uint8_t> payload,
                  const std::function<void(bool, const std::string&)>& done) {
    // Captures by reference, which holds because it is used only before this function returns.
    const auto report = [&](bool ok, std::string_view key, std::string_view english) {
        if (done) done(ok, L::Get("UI", key, english));
    };
    if (png.empty()) return report(false, "share.err_nothing_to_save", "Nothing to save.");
    const auto path = Deliver(png, fileName, payload);
    if (!path) return report(false, "share.err_save_failed", "Could not save the card.");

    Log::Info("[SongShare] 分享卡已存到 {}(编辑器里没有系统相册)。", path->string());
    if (done) {
        // The folder is taken from the path that was written, so the message names the place where
        // this card went.
        done(true, L::Format("UI", "share.saved_to_file",
                             "The card was saved in the folder {0}, and its code copied to the "
                             "clipboard.",
                             {Files::ForPeople(path->parent_path())}));
    }
}

void PickCard(const std::function<void(const std::optional<std::vector<uint8_t>>&,
                                       const std::string&)>& done) {
    // With nobody to tell, the clipboard is not even read.
    if (!done) return;
    const std::string text = Device::Current().ClipboardText();
    // The length is tested before the text is decoded, so a huge clipboard costs no decoding and
    // gets a message of its own.
    if (SongShare::IsTooLongForACard(text)) {
        return done({}, L::Get("UI", "share.err_code_too_long",
                               "The share code on the clipboard is too long to be a song's."));
    }
    const auto payload = SongShare::FromText(text);
    // Only the text form has been undone here. Whether the bytes are a song is for
    // SongCode::TryDecode to find out.
    if (payload) return done(payload, {});
    done({}, L::Get("UI", "share.err_no_code_clipboard", "No share code on the clipboard."));
}

std::string CardFolder() {
    return Files::ForPeople(Device::Current().DataFolder());
}

std::string TranslateError(std::string_view code) {
    if (code == "cancelled") return {};
    if (code == "no_code") return SongShare::NoCodeInImageMessage();
    if (code == "no_image") {
        return L::Get("UI", "share.err_image_not_opened", "That image could not be opened.");
    }
    if (code == "vision_failed") {
        return L::Get("UI", "share.err_vision_failed",
                      "Image recognition failed - try another picture.");
    }
    if (code == "needs_ios14") {
        return L::Get("UI", "share.err_needs_ios14",
                      "Importing from the photo library needs iOS 14 or newer.");
    }
    // Any code not listed above ends here, so a new one still gives the player a message.
    return L::Get("UI", "share.err_read_failed", "Read failed - please try again.");
}

// Works on whole characters, so a cut never splits one. With 4 bytes kept for the extension, 251
// remain: 83 characters of three bytes take 249, and the 84th would make 252 and ends the name.
std::string MakeSafeFileName(std::string_view name) {
    std::string safe;
    for (name = Utf8::Trim(name); !name.empty();) {
        const char32_t character = Utf8::PopFront(name);
        std::string bytes;
        // The slash and the zero character are the two that a POSIX file name cannot hold. With
        // slashes replaced, "../a" becomes ".._a", which names a file and not another folder.
        Utf8::Append(bytes, character == U'/' || character == U'\0' ? U'_' : character);
        if (safe.size() + bytes.size() + Extension.size() > MaxFileNameBytes) break;
        safe += bytes;
    }
    // Reached with nothing when the name is empty or all blanks.
    return safe.empty() ? DefaultFileName : safe;
}

}  // namespace Velmora::Songs::Share::SongShareNative
