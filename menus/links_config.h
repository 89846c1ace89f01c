#pragma once
// Settings of the menus that point outside the game: the pages the social links open, the store
// entries, the maker's other titles, and the names in the credits. Every address here is a
// placeholder on the project's home page until the real pages exist; change them here and only here.
#include <array>
#include <string>

namespace tov::links {

// The project's home page: every default below lives under it.
inline const std::string kHomePage = "https://tovarin.example/";

// The game's own page in the Android app store ("rate" on the information panel; Android only).
inline const std::string kRateStorePage = kHomePage + "store/android/tovarin";

// The social tab. "facebook" tries the page in the Facebook app first and falls back to the web page.
inline const std::string kFacebookApp = "fb://page/tovarin";
inline const std::string kFacebookPage = kHomePage + "facebook";
inline const std::string kTwitterPage = kHomePage + "twitter";
inline const std::string kMakerHomePage = kHomePage;
inline const std::string kGooglePage = kHomePage + "google";

// The maker's other titles on the "otherGames" screen: name above the button, the button's images
// and the title's page in the Android app store (opened on Android only; an empty page does nothing).
struct OtherTitle {
    std::string name;
    std::string image, pressedImage;
    std::string storePage;
};
inline const std::array<OtherTitle, 3> kOtherTitles = {{
    {"Paper Plane", "otherGame1.png", "otherGame1Pressed.png", kHomePage + "store/android/paper-plane"},
    {"Little Fish", "otherGame2.png", "otherGame2Pressed.png", kHomePage + "store/android/little-fish"},
    {"", "otherGame3.png", "otherGame3Pressed.png", ""},
}};

// The information panel's credits.
struct Credits {
    std::string artAndDesign, programming, secondProgrammer, music, musicTrack;
};
inline const Credits kCredits = {
    "The Tovarin team",
    "The Tovarin team",
    "and friends",
    "The Tovarin team",
    "Tovarin Theme (made in-house)",
};
inline const std::string kVersion = "v1.2";

}  // namespace tov::links
