// The title screen: play, the information panel, the music and sound switches, achievements and
// the social tab.
#include <cmath>
#include <memory>

#include "app/sfx.h"
#include "menus/button_ids.h"
#include "engine/button.h"
#include "menus/links_config.h"
#include "menus/menu.h"

namespace tov {

namespace {

constexpr float kCornerButton = 64;
constexpr float kTabWidth = 400, kTabHeight = 200;  // shown at 200 x 100
constexpr float kLinkSource = 84;
constexpr float kSocialRise = 60;
const eng::Color kYellow{1, 1, 0, 1};

// The right side of the social tab, 15 units inside the screen; the links' offsets are measured
// from here too.
float tabEdge(const Menu& m) { return m.right() - 15; }
// The tab shows 100 units high, so a centre 30 below the screen's bottom leaves its top 20 units
// visible. Opening raises it by kSocialRise, to 30 above the bottom.
float tabClosedY(const Menu& m) { return m.bottom() + 30; }

// Reads the switches from the record, so it has to run after a flip and before the buttons are
// made.
void pickSwitchImages(Menu& m) {
    const Record& state = m.app.state;
    m.musicImage = state.music ? "musicOn.png" : "musicOff.png";
    m.musicPressedImage = state.music ? "musicOnPressed.png" : "musicOffPressed.png";
    m.soundImage = state.sound ? "soundOn.png" : "soundOff.png";
    m.soundPressedImage = state.sound ? "soundOnPressed.png" : "soundOffPressed.png";
}

// A switch changes its look by being replaced in the same place and list slot.
void replaceSwitch(Menu& m, const std::string& id, const std::string& normal, const std::string& pressed) {
    // The slot is a reference, so assigning to it at the end updates menuButtons itself and keeps
    // the list order.
    for (auto& slot : m.menuButtons) {
        if (slot->id != id) continue;
        auto fresh = m.pinned(m.button(id, normal, pressed, kCornerButton, kCornerButton, slot->x, slot->y),
                              eng::EdgeX::Left, eng::EdgeY::Bottom);
        // Menu::button returns a disabled button, and no fade follows here to enable it.
        fresh->setEnabled(true);
        eng::Group* layer = slot->parent();
        // The child index is found before the old button leaves the layer; inserting at that index
        // afterwards keeps the drawing order.
        size_t at = 0;
        if (layer)
            while (at < layer->children().size() && layer->children()[at] != slot) ++at;
        slot->removeSelf();
        if (layer) layer->insert(at, fresh);
        slot = fresh;
        return;
    }
}

// The record flips first because both the sound call and the image choice depend on the new value;
// it is saved once the new button is in place.
void flipMusic(Menu& m) {
    Record& state = m.app.state;
    state.music = !state.music;
    if (state.music) loadSfx(m.app).musicOn();
    else loadSfx(m.app).musicOff();
    pickSwitchImages(m);
    replaceSwitch(m, menu_ids::kMusicButton, m.musicImage, m.musicPressedImage);
    m.app.save();
}

void flipSound(Menu& m) {
    Record& state = m.app.state;
    state.sound = !state.sound;
    pickSwitchImages(m);
    replaceSwitch(m, menu_ids::kSoundButton, m.soundImage, m.soundPressedImage);
    m.app.save();
}

// Returns null when the current screen has no such button, which callers check because a slide can
// finish after the buttons have changed.
std::shared_ptr<eng::Button> findButton(Menu& m, const std::string& id) {
    for (auto& b : m.menuButtons)
        if (b->id == id) return b;
    return nullptr;
}

// Info and rate are switched together, so neither takes a press while the panel slides.
void setInfoControls(Menu& m, bool on) {
    if (auto info = findButton(m, menu_ids::kInfo)) info->setEnabled(on);
    if (m.rateButton) m.rateButton->setEnabled(on);
}

// Also works when nothing is open, as buildTitle needs. Dropping rateButton stops enableButtons
// from reaching a removed button.
void removeInfoPieces(Menu& m) {
    for (auto& p : m.infoPieces) p->removeSelf();
    m.infoPieces.clear();
    m.rateButton.reset();
    m.infoOpen = false;
}

// A credits line keeps a margin from the panel's edges: a longer name is written smaller.
float fittedSize(const Menu& m, const std::string& text, float size, float x) {
    constexpr float kPanelWidth = 170, kMargin = 8;
    // The text is centred on x, so an offset costs room on both sides. With x = 23 the room is 170
    // - 2 * 31 = 108; a line measuring 144 at size 16 is then written at 12.
    const float room = kPanelWidth - 2 * (kMargin + std::abs(x));
    const float width = m.engine.textWidth(m.font, size, text);
    return width > room && width > 0 ? size * room / width : size;
}

void openInfo(Menu& m) {
    m.infoOpen = true;
    auto panel = eng::make<eng::RoundedRect>(170.0f, 360.0f);
    panel->fill.color = {0, 0, 0, 0.85f};
    // Goes in first so that the dark panel lies behind the text and the rate button.
    m.infoPieces.push_back(panel);
    struct Line {
        float y, size;
        std::string text;
        float x = 0;
    };
    const links::Credits& c = links::kCredits;
    // The title and version a little apart, so that the two lines never touch.
    for (const Line& l : {Line{-119, 20, "Tovarin"}, Line{-99, 15, links::kVersion},
                          Line{-75, 20, "Quillo Entertainment"}, Line{-35, 16, "Art & design - " + c.artAndDesign},
                          Line{-15, 16, "Programming - " + c.programming}, Line{5, 16, c.secondProgrammer, 23},
                          Line{35, 14, "Music - " + c.music}, Line{50, 14, c.musicTrack},
                          Line{68, 12, "Keys: arrows aim, Space strikes, P pauses"}})
        m.infoPieces.push_back(m.text(l.text, fittedSize(m, l.text, l.size, l.x), l.x, l.y, kYellow));
    m.rateButton = m.button(menu_ids::kRate, "rate.png", "ratePressed.png", 200, 64, 0, 92);
    // Listed as a piece as well, so that it is inserted and removed with the rest; rateButton is
    // kept for switching it on and off.
    m.infoPieces.push_back(m.rateButton);
    for (auto& p : m.infoPieces) m.infoPanel->insert(p);

    setInfoControls(m, false);
    // The panel is 170 wide and centred on x, so left - 85 hides it exactly and left + 85 sets it
    // flush with the screen edge.
    m.infoPanel->x = m.left() - 85;
    eng::TweenDef slide;
    slide.to.x = m.left() + 85;
    slide.time = 150;
    slide.onComplete = [&m] { setInfoControls(m, true); };
    m.tween(m.infoPanel, slide);
}

// Slides the panel out, then removes its pieces and runs `then`. The info button is still disabled
// at that point, so a caller that stays on the title must enable it again.
void closeInfo(Menu& m, double ms, std::function<void()> then) {
    setInfoControls(m, false);
    eng::TweenDef slide;
    slide.to.x = m.left() - 85;
    slide.time = ms;
    slide.onComplete = [&m, then = std::move(then)] {
        // Removal comes before the callback, so infoPieces is already empty when `then` runs.
        removeInfoPieces(m);
        if (then) then();
    };
    m.tween(m.infoPanel, slide);
}

void setSocialControls(Menu& m, bool on) {
    if (m.socialTab) m.socialTab->setEnabled(on);
    for (auto& l : m.socialLinks) l->setEnabled(on);
}

// Moves the tab and its links to one height in the same time, so they travel as one piece.
void moveSocial(Menu& m, float tabY, double ms, std::function<void()> then) {
    std::vector<eng::DisplayRef> movers;
    if (m.socialTab) movers.push_back(m.socialTab);
    for (auto& l : m.socialLinks) movers.push_back(l);
    for (size_t i = 0; i < movers.size(); ++i) {
        eng::TweenDef move;
        move.to.y = tabY;
        move.time = ms;
        // One mover carries the callback, so `then` runs once however many links there are. With
        // nothing to move it would not run at all.
        if (i == 0) move.onComplete = then;
        m.tween(movers[i], move);
    }
}

void openSocial(Menu& m) {
    m.socialOpen = true;
    m.socialTab->setEnabled(false);
    struct Link {
        const char* id;
        const char* image;
        const char* pressed;
        float dx;
    };
    for (const Link& l : {Link{menu_ids::kFacebook, "facebook.png", "facebookPressed.png", -171},
                          Link{menu_ids::kTwitter, "twitter.png", "twitterPressed.png", -124},
                          Link{menu_ids::kHomepage, "home.png", "homePressed.png", -76},
                          Link{menu_ids::kGoogle, "google.png", "googlePressed.png", -29}}) {
        // The links start at the tab's current height and rise with it. They are made disabled and
        // take presses once the slide has ended.
        auto b = m.pinned(m.button(l.id, l.image, l.pressed, kLinkSource, kLinkSource, tabEdge(m) + l.dx,
                                   m.socialTab->y),
                          eng::EdgeX::Right, eng::EdgeY::Bottom);
        m.socialLinks.push_back(b);
        m.socialLayer->insert(b);
    }
    moveSocial(m, tabClosedY(m) - kSocialRise, 200, [&m] { setSocialControls(m, true); });
}

void removeSocialLinks(Menu& m) {
    for (auto& l : m.socialLinks) l->removeSelf();
    m.socialLinks.clear();
    m.socialOpen = false;
}

// The counterpart of closeInfo: the tab is left disabled, and `then` runs after the links are
// gone, so the next press on the tab finds an empty list and opens it.
void closeSocial(Menu& m, double ms, std::function<void()> then) {
    setSocialControls(m, false);
    moveSocial(m, tabClosedY(m), ms, [&m, then = std::move(then)] {
        removeSocialLinks(m);
        if (then) then();
    });
}

void openLink(Menu& m, const std::string& id) {
    if (id == menu_ids::kFacebook) {
        // The page in the Facebook app where a phone has it; a desktop has no such app.
        const std::string p = m.engine.platformName();
        m.engine.openURL(p == "Android" || p == "iOS" ? links::kFacebookApp : links::kFacebookPage);
    } else if (id == menu_ids::kTwitter) {
        m.engine.openURL(links::kTwitterPage);
    } else if (id == menu_ids::kHomepage) {
        m.engine.openURL(links::kMakerHomePage);
    } else if (id == menu_ids::kGoogle) {
        m.engine.openURL(links::kGooglePage);
    }
}

}  // namespace

void buildTitle(Menu& m) {
    // Clears the previous screen and both panels first, so that returning here does not leave old
    // pieces behind or add a second set.
    m.removeScreen();
    removeInfoPieces(m);
    removeSocialLinks(m);
    m.infoPanel->x = m.left() - 85;
    m.setTiles("backgroundMenu.png");
    // Must come before the music and sound buttons, which take their images from these fields.
    pickSwitchImages(m);

    const float l = m.left(), b = m.bottom() - 19;
    m.menuButtons.push_back(m.button(menu_ids::kPlayButton, "play.png", "playPressed.png", 256, 112, 240, 190));
    m.menuButtons.push_back(m.button(menu_ids::kInfo, "info.png", "infoPressed.png", kCornerButton, kCornerButton, l + 19, b));
    m.menuButtons.push_back(
        m.button(menu_ids::kMusicButton, m.musicImage, m.musicPressedImage, kCornerButton, kCornerButton, l + 54, b));
    m.menuButtons.push_back(
        m.button(menu_ids::kSoundButton, m.soundImage, m.soundPressedImage, kCornerButton, kCornerButton, l + 89, b));
    m.menuButtons.push_back(m.button(menu_ids::kAchievement, "buttonAchievements.png", "buttonAchievementsPressed.png",
                                     kCornerButton, kCornerButton, l + 124, b));
    // The tab shows at half its source width, so a quarter of that width is the distance from its
    // centre to its right side.
    m.socialTab = m.button(menu_ids::kSocialButton, "socialTab.png", "socialTabPressed.png", kTabWidth, kTabHeight,
                           tabEdge(m) - kTabWidth / 4, tabClosedY(m));
    // Has to stay last in the list: the loop below pins the last button to the right edge and the
    // others to the left.
    m.menuButtons.push_back(m.socialTab);
    for (size_t i = 1; i < m.menuButtons.size(); ++i)  // all but play, in the middle
        m.pinned(m.menuButtons[i], i + 1 == m.menuButtons.size() ? eng::EdgeX::Right : eng::EdgeX::Left,
                 eng::EdgeY::Bottom);
    for (auto& button : m.menuButtons) m.buttonLayer->insert(button);

    auto logo = m.pinned(Menu::halfImage("logo.png", 649, 128, 240, m.top() + 45), eng::EdgeX::None, eng::EdgeY::Top);
    // The logo is listed so that removeScreen takes it away, but it sits in its own layer and does
    // not fade with the buttons.
    m.screenPieces.push_back(logo);
    m.logoLayer->insert(logo);
    m.engine.trace("menuScreen", {{"screen", screenName(MenuScreen::Title)}});

    m.buttonLayer->alpha = 0;
    eng::TweenDef in;
    in.to.alpha = 1;
    in.time = 150;
    // The buttons were made disabled, so presses count only once the fade-in is complete.
    in.onComplete = [&m] { m.enableButtons(true); };
    m.tween(m.buttonLayer, in);
}

// Starts the way out of the title: disables the buttons, closes what is open, then lets leaveFor
// fade and build `screen`.
void leaveTitle(Menu& m, MenuScreen screen, double fadeMsWithoutPanels) {
    m.enableButtons(false);
    // Set before the panels have closed, so from here on titlePress no longer treats presses as
    // the title's own.
    m.menuScreen = screen;
    // The fade-in and the panel slides carry this tag; cancelling them keeps an earlier slide from
    // competing with the closing ones started below.
    m.engine.tweens().cancelTag(Menu::kTag);

    // Whatever is open (or still moving) closes first; then the buttons fade and the screen changes.
    const bool info = !m.infoPieces.empty(), social = !m.socialLinks.empty();
    // The piece lists fill when a panel starts to open and empty after it has closed, so this also
    // catches a panel in mid-slide.
    if (!info && !social) {
        leaveFor(m, screen, fadeMsWithoutPanels);
        return;
    }
    // Both closings share this count. With both panels open it starts at 2; the first to finish
    // brings it to 1, and the second reaches 0 and changes the screen.
    auto pending = std::make_shared<int>((info ? 1 : 0) + (social ? 1 : 0));
    auto closed = [&m, screen, pending] {
        if (--*pending == 0) leaveFor(m, screen, 200);
    };
    if (info) closeInfo(m, 100, closed);
    if (social) closeSocial(m, 100, closed);
}

bool titlePress(Menu& m, const std::string& id) {
    // menuPress asks here first for every id, so on other screens this must decline at once.
    if (m.menuScreen != MenuScreen::Title) return false;
    if (id == menu_ids::kPlayButton) {
        leaveTitle(m, MenuScreen::Seasons, 100);
    } else if (id == menu_ids::kMusicButton) {
        flipMusic(m);
    } else if (id == menu_ids::kSoundButton) {
        flipSound(m);
    } else if (id == menu_ids::kInfo) {
        // The same button opens and closes the panel; since closeInfo leaves it disabled, the
        // callback enables it again.
        if (m.infoPieces.empty()) openInfo(m);
        else closeInfo(m, 150, [&m] {
                if (auto info = findButton(m, menu_ids::kInfo)) info->setEnabled(true);
            });
    } else if (id == menu_ids::kRate) {
        // On other platforms the press still counts as handled but does nothing.
        if (m.engine.platformName() == "Android") m.engine.openURL(links::kRateStorePage);
    } else if (id == menu_ids::kSocialButton) {
        if (m.socialLinks.empty()) openSocial(m);
        else closeSocial(m, 200, [&m] {
                // closeSocial disabled the tab, so it is enabled here for the next opening.
                if (m.socialTab) m.socialTab->setEnabled(true);
            });
    } else if (id == menu_ids::kFacebook || id == menu_ids::kTwitter || id == menu_ids::kHomepage || id == menu_ids::kGoogle) {
        openLink(m, id);
    } else {
        // menuPress then carries on and reaches openAchievements, which comes back through
        // leaveTitle.
        return false;  // "achievement": the common navigation press
    }
    return true;
}

}  // namespace tov
