#pragma once
// Game services on a desktop, where there is no platform service to talk to: a local stand-in
// with the same calls (sign-in, connection state, the local player, unlocking, loading the
// achievements, the achievements view). Its state lives in "gameServices.json" in the documents
// folder, beside the game's own record.
//
// Results arrive at once, inside the call that asks for them.
//
// Sign-in succeeds unless it has been made to fail: by setSignInFails(true), or for a whole run by
// the environment variable TOVARIN_SERVICES=fail.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display.h"
#include "engine/input.h"

namespace eng {

class Engine;

// An achievement as it is registered with the services (the game's own catalogue).
struct AchievementInfo {
    std::string id;
    std::string title;
    std::string description;
};

// One entry of the player's achievements as the services report them.
struct AchievementProgress {
    std::string id;
    bool completed = false;
};

class GameServices {
public:
    static constexpr const char* kFileName = "gameServices.json";

    explicit GameServices(Engine& engine);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // The achievements the game has registered, in the order the view lists them.
    void registerAchievements(std::vector<AchievementInfo> catalogue);
    const std::vector<AchievementInfo>& catalogue() const { return catalogue_; }
    // The font the view writes in (one of the engine's named fonts).
    void setViewFont(std::string font) { font_ = std::move(font); }

    // Sign-in with a result: true when the player is signed in.
    void signIn(const std::function<void(bool)>& onResult);
    // The sign-in that the player starts by hand (a login screen on a phone); the same result.
    void login(const std::function<void(bool)>& onResult) { signIn(onResult); }
    bool isConnected() const { return signedIn_; }
    // The signed-in player's alias; nothing when nobody is signed in.
    void requestLocalPlayer(const std::function<void(const std::string& alias)>& onPlayer);
    const std::string& playerAlias() const { return alias_; }

    // Marks an achievement unlocked and saves at once. Ignored while nobody is signed in.
    void unlock(const std::string& id);
    bool unlocked(const std::string& id) const;
    // Every registered achievement, and every other unlocked one, with its completed flag.
    void loadAchievements(const std::function<void(const std::vector<AchievementProgress>&)>& onLoaded);

    // The achievements view: an overlay on top of the stage, closed by its button or the back key.
    void showAchievements();
    void closeAchievements();
    bool achievementsShowing() const { return view_ != nullptr; }
    // The view's group while it shows (for tests and screenshots).
    const std::shared_ptr<Group>& view() const { return view_; }

    // Makes every later sign-in fail (true) or succeed (false).
    void setSignInFails(bool fails) { failSignIn_ = fails; }
    bool signInFails() const { return failSignIn_; }

    const std::filesystem::path& file() const { return file_; }

private:
    void load();
    void save() const;
    bool onKey(const KeyEvent& e);

    Engine& engine_;
    std::filesystem::path file_;
    std::vector<AchievementInfo> catalogue_;
    std::vector<std::string> unlocked_;
    std::string alias_ = "Player";
    std::string font_;
    bool signedIn_ = false;
    bool failSignIn_ = false;
    std::shared_ptr<Group> view_;
    std::optional<ListenerId> keyListener_;
};

// The one stand-in of an engine, made on first use and kept as long as that engine lives.
GameServices& gameServices(Engine& engine);

}  // namespace eng
