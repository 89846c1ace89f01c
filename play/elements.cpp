/*
 * Turns the current hole's element table into display objects, and turns the ids met in contacts
 * back into table rows. Building fills courseElements in list order. Later presses, drain entries
 * and undo look the tables up again by hole and pass the matching row or stroke on to the gate and
 * drain code. For a hole without tables these calls do nothing.
 */
#include "play/elements.h"

#include "courses/element_tables.h"
#include "play/drains.h"
#include "play/gates.h"
#include "play/moving_elements.h"
#include "play/play.h"

namespace tov {

const HoleElements* holeElements(const Play& play) {
    return play.app.courses->elements().hole(play.s.level);
}

void buildElements(Play& play) {
    HoleState& s = play.s;
    const HoleElements* tables = holeElements(play);
    if (!tables) return;
    for (const ElementRow& row : tables->elements) {
        eng::DisplayRef e;
        switch (row.kind) {
            case ElementKind::FloorButton: e = buildFloorButton(play, row); break;
            case ElementKind::Gate: e = buildGate(play, row, false); break;
            default: e = buildMovingElement(play, row); break;
        }
        const auto& layer = row.layer == ElementLayer::Hud    ? s.hudLayer
                            : row.layer == ElementLayer::Ball ? s.ballLayer
                                                              : s.courseLayer;
        layer->insert(e);
        // Slots count from 1 elsewhere: the k-th element pushed is slot k, and gates.cpp finds
        // buttons and gates by that number, so nothing may be skipped or reordered here.
        s.courseElements.push_back(e);
    }
    startMotionLoops(play, *tables);
}

void pressFloorButton(Play& play, const std::string& buttonId) {
    const HoleElements* tables = holeElements(play);
    // The number is a single character: "button3" has 7 characters and gives '3' - '0' = 3.
    if (!tables || buttonId.size() != 7 || buttonId.rfind("button", 0) != 0) return;
    const int k = buttonId[6] - '0';
    const ElementRow* row = tables->element(k);
    if (row && row->kind == ElementKind::FloorButton) openGates(play, *tables, k);
}

void closeGates(Play& play) {
    // Undo calls this before it lowers strokeCount: the gates of the stroke being taken back close.
    if (const HoleElements* tables = holeElements(play)) closeGatesOpenedIn(play, *tables, play.s.strokeCount);
}

void enterDrain(Play& play, BallSensor& sensor, const std::string& drainId) {
    const HoleElements* tables = holeElements(play);
    // In the same way "levelDrain2" has 11 characters and gives drain 2; an id of another length
    // is ignored.
    if (!tables || drainId.size() != 11 || drainId.rfind("levelDrain", 0) != 0) return;
    if (const DrainRow* d = tables->drain(drainId.back() - '0')) takeDrain(play, sensor, *d);
}

}  // namespace tov
