/*
 * Connects the game's record and alerts to the game services. Every use goes through `services`,
 * which brings the catalogue and the view font up to date before handing the services out.
 * Achievement numbers run from 1 to 12 here and are turned into identifiers through
 * `achievementIds`.
 */
#include "play/services.h"

#include "app/config.h"
#include "engine/game_services.h"
#include "play/play.h"

namespace tov {

namespace {

std::vector<eng::AchievementInfo> catalogue(const HoleRules& rules) {
    // The cups with courses have names; the later ones have none yet.
    std::vector<eng::AchievementInfo> list;
    for (int n = 1; n <= 12; ++n) {
        // A null result selects the fallback wording: for cup 9 the title becomes "Cup 9 Master"
        // and the description ends in "of cup 9".
        const CupRules* c = rules.cup(n);
        const std::string cup = c ? c->name : "Cup " + std::to_string(n);
        const std::string where = c ? "the " + cup + " cup" : "cup " + std::to_string(n);
        list.push_back({achievementIds[n - 1], cup + " Master", "Three-star all 18 holes of " + where});
    }
    return list;
}

bool sameCatalogue(const std::vector<eng::AchievementInfo>& a, const std::vector<eng::AchievementInfo>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].title != b[i].title || a[i].description != b[i].description) return false;
    return true;
}

}  // namespace

eng::GameServices& services(App& app) {
    eng::GameServices& gs = eng::gameServices(app.engine);
    const auto ours = catalogue(app.courses->rules());
    // Registering only when the lists differ lets this function be called before each use without
    // registering the same catalogue again. The order of the entries counts in the comparison.
    if (!sameCatalogue(gs.catalogue(), ours)) gs.registerAchievements(ours);
    gs.setViewFont(config::gameFontFor(app.engine.platformName()));
    return gs;
}

void showSignInFailure(App& app) {
    if (app.engine.alertOpen()) return;  // one alert at a time
    app.engine.showAlert("Fail", "User is not logged into Game Center", {"OK"}, [](int) {});
}

void startServicesSignIn(Play& play) {
    services(play.app).signIn([&play](bool ok) {
        play.s.servicesSignedIn = ok;
        if (!ok) showSignInFailure(play.app);
    });
}

void unlockAchievement(Play& play, int n) {
    // Guards the array index below, so a number outside the range is neither traced nor reported.
    if (n < 1 || n > 12) return;
    play.engine.trace("achievementReported", {{"achievement", n}});
    services(play.app).unlock(achievementIds[n - 1]);
}

void syncAchievements(App& app) {
    eng::GameServices& gs = services(app);
    Record& state = app.state;
    // Local achievements are reported before the list is loaded. The callback only ever sets
    // flags, so an achievement earned here stays earned even if the services do not list it as
    // completed.
    for (int n = 1; n <= 12; ++n)
        if (state.achievements[n - 1]) gs.unlock(achievementIds[n - 1]);
    gs.showAchievements();
    gs.loadAchievements([&state](const std::vector<eng::AchievementProgress>& list) {
        for (const eng::AchievementProgress& p : list) {
            if (!p.completed) continue;
            for (int n = 1; n <= 12; ++n)
                if (p.id == achievementIds[n - 1]) state.achievements[n - 1] = true;
        }
    });
}

}  // namespace tov
