// The menu scene driven through real taps from the splash on: the title screen and its switches,
// the season, cup and hole selection, the achievements screen and the game services' stand-in.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/config.h"
#include "engine/button.h"
#include "engine/game_services.h"
#include "menus/links_config.h"
#include "menus/main_menu.h"
#include "menus/selection.h"
#include "play/services.h"
#include "tests/support/test_game.h"

namespace tov {
namespace {

using test::findButton;
using test::TempDir;

std::string imageOf(const eng::Button& b) {
    return static_cast<const eng::Image&>(*b.children().at(0)).file;
}

// The game from its splash in a documents folder that outlives it, so that a test can start it again.
class MenuGame {
public:
    // With the courses that came with the game, unless the test brings its own.
    explicit MenuGame(const std::filesystem::path& dataDir, std::shared_ptr<const CourseLibrary> courses = nullptr) {
        Options o;
        o.headless = true;
        o.dataDir = dataDir;
        o.seed = 7;
        game_ = std::make_unique<Tovarin>(engineOptions(o, std::filesystem::path(TOVARIN_ASSETS_DIR)), std::nullopt,
                                          std::move(courses));
    }

    eng::Engine& engine() { return game_->engine(); }
    Record& state() { return game_->state(); }
    std::string sceneName() { return engine().scenes().currentName(); }
    MainMenu* scene() { return dynamic_cast<MainMenu*>(engine().scenes().current()); }
    Menu& menu() {
        if (!scene()) throw std::runtime_error("the menu scene is not showing");
        return scene()->menu();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().step();
    }
    // Frames until the menu scene shows a finished screen whose buttons all take presses.
    bool settle(int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (scene() && !engine().scenes().inTransition() && !menu().menuButtons.empty()) {
                bool ready = true;
                for (auto& b : menu().menuButtons) ready = ready && b->enabled();
                if (ready) return true;
            }
            engine().step();
        }
        return false;
    }
    void tapAt(eng::Vec2 p) {
        engine().injectTouch(eng::TouchPhase::Began, p.x, p.y);
        engine().step();
        engine().injectTouch(eng::TouchPhase::Ended, p.x, p.y);
        engine().step();
    }
    std::shared_ptr<eng::Button> button(const std::string& id) {
        auto* current = engine().scenes().current();
        return current ? findButton(*current->view(), id) : nullptr;
    }
    // A tap on the middle of the button (or on the part of the social tab that shows), which must
    // be the one the touch finds there.
    void press(const std::string& id) {
        auto b = button(id);
        ASSERT_TRUE(b) << "no button " << id << " on " << screenName(menu().menuScreen);
        eng::Vec2 p = b->worldTransform().apply({0, 0});
        if (p.y > engine().screen().screenBottom()) p.y = engine().screen().screenBottom() - 5;
        ASSERT_EQ(eng::buttonAt(std::static_pointer_cast<eng::Group>(engine().stage().shared_from_this()), p), b)
            << id << " is covered";
        tapAt(p);
    }
    void backKey() {
        engine().injectKey("back", eng::KeyPhase::Down);
        engine().injectKey("back", eng::KeyPhase::Up);
        engine().step();
    }
    std::vector<std::string> buttonIds() {
        std::vector<std::string> ids;
        for (auto& b : menu().menuButtons) ids.push_back(b->id);
        return ids;
    }
    // The digit sprites of the current screen, left to right within each row.
    std::vector<std::string> digitsAt(float y) {
        std::vector<std::pair<float, std::string>> found;
        for (auto& p : menu().screenPieces)
            if (auto* d = dynamic_cast<eng::Sprite*>(p.get()); d && std::abs(d->y - y) < 0.5f)
                found.push_back({d->x, d->sequence()});
        std::sort(found.begin(), found.end());
        std::vector<std::string> out;
        for (auto& f : found) out.push_back(f.second);
        return out;
    }

private:
    std::unique_ptr<Tovarin> game_;
};

// The courses of exactly these holes, each a closed box.
std::shared_ptr<const CourseLibrary> coursesOf(const std::vector<int>& holes) {
    std::vector<CourseSource> sources;
    for (int h : holes) sources.push_back(parseCourseSource(test::kHoleOneWalls, "level" + std::to_string(h)));
    return test::libraryWith(std::move(sources));
}

std::vector<int> holesFromTo(int first, int last) {
    std::vector<int> out;
    for (int h = first; h <= last; ++h) out.push_back(h);
    return out;
}

// Writes a record for the next start of the game in `dir`.
void saveRecord(const std::filesystem::path& dir, const Record& r) {
    RecordFile(dir).save(r, [](const std::string&) {});
}

// A game that starts from this record and is on its first menu screen.
std::unique_ptr<MenuGame> startWith(const TempDir& dir, const Record& r) {
    saveRecord(dir.path(), r);
    auto g = std::make_unique<MenuGame>(dir.path());
    EXPECT_TRUE(g->settle());
    return g;
}

// Rebuilds the current screen as `screen` (after the record was changed under it).
void rebuild(MenuGame& g, const std::string& screen) {
    g.menu().menuScreen = *screenNamed(screen);
    showScreen(g.menu());
    ASSERT_TRUE(g.settle());
}

TEST(MenuFlow, FromTheTitleToHoleOneAndFromItsPanelBackToTheGridOfTheCup) {
    TempDir dir("menus");
    MenuGame g(dir.path());
    ASSERT_TRUE(g.settle());
    EXPECT_EQ(screenName(g.menu().menuScreen), "menu");
    EXPECT_FALSE(g.state().firstStart);

    g.press("playButton");
    ASSERT_TRUE(g.settle());
    EXPECT_EQ(screenName(g.menu().menuScreen), "play");
    g.press("season1");
    ASSERT_TRUE(g.settle());
    EXPECT_EQ(screenName(g.menu().menuScreen), "cupSelect");
    g.press("buttonBeginner.png");
    ASSERT_TRUE(g.settle());
    EXPECT_EQ(screenName(g.menu().menuScreen), "levelSelect");
    EXPECT_EQ(g.menu().tilesFile, "background1.png");
    g.press("level1");
    g.frames(10);
    ASSERT_EQ(g.sceneName(), config::kGameScene);
    EXPECT_EQ(g.state().level, 1);
    EXPECT_EQ(g.engine().scenes().existing(), std::vector<std::string>{config::kGameScene});

    // A straight stroke at the hole (550 units a second), then the panel's list button.
    g.frames(5);
    g.engine().injectTouch(eng::TouchPhase::Began, 240, 150);
    g.frames(1);
    for (int i = 1; i <= 4; ++i) {
        g.engine().injectTouch(eng::TouchPhase::Moved, 240 - 13.75f * i, 150);
        g.frames(1);
    }
    g.engine().injectTouch(eng::TouchPhase::Ended, 185, 150);
    std::shared_ptr<eng::Button> list;
    for (int i = 0; i < 400 && !(list && list->enabled()); ++i) {
        g.frames(1);
        list = g.button("levelSelect");
    }
    ASSERT_TRUE(list && list->enabled()) << "the hole did not end";
    g.press("levelSelect");
    ASSERT_TRUE(g.settle());
    EXPECT_EQ(g.sceneName(), config::kMenuScene);
    EXPECT_EQ(screenName(g.menu().menuScreen), "levelSelect");
    EXPECT_EQ(g.menu().tilesFile, "background1.png");
    EXPECT_FALSE(g.state().fromGame);
    EXPECT_EQ(imageOf(*g.button("level2")), "level0stars.png");  // opened by the completed hole
    EXPECT_EQ(g.engine().scenes().existing(), std::vector<std::string>{config::kMenuScene});
}

// Sent to the background halfway through a screen change, the menus stay silent and half faded
// until they come back, then finish the change.
TEST(MenuFlow, SuspendedInAFadeTheMenusStandStillAndSilent) {
    TempDir dir("menus");
    MenuGame g(dir.path());
    ASSERT_TRUE(g.settle());
    g.press("playButton");
    g.frames(6);
    const float alpha = g.menu().buttonLayer->alpha;
    ASSERT_GT(alpha, 0.05f);
    ASSERT_LT(alpha, 0.95f);
    const std::string screen = screenName(g.menu().menuScreen);
    g.engine().injectSystem(eng::SystemEventType::Suspended);
    EXPECT_FLOAT_EQ(g.engine().audio().masterVolume(), 0);
    g.frames(120);
    EXPECT_EQ(g.menu().buttonLayer->alpha, alpha);
    EXPECT_EQ(screenName(g.menu().menuScreen), screen);
    g.engine().injectSystem(eng::SystemEventType::Resumed);
    EXPECT_FLOAT_EQ(g.engine().audio().masterVolume(), 1);
    ASSERT_TRUE(g.settle());
    EXPECT_EQ(screenName(g.menu().menuScreen), "play");
}

TEST(MenuFlow, TheBackKeyOnEveryMenuScreenAsksToQuitAndNeverGoesBack) {
    TempDir dir("menus");
    MenuGame g(dir.path());
    ASSERT_TRUE(g.settle());
    auto asksToQuit = [&](const std::string& where) {
        const std::string before = screenName(g.menu().menuScreen);
        g.backKey();
        EXPECT_EQ(g.engine().alertTitle(), "Quit?") << where;
        EXPECT_TRUE(g.engine().answerAlert(2)) << where;  // "No"
        g.frames(30);
        EXPECT_EQ(screenName(g.menu().menuScreen), before) << where;
        EXPECT_EQ(g.sceneName(), config::kMenuScene);
    };
    asksToQuit("title");
    for (const char* id : {"playButton", "season2", "buttonHexagon.png", "achievement"}) {
        g.press(id);
        ASSERT_TRUE(g.settle());
        asksToQuit(id);
    }
    g.press("backButton");  // the achievements screen leads back to the grid it came from
    ASSERT_TRUE(g.settle());
    EXPECT_EQ(screenName(g.menu().menuScreen), "levelSelect");
    for (const char* id : {"backButton", "backButton", "otherGames"}) {
        g.press(id);
        ASSERT_TRUE(g.settle());
    }
    EXPECT_EQ(screenName(g.menu().menuScreen), "otherGames");
    asksToQuit("other titles");

    g.backKey();
    g.engine().answerAlert(1);  // "Yes"
    EXPECT_TRUE(g.engine().exiting());
}

TEST(MenuFlow, MusicOffThenOnRestartsTheMusicAndTheSwitchesSurviveARestart) {
    TempDir dir("menus");
    {
        MenuGame g(dir.path());
        ASSERT_TRUE(g.settle());
        auto musicPlays = [&] {
            std::vector<eng::PlayedSound> plays;
            for (const auto& p : g.engine().audio().played())
                if (p.name == "bgMusic") plays.push_back(p);
            return plays;
        };
        ASSERT_EQ(musicPlays().size(), 1u);
        g.press("musicButton");
        EXPECT_FALSE(g.state().music);
        EXPECT_FALSE(g.engine().audio().isPlaying(1));
        EXPECT_EQ(imageOf(*g.button("musicButton")), "musicOff.png");
        EXPECT_TRUE(g.button("musicButton")->enabled());
        g.frames(30);
        g.press("musicButton");
        const auto plays = musicPlays();
        ASSERT_EQ(plays.size(), 2u);  // a new play from the beginning, not a resumed one
        EXPECT_EQ(plays[1].channel, 1);
        EXPECT_EQ(plays[1].loops, -1);
        EXPECT_EQ(imageOf(*g.button("musicButton")), "musicOn.png");

        g.press("musicButton");
        g.press("soundButton");
        EXPECT_EQ(imageOf(*g.button("soundButton")), "soundOff.png");
        // The app is killed: no exit event. The switches were saved when they were pressed.
    }
    MenuGame again(dir.path());
    ASSERT_TRUE(again.settle());
    EXPECT_FALSE(again.state().music);
    EXPECT_FALSE(again.state().sound);
    for (const auto& p : again.engine().audio().played()) EXPECT_NE(p.name, "bgMusic");
    EXPECT_EQ(imageOf(*again.button("musicButton")), "musicOff.png");
    EXPECT_EQ(imageOf(*again.button("soundButton")), "soundOff.png");
}

TEST(TitleScreen, PlayWithBothPanelsOpenClosesThemBeforeTheSeasonList) {
    TempDir dir("menus");
    MenuGame g(dir.path());
    ASSERT_TRUE(g.settle());
    g.press("info");
    g.frames(12);
    EXPECT_FLOAT_EQ(g.menu().infoPanel->x, g.menu().left() + 85);
    ASSERT_TRUE(g.menu().rateButton && g.menu().rateButton->enabled());
    g.press("socialButton");
    g.frames(15);
    ASSERT_EQ(g.menu().socialLinks.size(), 4u);
    EXPECT_TRUE(g.menu().socialLinks[2]->enabled());
    g.press("homepage");  // the links open the maker's pages; the tab stays open
    EXPECT_EQ(g.menu().socialLinks.size(), 4u);

    g.press("playButton");
    g.frames(7);  // the panels' closing moves are over, the buttons are fading
    EXPECT_FLOAT_EQ(g.menu().infoPanel->x, g.menu().left() - 85);
    EXPECT_TRUE(g.menu().infoPieces.empty());
    EXPECT_TRUE(g.menu().socialLinks.empty());
    EXPECT_EQ(screenName(g.menu().menuScreen), "play");
    ASSERT_TRUE(g.settle());
    EXPECT_TRUE(g.button("season1"));
    EXPECT_FALSE(g.button("socialButton"));
}

TEST(TitleScreen, DecorativeBallsFlyInBounceOnTheGroundAndFade) {
    TempDir dir("menus");
    MenuGame g(dir.path());
    ASSERT_TRUE(g.settle());
    g.frames(60);
    Menu& m = g.menu();
    ASSERT_GT(m.ballLayer->numChildren(), 2u);
    // Within 3.5 s of its launch a ball has gone; none falls through the ground meanwhile.
    for (int i = 0; i < 600; ++i) {
        g.frames(1);
        for (auto& b : m.ballLayer->children()) ASSERT_LT(b->y, m.bottom() + 24) << "frame " << i;
    }
    EXPECT_LE(m.ballLayer->numChildren(), 15u);
    EXPECT_EQ(m.world->bodyCount(), m.ballLayer->numChildren() + 1);  // the balls and the ground
}

TEST(Selection, AFreshRecordOpensTheFirstHoleOfEveryCupWithCourses) {
    TempDir dir("menus");
    MenuGame g(dir.path(), coursesOf(holesFromTo(1, 108)));
    ASSERT_TRUE(g.settle());
    for (int cup = 1; cup <= 6; ++cup) {
        g.state().cupSelected = cup;
        rebuild(g, "levelSelect");
        EXPECT_EQ(g.menu().tilesFile, "background" + std::to_string(cup) + ".png");
        for (int n = 1; n <= 18; ++n) {
            auto b = g.button("level" + std::to_string(n));
            ASSERT_TRUE(b);
            EXPECT_EQ(imageOf(*b), n == 1 ? "level0stars.png" : "levelLocked.png") << cup << "/" << n;
        }
        // The numbers on the buttons: white on the open hole, black on locked ones.
        int white = 0, black = 0;
        for (auto& p : g.menu().screenPieces)
            if (auto* t = dynamic_cast<eng::Text*>(p.get())) {
                const bool isWhite = t->color.r == 1 && t->color.g == 1;
                (isWhite ? white : black) += 1;
                EXPECT_EQ(isWhite, t->text == "1") << "cup " << cup << " hole " << t->text;
            }
        EXPECT_EQ(white, 1);
        EXPECT_EQ(black, 17);
        EXPECT_EQ(g.digitsAt(g.menu().top() + 16), (std::vector<std::string>{"0", "0"}));
        for (auto& p : g.menu().screenPieces) {
            if (auto* img = dynamic_cast<eng::Image*>(p.get())) {
                EXPECT_NE(img->file, "lockedComing.png") << cup;
            }
        }
    }
}

// Which holes show coming soon follows the course files there are, hole by hole, whatever the
// record says: here holes 1, 2, 4 and 19 have courses, and every hole of the record is open.
TEST(Selection, HolesWithoutTheirCourseShowLockedAsComingSoonAndDoNotStart) {
    TempDir dir("menus");
    Record r = firstStartRecord();
    for (auto& h : r.levelStats) h.locked = 0;
    r.hole(2).stars = 2;
    r.fromGame = true;
    saveRecord(dir.path(), r);
    MenuGame g(dir.path(), coursesOf({1, 2, 4, 19}));
    ASSERT_TRUE(g.settle());
    auto comingSoonPlates = [&] {
        int n = 0;
        for (auto& p : g.menu().screenPieces)
            if (auto* img = dynamic_cast<eng::Image*>(p.get())) n += img->file == "lockedComing.png";
        return n;
    };
    struct Case {
        int cup;
        std::vector<int> open;  // holes of the cup, 1..18
    };
    for (const Case& c : {Case{1, {1, 2, 4}}, Case{2, {1}}, Case{3, {}}}) {
        SCOPED_TRACE("cup " + std::to_string(c.cup));
        g.state().cupSelected = c.cup;
        rebuild(g, "levelSelect");
        for (int n = 1; n <= 18; ++n) {
            const bool open = std::find(c.open.begin(), c.open.end(), n) != c.open.end();
            const std::string want = !open ? "levelLocked.png" : n == 2 && c.cup == 1 ? "level2stars.png" : "level0stars.png";
            EXPECT_EQ(imageOf(*g.button("level" + std::to_string(n))), want) << n;
        }
        EXPECT_EQ(comingSoonPlates(), 1);
    }
    // A hole without its course takes no press: the grid stays, every button usable.
    g.press("level1");
    g.frames(20);
    EXPECT_EQ(g.sceneName(), config::kMenuScene);
    for (auto& b : g.menu().menuButtons) EXPECT_TRUE(b->enabled()) << b->id;
    // One with its course starts.
    g.state().cupSelected = 1;
    rebuild(g, "levelSelect");
    g.press("level4");
    g.frames(10);
    EXPECT_EQ(g.sceneName(), config::kGameScene);
    EXPECT_EQ(g.state().level, 4);
}

TEST(Selection, HoleButtonsFollowTheHoleRecord) {
    struct Case {
        int locked, stars;
        const char* image;
        const char* pressed;
    };
    const Case cases[] = {
        {0, 0, "level0stars.png", "level0starsPressed.png"}, {0, 1, "level1stars.png", "level1starsPressed.png"},
        {0, 2, "level2stars.png", "level2starsPressed.png"}, {0, 3, "level3stars.png", "level3starsPressed.png"},
        {0, 5, "level0stars.png", "level0starsPressed.png"}, {1, 3, "levelLocked.png", "levelLocked.png"},
    };
    Record r = firstStartRecord();
    for (const Case& c : cases) {
        r.hole(2) = {c.locked, c.stars, 4};
        const HoleLook look = holeLook(r, 1, 2, true);
        EXPECT_EQ(look.image, c.image) << c.locked << " " << c.stars;
        EXPECT_EQ(look.pressedImage, c.pressed);
        EXPECT_EQ(look.open, c.locked == 0);
        EXPECT_FALSE(look.comingSoon);
        // Without its course the same hole is coming soon, whatever its record.
        const HoleLook soon = holeLook(r, 1, 2, false);
        EXPECT_EQ(soon.image, "levelLocked.png");
        EXPECT_FALSE(soon.open);
        EXPECT_TRUE(soon.comingSoon);
    }
    // Hole n of cup c is hole 18 (c - 1) + n.
    r.hole(18 * 4 + 7) = {0, 1, 5};
    EXPECT_EQ(holeLook(r, 5, 7, true).image, "level1stars.png");
    EXPECT_EQ(holeLook(r, 5, 8, true).image, "levelLocked.png");
}

TEST(Selection, CupSelectionShowsEachCupsTotalAndTheSeasonTotalWithLeadingZeros) {
    TempDir dir("menus");
    Record r = firstStartRecord();
    r.cups[0] = 7, r.cups[1] = 54, r.cups[2] = 0, r.cups[3] = 19, r.cups[4] = 12, r.cups[5] = 34;
    r.season1Total = 42;
    r.season2Total = 46;
    auto g = startWith(dir, r);
    g->press("playButton");
    ASSERT_TRUE(g->settle());
    g->press("season1");
    ASSERT_TRUE(g->settle());
    Menu& m = g->menu();
    EXPECT_EQ(g->digitsAt(m.top() + 16), (std::vector<std::string>{"0", "4", "2"}));
    EXPECT_EQ(g->digitsAt(130 + 13), (std::vector<std::string>{"0", "7", "5", "4"}));
    EXPECT_EQ(g->digitsAt(210 + 13), (std::vector<std::string>{"0", "0", "1", "9"}));
    EXPECT_EQ(g->buttonIds(), (std::vector<std::string>{"backButton", "achievement", "buttonBeginner.png",
                                                        "buttonSpeed.png", "buttonBouncy.png",
                                                        "buttonCommunity.png", "nextSeason"}));
    g->press("nextSeason");
    ASSERT_TRUE(g->settle());
    EXPECT_EQ(g->state().seasonSelected, 2);
    EXPECT_EQ(g->digitsAt(m.top() + 16), (std::vector<std::string>{"0", "4", "6"}));
    EXPECT_EQ(g->digitsAt(130 + 13), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_TRUE(g->digitsAt(210 + 13).empty());  // coming soon: no totals
    int comingSoon = 0;
    for (auto& p : m.screenPieces)
        if (auto* img = dynamic_cast<eng::Image*>(p.get())) comingSoon += img->file == "lockedComing.png";
    EXPECT_EQ(comingSoon, 2);
    EXPECT_EQ(g->buttonIds().back(), "comingSoon");
    EXPECT_EQ(imageOf(*g->button("comingSoon")), "nextSeasonComing.png");

    EXPECT_EQ(digitNames(7, 3), (std::vector<std::string>{"0", "0", "7"}));
    EXPECT_EQ(digitNames(216, 3), (std::vector<std::string>{"2", "1", "6"}));
}

TEST(Selection, NextButtonsPerCupAndWhereTheyLead) {
    const std::pair<int, const char*> perCup[] = {{1, "nextCup"}, {2, "nextCup"}, {3, "nextCup"},
                                                  {4, "nextSeason"}, {5, "nextCup"}, {6, "comingSoon"}};
    const auto rules = HoleRules::load(std::filesystem::path(TOVARIN_SOURCE_DIR) / "courses");
    for (auto [cup, id] : perCup) EXPECT_EQ(cupNextButton(rules, cup).id, id) << cup;
    EXPECT_EQ(cupNextButton(rules, 6).image, "nextCupComing.png");

    TempDir dir("menus");
    Record r = firstStartRecord();
    r.cupSelected = 3;
    r.fromGame = true;  // straight onto the grid of cup 3
    auto g = startWith(dir, r);
    EXPECT_EQ(screenName(g->menu().menuScreen), "levelSelect");
    g->press("nextCup");
    ASSERT_TRUE(g->settle());
    EXPECT_EQ(g->state().cupSelected, 4);
    EXPECT_EQ(g->menu().tilesFile, "background4.png");
    g->press("nextSeason");
    ASSERT_TRUE(g->settle());
    EXPECT_EQ(screenName(g->menu().menuScreen), "cupSelect");
    EXPECT_EQ(g->state().seasonSelected, 2);
    g->press("buttonBeach.png");
    ASSERT_TRUE(g->settle());
    EXPECT_EQ(g->state().cupSelected, 6);
    EXPECT_EQ(imageOf(*g->button("comingSoon")), "nextCupComing.png");
    g->press("backButton");  // back from the grid: the cup selection of the season
    ASSERT_TRUE(g->settle());
    EXPECT_EQ(screenName(g->menu().menuScreen), "cupSelect");
    EXPECT_EQ(g->menu().tilesFile, "backgroundMenu.png");
}

TEST(Selection, PressesThatLeadNowhereLeaveTheScreenUsable) {
    TempDir dir("menus");
    Record r = firstStartRecord();
    r.seasonSelected = 2;
    auto g = startWith(dir, r);
    g->press("playButton");
    ASSERT_TRUE(g->settle());
    struct Case {
        const char* screen;
        const char* id;
    };
    for (const Case& c : {Case{"play", "season3"}, Case{"cupSelect", "buttonComingSoon.png"},
                          Case{"cupSelect", "comingSoon"}, Case{"levelSelect", "level2"}}) {
        if (screenName(g->menu().menuScreen) != c.screen) {
            if (std::string(c.screen) == "cupSelect") g->press("season2");
            else g->press("buttonHexagon.png");
            ASSERT_TRUE(g->settle());
        }
        ASSERT_EQ(screenName(g->menu().menuScreen), c.screen);
        g->press(c.id);
        g->frames(20);
        EXPECT_EQ(screenName(g->menu().menuScreen), c.screen) << c.id;
        EXPECT_EQ(g->sceneName(), config::kMenuScene) << c.id;
        for (auto& b : g->menu().menuButtons) EXPECT_TRUE(b->enabled()) << c.id << ": " << b->id;
    }
    g->press("backButton");  // and the screen still works
    ASSERT_TRUE(g->settle());
    EXPECT_EQ(screenName(g->menu().menuScreen), "cupSelect");
}

TEST(MenuEntry, FromThePlaySceneTheFlagsChooseTheGridOrTheAchievements) {
    struct Case {
        bool fromGame, toAch;
        const char* screen;
        bool achievements;
    };
    for (const Case& c : {Case{true, false, "levelSelect", false}, Case{true, true, "backToLevelSelect", true},
                          Case{false, true, "menu", false}}) {
        TempDir dir("menus");
        Record r = firstStartRecord();
        r.cupSelected = 5;
        r.seasonSelected = 1;
        r.fromGame = c.fromGame;
        r.toAch = c.toAch;
        auto g = startWith(dir, r);
        EXPECT_EQ(screenName(g->menu().menuScreen), c.screen);
        EXPECT_EQ(g->menu().onAchievementsScreen, c.achievements);
        EXPECT_FALSE(g->state().fromGame);
        EXPECT_FALSE(g->state().toAch);
        if (c.achievements) {
            EXPECT_EQ(g->menu().tilesFile, "backgroundMenu.png");
            g->press("backButton");
            ASSERT_TRUE(g->settle());
            EXPECT_EQ(screenName(g->menu().menuScreen), "levelSelect");
            EXPECT_EQ(g->menu().tilesFile, "background5.png");
        }
    }
}

TEST(AchievementsScreen, BadgesShowWhatIsEarnedAndBackReturnsWhereItWasOpened) {
    TempDir dir("menus");
    Record r = firstStartRecord();
    r.achievements[0] = r.achievements[5] = true;
    auto g = startWith(dir, r);
    // Opened from the title, back leads to the title.
    g->press("achievement");
    ASSERT_TRUE(g->settle());
    Menu& m = g->menu();
    EXPECT_TRUE(m.onAchievementsScreen);
    EXPECT_EQ(imageOf(*g->button("achievement")), "online.png");
    std::vector<std::string> badges;
    for (auto& p : m.screenPieces)
        if (auto* img = dynamic_cast<eng::Image*>(p.get()); img && img->id.rfind("achievement", 0) == 0)
            badges.push_back(img->file);
    ASSERT_EQ(badges.size(), 12u);
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(badges[n - 1], "achievement" + std::to_string(n) + (n == 1 || n == 6 ? "" : "Locked") + ".png");
    g->press("backButton");
    ASSERT_TRUE(g->settle());
    EXPECT_EQ(screenName(m.menuScreen), "menu");

    // From the season list and the other titles, back returns there.
    for (const char* from : {"play", "otherGames"}) {
        if (std::string(from) == "play") g->press("playButton");
        else g->press("otherGames");
        ASSERT_TRUE(g->settle());
        ASSERT_EQ(screenName(m.menuScreen), from);
        g->press("achievement");
        ASSERT_TRUE(g->settle());
        g->press("backButton");
        ASSERT_TRUE(g->settle());
        EXPECT_EQ(screenName(m.menuScreen), from);
    }
}

TEST(AchievementsScreen, TheEighteenthThreeStarHoleOfACupEarnsItsBadgeAndFiftyThreeStarsDoNot) {
    for (int seventeenth : {3, 2}) {
        // Holes 1 to 17 of cup 1 done with three stars (hole 17 with `seventeenth`); hole 18 next.
        auto g = test::TestGame::onCourse(18, test::kHoleOneWalls);
        for (int h = 1; h <= 17; ++h) g->state().hole(h) = {0, h == 17 ? seventeenth : 3, 2};
        g->drag(240, 150, 172, 150, 4);  // in at the first stroke
        std::shared_ptr<eng::Button> list;
        for (int i = 0; i < 300 && !(list && list->enabled()); ++i) {
            g->frames(1);
            list = findButton(*g->scene().view(), "levelSelect");
        }
        ASSERT_TRUE(list && list->enabled());
        const bool earned = seventeenth == 3;
        EXPECT_EQ(g->state().cups[0], earned ? 54 : 53);
        EXPECT_EQ(g->state().achievements[0], earned);
        EXPECT_EQ(eng::gameServices(g->engine()).unlocked(achievementIds[0]), earned);  // signed in: reported

        g->tap(list->x, list->y);
        for (int i = 0; i < 60 && g->sceneName() != config::kMenuScene; ++i) g->frames(1);
        g->frames(30);
        auto* menu = dynamic_cast<MainMenu*>(g->engine().scenes().current());
        ASSERT_TRUE(menu);
        auto ach = findButton(*menu->view(), "achievement");
        ASSERT_TRUE(ach && ach->enabled());
        g->tap(ach->x, ach->y);
        g->frames(40);
        std::string badge;
        for (auto& p : menu->menu().screenPieces)
            if (p->id == "achievement1") badge = static_cast<eng::Image&>(*p).file;
        EXPECT_EQ(badge, earned ? "achievement1.png" : "achievement1Locked.png");
    }
}

// --- game services -------------------------------------------------------------------------------

TEST(GameServices, OnlineReportsEarnedAchievementsShowsTheViewAndTakesBackCompletedOnes) {
    TempDir dir("menus");
    Record r = firstStartRecord();
    r.achievements[1] = true;
    auto g = startWith(dir, r);
    // The services already know achievement 3 (reported from another device, say).
    eng::GameServices& gs = services(g->menu().app);
    gs.signIn({});
    gs.unlock(achievementIds[2]);

    g->press("achievement");
    ASSERT_TRUE(g->settle());
    EXPECT_FALSE(g->menu().menuSignedIn);  // cleared by the screen: "online" signs in again
    g->press("achievement");               // the "online" button
    EXPECT_TRUE(gs.achievementsShowing());
    EXPECT_TRUE(gs.unlocked(achievementIds[1]));
    EXPECT_TRUE(g->state().achievements[2]);
    EXPECT_TRUE(g->menu().menuSignedIn);
    EXPECT_FALSE(g->menu().achievementsPending);

    // The view keeps the menu out of reach; the back key closes it without asking to quit.
    g->tapAt({19, g->menu().bottom() - 19});
    g->frames(20);
    EXPECT_TRUE(g->menu().onAchievementsScreen);
    g->backKey();
    EXPECT_FALSE(gs.achievementsShowing());
    EXPECT_FALSE(g->engine().alertOpen());
    // Its close button closes it too.
    g->press("achievement");
    ASSERT_TRUE(gs.achievementsShowing());
    g->tapAt({240, 294});
    EXPECT_FALSE(gs.achievementsShowing());

    // What the services hold lives in their own file.
    const auto saved = nlohmann::json::parse(test::readFile(dir.path() / eng::GameServices::kFileName));
    int unlocked = 0;
    for (const auto& a : saved["achievements"]) unlocked += a["unlocked"].get<bool>();
    EXPECT_EQ(unlocked, 2);
    EXPECT_EQ(saved["achievements"].size(), 12u);
}

TEST(GameServices, AFailedSignInShowsTheFailAlertAndOnlineTriesAgain) {
    TempDir dir("menus");
    MenuGame g(dir.path());
    eng::gameServices(g.engine()).setSignInFails(true);
    ASSERT_TRUE(g.settle());  // the splash is over: the menu signed in and failed
    EXPECT_EQ(g.engine().alertTitle(), "Fail");
    EXPECT_FALSE(g.menu().menuSignedIn);
    g.engine().answerAlert(1);

    g.press("achievement");
    ASSERT_TRUE(g.settle());
    g.press("achievement");  // online: not signed in, so a sign-in with the sync waiting on it
    EXPECT_EQ(g.engine().alertTitle(), "Fail");
    EXPECT_TRUE(g.menu().achievementsPending);
    EXPECT_FALSE(eng::gameServices(g.engine()).achievementsShowing());
    g.engine().answerAlert(1);

    eng::gameServices(g.engine()).setSignInFails(false);
    g.press("achievement");
    EXPECT_FALSE(g.engine().alertOpen());
    EXPECT_TRUE(eng::gameServices(g.engine()).achievementsShowing());
    EXPECT_FALSE(g.menu().achievementsPending);
}

TEST(GameServices, ThePlaySceneSignsInAsItStartsAndAFailureShowsTheAlert) {
    ::setenv("TOVARIN_SERVICES", "fail", 1);
    test::TestGame failing(1);
    ::unsetenv("TOVARIN_SERVICES");
    EXPECT_FALSE(failing.hole().servicesSignedIn);
    EXPECT_EQ(failing.engine().alertTitle(), "Fail");
    test::TestGame fine(1);
    EXPECT_TRUE(fine.hole().servicesSignedIn);
    EXPECT_FALSE(fine.engine().alertOpen());
}

TEST(GameServices, UnlocksSurviveANewStartAndNeedASignedInPlayer) {
    TempDir dir("services");
    eng::EngineOptions o;
    o.headless = true;
    o.dataDir = dir.path();
    {
        eng::Engine e(o);
        eng::GameServices& gs = eng::gameServices(e);
        gs.registerAchievements({{"a", "A", "first"}, {"b", "B", "second"}});
        gs.unlock("a");
        EXPECT_FALSE(gs.unlocked("a"));  // nobody signed in
        gs.signIn({});
        gs.unlock("b");
        EXPECT_FALSE(std::filesystem::exists(gs.file().string() + ".tmp"));
    }
    eng::Engine e(o);
    eng::GameServices& gs = eng::gameServices(e);
    EXPECT_FALSE(gs.isConnected());  // a new run signs in again
    EXPECT_FALSE(gs.unlocked("a"));
    EXPECT_TRUE(gs.unlocked("b"));
    ASSERT_EQ(gs.catalogue().size(), 2u);
    EXPECT_EQ(gs.catalogue()[1].description, "second");
    std::vector<eng::AchievementProgress> loaded;
    gs.loadAchievements([&](const auto& list) { loaded = list; });
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_TRUE(loaded[1].completed);

    // A damaged file starts the services afresh.
    test::writeFile(gs.file(), "{ not json");
    eng::Engine third(o);
    EXPECT_TRUE(eng::gameServices(third).catalogue().empty());
}


// What only Android does: the store pages (rate, the maker's other titles), the Facebook app's
// link, and signing in to the game services only when asked to rather than at the start.
TEST(Platforms, TheStorePagesOpenAndTheSignInWaitsOnAndroidOnly) {
    const std::string otherTitle = links::kOtherTitles[0].storePage;
    struct Case {
        const char* platform;
        std::vector<std::string> urls;
        bool signsInAtStart;
    } cases[] = {
        {"Linux", {links::kFacebookPage}, true},
        {"Android", {links::kRateStorePage, links::kFacebookApp, otherTitle}, false},
    };
    for (const Case& c : cases) {
        test::MenuRun g(960, 640, c.platform);
        ASSERT_TRUE(g.settle()) << c.platform;
        EXPECT_EQ(!g.trace("servicesSignIn").empty(), c.signsInAtStart) << c.platform;
        g.press("info");
        for (int i = 0; i < 60; ++i) g.engine().step();
        g.press("rate");
        g.press("info");
        ASSERT_TRUE(g.settle());
        g.press("socialButton");
        for (int i = 0; i < 60; ++i) g.engine().step();
        g.press("facebook");
        for (const char* id : {"playButton", "otherGames"}) {
            g.press(id);
            ASSERT_TRUE(g.settle()) << id;
        }
        g.press("otherGame1");
        std::vector<std::string> urls;
        for (const auto& e : g.trace("urlOpened")) urls.push_back(e["url"]);
        EXPECT_EQ(urls, c.urls) << c.platform;
    }
}

}  // namespace
}  // namespace tov
