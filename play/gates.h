#pragma once
// Floor buttons and the gates they open. A button and its gates share one tint; a gate opens for
// the rest of the hole when the ball rolls over its button, unless undo takes that stroke back.
#include <memory>
#include <optional>
#include <string>

#include "engine/display.h"
#include "engine/physics.h"

namespace tov {

class Play;
struct ElementRow;
struct HoleElements;

// A floor button in its slot of courseElements.
class FloorButton : public eng::Image {
public:
    explicit FloorButton(int number);

    const std::string myType = "button";
    const int number;             // "button" + number, its slot in courseElements
    int strokePush = 0;           // strokeCount when the ball last pressed it; 0 once undo closed its gates
    std::optional<int> openedIn;  // the stroke during which its gates opened; none while they are closed
    std::shared_ptr<eng::Body> body;
};

// A gate in its slot: closed with a body, or open without one.
class GateImage : public eng::Image {
public:
    explicit GateImage(bool open);
    const bool open;
    std::shared_ptr<eng::Body> body;
};

std::shared_ptr<FloorButton> buildFloorButton(Play& play, const ElementRow& row);
std::shared_ptr<GateImage> buildGate(Play& play, const ElementRow& row, bool open);

// The ball pressed the floor button in slot `button` (1 to 4): its gates open, and the stroke
// being played is remembered as the one that opened them.
void openGates(Play& play, const HoleElements& tables, int button);
// Closes the gates that were opened during the given stroke.
void closeGatesOpenedIn(Play& play, const HoleElements& tables, int stroke);

}  // namespace tov
