/*
 * Runs a Box2D world in metres and radians behind an interface in screen units and degrees, and
 * keeps bodies and images at the same pose. A step drops bodies whose image is gone, pushes moved
 * images into their bodies, advances Box2D, dispatches the queued contacts and writes awake bodies
 * back to their images. Queued contacts name bodies by serial number, because a listener may
 * remove a body before a later contact is handled. Box2D's user data points back at the wrappers,
 * whose raw pointers are nulled when the Box2D object goes, so late calls find null and do
 * nothing.
 */
#include "engine/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;

// Serves velocities as well as positions, since both scale by the same factor: 90 units become 3
// metres.
b2Vec2 toMetres(float x, float y) { return {x / kUnitsPerMetre, y / kUnitsPerMetre}; }

// The pose an image has on screen: position and turn through its parents.
struct Pose {
    float x, y, rotation;
};

// Under an identity parent the image's own fields come back untouched, so step can compare them
// exactly with the last synced pose. Otherwise the parent maps the position and adds its turn:
// with a parent transform of pose(100, 50, 90, 1, 1), an image at (10, 0) lands at about (100,
// 60).
Pose worldPose(const DisplayObject& image) {
    if (!image.parent()) return {image.x, image.y, image.rotation};
    const Affine parent = image.parent()->worldTransform();
    if (parent.isIdentity()) return {image.x, image.y, image.rotation};
    const Vec2 p = parent.apply({image.x, image.y});
    return {p.x, p.y, parent.turnDegrees() + image.rotation};
}

// Undoes worldPose: takes a screen pose and stores it in the image relative to its parent. With
// the parent transform pose(100, 50, 90, 1, 1), the screen point (100, 60) becomes about (10, 0)
// again. A parent that cannot be inverted, such as one scaled to zero, yields the identity from
// inverse(), so the screen position is stored as it is.
void setWorldPose(DisplayObject& image, Pose pose) {
    if (image.parent()) {
        const Affine parent = image.parent()->worldTransform();
        if (!parent.isIdentity()) {
            const Vec2 p = parent.inverse().apply({pose.x, pose.y});
            image.x = p.x;
            image.y = p.y;
            image.rotation = pose.rotation - parent.turnDegrees();
            return;
        }
    }
    image.x = pose.x;
    image.y = pose.y;
    image.rotation = pose.rotation;
}

// Box2D needs 3 to 8 points that span an area bigger than its welding distance.
bool usablePolygon(const std::vector<b2Vec2>& pts) {
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
    // The cross products of neighbouring points add up to twice the signed area, hence the halving
    // below. The sign depends on the winding, so abs() accepts both directions. A square of 30 by
    // 30 units is 1 by 1 metre here: the sum is 2 and the area 1.
    float area = 0;
    for (size_t i = 0; i < pts.size(); ++i) area += b2Cross(pts[i], pts[(i + 1) % pts.size()]);
    return std::abs(area) / 2 > 4 * b2_linearSlop * b2_linearSlop;
}

}  // namespace

// Box2D calls these during the step, while the world is locked: they only queue.
class ContactQueue : public b2ContactListener, public b2DestructionListener {
public:
    explicit ContactQueue(PhysicsWorld& w) : world_(w) {}

    void BeginContact(b2Contact* c) override { record(c, ContactPhase::Began); }
    void EndContact(b2Contact* c) override { record(c, ContactPhase::Ended); }

    // Box2D destroys a body's joints along with the body and reports each one here. Clearing
    // joint_ keeps the TouchJoint from using a freed joint. An explicit DestroyJoint is not
    // reported, so TouchJoint::remove clears the pointer itself.
    void SayGoodbye(b2Joint* joint) override {
        if (auto* tj = reinterpret_cast<TouchJoint*>(joint->GetUserData().pointer)) tj->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture*) override {}

private:
    void record(b2Contact* c, ContactPhase phase) {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        auto* a = reinterpret_cast<Body*>(fa->GetBody()->GetUserData().pointer);
        auto* b = reinterpret_cast<Body*>(fb->GetBody()->GetUserData().pointer);
        if (!a || !b) return;
        const int ia = static_cast<int>(fa->GetUserData().pointer);
        const int ib = static_cast<int>(fb->GetUserData().pointer);
        // One contact can give two entries, each seen from the body that listens. If fixture 2 of
        // a touches fixture 1 of b, a is told self 2 and other 1, and b the reverse. The id is
        // copied now so that it can still be reported after the other body is gone.
        if (a->hasContactListener()) world_.queue({phase, a->serial_, b->serial_, b->id(), ia, ib});
        if (b->hasContactListener()) world_.queue({phase, b->serial_, a->serial_, a->id(), ib, ia});
    }

    PhysicsWorld& world_;
};

// --- Body ---------------------------------------------------------------------------------------

Body::~Body() = default;

Vec2 Body::position() const {
    if (!body_) return {};
    const b2Vec2 p = body_->GetPosition();
    return {p.x * kUnitsPerMetre, p.y * kUnitsPerMetre};
}

float Body::rotation() const { return body_ ? body_->GetAngle() * kDegreesPerRadian : 0; }

void Body::setPosition(float x, float y) {
    if (!body_) return;
    body_->SetTransform(toMetres(x, y), body_->GetAngle());
    body_->SetAwake(true);  // a body moved by code must see what it now overlaps
    if (auto img = image_.lock()) {
        // The image follows at once, and the pose is noted as synced so that the next step does
        // not take it for a move made by code.
        setWorldPose(*img, {x, y, rotation()});
        noteSynced(x, y, rotation());
    }
}

Vec2 Body::linearVelocity() const {
    if (!body_) return {};
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre};
}

void Body::setLinearVelocity(float vx, float vy) {
    if (body_) body_->SetLinearVelocity(toMetres(vx, vy));
}

float Body::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kDegreesPerRadian : 0; }

void Body::setAngularVelocity(float dps) {
    if (body_) body_->SetAngularVelocity(dps / kDegreesPerRadian);
}

void Body::applyLinearImpulse(float ix, float iy, float atX, float atY) {
    // Only the point is converted to metres; the impulse goes to Box2D unscaled. The last argument
    // wakes a sleeping body.
    if (body_) body_->ApplyLinearImpulse({ix, iy}, toMetres(atX, atY), true);
}

void Body::applyForce(float fx, float fy, float atX, float atY) {
    if (body_) body_->ApplyForce({fx, fy}, toMetres(atX, atY), true);
}

float Body::mass() const { return body_ ? body_->GetMass() : 0; }

void Body::setSensor(bool sensor) {
    if (!body_) return;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->SetSensor(sensor);
}

bool Body::isSensor() const {
    if (!body_) return false;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        if (!f->IsSensor()) return false;
    // A live body without fixtures also counts as a sensor, while a removed one does not.
    return true;
}

void Body::setLinearDamping(float d) {
    if (body_) body_->SetLinearDamping(d);
}
float Body::linearDamping() const { return body_ ? body_->GetLinearDamping() : 0; }
void Body::setAngularDamping(float d) {
    if (body_) body_->SetAngularDamping(d);
}
float Body::angularDamping() const { return body_ ? body_->GetAngularDamping() : 0; }
void Body::setAwake(bool awake) {
    if (body_) body_->SetAwake(awake);
}
bool Body::isAwake() const { return body_ && body_->IsAwake(); }
bool Body::isBullet() const { return body_ && body_->IsBullet(); }

void Body::setContactListener(ContactListener listener) { listener_ = std::move(listener); }
void Body::clearContactListener() { listener_ = nullptr; }

void Body::remove() {
    if (!world_ || !body_ || pendingRemoval_) return;
    // Box2D forbids destroying a body while it steps, and dispatchContacts is still working
    // through its batch while listeners run. The body is therefore only marked and queued;
    // removed() is true from here on, and flushRemovals destroys it after the dispatch.
    if (world_->dispatching_ || world_->world_->IsLocked()) {
        pendingRemoval_ = true;
        world_->removals_.push_back(weak_from_this());
        return;
    }
    world_->destroyBody(*this);
}

// --- TouchJoint ---------------------------------------------------------------------------------

TouchJoint::~TouchJoint() { remove(); }

void TouchJoint::setTarget(float x, float y) {
    if (joint_) joint_->SetTarget(toMetres(x, y));
}

Vec2 TouchJoint::target() const {
    if (!joint_) return {};
    const b2Vec2 t = joint_->GetTarget();
    return {t.x * kUnitsPerMetre, t.y * kUnitsPerMetre};
}

void TouchJoint::remove() {
    // The destructor comes through here too, and the world keeps only a weak pointer, so a joint
    // lasts no longer than the caller's shared pointer to it.
    if (!joint_ || !world_) return;
    world_->world_->DestroyJoint(joint_);
    joint_ = nullptr;
}

// --- PhysicsWorld -------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Vec2 gravity)
    : world_(std::make_unique<b2World>(b2Vec2{gravity.x, gravity.y})), listener_(std::make_unique<ContactQueue>(*this)) {
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(listener_.get());
    // A default body definition is static and sits at the origin; it serves touch joints as their
    // fixed side.
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
}

PhysicsWorld::~PhysicsWorld() {
    // Callers may hold joints and bodies longer than the world lives. Cutting their pointers keeps
    // later calls, and the joint's destructor, from reaching a destroyed world.
    for (auto& wj : joints_)
        if (auto j = wj.lock()) {
            j->joint_ = nullptr;
            j->world_ = nullptr;
        }
    for (auto& b : bodies_) {
        b->body_ = nullptr;
        b->world_ = nullptr;
    }
    world_->SetContactListener(nullptr);  // destroying the world reports no contacts
}

void PhysicsWorld::setContinuous(bool on) { world_->SetContinuousPhysics(on); }

std::shared_ptr<Body> PhysicsWorld::addBody(const std::shared_ptr<DisplayObject>& image, const BodyDef& def,
                                            const std::vector<FixtureDef>& fixtures) {
    std::shared_ptr<Body> body(new Body());
    body->world_ = this;
    body->image_ = image;
    body->id_ = image ? image->id : std::string();
    body->serial_ = nextSerial_++;

    const Pose pose = image ? worldPose(*image) : Pose{0, 0, 0};
    b2BodyDef bd;
    bd.type = def.type == BodyType::Static ? b2_staticBody : def.type == BodyType::Kinematic ? b2_kinematicBody
                                                                                               : b2_dynamicBody;
    bd.position = toMetres(pose.x, pose.y);
    bd.angle = pose.rotation / kDegreesPerRadian;
    bd.bullet = def.isBullet;
    bd.allowSleep = def.isSleepingAllowed;
    bd.fixedRotation = def.isFixedRotation;
    bd.linearDamping = def.linearDamping;
    bd.angularDamping = def.angularDamping;
    // The raw pointer stays valid because bodies_ shares ownership until destroyBody has destroyed
    // the Box2D body.
    bd.userData.pointer = reinterpret_cast<uintptr_t>(body.get());
    body->body_ = world_->CreateBody(&bd);
    body->hasImage_ = static_cast<bool>(image);
    body->noteSynced(pose.x, pose.y, pose.rotation);

    int index = 0;
    for (const FixtureDef& f : fixtures) {
        // Counted before any shape is skipped, so contact indices match positions in the caller's
        // list: if the second of three is dropped, the others remain 1 and 3.
        ++index;
        b2PolygonShape polygon;
        b2CircleShape circle;
        b2FixtureDef fd;
        if (!f.polygon.empty()) {
            std::vector<b2Vec2> pts;
            for (const Vec2& p : f.polygon) pts.push_back(toMetres(p.x, p.y));
            if (!usablePolygon(pts)) continue;  // the course checks reject such shapes; Box2D must never see one
            polygon.Set(pts.data(), static_cast<int>(pts.size()));
            fd.shape = &polygon;
        } else {
            circle.m_radius = f.radius / kUnitsPerMetre;
            fd.shape = &circle;
        }
        fd.density = f.density;
        fd.friction = f.friction;
        fd.restitution = f.bounce;
        fd.isSensor = f.isSensor;
        fd.filter.categoryBits = f.filter.categoryBits;
        fd.filter.maskBits = f.filter.maskBits;
        fd.filter.groupIndex = f.filter.groupIndex;
        fd.userData.pointer = static_cast<uintptr_t>(index);
        // Box2D clones the shape, so the local polygon and circle may go out of scope.
        body->body_->CreateFixture(&fd);
    }
    bodies_.push_back(body);
    return body;
}

std::shared_ptr<TouchJoint> PhysicsWorld::newTouchJoint(Body& body, float anchorX, float anchorY,
                                                        const TouchJointDef& def) {
    auto tj = std::shared_ptr<TouchJoint>(new TouchJoint());
    tj->world_ = this;
    tj->body_ = body.weak_from_this();
    // For a removed body the caller gets a joint that already reports removed(), not a null
    // pointer.
    if (!body.body_) return tj;
    b2MouseJointDef md;
    md.bodyA = ground_;
    md.bodyB = body.body_;
    md.target = toMetres(anchorX, anchorY);
    md.maxForce = def.maxForce > 0 ? def.maxForce : 1000.0f * body.body_->GetMass();
    // The stiffness is worked out from the masses of both bodies, so bodyA and bodyB must be set
    // before this call.
    b2LinearStiffness(md.stiffness, md.damping, def.frequency, def.dampingRatio, md.bodyA, md.bodyB);
    md.userData.pointer = reinterpret_cast<uintptr_t>(tj.get());
    body.body_->SetAwake(true);
    tj->joint_ = static_cast<b2MouseJoint*>(world_->CreateJoint(&md));
    joints_.push_back(tj);
    return tj;
}

void PhysicsWorld::destroyBody(Body& b) {
    if (!b.body_) return;
    b2Body* raw = b.body_;
    // Cleared before DestroyBody so the wrapper already counts as removed. A listening partner
    // still gets its Ended contact, with `other` empty and the id saved in the queue. The erase
    // below may free b, so nothing may touch it afterwards.
    b.body_ = nullptr;
    b.pendingRemoval_ = false;
    world_->DestroyBody(raw);  // may report ended contacts, queued for the next dispatch
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(), [&](const auto& p) { return p.get() == &b; }),
                  bodies_.end());
}

void PhysicsWorld::flushRemovals() {
    auto pending = std::move(removals_);
    removals_.clear();
    for (auto& w : pending)
        if (auto b = w.lock()) destroyBody(*b);
}

std::shared_ptr<Body> PhysicsWorld::find(std::uint64_t serial) const {
    for (const auto& b : bodies_)
        if (b->serial_ == serial) return b;
    return nullptr;
}

void PhysicsWorld::dispatchContacts() {
    if (contacts_.empty()) return;
    dispatching_ = true;
    // Taking the whole batch leaves contacts_ free to collect new entries, such as the ended
    // contacts caused by flushRemovals, which wait for the next dispatch.
    auto batch = std::move(contacts_);
    contacts_.clear();
    for (const QueuedContact& q : batch) {
        auto self = find(q.self);
        // Looked up afresh for each contact, because an earlier listener in the same batch may
        // have removed this body or detached its listener.
        if (!self || self->removed() || !self->listener_) continue;
        auto other = find(q.other);
        if (other && other->removed()) other = nullptr;
        Contact c{q.phase, *self, other, q.otherId, q.selfElement, q.otherElement};
        auto listener = self->listener_;  // the listener may detach itself
        listener(c);
    }
    dispatching_ = false;
    flushRemovals();
}

void PhysicsWorld::step(float seconds) {
    if (!running_) return;
    // Bodies whose image went away go with it; images moved since the last step move their bodies.
    std::vector<Body*> gone;
    for (auto& b : bodies_) {
        auto img = b->image_.lock();
        // A body made without an image and one whose image has died both lock to null; hasImage_
        // tells them apart, so only the latter is dropped.
        if (!b->hasImage_) continue;
        if (!img || img->removed()) {
            // Collected first, because destroyBody erases from bodies_ and would upset this loop.
            gone.push_back(b.get());
            continue;
        }
        const Pose p = worldPose(*img);
        if (p.x != b->syncedX_ || p.y != b->syncedY_ || p.rotation != b->syncedRotation_) {
            b->body_->SetTransform(toMetres(p.x, p.y), p.rotation / kDegreesPerRadian);
            if (b->body_->GetType() != b2_staticBody) b->body_->SetAwake(true);
            b->noteSynced(p.x, p.y, p.rotation);
        }
    }
    for (Body* b : gone) destroyBody(*b);

    // Box2D gets 8 velocity and 3 position iterations.
    world_->Step(seconds, 8, 3);
    dispatchContacts();

    for (auto& b : bodies_) {
        // Static and sleeping bodies have not been moved by the step, so their images are left
        // alone.
        if (!b->body_ || b->body_->GetType() == b2_staticBody || !b->body_->IsAwake()) continue;
        auto img = b->image_.lock();
        if (!img) continue;
        const Pose p{b->position().x, b->position().y, b->rotation()};
        setWorldPose(*img, p);
        // Without this the next step would see the image's new pose as a move by code and set the
        // body's transform again.
        b->noteSynced(p.x, p.y, p.rotation);
    }
}

}  // namespace eng
