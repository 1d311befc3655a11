/*
 * Gets a payload out of an image file in two steps, decoding the picture and then finding the code
 * in its brightness values. Each failure returns an empty payload and sets its own message.
 */
#include "game/share/CardImage.h"

#include "engine/base/Log.h"
#include "engine/platform/ImageFile.h"
#include "game/localization/L.h"
#include "qr/QrDecoder.h"

namespace Velmora::Songs::Share::SongShare {

std::vector<uint8_t> DecodeCardImage(std::string_view imageFile, std::string& error) {
    if (imageFile.empty()) {
        error = L::Get("UI", "share.err_image_empty", "That image is empty.");
        return {};
    }
    const std::optional<Bitmap> picture = ImageFile::Decode(imageFile);
    if (!picture) {
        error = L::Get("UI", "share.err_not_an_image", "That file is not an image we can read.");
        return {};
    }
    std::vector<uint8_t> payload =
        QrDecoder::Decode(QrDecoder::ToLuma(*picture), picture->width, picture->height, error);
    if (payload.empty()) {
        // The decoder's reason is logged before the next line replaces it with a message for the
        // player.
        Log::Info("[SongShare] 图片里没解出码:{}", error);
        error = NoCodeInImageMessage();
    }
    return payload;
}

std::string NoCodeInImageMessage() {
    return L::Get("UI", "share.err_no_code_in_image",
                  "No share code found - make sure it is the whole card, with its edges intact.");
}

}  // namespace Velmora::Songs::Share::SongShare
