/*
 * Builds the HUD for a hole and carries out what its buttons do. Presses come in through one
 * dispatcher, which picks the action by button id; boosts and undo check the hole state first,
 * then change the ball, the stroke count and the token balance. Buttons live in a list indexed by
 * slot number minus one, and the token digits follow other digits in a shared list, so both lists
 * depend on fixed positions. On a tutorial hole the HUD starts disabled except for the button that
 * closes the panel, and closing it turns play on.
 */
#include "play/boosts.h"
#include "play/button_ids.h"

#include "app/config.h"
#include "engine/button.h"
#include "play/bodies.h"
#include "play/elements.h"
#include "play/hud.h"
#include "play/pause_menu.h"
#include "play/play.h"

namespace tov {

using namespace play;

namespace {

constexpr float kButtonSource = 64;  // HUD buttons are 64 x 64 sources shown at half size
constexpr float kTokenWidth = 208, kTokenHeight = 48;
const eng::Color kTutorialPanel{0.1f, 0.12f, 0.16f, 1};  // the tutorial panel's night blue

// A button's id with its pictures for two states, armed and locked, each at rest and pressed.
struct ButtonForm {
    const char* id;
    const char* armed;
    const char* armedPressed;
    const char* locked;
    const char* lockedPressed;
};

// The pause button has the same pictures in both states. Slots without a form of their own also
// get the pause form, so the token counter and the tutorial's button are built elsewhere.
const ButtonForm& formOf(HudSlot slot) {
    static const ButtonForm pause{play_ids::kPauseButton, "pause.png", "pausePressed.png", "pause.png", "pausePressed.png"};
    static const ButtonForm undo{play_ids::kUndo, "boostUndo.png", "boostUndoPressed.png", "boostUndoLocked.png",
                                 "boostUndoPressedLocked.png"};
    static const ButtonForm mega{play_ids::kMegaPower, "boostBall.png", "boostBallPressed.png", "boostBallLocked.png",
                                 "boostBallLockedPressed.png"};
    static const ButtonForm sniper{play_ids::kSniperPower, "boostAim.png", "boostAimPressed.png", "boostAimLocked.png",
                                   "boostAimLockedPressed.png"};
    static const ButtonForm swing{play_ids::kSwingPower, "boostPower.png", "boostPowerPressed.png", "boostPowerLocked.png",
                                  "boostPowerLockedPressed.png"};
    switch (slot) {
        case HudSlot::Undo: return undo;
        case HudSlot::MegaPower: return mega;
        case HudSlot::SniperPower: return sniper;
        case HudSlot::SwingPower: return swing;
        default: return pause;
    }
}

// Top-left corner of the full-size image, from the visible screen's edges.
eng::Vec2 cornerOf(Play& play, HudSlot slot) {
    const eng::Screen& sc = play.engine.screen();
    const float l = sc.screenLeft(), r = sc.screenRight(), b = sc.screenBottom();
    switch (slot) {
        // The offsets allow for the half-size drawing about the centre. The pause image has its
        // centre at r - 50 + 32 = r - 18 and is 32 wide on screen, so it runs from r - 34 to r -
        // 2.
        case HudSlot::Pause: return {r - 50, b - 50};
        case HudSlot::Undo: return {l - 14, b - 50};
        // Each button stands 35 further right than the one before: 32 of shown width and a gap of
        // 3.
        case HudSlot::MegaPower: return {l + 21, b - 50};
        case HudSlot::SniperPower: return {l + 56, b - 50};
        case HudSlot::SwingPower: return {l + 91, b - 50};
        // The counter is 104 x 24 on screen, so it covers l + 2 to l + 106 and b - 64 to b - 40,
        // just above the button row, which starts at b - 34.
        case HudSlot::Tokens: return {l - 50, b - 76};
        case HudSlot::ToGame: {
            const Point b = play.rules().tutorialButton();
            // The rules give the button's centre. Half the source size comes off here because
            // makeButton adds it back.
            return {b.x - kButtonSource / 2, b.y - kButtonSource / 2};
        }
    }
    return {};
}

// The HUD keeps to the corners it was placed from when the window changes size.
void pinToEdges(Play& play, HudSlot slot, const eng::DisplayRef& piece) {
    if (slot == HudSlot::ToGame) return;  // on the tutorial panel, in the content area
    const auto x = slot == HudSlot::Pause ? eng::EdgeX::Right : eng::EdgeX::Left;
    play.engine.edgePins().pin(piece, x, eng::EdgeY::Bottom);
}

std::shared_ptr<eng::Button> makeButton(Play& play, HudSlot slot, const std::string& id, const std::string& normal,
                                        const std::string& pressed, bool withAction) {
    eng::Button::Press action;
    // The action holds a reference to play, so play must outlive the button. Only the id is passed
    // on, which lets one dispatcher serve every button.
    if (withAction) action = [&play](eng::Button& b) { buttonsFunction(play, b.id); };
    auto b = std::make_shared<eng::Button>(id, normal, pressed, kButtonSource, kButtonSource, action);
    const eng::Vec2 corner = cornerOf(play, slot);
    b->x = corner.x + kButtonSource / 2;
    b->y = corner.y + kButtonSource / 2;
    b->xScale = b->yScale = 0.5f;
    pinToEdges(play, slot, b);
    return b;
}

std::shared_ptr<eng::Button> formButton(Play& play, HudSlot slot, bool armed) {
    const ButtonForm& f = formOf(slot);
    // A locked undo keeps its press action, which then finds undo not ready and does nothing.
    const bool action = armed || slot == HudSlot::Undo;
    return makeButton(play, slot, f.id, armed ? f.armed : f.locked, armed ? f.armedPressed : f.lockedPressed, action);
}

bool usesTokens(const Play& play) { return play.rules().boosts(play.s.level).usesTokens; }

// Takes a token without looking at the balance, so callers must first make sure that one is left.
// The new balance is saved before the digits are redrawn.
void spendToken(Play& play) {
    --play.app.state.tokens;
    play.app.save();
    setTokenDigits(play);
}

void playBallSequence(Play& play, const char* name) {
    play.s.ball.image->setSequence(name);
    play.engine.play(play.s.ball.image);
}

// Any slot other than mega and sniper is handled as swing, both in the choice of flag and in the
// switch below.
void pressBoost(Play& play, HudSlot slot) {
    HoleState& s = play.s;
    bool& active = slot == HudSlot::MegaPower     ? s.megaPowerActive
                   : slot == HudSlot::SniperPower ? s.sniperPowerActive
                                                  : s.swingPowerActive;
    // Comes before the token is taken, so pressing a boost already in use, or pressing while the
    // ball is not ready, costs nothing.
    if (active || !s.ballReady) return;
    if (usesTokens(play)) {
        if (play.app.state.tokens <= 0) return;
        spendToken(play);
    }
    lockButton(play, slot);
    switch (slot) {
        case HudSlot::MegaPower:
            // Both dampings go back to 2, the value the ball is built with, replacing any other
            // value set since.
            s.ball.body->setLinearDamping(kBallDamping);
            s.ball.body->setAngularDamping(kBallDamping);
            s.megaPowerActive = true;
            // With both boosts on, the look depends on which came first: mega after swing plays
            // "ballBoostBallPower", swing after mega plays "ballBoostPowerBall".
            playBallSequence(play, s.swingPowerActive ? "ballBoostBallPower" : "ballBoostBall");
            break;
        case HudSlot::SniperPower:
            s.sniperPowerActive = true;
            s.previewActive = true;
            break;
        default:
            s.swingPowerActive = true;
            // Doubles the strike factor, from 10 to 20.
            s.strikeFactor = kSwingStrikeFactor;
            playBallSequence(play, s.megaPowerActive ? "ballBoostPowerBall" : "ballBoostPower");
            break;
    }
    play.engine.trace("boostUsed", {{"boost", formOf(slot).id}, {"tokens", play.app.state.tokens}});
}

// Puts the ball back where the latest stroke began and takes that stroke off the count. On token
// holes it costs one token, and with none left the press does nothing.
void pressUndo(Play& play) {
    HoleState& s = play.s;
    if (!s.undoReady || s.shotInProgress || !s.ballReady || s.ballDrowning) return;
    if (usesTokens(play) && play.app.state.tokens <= 0) return;
    // This is the only stroke left to take back, so undo is locked until it is armed again.
    if (s.strokeCount == 1) {
        s.undoReady = false;
        lockButton(play, HudSlot::Undo);
    }
    // The linear velocity is cleared by a timer 10 ms later, while the position and spin change at
    // once.
    s.holeTimers.start(kUndoSlotFirst, 10, [&play] { play.s.ball.body->setLinearVelocity(0, 0); });
    const size_t n = static_cast<size_t>(s.strokeCount);
    // Strokes count from 1 and the stored places from 0: undoing stroke 3 reads index 2. A count
    // outside the stored range leaves the ball where it is. Only the x list's size is checked, so
    // both lists must be equally long.
    if (n >= 1 && n <= s.strokeFromX.size()) s.ball.body->setPosition(s.strokeFromX[n - 1], s.strokeFromY[n - 1]);
    s.ball.body->setAngularVelocity(0);
    closeGates(play);
    // Must follow the lookup above, which needs the number of the stroke being undone.
    --s.strokeCount;
    setStrokeDigit(play, s.strokeCount);
    if (usesTokens(play)) spendToken(play);
    play.engine.trace("strokeUndone", {{"stroke", s.strokeCount}, {"tokens", play.app.state.tokens}});
}

// Each piece is kept in tutorialPanel as well as in the layer, so that closeTutorial can find and
// remove them all.
void buildTutorialPanel(Play& play, const Tutorial& tutorial) {
    HoleState& s = play.s;
    const std::string font = config::gameFontFor(play.engine.platformName());
    auto panel = eng::make<eng::RoundedRect>(256.0f, 110.0f, 10.0f);
    panel->x = 240;
    panel->y = 160;
    // A dark panel, on which every word of the rows below reads at a contrast of at least 4.5:1.
    panel->fill.color = kTutorialPanel;
    panel->stroke = {0, 0, 0, 1};
    panel->strokeWidth = 3;
    s.tutorialPanel.push_back(panel);

    for (const TutorialPicture& p : tutorial.pictures) {
        auto img = eng::make<eng::Image>(p.file, 314.0f, 62.0f);
        img->x = 240;
        img->y = p.y;
        img->xScale = img->yScale = 0.5f;
        s.tutorialPanel.push_back(img);
    }
    // A row of coloured words. Our game font runs wider than the one the words' places were set
    // for, so each row is laid out from the words' measured widths, one space apart, centred on
    // the panel, and made smaller where it would not fit inside it.
    for (const TutorialRow& row : tutorial.rows) {
        // The panel is 256 wide, which leaves a margin of 10 at each side.
        const float room = 256 - 20;
        // Gives the row's width at a font size, and the single words' widths if a list is passed.
        // Three words have two spaces between them; a row must have at least one word, as the
        // number of spaces is an unsigned size minus one.
        auto widthAt = [&](float size, std::vector<float>* each) {
            float total = play.engine.textWidth(font, size, " ") * static_cast<float>(row.words.size() - 1);
            for (const TutorialWord& w : row.words) {
                const float wd = play.engine.textWidth(font, size, w.text);
                if (each) each->push_back(wd);
                total += wd;
            }
            return total;
        };
        float size = 20;
        // A row measuring 295 at size 20 is set at 20 * 236 / 295 = 16.
        if (const float full = widthAt(size, nullptr); full > room) size *= room / full;
        std::vector<float> widths;
        // Measured again because the size may have changed. Only this pass fills the list, so it
        // holds one width per word.
        const float total = widthAt(size, &widths);
        const float space = play.engine.textWidth(font, size, " ");
        // The row's left edge: a total of 200 starts at 140 and ends at 340.
        float x = 240 - total / 2;
        size_t i = 0;
        for (const TutorialWord& w : row.words) {
            auto t = eng::make<eng::Text>(w.text, font, size);
            t->x = widths[i] > 0 ? x + widths[i] / 2 : w.x;  // without a font to measure, the set places
            t->y = row.y;
            t->color = {w.colour[0], w.colour[1], w.colour[2], 1};
            s.tutorialPanel.push_back(t);
            x += widths[i++] + space;
        }
    }
    // The panel was added first, so it lies beneath its pictures and words.
    for (auto& piece : s.tutorialPanel) s.hudLayer->insert(piece);
}

void closeTutorial(Play& play) {
    HoleState& s = play.s;
    for (auto& piece : s.tutorialPanel) piece->removeSelf();
    s.tutorialPanel.clear();
    if (s.hudButtons.size() >= 7 && s.hudButtons[6]) {
        s.hudButtons[6]->removeSelf();
        s.hudButtons[6].reset();
    }
    // Undoes the disabling in buildHud, once the closing button has left the list.
    enableHudButtons(play);
    play.attachPlayHandlers();
}

}  // namespace

// The level must be set before this call, since boosts, token use and tutorial are all looked up
// by it.
void buildHud(Play& play) {
    HoleState& s = play.s;
    const BoostAvailability a = play.rules().boosts(s.level);
    const Tutorial* tutorial = play.rules().tutorial(s.level);
    // Seven places are made even without a tutorial; the last then stays null, and code that walks
    // the list must allow for that.
    s.hudButtons.assign(7, nullptr);
    s.hudButtons[0] = formButton(play, HudSlot::Pause, true);
    s.hudButtons[1] = formButton(play, HudSlot::Undo, false);  // armed after the first stroke
    s.hudButtons[2] = formButton(play, HudSlot::MegaPower, a.mega);
    s.hudButtons[3] = formButton(play, HudSlot::SniperPower, a.sniper);
    s.hudButtons[4] = formButton(play, HudSlot::SwingPower, a.swing);

    auto counter = eng::make<eng::Image>(a.usesTokens ? "token.png" : "tokenInfinite.png", kTokenWidth, kTokenHeight);
    const eng::Vec2 corner = cornerOf(play, HudSlot::Tokens);
    counter->x = corner.x + kTokenWidth / 2;
    counter->y = corner.y + kTokenHeight / 2;
    counter->xScale = counter->yScale = 0.5f;
    pinToEdges(play, HudSlot::Tokens, counter);
    s.hudButtons[5] = counter;

    if (tutorial) s.hudButtons[6] = makeButton(play, HudSlot::ToGame, play_ids::kToGame, "resume.png", "resumePressed.png", true);
    for (auto& b : s.hudButtons)
        if (b) s.hudLayer->insert(b);

    if (a.usesTokens) {
        // Added from thousands to units, 10 apart and centred on the counter. They must land at
        // indexes 13 to 16 of hudDigits, where setTokenDigits looks for them, so 13 digits must
        // already be there.
        for (float dx : {-15.0f, -5.0f, 5.0f, 15.0f}) {
            auto d = std::make_shared<eng::Sprite>(play.app.sheets.numbers, spriteSequences(digitSequences()));
            d->x = counter->x + dx;
            d->y = counter->y;
            d->xScale = d->yScale = 0.5f;
            pinToEdges(play, HudSlot::Tokens, d);
            s.hudDigits.push_back(d);
            s.hudLayer->insert(d);
        }
        setTokenDigits(play);
    }
    if (tutorial) {
        buildTutorialPanel(play, *tutorial);
        // Disables the HUD first, then enables the closing button alone. That button was inserted
        // before the panel, so it also has to be brought to the front to show above it.
        disableHudButtons(play);
        if (auto* toGame = dynamic_cast<eng::Button*>(s.hudButtons[6].get())) {
            toGame->setEnabled(true);
            toGame->toFront();
        }
    }
}

void setTokenDigits(Play& play) {
    auto& d = play.s.hudDigits;
    // Without the four token digits in the list there is nothing to show.
    if (d.size() < 17) return;
    const int t = std::max(0, play.app.state.tokens);
    // 1234 gives 1, 2, 3, 4 and 7 gives 0, 0, 0, 7. Above 9999 only the last four digits show:
    // 12345 reads 2345. A negative balance was already raised to 0.
    const int places[4] = {(t / 1000) % 10, (t % 1000) / 100, (t % 100) / 10, t % 10};
    for (int i = 0; i < 4; ++i)
        if (auto* sp = dynamic_cast<eng::Sprite*>(d[13 + i].get())) sp->setSequence(std::to_string(places[i]));
}

void buttonsFunction(Play& play, const std::string& id) {
    if (id == play_ids::kMegaPower) pressBoost(play, HudSlot::MegaPower);
    else if (id == play_ids::kSniperPower) pressBoost(play, HudSlot::SniperPower);
    else if (id == play_ids::kSwingPower) pressBoost(play, HudSlot::SwingPower);
    else if (id == play_ids::kUndo) pressUndo(play);
    else if (id == play_ids::kToGame) closeTutorial(play);
    else if (id == play_ids::kPauseButton) openPauseMenu(play);
}

// A button changes its look by being replaced with a new one in the same place and slot.
void replaceHudButton(Play& play, HudSlot slot, bool armed) {
    // Empty slots and pieces that are not buttons, such as the token counter, are left alone.
    HoleState& s = play.s;
    const auto i = static_cast<size_t>(slot) - 1;
    if (i >= s.hudButtons.size() || !s.hudButtons[i]) return;
    auto* old = dynamic_cast<eng::Button*>(s.hudButtons[i].get());
    if (!old) return;
    auto fresh = formButton(play, slot, armed);
    // Keeps a disabled HUD disabled: a button replaced while the tutorial is open must not become
    // pressable.
    fresh->setEnabled(old->enabled());
    // The parent and the index are read before removal, so that the new button takes the old one's
    // place in the drawing order.
    eng::Group* layer = old->parent();
    size_t at = 0;
    if (layer)
        for (; at < layer->children().size(); ++at)
            if (layer->children()[at].get() == old) break;
    // The raw pointer stays valid here because the slot still holds the old button until the last
    // line.
    old->removeSelf();
    if (layer) layer->insert(at, fresh);
    s.hudButtons[i] = fresh;
}

}  // namespace tov
