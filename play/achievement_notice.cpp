/*
 * Builds one group centred on its own origin, with a plate, a badge and two texts, and puts it on
 * the play screen's overlay layer. The words are measured first, because the plate's width and the
 * x of badge and texts follow from them. A delayed fade then removes the group, so the caller gets
 * no handle to it.
 */
#include "play/achievement_notice.h"

#include <algorithm>

#include "app/config.h"
#include "engine/game_services.h"
#include "play/play.h"
#include "play/services.h"

namespace tov {

void showAchievementNotice(Play& play, int n) {
    if (n < 1 || n > 12) return;
    eng::Engine& engine = play.engine;
    const auto& catalogue = services(play.app).catalogue();
    // Achievements count from 1 and the catalogue from 0, so number 3 is entry 2. A catalogue too
    // short for n gives an empty title, and the notice still shows.
    const std::string title = static_cast<size_t>(n) <= catalogue.size() ? catalogue[n - 1].title : "";
    const std::string font = config::gameFontFor(engine.platformName());
    constexpr float kHeading = 13, kTitle = 20, kBadge = 40, kMargin = 12;

    // As wide as its words need, with the margin on every side.
    const float words = std::max(engine.textWidth(font, kHeading, "Achievement unlocked"),
                                 engine.textWidth(font, kTitle, title));
    const float width = kMargin + kBadge + 10 + words + kMargin, height = kBadge + 2 * 8;

    auto notice = eng::make<eng::Group>();
    notice->id = "achievementNotice";
    notice->x = 240;
    notice->y = 6 + height / 2;
    auto plate = eng::make<eng::RoundedRect>(width, height, 10.0f);
    plate->fill.color = {0.14f, 0.2f, 0.32f, 0.95f};
    plate->fill.gradientTo = eng::Color{0.08f, 0.12f, 0.2f, 0.95f};
    plate->stroke = {1, 0.84f, 0.2f, 1};
    plate->strokeWidth = 2;
    notice->insert(plate);
    // The badge as the achievements screen shows it: its 128-pixel source at the badge's size.
    auto badge = eng::make<eng::Image>("achievement" + std::to_string(n) + ".png", 128.0f, 128.0f);
    badge->xScale = badge->yScale = kBadge / 128;
    badge->x = -width / 2 + kMargin + kBadge / 2;
    notice->insert(badge);
    // With words 126 wide the plate is 200 wide: the text starts at -100 + 12 + 40 + 10 = -38 and
    // ends at 88, one margin short of the right edge.
    const float textX = -width / 2 + kMargin + kBadge + 10;
    auto heading = eng::make<eng::Text>("Achievement unlocked", font, kHeading);
    heading->anchorX = 0;
    heading->x = textX;
    heading->y = -9;
    heading->color = {1, 0.84f, 0.2f, 1};
    notice->insert(heading);
    auto name = eng::make<eng::Text>(title, font, kTitle);
    name->anchorX = 0;
    name->x = textX;
    name->y = 8;
    notice->insert(name);

    // Below the top of the visible screen, wherever the window puts it.
    notice->y += engine.screen().screenTop();
    play.s.overlayLayer->insert(notice);
    engine.edgePins().pin(notice, eng::EdgeX::None, eng::EdgeY::Top);

    eng::TweenDef fade;
    fade.to.alpha = 0;
    fade.delay = kNoticeMs;
    fade.time = 400;
    // The weak pointer keeps the callback from owning the notice; if the group is already gone
    // when the fade ends, nothing is removed.
    fade.onComplete = [weak = std::weak_ptr<eng::Group>(notice)] {
        if (auto g = weak.lock()) g->removeSelf();
    };
    engine.tweens().to(notice, fade);
    engine.trace("achievementShown", {{"achievement", n}, {"title", title}});
}

}  // namespace tov
