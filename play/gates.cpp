/*
 * Builds floor buttons and gates, and swaps gates between closed and open. A closed gate has a
 * static wall body, while an open one is a picture alone, so a change of state means building a
 * new GateImage and putting it into the old one's slot and place in the layer. Each button
 * remembers the stroke in which its gates opened, and undo uses that number to close the same
 * gates again.
 */
#include "play/gates.h"

#include <algorithm>

#include "courses/element_tables.h"
#include "courses/filters.h"
#include "play/bodies.h"
#include "play/play.h"

namespace tov {

using namespace play;

FloorButton::FloorButton(int number) : eng::Image("button.png", 26, 26), number(number) {}

GateImage::GateImage(bool open) : eng::Image(open ? "gateOpen.png" : "gate.png", 50, 7), open(open) {}

std::shared_ptr<FloorButton> buildFloorButton(Play& play, const ElementRow& row) {
    auto b = std::make_shared<FloorButton>(row.position);
    b->width = row.width;
    b->height = row.height;
    b->xScale = b->yScale = kButtonScale;
    b->x = row.at.x;
    b->y = row.at.y;
    b->setFillColor(row.tint.r, row.tint.g, row.tint.b);
    // The contact code gets this id back as text, and pressFloorButton() reads the slot number
    // from its last character.
    b->id = "button" + std::to_string(row.position);
    eng::BodyDef def;
    def.type = eng::BodyType::Static;
    b->body = play.world->addBody(b, def, {circleFixture(kButtonRadius, triggerFilter, true)});
    return b;
}

std::shared_ptr<GateImage> buildGate(Play& play, const ElementRow& row, bool open) {
    auto g = std::make_shared<GateImage>(open);
    g->width = row.width;
    g->height = row.height;
    g->x = row.at.x;
    g->y = row.at.y;
    g->rotation = row.turn;
    g->setFillColor(row.tint.r, row.tint.g, row.tint.b);
    if (!open) {
        eng::FixtureDef bar;
        bar.polygon = boxPolygon(row.width, row.height);
        bar.filter = toFilter(wallFilter);
        bar.density = kGateDensity;
        bar.friction = kGateFriction;
        bar.bounce = kGateBounce;
        eng::BodyDef def;
        def.type = eng::BodyType::Static;
        g->body = play.world->addBody(g, def, {bar});
    }
    return g;
}

namespace {

// Puts an open or a closed gate into the gate's slot, where the old one lay in the course layer.
void replaceGate(Play& play, const ElementRow& row, bool open) {
    HoleState& s = play.s;
    // Positions count from 1, so the gate at position 3 sits in courseElements[2]. A position of 0
    // wraps to a huge index, which the next test drops.
    const size_t slot = static_cast<size_t>(row.position - 1);
    if (slot >= s.courseElements.size()) return;
    // With no old gate in the layer, the new one goes to the end.
    size_t index = s.courseLayer->numChildren();
    if (eng::DisplayRef old = s.courseElements[slot]) {
        if (auto* gate = dynamic_cast<GateImage*>(old.get()); gate && gate->body) gate->body->remove();
        // The place has to be read before the old gate is removed. If it was child 4, the new gate
        // becomes child 4 and its neighbours keep their order.
        const auto& kids = s.courseLayer->children();
        if (auto it = std::find(kids.begin(), kids.end(), old); it != kids.end())
            index = static_cast<size_t>(it - kids.begin());
        old->removeSelf();
    }
    auto gate = buildGate(play, row, open);
    s.courseLayer->insert(index, gate);
    s.courseElements[slot] = gate;
}

// One button may serve several gates: each gate row that names it is swapped.
void setGates(Play& play, const HoleElements& tables, int button, bool open) {
    for (const ElementRow& row : tables.elements)
        if (row.kind == ElementKind::Gate && row.button == button) replaceGate(play, row, open);
}

FloorButton* buttonInSlot(Play& play, size_t slot) {
    // A negative button number becomes huge when cast to size_t, so this test turns it away too.
    if (slot < 1 || slot > play.s.courseElements.size()) return nullptr;
    auto* b = dynamic_cast<FloorButton*>(play.s.courseElements[slot - 1].get());
    return b && b->myType == "button" ? b : nullptr;
}

}  // namespace

void openGates(Play& play, const HoleElements& tables, int button) {
    FloorButton* b = buttonInSlot(play, static_cast<size_t>(button));
    if (!b) return;
    const int stroke = play.s.strokeCount;
    b->strokePush = stroke;
    // Pressing a button whose gates stand open changes nothing but the stroke of its last press:
    // undoing that stroke does not close gates that an earlier stroke opened.
    if (b->openedIn) return;
    b->openedIn = stroke;
    setGates(play, tables, button, true);
    play.engine.trace("gatesOpened", {{"button", b->id}, {"stroke", stroke}});
}

void closeGatesOpenedIn(Play& play, const HoleElements& tables, int stroke) {
    for (size_t k = 1; k <= 4; ++k) {
        FloorButton* b = buttonInSlot(play, k);
        // If a button opened its gates in stroke 2 and was pressed again in stroke 4, openedIn is
        // still 2: undoing stroke 4 passes it by, undoing stroke 2 closes the gates. An empty
        // openedIn differs from every stroke and is skipped as well.
        if (!b || b->openedIn != stroke) continue;
        b->strokePush = 0;
        b->openedIn.reset();
        setGates(play, tables, static_cast<int>(k), false);
        play.engine.trace("gatesClosed", {{"button", b->id}, {"stroke", stroke}});
    }
}

}  // namespace tov
