/*
 * Sets up the layers the menu scene draws into, and provides the factories and cleanup that the
 * screen builders share. Buttons made here start disabled and pass their id to menuPress; a
 * builder lists them in menuButtons, fades the button layer in, and then calls enableButtons.
 * removeScreen empties those lists before the next screen is built, while the tiles and backdrop
 * stay and change through setTiles.
 */
#include "menus/menu.h"

#include "app/background_tiles.h"
#include "app/config.h"
#include "engine/button.h"
#include "play/bodies.h"

namespace tov {

Menu::Menu(App& a, std::shared_ptr<eng::Group> view)
    : app(a), engine(a.engine), font(config::gameFontFor(a.engine.platformName())) {
    backgroundLayer = eng::make<eng::Group>();
    ballLayer = eng::make<eng::Group>();
    logoLayer = eng::make<eng::Group>();
    infoPanel = eng::make<eng::Container>(480.0f, 360.0f);
    buttonLayer = eng::make<eng::Group>();
    socialLayer = eng::make<eng::Group>();
    infoPanel->x = left() - 85;  // closed: off the left edge
    engine.edgePins().pin(infoPanel, eng::EdgeX::Left, eng::EdgeY::None);
    infoPanel->y = 160;
    // Insertion order is drawing order: the tiles go to the back, and the social links lie above
    // the buttons.
    for (const auto& layer : std::initializer_list<eng::DisplayRef>{backgroundLayer, ballLayer, logoLayer, infoPanel,
                                                                    buttonLayer, socialLayer})
        view->insert(layer);
}

eng::TweenId Menu::tween(const eng::DisplayRef& target, eng::TweenDef def) {
    // A caller's own tag is kept; an untagged tween gets kTag, which leaveTitle cancels as a
    // group.
    if (def.tag.empty()) def.tag = kTag;
    return engine.tweens().to(target, std::move(def));
}

std::shared_ptr<eng::Button> Menu::button(const std::string& id, const std::string& normal, const std::string& pressed,
                                          float width, float height, float x, float y) {
    // The callback holds this Menu's address, so the Menu must outlive its buttons and stay where
    // it is.
    auto b = std::make_shared<eng::Button>(id, normal, pressed, width, height,
                                           [this](eng::Button& pressedButton) { menuPress(*this, pressedButton.id); });
    b->x = x;
    b->y = y;
    b->xScale = b->yScale = 0.5f;
    b->setEnabled(false);
    return b;
}

std::shared_ptr<eng::Image> Menu::halfImage(const std::string& file, float width, float height, float x, float y) {
    return tov::halfImage(file, width, height, x, y);
}

std::shared_ptr<eng::Sprite> Menu::digit(const std::string& name, float x, float y) const {
    return halfDigit(app.sheets, name, x, y);
}

std::shared_ptr<eng::Text> Menu::text(const std::string& s, float size, float x, float y, eng::Color colour) const {
    auto t = eng::make<eng::Text>(s, font, size);
    t->x = x;
    t->y = y;
    t->color = colour;
    return t;
}

void Menu::enableButtons(bool on) {
    for (auto& b : menuButtons) b->setEnabled(on);
    if (rateButton) rateButton->setEnabled(on);
    for (auto& b : socialLinks) b->setEnabled(on);
}

// Three tiles, so that screens wider than 480 stay covered; the backdrop stays in front of them.
void Menu::setTiles(const std::string& file) {
    // The emptiness test matters for the first call; later calls with the same file keep the tiles
    // in place.
    if (file == tilesFile && !menuBackground.empty()) return;
    for (auto& t : menuBackground) t->removeSelf();
    menuBackground.clear();
    tilesFile = file;
    menuBackground = makeBackgroundTiles(engine, file);
    for (auto& tile : menuBackground) backgroundLayer->insert(tile);
    if (!backdrop) {
        // The 64 source pixels show as 32, so a centre 14 above the bottom edge puts the lower
        // side 2 units below it.
        backdrop = pinned(halfImage("backdrop.png", 960, 64, 240, bottom() + 2 - 16), eng::EdgeX::None,
                          eng::EdgeY::Bottom);
        backgroundLayer->insert(backdrop);
    }
    backdrop->toFront();
}

void Menu::removeScreen() {
    for (auto& b : menuButtons) b->removeSelf();
    menuButtons.clear();
    for (auto& p : screenPieces) p->removeSelf();
    screenPieces.clear();
    onAchievementsScreen = false;
}

}  // namespace tov
