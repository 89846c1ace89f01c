/*
 * Keeps the player's achievements and a local sign-in state in memory, mirrors them to a JSON
 * file, and shows them in an overlay. The constructor reads the file; registering a catalogue or
 * unlocking something new writes it again in full. Unlocking and asking for the player do nothing
 * until a sign-in has succeeded. The catalogue and the unlocked ids are separate lists joined by
 * id, so an id can be unlocked without being registered. The overlay is a snapshot built when it
 * opens, and closing it takes away both its group and its key listener.
 */
#include "engine/game_services.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/button.h"
#include "engine/engine.h"

namespace eng {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// An unset variable gives null and counts as no failure; only the exact value "fail" turns sign-in
// off.
bool failFromEnvironment() {
    const char* v = std::getenv("TOVARIN_SERVICES");
    return v && std::string(v) == "fail";
}

// A button drawn from shapes instead of image files (the view has no art of its own).
std::shared_ptr<Button> drawnButton(const std::string& id, const std::string& label, const std::string& font,
                                    float width, float height, Button::Press onPress) {
    auto b = std::make_shared<Button>(id, "", "", width, height, std::move(onPress));
    b->clear();  // no images: only the shapes below
    auto face = make<RoundedRect>(width, height, 6.0f);
    face->fill.color = {0.18f, 0.55f, 0.95f, 1};
    face->stroke = {1, 1, 1, 1};
    face->strokeWidth = 1.5f;
    // The face goes in before the label so that the label is drawn over it.
    b->insert(face);
    if (!label.empty()) {
        auto t = make<Text>(label, font, height * 0.7f);
        b->insert(t);
    }
    return b;
}

// The anchor decides which part of the text sits at x: 0 its left end, 0.5 its middle, 1 its right
// end. The rows of the view use 0 for titles and 1 for the state column.
std::shared_ptr<Text> text(const std::string& s, const std::string& font, float size, float x, float y,
                           Color colour, float anchorX = 0.5f) {
    auto t = make<Text>(s, font, size);
    t->x = x;
    t->y = y;
    t->color = colour;
    t->anchorX = anchorX;
    return t;
}

}  // namespace

GameServices::GameServices(Engine& engine)
    : engine_(engine), file_(engine.documentsDir() / kFileName), failSignIn_(failFromEnvironment()) {
    // The map is sorted by name, so this takes the alphabetically first font, whatever order they
    // were added in. With no fonts the name stays empty until setViewFont is called.
    if (!engine.options().fonts.empty()) font_ = engine.options().fonts.begin()->first;
    load();
}

// The engine may already be gone: nothing here touches it.
GameServices::~GameServices() = default;

void GameServices::load() {
    if (engine_.options().documentsInMemory) return;
    std::ifstream in(file_, std::ios::binary);
    // A missing file is the normal first run: the lists stay empty and nothing is reported.
    if (!in) return;
    try {
        const json j = json::parse(in);
        if (j.contains("player") && j["player"].is_string()) alias_ = j["player"].get<std::string>();
        // A value of the wrong type throws just as broken syntax does, so both end in the catch
        // below.
        for (const json& a : j.value("achievements", json::array())) {
            AchievementInfo info{a.value("id", ""), a.value("title", ""), a.value("description", "")};
            if (info.id.empty()) continue;
            // The id is copied before info is moved into the catalogue. An entry without a title,
            // such as one with only an id and "unlocked": true, goes into the unlocked list alone;
            // save() writes such entries for ids outside the catalogue.
            if (a.value("unlocked", false)) unlocked_.push_back(info.id);
            if (!info.title.empty()) catalogue_.push_back(std::move(info));
        }
    } catch (const std::exception&) {
        // A damaged file starts the services afresh; the game's own record is not affected.
        engine_.console("Game services: " + file_.filename().string() + " is damaged, starting afresh");
        // Entries read before the error are already in the lists, so both are emptied rather than
        // left half filled.
        catalogue_.clear();
        unlocked_.clear();
    }
}

void GameServices::save() const {
    if (engine_.options().documentsInMemory) return;  // the members are the whole state then
    json list = json::array();
    for (const AchievementInfo& a : catalogue_)
        list.push_back({{"id", a.id}, {"title", a.title}, {"description", a.description}, {"unlocked", unlocked(a.id)}});
    // Unlocked ids that the current catalogue lacks are written too, so an achievement earned
    // under another catalogue is not lost by saving.
    for (const std::string& id : unlocked_) {
        const bool listed = std::any_of(catalogue_.begin(), catalogue_.end(), [&](const auto& a) { return a.id == id; });
        if (!listed) list.push_back({{"id", id}, {"unlocked", true}});
    }
    const json j = {{"player", alias_}, {"achievements", list}};

    // Written beside the old file and moved over it, so that a crash leaves one or the other whole.
    const fs::path temp = file_.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, since Windows refuses to move a
        // file that is still open for writing. The flush brings out late write errors, such as a
        // full disk, while returning can still leave the old file in place.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << '\n';
        out.flush();
        if (!out) {
            engine_.console("Game services: cannot write " + temp.string());
            return;
        }
    }
    std::error_code ec;
    fs::rename(temp, file_, ec);
    if (ec) engine_.console("Game services: cannot save " + file_.string() + ": " + ec.message());
}

void GameServices::registerAchievements(std::vector<AchievementInfo> catalogue) {
    // Only the catalogue is replaced. The unlocked ids stay, so those loaded from the file match
    // up with the new entries by id.
    catalogue_ = std::move(catalogue);
    save();
}

void GameServices::signIn(const std::function<void(bool)>& onResult) {
    // The state is set before the callback runs, so the callback can unlock or ask for the player
    // straight away. A failed sign-in also ends an earlier successful one.
    signedIn_ = !failSignIn_;
    engine_.trace("servicesSignIn", {{"signedIn", signedIn_}});
    if (onResult) onResult(signedIn_);
}

void GameServices::requestLocalPlayer(const std::function<void(const std::string&)>& onPlayer) {
    // When nobody is signed in the callback is not called at all, so a caller must not wait for an
    // answer.
    if (signedIn_ && onPlayer) onPlayer(alias_);
}

bool GameServices::unlocked(const std::string& id) const {
    return std::find(unlocked_.begin(), unlocked_.end(), id) != unlocked_.end();
}

void GameServices::unlock(const std::string& id) {
    if (!signedIn_ || id.empty()) return;
    // The trace comes before the duplicate check: a repeated unlock still shows in the trace, but
    // adds no second id and writes no file.
    engine_.trace("achievementUnlocked", {{"id", id}});
    if (unlocked(id)) return;
    unlocked_.push_back(id);
    save();
}

void GameServices::loadAchievements(const std::function<void(const std::vector<AchievementProgress>&)>& onLoaded) {
    if (!onLoaded) return;
    std::vector<AchievementProgress> list;
    // Registered achievements come first in catalogue order, then the other unlocked ids in the
    // order they were unlocked.
    for (const AchievementInfo& a : catalogue_) list.push_back({a.id, unlocked(a.id)});
    for (const std::string& id : unlocked_) {
        const bool listed = std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.id == id; });
        if (!listed) list.push_back({id, true});
    }
    onLoaded(list);
}

void GameServices::showAchievements() {
    if (view_) return;
    const Screen& screen = engine_.screen();
    const float cx = 240, cy = 160;
    const Color white{1, 1, 1, 1}, grey{0.62f, 0.66f, 0.7f, 1}, gold{1, 0.84f, 0.2f, 1};

    view_ = make<Group>();
    view_->id = "servicesView";
    // Everything under the view is out of reach while it shows: a disabled button the size of the
    // screen takes every touch that misses the close button.
    auto blocker = std::make_shared<Button>("servicesBlocker", "", "", screen.screenRight() - screen.screenLeft() + 40,
                                            screen.screenBottom() - screen.screenTop() + 40, nullptr);
    blocker->clear();
    blocker->x = cx;
    blocker->y = cy;
    blocker->setEnabled(false);
    // The blocker goes in first and the close button last, so the button lies above it and can
    // still be pressed.
    view_->insert(blocker);

    auto dim = make<RoundedRect>(screen.screenRight() - screen.screenLeft() + 40,
                                 screen.screenBottom() - screen.screenTop() + 40);
    dim->x = cx;
    dim->y = cy;
    dim->fill.color = {0, 0, 0, 0.6f};
    view_->insert(dim);

    auto panel = make<RoundedRect>(452.0f, 300.0f, 12.0f);
    panel->x = cx;
    panel->y = cy;
    panel->fill.color = {0.12f, 0.15f, 0.2f, 1};
    panel->fill.gradientTo = Color{0.2f, 0.24f, 0.3f, 1};
    panel->stroke = {0.85f, 0.88f, 0.92f, 1};
    panel->strokeWidth = 2;
    view_->insert(panel);

    size_t done = 0;
    // Only registered achievements are counted, so the header cannot show more unlocked than the
    // catalogue holds.
    for (const AchievementInfo& a : catalogue_) done += unlocked(a.id) ? 1 : 0;
    view_->insert(text("Achievements", font_, 24, cx, 28, white));
    view_->insert(text(std::to_string(done) + " of " + std::to_string(catalogue_.size()) + " unlocked - " + alias_,
                       font_, 13, cx, 47, grey));

    // Two columns of rows: a badge, the title and its state, and one line of description.
    const size_t perColumn = (catalogue_.size() + 1) / 2;
    for (size_t i = 0; i < catalogue_.size(); ++i) {
        const AchievementInfo& a = catalogue_[i];
        const bool on = unlocked(a.id);
        const float left = i < perColumn ? 24 : 246;
        const float y = 72 + 37.0f * static_cast<float>(i < perColumn ? i : i - perColumn);

        auto badge = make<Circle>(9.0f);
        badge->x = left + 9;
        badge->y = y + 6;
        badge->fill.color = on ? gold : Color{0.3f, 0.33f, 0.38f, 1};
        badge->stroke = on ? Color{1, 1, 1, 1} : grey;
        badge->strokeWidth = 1.5f;
        view_->insert(badge);
        view_->insert(text(a.title, font_, 15, left + 24, y, on ? white : grey, 0));
        view_->insert(text(on ? "Unlocked" : "Locked", font_, 13, left + 206, y, on ? gold : grey, 1));
        view_->insert(text(a.description, font_, 11, left + 24, y + 13, grey, 0));
    }

    auto close = drawnButton("servicesClose", "Close", font_, 90, 24, [this](Button&) { closeAchievements(); });
    close->x = cx;
    close->y = 294;
    view_->insert(close);

    engine_.stage().insert(view_);
    // The id is kept because closeAchievements() needs it to remove the listener, which captures
    // this object.
    keyListener_ = engine_.input().addKeyListener([this](const KeyEvent& e) { return onKey(e); });
    engine_.trace("servicesViewShown", {{"unlocked", done}});
}

void GameServices::closeAchievements() {
    if (!view_) return;
    // The stage holds the group as well, so dropping view_ alone would leave the overlay on
    // screen. The check above makes a second close do nothing.
    view_->removeSelf();
    view_.reset();
    if (keyListener_) engine_.input().removeKeyListener(*keyListener_);
    keyListener_.reset();
    engine_.trace("servicesViewClosed");
}

bool GameServices::onKey(const KeyEvent& e) {
    if (!view_ || e.keyName != "back") return false;
    // The back key is answered with true on both press and release, but closes the view on
    // release. Closing on the press would remove this listener before the release arrived.
    if (e.phase == KeyPhase::Up) closeAchievements();
    return true;
}

GameServices& gameServices(Engine& engine) { return engine.gameServices(); }

}  // namespace eng
