/*
 * Lays out the score line at the bottom right of the screen, updates its stroke and best digits,
 * and switches the HUD buttons. Building fills hudDigits in a fixed order, and the two setters
 * find their digit by index there, so they do nothing before it is built. Arming and locking
 * replace a button, while enabling and disabling act on those already listed.
 */
#include "play/hud.h"

#include "courses/layouts.h"
#include "engine/button.h"
#include "play/bodies.h"
#include "play/play.h"

namespace tov {

namespace {

// A HUD piece shown at half its source size.
template <typename T>
std::shared_ptr<T> half(std::shared_ptr<T> piece, float x, float y) {
    piece->x = x;
    piece->y = y;
    piece->xScale = piece->yScale = 0.5f;
    return piece;
}

std::shared_ptr<eng::Sprite> digit(const ImageSheets& sheets, int value) {
    return halfDigit(sheets, std::to_string(value % 10), 0, 0);
}

// 8 or more means no score yet; a best of 7 gives "7".
std::string bestSequence(int highScore) { return highScore >= 8 ? "null" : std::to_string(highScore % 10); }

// Counted from 0 in the list buildScoreLine fills; a piece inserted before either one shifts them.
constexpr size_t kStrokeDigit = 6, kBestDigit = 9;  // their places in the score line

}  // namespace

void replaceHudButton(Play& play, HudSlot slot, bool armed);  // boosts.cpp

void armButton(Play& play, HudSlot slot) { replaceHudButton(play, slot, true); }
void lockButton(Play& play, HudSlot slot) { replaceHudButton(play, slot, false); }

void enableHudButtons(Play& play) {
    // Entries that are empty or not buttons fail the cast and are passed over.
    for (auto& o : play.s.hudButtons)
        if (auto* b = dynamic_cast<eng::Button*>(o.get())) b->setEnabled(true);
}

void disableHudButtons(Play& play) {
    for (auto& o : play.s.hudButtons)
        if (auto* b = dynamic_cast<eng::Button*>(o.get())) b->setEnabled(false);
}

void buildScoreLine(Play& play) {
    HoleState& s = play.s;
    const eng::Screen& screen = play.engine.screen();
    const float r = screen.screenRight(), y = screen.screenBottom() - 13;
    const int cup = cupOfHole(s.level);
    // The hole's number within its cup of 18: level 20 in cup 2 gives 20 - 18 = 2.
    const int inCup = s.level - 18 * (cup - 1);

    auto label = [&](const char* file, float w, float h, float x) {
        return half(eng::make<eng::Image>(file, w, h), x, y);
    };
    // A one-digit hole uses the left place alone: 7 shows there and the ones digit is hidden,
    // while 12 shows 1 and 2.
    auto holeTens = half(digit(play.app.sheets, inCup >= 10 ? inCup / 10 : inCup), r - 260, y);
    auto holeOnes = half(digit(play.app.sheets, inCup % 10), r - 251, y);
    holeOnes->isVisible = inCup >= 10;

    auto stroke = half(digit(play.app.sheets, s.strokeCount), r - 194, y);
    auto best = half(digit(play.app.sheets, 0), r - 120, y);
    best->setSequence(bestSequence(s.highScore));
    // Par is the last stroke count that still earns two stars: a star limit of 2 shows 3.
    auto par = half(digit(play.app.sheets, starLimit(s.level) + 1), r - 45, y);

    s.hudDigits = {
        label("cup.png", 58, 37, r - 326), half(digit(play.app.sheets, cup), r - 306, y),
        label("level.png", 49, 37, r - 280), holeTens, holeOnes,
        label("stroke.png", 69, 37, r - 220), stroke,
        label("slash.png", 37, 41, r - 179),
        label("best.png", 64, 37, r - 146), best,
        label("slash.png", 37, 41, r - 105),
        label("par.png", 58, 37, r - 70), par,
    };
    for (auto& piece : s.hudDigits) {
        s.hudLayer->insert(piece);
        play.engine.edgePins().pin(piece, eng::EdgeX::Right, eng::EdgeY::Bottom);
    }
}

void setStrokeDigit(Play& play, int strokes) {
    auto& digits = play.s.hudDigits;
    if (digits.size() <= kStrokeDigit) return;
    if (auto* d = dynamic_cast<eng::Sprite*>(digits[kStrokeDigit].get())) d->setSequence(std::to_string(strokes % 10));
}

void setBestDigit(Play& play, int highScore) {
    auto& digits = play.s.hudDigits;
    if (digits.size() <= kBestDigit) return;
    if (auto* d = dynamic_cast<eng::Sprite*>(digits[kBestDigit].get())) d->setSequence(bestSequence(highScore));
}

}  // namespace tov
