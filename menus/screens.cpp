// The menu scene's screen machinery and the screens that lead to a hole: the season list, the cup
// selection of a season and the grid of a cup's 18 holes; and the maker's other titles.
#include <array>

#include "app/config.h"
#include "menus/button_ids.h"
#include "engine/button.h"
#include "menus/links_config.h"
#include "menus/menu.h"
#include "menus/selection.h"

namespace tov {

namespace {

constexpr float kCornerButton = 64;  // back, achievements: 64 x 64 sources
const eng::Color kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

// The next button: the top-left corner of its 200 x 64 source at (screenRight - 168, screenBottom - 51),
// shown at half size about its centre.
void nextButton(Menu& m, const NextButton& next) {
    m.menuButtons.push_back(m.pinned(m.button(next.id, next.image, next.pressedImage, 200, 64,
                                              m.right() - 168 + 100, m.bottom() - 51 + 32),
                                     eng::EdgeX::Right, eng::EdgeY::Bottom));
}

void addPiece(Menu& m, const eng::DisplayRef& piece) {
    m.screenPieces.push_back(piece);
    m.buttonLayer->insert(piece);
}

void titleImage(Menu& m, const std::string& file, float height) {
    addPiece(m, m.pinned(Menu::halfImage(file, 512, height, 240, m.top() + 45), eng::EdgeX::None, eng::EdgeY::Top));
}

void buildSeasonList(Menu& m) {
    addPiece(m, m.pinned(Menu::halfImage("logo.png", 649, 128, 240, m.top() + 45), eng::EdgeX::None, eng::EdgeY::Top));
    struct Row {
        const char* id;
        const char* image;
        const char* pressed;
        float y;
    };
    for (const Row& r : {Row{menu_ids::kSeason1, "season1.png", "season1Pressed.png", 125},
                         Row{menu_ids::kSeason2, "season2.png", "season2Pressed.png", 179},
                         Row{"season3", "season3.png", "season3Pressed.png", 233},
                         Row{menu_ids::kOtherGames, "seasonQuillo.png", "seasonQuilloPressed.png", 287}})
        m.menuButtons.push_back(m.button(r.id, r.image, r.pressed, 512, 105, 240, r.y));
}

void buildCupSelect(Menu& m) {
    const Record& state = m.app.state;
    const int season = state.seasonSelected;
    titleImage(m, "season" + std::to_string(season) + ".png", 105);
    const std::array<eng::Vec2, 4> at = {{{140, 130}, {340, 130}, {140, 210}, {340, 210}}};
    const auto cups = cupButtonsOf(m.app.courses->rules(), season);
    for (size_t i = 0; i < cups.size(); ++i) {
        const CupButton& c = cups[i];
        const eng::Vec2 p = at[i];
        m.menuButtons.push_back(m.button(c.id, c.id, c.id, 360, 144, p.x, p.y));
        if (c.cup) {
            const auto d = digitNames(state.cups[*c.cup - 1], 2);
            addPiece(m, m.digit(d[0], p.x - 25, p.y + 13));
            addPiece(m, m.digit(d[1], p.x - 15, p.y + 13));
            addPiece(m, Menu::halfImage("slash81.png", 101, 47, p.x + 15, p.y + 12));
        } else {
            addPiece(m, Menu::halfImage("lockedComing.png", 178, 64, p.x, p.y + 13));
        }
    }
    // The season's total in the top-right corner.
    const auto corner = [&m](const eng::DisplayRef& piece) {
        addPiece(m, m.pinned(piece, eng::EdgeX::Right, eng::EdgeY::Top));
    };
    corner(Menu::halfImage("total.png", 81, 37, m.right() - 81, m.top() + 16));
    const auto d = digitNames(seasonTotal(state, season), 3);
    for (int i = 0; i < 3; ++i) corner(m.digit(d[i], m.right() - 52 + 10.0f * i, m.top() + 16));
    corner(Menu::halfImage("star.png", 47, 47, m.right() - 3 - 47 / 4.0f, m.top() + 3 + 47 / 4.0f));
    nextButton(m, seasonNextButton(season));
}

// Whether the course of hole n of the cup is among the courses that came with the game.
bool courseThere(const Menu& m, int cup, int n) {
    const int h = holeNumber(cup, n);
    return h >= 1 && h <= kCourseHoles && m.app.courses->source("level" + std::to_string(h)) != nullptr;
}

void buildHoleGrid(Menu& m) {
    const Record& state = m.app.state;
    const int cup = state.cupSelected;
    titleImage(m, cupTitleImage(m.app.courses->rules(), cup), 128);
    bool anyComingSoon = false;
    for (int n = 1; n <= 18; ++n) {
        const float x = 75 + 66.0f * ((n - 1) % 6), y = 110 + 66.0f * ((n - 1) / 6);
        const HoleLook look = holeLook(state, cup, n, courseThere(m, cup, n));
        anyComingSoon = anyComingSoon || look.comingSoon;
        m.menuButtons.push_back(m.button("level" + std::to_string(n), look.image, look.pressedImage, 120, 120, x, y));
        addPiece(m, m.text(std::to_string(n), 25, x, y, look.open ? kWhite : kBlack));
    }
    // Holes whose courses are still to come: the coming-soon plate below the grid says why they are shut.
    if (anyComingSoon)
        addPiece(m, m.pinned(Menu::halfImage("lockedComing.png", 178, 64, 240, m.bottom() - 19), eng::EdgeX::None,
                             eng::EdgeY::Bottom));
    const int total = cup >= 1 && cup <= 12 ? state.cups[cup - 1] : 0;
    const auto d = digitNames(total, 2);
    const auto corner = [&m](const eng::DisplayRef& piece) {
        addPiece(m, m.pinned(piece, eng::EdgeX::Right, eng::EdgeY::Top));
    };
    corner(m.digit(d[0], m.right() - 69, m.top() + 16));
    corner(m.digit(d[1], m.right() - 59, m.top() + 16));
    corner(Menu::halfImage("slash81.png", 101, 47, m.right() - 3 - 101 / 4.0f, m.top() + 3 + 47 / 4.0f));
    nextButton(m, cupNextButton(m.app.courses->rules(), cup));
}

void buildOtherGames(Menu& m) {
    titleImage(m, "seasonQuillo.png", 105);
    const std::array<float, 3> xs = {100, 240, 380};
    for (size_t i = 0; i < links::kOtherTitles.size(); ++i) {
        const links::OtherTitle& t = links::kOtherTitles[i];
        m.menuButtons.push_back(
            m.button("otherGame" + std::to_string(i + 1), t.image, t.pressedImage, 220, 220, xs[i], 170));
        addPiece(m, m.text(t.name, 27, xs[i], 90, kBlack));
    }
    const std::string line = "all of our games are free to play!";
    addPiece(m, m.text(line, 27, 240, 270, kBlack));
    // The game can not measure text, so the width comes from the font: this line in the narrow
    // game font averages a third of the size per character (299 units at size 27).
    const float lineWidth = 0.326f * 27 * static_cast<float>(line.size());
    auto bar = eng::make<eng::RoundedRect>(lineWidth + 10, 4.0f);
    bar->x = 240;
    bar->y = 285;
    bar->fill.color = kBlack;
    addPiece(m, bar);
}

void startHole(Menu& m, int n) {
    const int cup = m.app.state.cupSelected;
    // A locked hole, or one without its course yet: nothing happens, nothing is disabled.
    if (!holeOpen(m.app.state, cup, n, courseThere(m, cup, n))) return;
    m.enableButtons(false);
    m.app.state.level = holeNumber(cup, n);
    m.engine.trace("holeChosen", {{"hole", m.app.state.level}});
    m.engine.scenes().gotoScene(config::kGameScene, 100);
}

// The back button, by screen.
void back(Menu& m) {
    switch (m.menuScreen) {
        case MenuScreen::Seasons: leaveFor(m, MenuScreen::Title); break;
        case MenuScreen::Cups:
        case MenuScreen::OtherGames: leaveFor(m, MenuScreen::Seasons); break;
        case MenuScreen::Holes: leaveFor(m, MenuScreen::Cups); break;
        case MenuScreen::BackToOtherGames: leaveFor(m, MenuScreen::OtherGames); break;
        case MenuScreen::BackToHoles:
            m.setTiles("background" + std::to_string(m.app.state.cupSelected) + ".png");
            leaveFor(m, MenuScreen::Holes);
            break;
        default: m.enableButtons(true);
    }
}

void openAchievements(Menu& m) {
    m.achievementsFrom = m.menuScreen;
    if (m.menuScreen == MenuScreen::Title) leaveTitle(m, MenuScreen::Achievements, 200);
    else leaveFor(m, MenuScreen::Achievements);
}

// The "nextSeason" button leads to season 2's cups from season 1 only.
void nextSeason(Menu& m, int fromSeason) {
    if (fromSeason != 1) {
        m.enableButtons(true);
        return;
    }
    m.app.state.seasonSelected = 2;
    leaveFor(m, MenuScreen::Cups);
}

}  // namespace

void showScreen(Menu& m) {
    if (m.menuScreen == MenuScreen::Title) {
        buildTitle(m);
        return;
    }
    // 1.
    m.removeScreen();
    // 2.
    m.menuButtons.push_back(m.pinned(m.button(menu_ids::kBackButton, "buttonBack.png", "buttonBackPressed.png",
                                              kCornerButton, kCornerButton, m.left() + 19, m.bottom() - 19),
                                     eng::EdgeX::Left, eng::EdgeY::Bottom));
    m.menuButtons.push_back(m.pinned(m.button(menu_ids::kAchievement, "buttonAchievements.png",
                                              "buttonAchievementsPressed.png", kCornerButton, kCornerButton,
                                              m.left() + 54, m.bottom() - 19),
                                     eng::EdgeX::Left, eng::EdgeY::Bottom));
    // 3.
    const MenuScreen s = m.menuScreen;
    if (s == MenuScreen::Holes) m.setTiles("background" + std::to_string(m.app.state.cupSelected) + ".png");
    else m.setTiles("backgroundMenu.png");
    switch (s) {
        case MenuScreen::Seasons: buildSeasonList(m); break;
        case MenuScreen::Cups: buildCupSelect(m); break;
        case MenuScreen::Holes: buildHoleGrid(m); break;
        case MenuScreen::OtherGames: buildOtherGames(m); break;
        case MenuScreen::Achievements: buildAchievements(m); break;
        default: break;
    }
    // Buttons first, then the pieces that sit on them (hole numbers, totals).
    for (auto& b : m.menuButtons)
        if (!b->parent()) m.buttonLayer->insert(b);
    for (auto& p : m.screenPieces)
        if (p->parent() == m.buttonLayer.get()) p->toFront();
    m.engine.trace("menuScreen", {{"screen", screenName(m.onAchievementsScreen ? MenuScreen::Achievements : s)}});
    // 4.
    m.buttonLayer->alpha = 0;
    eng::TweenDef in;
    in.to.alpha = 1;
    in.time = 200;
    in.onComplete = [&m] { m.enableButtons(true); };
    m.tween(m.buttonLayer, in);
}

void leaveFor(Menu& m, MenuScreen screen, double fadeMs) {
    m.menuScreen = screen;
    eng::TweenDef out;
    out.to.alpha = 0;
    out.time = fadeMs;
    out.onComplete = [&m] { showScreen(m); };
    m.tween(m.buttonLayer, out);
}

void menuPress(Menu& m, const std::string& id) {
    Record& state = m.app.state;
    if (titlePress(m, id)) return;
    if (id.rfind("level", 0) == 0 && id.size() > 5 && m.menuScreen == MenuScreen::Holes) {
        startHole(m, std::stoi(id.substr(5)));
        return;
    }
    if (id == menu_ids::kAchievement && m.onAchievementsScreen) {
        onlinePress(m);  // does not disable the other buttons
        return;
    }
    if (id.rfind("otherGame", 0) == 0 && id != menu_ids::kOtherGames) {
        // On Android the first two open their store pages; elsewhere none does anything.
        const size_t i = static_cast<size_t>(std::stoi(id.substr(9))) - 1;
        if (m.engine.platformName() == "Android" && i < links::kOtherTitles.size() &&
            !links::kOtherTitles[i].storePage.empty())
            m.engine.openURL(links::kOtherTitles[i].storePage);
        return;
    }

    // Navigation: nothing more is pressed until the next screen is in, unless the press leads nowhere.
    m.enableButtons(false);
    if (id == menu_ids::kBackButton) back(m);
    else if (id == menu_ids::kAchievement) openAchievements(m);
    else if (id == menu_ids::kSeason1 || id == menu_ids::kSeason2) {
        state.seasonSelected = id == menu_ids::kSeason1 ? 1 : 2;
        leaveFor(m, MenuScreen::Cups);
    } else if (id == menu_ids::kOtherGames) leaveFor(m, MenuScreen::OtherGames);
    else if (const auto cup = cupOfButton(m.app.courses->rules(), id)) {
        state.cupSelected = *cup;
        leaveFor(m, MenuScreen::Holes);
    } else if (id == menu_ids::kNextSeason) {
        nextSeason(m, m.menuScreen == MenuScreen::Holes ? seasonOfCup(state.cupSelected) : state.seasonSelected);
    } else if (id == menu_ids::kNextCup && m.menuScreen == MenuScreen::Holes && m.app.courses->rules().nextCupOf(state.cupSelected)) {
        state.cupSelected = *m.app.courses->rules().nextCupOf(state.cupSelected);
        leaveFor(m, MenuScreen::Holes);
    } else {
        // season3, a coming-soon cup, "comingSoon": nothing changes.
        m.enableButtons(true);
    }
}

}  // namespace tov
