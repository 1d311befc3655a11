/*
 * Draws share cards with the real share screen and reads them back, to prove that the QR code on
 * them survives its logo, turning and JPEG compression. ShareCard builds the screen in an empty
 * stage, and its tests call RenderPng() for songs of chosen sizes, then compare what the decoders
 * return with the encoded song. Other tests look at pixels for module size and the portrait cut
 * from the camera, and the last one feeds in files that hold no code.
 */
#include "game/share/SongShareCard.h"

#include <gmock/gmock.h>

#include "app/ShareScreen.h"
#include "app/Widgets.h"
#include "engine/platform/ImageFile.h"
#include "game/share/CardImage.h"
#include "game/share/SongShareFlow.h"
#include "game/songcode/SongCode.h"
#include "qr/QrLayout.h"
#include "support/Driver.h"
#include "support/QrPictures.h"
#include "support/SharedSongs.h"

using namespace Velmora;
using namespace Velmora::Songs::Share;
using namespace Velmora::Testing;

namespace {

/// Whether each alignment pattern, with a ring of modules round it, shows module for module:
/// scanners follow the grid by them.
bool ShowsItsAlignmentPatterns(const Bitmap& picture, const QrCode& qr, Color32 dark) {
    // Only modules have that colour, and the finders reach the symbol's edges.
    int left = picture.width, top = picture.height, right = 0;
    // Finds the symbol's left, top and right edges by its colour. The bottom is not needed because
    // a QR symbol is square.
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.At(x, y) != dark) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
        }
    }
    // Pixels per module: a version 40 symbol 531 pixels wide has 177 modules of 3 pixels.
    const float module = float(right + 1 - left) / float(qr.Size());
    const std::vector<int> centres = QrLayout::AlignmentPositions(qr.Version());
    // Pairs that fall on the finder corners have no alignment pattern, but are compared with the
    // code all the same.
    for (const int column : centres) {
        for (const int row : centres) {
            // The pattern is five modules wide, so three to either side of its centre takes in one
            // more ring.
            for (int y = row - 3; y <= row + 3; ++y) {
                for (int x = column - 3; x <= column + 3; ++x) {
                    // Samples the middle of a module: at 3 pixels each, module 10 is read at
                    // offset 31, between 30 and 32.
                    const Color32 shown = picture.At(left + int((float(x) + 0.5f) * module),
                                                     top + int((float(y) + 0.5f) * module));
                    if (x < qr.Size() && y < qr.Size() && (shown == dark) != qr(x, y)) return false;
                }
            }
        }
    }
    return true;
}

class ShareCard : public testing::Test {
protected:
    ShareCard() {
        driver.Start();
        {
            // Lives only while the screen is built; its scope ends before the card is looked up.
            const WakeLater together;
            App::BuildShareScreen(World::Current().ActiveScene());
        }
        card = FindFirst<SongShareCard>();
    }
    Bitmap Render(const SharedSong& song) {
        return ImageFile::Decode(card->RenderPng(&song, error)).value();
    }

    // Declared first, so the driver is set up before the reference to the card and torn down after
    // it.
    Driver driver{EmptyStage()};
    Ref<SongShareCard> card;
    std::string error;
};

TEST_F(ShareCard, IsReadFromTheSmallestSongToTheLargestAlsoTurnedAndAsAJpeg) {
    // Ends at 826 notes, the most that fits on a card; 827 is refused below with a reason and an
    // empty result.
    for (int notes : {1, 3, 10, 40, 100, 220, 400, 600, 826}) {
        SCOPED_TRACE(notes);
        const SharedSong song = SharedChart("A", notes);
        const std::vector<uint8_t> payload = SongCode::Encode(song);
        const std::string png = card->RenderPng(&song, error);
        EXPECT_EQ(SongShare::DecodeCardImage(png, error), payload);

        Bitmap picture = ImageFile::Decode(png).value();
        EXPECT_EQ(ReadWithZbar(picture), payload);
        EXPECT_EQ(SongShare::DecodeCardImage(EncodeJpeg(picture, 75), error), payload);
        for (int turn = 1; turn < 4; ++turn) {
            // Turns the already turned picture, so the rounds cover 90, 180 and 270 degrees.
            picture = TurnedAQuarter(picture);
            EXPECT_EQ(ReadWithQrDecoder(picture, error), payload) << turn << error;
        }
    }
    const SharedSong tooLong = SharedChart("A", 827);
    EXPECT_EQ(card->RenderPng(&tooLong, error), "");
    EXPECT_EQ(error, "This song is too long (827 notes) to fit on one share card.");
}

TEST_F(ShareCard, LeavesTheAlignmentPatternsClearAtEveryVersion) {
    // The fullest song of each version, where the logo costs the most.
    std::map<int, int> notesOf;
    for (int notes = 1; notes <= 826; ++notes) {
        const size_t bytes = SongCode::Encode(SharedChart("A", notes)).size();
        for (int version = 1; version <= 40; ++version) {
            // Mode, character count and data bits of a byte segment. Version 1 holds 13 data
            // codewords at this level, or 104 bits: 11 bytes need 4 + 8 + 88 = 100 and fit, 12 do
            // not.
            const int bits = 4 + QrLayout::CharCountBits(version) + 8 * int(bytes);
            if (bits <= 8 * QrLayout::NumDataCodewords(version, QrEcc::Quartile)) {
                // Note counts rise, so the last one written for a version is its fullest song. The
                // break keeps each count with the smallest version that holds it.
                notesOf[version] = notes;
                break;
            }
        }
    }
    ASSERT_EQ(notesOf.rbegin()->first, 40);
    // No version between the first one used and 40 may be missing: if the first were 2, there
    // would have to be 39 entries.
    ASSERT_EQ(notesOf.size(), 40u - notesOf.begin()->first + 1);
    // Also a single note, and a song that the logo once made unreadable.
    std::vector<int> songs = {1, 35};
    for (const auto& [version, notes] : notesOf) songs.push_back(notes);

    for (const int notes : songs) {
        SCOPED_TRACE(notes);
        const SharedSong song = SharedChart("A", notes);
        std::vector<uint8_t> payload;
        const QrCode qr = SongShare::BuildQr(song, payload).value();
        const std::string png = card->RenderPng(&song, error);
        const Bitmap picture = ImageFile::Decode(png).value();
        EXPECT_TRUE(ShowsItsAlignmentPatterns(picture, qr, card->moduleColor));
        // Some form of the logo must remain, or hiding it altogether would let the other checks
        // pass.
        EXPECT_TRUE(card->centerLogo->Object().ActiveSelf() ||
                    card->logoFrame->Object().ActiveSelf());
        EXPECT_EQ(ReadWithZbar(picture), payload);
        EXPECT_EQ(SongShare::DecodeCardImage(png, error), payload) << error;
    }
}

TEST_F(ShareCard, IsAnOpaquePngWhoseModulesAreWholePixels) {
    const SharedSong song = SharedChart("Hi", 2);
    const std::string png = card->RenderPng(&song, error);
    // Width, height, eight bits, no alpha.
    EXPECT_EQ(png.substr(16, 10), std::string("\0\0\x03\x60\0\0\x04\x38\x08\x02", 10));
    EXPECT_EQ(card->qrImage->GetRect().Size(), Vec2(660));
    EXPECT_FLOAT_EQ(card->centerLogo->Size().x, 85.8f);
    EXPECT_FALSE(card->cardRoot->ActiveSelf());

    // Without the logo, pixels in the module colour come from modules alone.
    card->logoFraction = 0;
    const Bitmap picture = Render(SharedChart("A", 826));
    const auto dark = std::ranges::count(picture.pixels, card->moduleColor);
    // The 177 by 177 modules take 3 by 3 pixels each, and about half of them are dark.
    EXPECT_NEAR(dark, 177 * 177 * 9 / 2, 5000);
    // A remainder would mean that some module was drawn with part of its nine pixels.
    EXPECT_EQ(dark % 9, 0);
}

TEST_F(ShareCard, CutsItsPortraitFromTheMainCameraAndDoesWithoutOne) {
    const SharedSong song = SharedChart("Hi", 2);
    Render(song);
    EXPECT_FALSE(card->avatarGroup->ActiveSelf());

    // A blue view with a white bottom left quarter.
    auto& camera = NewObject("Camera").Add<Camera>();
    camera.isMain = true;
    camera.background = {0, 0, 1};
    auto& canvas = NewObject("View").Add<Canvas>();
    canvas.mode = Canvas::Mode::Camera;
    canvas.camera = camera;
    App::Picture(canvas.Object(), "Quarter", {}).GetRect().SetAnchors({0, 0}, {0.5f, 0.5f});

    card->avatarZoom = 0.45f;
    card->avatarCenter = {0.5f, 0.52f};
    Render(song);
    EXPECT_TRUE(card->avatarGroup->ActiveSelf());
    // The camera is borrowed to draw the portrait and must get its own target back.
    EXPECT_EQ(camera.target, nullptr);
    const Bitmap portrait = card->avatarImage->texture->Pixels();
    ASSERT_EQ(portrait.width, 230);
    const Color32 white{255, 255, 255}, blue{0, 0, 255};
    // The view's centre, where white meets blue, falls on the middle column of the 230, but ten
    // rows below the middle because avatarCenter.y is 0.52 and not 0.5.
    EXPECT_EQ(portrait.At(114, 125), white);
    EXPECT_EQ(portrait.At(115, 125), blue);
    EXPECT_EQ(portrait.At(114, 124), blue);
    // The portrait is round: this point lies about 120 pixels from the centre, outside the radius
    // of 115, while the one at the rim is half covered.
    EXPECT_EQ(portrait.At(30, 30).a, 0);
    EXPECT_EQ(portrait.At(0, 115).a, 127);

    card->avatarZoom = 0.01f;
    card->avatarCenter = {0, 0};
    Render(song);
    // A tiny zoom is held to a portrait of at least 16 pixels, and a centre on the view's corner
    // still shows the white quarter.
    EXPECT_EQ(card->avatarImage->texture->Width(), 16);
    EXPECT_EQ(card->avatarImage->texture->Pixels().At(8, 8), white);
}

TEST(CardImage, SaysWhyAFileHoldsNoSong) {
    const LogCapture log;
    const Bitmap blank(64, 64, {255, 255, 255});
    const std::string png = ImageFile::EncodePng(blank, ImageFile::Channels::Rgb);
    // These two declare more pixels than there is memory for; the PNG's header has its CRC right.
    std::string hugePng = png;
    // Replaces the 13 bytes of header data and the 4 of their CRC, which start at offset 16.
    hugePng.replace(16, 17, "\x00\x0D\xBB\xA0\x00\x0D\xBB\xA0\x08\x02\x00\x00\x00\x5F\xDF\x06\xD8",
                    17);
    std::string hugeJpeg = EncodeJpeg(blank, 75);
    // Past the frame marker, its length and the precision byte lie height and width, two bytes
    // each.
    hugeJpeg.replace(hugeJpeg.find("\xFF\xC0") + 5, 4, "\xF0\xF0\xF0\xF0");

    const std::pair<std::string, const char*> cases[] = {
        {"", "That image is empty."},
        {png.substr(0, png.size() / 2), "That file is not an image we can read."},
        {hugePng, "That file is not an image we can read."},
        {hugeJpeg, "That file is not an image we can read."},
        {png, "No share code found"}};
    for (const auto& [file, reason] : cases) {
        std::string error;
        EXPECT_THAT(SongShare::DecodeCardImage(file, error), testing::IsEmpty());
        EXPECT_THAT(error, testing::StartsWith(reason));
    }
    // Of the five cases only the blank picture can be read, so the search for a code runs and logs
    // once.
    EXPECT_EQ(log.Count("图片里没解出码:只找到 0 个"), 1);
}

}  // namespace
