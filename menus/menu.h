#pragma once
// The context every part of the menu scene works in: the app, the scene's physics world, its
// layers, the current screen with its buttons and pieces, and the panels of the title screen.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "menus/menu_screen.h"

namespace tov {

class Menu {
public:
    Menu(App& app, std::shared_ptr<eng::Group> view);

    App& app;
    eng::Engine& engine;
    std::shared_ptr<eng::PhysicsWorld> world;  // gravity 9 m/s^2 downward: the decorative balls
    std::string font;                          // gameFont

    // --- layers, bottom to top
    std::shared_ptr<eng::Group> backgroundLayer, ballLayer, logoLayer;
    std::shared_ptr<eng::Container> infoPanel;
    std::shared_ptr<eng::Group> buttonLayer, socialLayer;

    // --- the common background
    std::vector<std::shared_ptr<eng::Image>> menuBackground;  // three tiles
    std::string tilesFile;
    std::shared_ptr<eng::Image> backdrop;
    std::shared_ptr<eng::Group> ground;
    std::shared_ptr<eng::Body> groundBody;

    // --- the current screen
    MenuScreen menuScreen = MenuScreen::Title;
    MenuScreen achievementsFrom = MenuScreen::Title;  // the screen the achievements screen was opened from
    bool onAchievementsScreen = false;      // its "achievement" button is the "online" button
    std::vector<std::shared_ptr<eng::Button>> menuButtons;
    std::vector<eng::DisplayRef> screenPieces;

    // --- the title screen's panels
    bool infoOpen = false, socialOpen = false;
    std::vector<eng::DisplayRef> infoPieces;
    std::shared_ptr<eng::Button> rateButton;
    std::shared_ptr<eng::Button> socialTab;
    std::vector<std::shared_ptr<eng::Button>> socialLinks;

    // --- settings images, picked from the record when the scene is made
    std::string musicImage, musicPressedImage, soundImage, soundPressedImage;

    // --- scene state
    bool quitEnabled = false;
    bool menuSignedIn = false, achievementsPending = false;
    std::optional<eng::TimerId> ballTimer;

    float left() const { return engine.screen().screenLeft(); }
    float right() const { return engine.screen().screenRight(); }
    float top() const { return engine.screen().screenTop(); }
    float bottom() const { return engine.screen().screenBottom(); }

    // Every tween of the menu's screens and panels carries this tag, the decorative balls' fades
    // kBallTag (so that leaving the title screen lets the balls fade out as usual).
    static constexpr const char* kTag = "menu";
    static constexpr const char* kBallTag = "menuBall";
    eng::TweenId tween(const eng::DisplayRef& target, eng::TweenDef def);

    // A button of `width` x `height` source pixels shown at half size, centred at (x, y), disabled,
    // whose press goes to the menu's press handler.
    std::shared_ptr<eng::Button> button(const std::string& id, const std::string& normal, const std::string& pressed,
                                        float width, float height, float x, float y);
    // An image shown at half its source size, centred at (x, y).
    static std::shared_ptr<eng::Image> halfImage(const std::string& file, float width, float height, float x, float y);
    // A digit-sheet sprite ("0".."9", "null") at half size.
    std::shared_ptr<eng::Sprite> digit(const std::string& name, float x, float y) const;
    std::shared_ptr<eng::Text> text(const std::string& s, float size, float x, float y, eng::Color colour) const;

    // Keeps a piece placed from the visible edges at them when the window changes size.
    template <typename T>
    std::shared_ptr<T> pinned(std::shared_ptr<T> piece, eng::EdgeX x, eng::EdgeY y) {
        engine.edgePins().pin(piece, x, y);
        return piece;
    }

    void enableButtons(bool on);  // menuButtons, the rate button and the social links
    void setTiles(const std::string& file);
    void removeScreen();          // every button and piece of the current screen
};

// --- screens (screens.cpp) ---------------------------------------------------------------------
// Builds the screen named by menuScreen.
void showScreen(Menu& menu);
// Sets menuScreen, fades the button layer out over fadeMs, then builds the screen.
void leaveFor(Menu& menu, MenuScreen screen, double fadeMs = 200);
// The press handler of every menu button, by id.
void menuPress(Menu& menu, const std::string& id);

// --- title screen (title_screen.cpp) -------------------------------------------------------------
void buildTitle(Menu& menu);
// The title's own presses; false if the id is not one of them.
bool titlePress(Menu& menu, const std::string& id);
// "playButton" and "achievement" on the title: panels close first, then `screen` is built.
void leaveTitle(Menu& menu, MenuScreen screen, double fadeMsWithoutPanels);

// --- achievements screen (achievements_screen.cpp) ---------------------------------------------
void buildAchievements(Menu& menu);
void onlinePress(Menu& menu);
// The menu scene's Game Center sign-in (at creation and on resume).
void startMenuSignIn(Menu& menu);

}  // namespace tov
