// The achievements screen: twelve badges, earned or locked, and the "online" button that reports
// them to the game services and opens the services' own view.
#include "engine/button.h"
#include "menus/button_ids.h"
#include "engine/game_services.h"
#include "menus/menu.h"
#include "play/services.h"

namespace tov {

namespace {

// The back rule leads from these screens to the one the achievements screen was opened from.
MenuScreen backTargetFor(MenuScreen from) {
    switch (from) {
        case MenuScreen::Title: return MenuScreen::Seasons;
        case MenuScreen::Seasons: return MenuScreen::Cups;
        case MenuScreen::Cups: return MenuScreen::Holes;
        case MenuScreen::Holes: return MenuScreen::BackToHoles;
        case MenuScreen::OtherGames: return MenuScreen::BackToOtherGames;
        default: return MenuScreen::Seasons;
    }
}

}  // namespace

void buildAchievements(Menu& m) {
    // 1. The common achievements button becomes the "online" button; back stays.
    for (auto& b : m.menuButtons) {
        if (b->id != menu_ids::kAchievement) continue;
        b = m.pinned(m.button(menu_ids::kAchievement, "online.png", "onlinePressed.png", 64, 64, m.right() - 19,
                              m.bottom() - 19),
                     eng::EdgeX::Right, eng::EdgeY::Bottom);
    }
    m.onAchievementsScreen = true;
    // 2.
    m.setTiles("backgroundMenu.png");
    // 3.
    m.menuScreen = backTargetFor(m.achievementsFrom);
    // 4.
    m.menuSignedIn = false;
    m.achievementsPending = false;

    auto add = [&m](const eng::DisplayRef& piece) {
        m.screenPieces.push_back(piece);
        m.buttonLayer->insert(piece);
    };
    // 5.
    add(m.pinned(Menu::halfImage("achievements.png", 512, 105, 240, m.top() + 45), eng::EdgeX::None, eng::EdgeY::Top));
    // 6.
    for (int n = 1; n <= 12; ++n) {
        const std::string file =
            menu_ids::kAchievement + std::to_string(n) + (m.app.state.achievements[n - 1] ? "" : "Locked") + ".png";
        const float x = 75 + 66.0f * ((n - 1) % 6), y = n <= 6 ? 120.0f : 200.0f;
        auto badge = Menu::halfImage(file, 128, 128, x, y);
        badge->id = menu_ids::kAchievement + std::to_string(n);
        add(badge);
    }
    // 7.
    auto bar = eng::make<eng::RoundedRect>(460.0f, 30.0f, 10.0f);
    bar->x = 240;
    bar->y = 250;
    bar->fill.color = {0, 0, 0, 1};
    bar->stroke = {1, 0, 0, 1};
    bar->strokeWidth = 2;
    add(bar);
    // The words keep a margin of 12 from the bar's ends: written smaller where 18 would not leave it.
    const std::string words = "3-star all of the levels in each of the 12 cups to complete the achievements!";
    const float room = bar->width - 2 * 12, wide = m.engine.textWidth(m.font, 18, words);
    add(m.text(words, wide > room ? 18 * room / wide : 18, 240, 250, {1, 1, 1, 1}));
}

void startMenuSignIn(Menu& m) {
    services(m.app).signIn([&m](bool ok) {
        m.menuSignedIn = ok;
        if (!ok) {
            showSignInFailure(m.app);
            return;
        }
        if (m.achievementsPending) {
            m.achievementsPending = false;
            syncAchievements(m.app);
        }
    });
}

void onlinePress(Menu& m) {
    eng::GameServices& gs = services(m.app);
    if (m.engine.platformName() == "Android") {
        if (gs.isConnected()) {
            syncAchievements(m.app);
            return;
        }
        gs.login([&m, &gs](bool ok) {
            if (!ok) return;
            gs.requestLocalPlayer([&m](const std::string& alias) {
                m.app.state.playerName = alias;
                m.app.save();
                syncAchievements(m.app);
            });
        });
        return;
    }
    if (m.menuSignedIn) {
        syncAchievements(m.app);
        return;
    }
    m.achievementsPending = true;
    startMenuSignIn(m);
}

}  // namespace tov
