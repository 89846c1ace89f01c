#pragma once
// A physics world over Box2D at 30 screen units per metre. Bodies belong to display objects: a
// dynamic body moves its image after each step, and moving an image (by code or a tween) moves
// its body before the next one. Contacts are queued during the step and handed to the bodies'
// listeners after it, with the other body and the 1-based index of the fixture it touched.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display.h"

class b2Body;
class b2World;
class b2MouseJoint;

namespace eng {

inline constexpr float kUnitsPerMetre = 30.0f;

enum class BodyType { Static, Kinematic, Dynamic };

struct Filter {
    std::uint16_t categoryBits = 1;
    std::uint16_t maskBits = 0xFFFF;
    std::int16_t groupIndex = 0;
};

struct FixtureDef {
    std::vector<Vec2> polygon;  // convex, at most 8 points, in units relative to the body; empty for a circle
    float radius = 0;           // a circle of this radius on the body's origin when polygon is empty
    float density = 1, friction = 0.3f, bounce = 0.2f;
    Filter filter;
    bool isSensor = false;
};

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    bool isBullet = false;  // continuous collision against moving bodies too
    bool isSleepingAllowed = true;
    bool isFixedRotation = false;
    float linearDamping = 0, angularDamping = 0;
};

class Body;
class PhysicsWorld;

enum class ContactPhase { Began, Ended };

struct Contact {
    ContactPhase phase;
    Body& self;
    std::shared_ptr<Body> other;  // empty when the other body was removed meanwhile
    std::string otherId;          // the other body's id at the time of contact
    int selfElement = 0;          // 1-based fixture indices
    int otherElement = 0;
};

using ContactListener = std::function<void(const Contact&)>;

class Body : public std::enable_shared_from_this<Body> {
public:
    ~Body();
    const std::string& id() const { return id_; }
    void setId(std::string id) { id_ = std::move(id); }
    std::shared_ptr<DisplayObject> image() const { return image_.lock(); }

    Vec2 position() const;
    float rotation() const;  // degrees clockwise
    void setPosition(float x, float y);
    Vec2 linearVelocity() const;  // units per second
    void setLinearVelocity(float vx, float vy);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // Impulse and force in the engine's own units, applied at a point in screen units.
    void applyLinearImpulse(float ix, float iy, float atX, float atY);
    void applyForce(float fx, float fy, float atX, float atY);
    float mass() const;

    void setSensor(bool sensor);  // every fixture of the body
    bool isSensor() const;
    void setLinearDamping(float d);
    float linearDamping() const;
    void setAngularDamping(float d);
    float angularDamping() const;
    void setAwake(bool awake);
    bool isAwake() const;
    bool isBullet() const;

    void setContactListener(ContactListener listener);
    void clearContactListener();
    bool hasContactListener() const { return static_cast<bool>(listener_); }

    // Destroys the body (after the current contact dispatch, if one runs).
    void remove();
    bool removed() const { return body_ == nullptr || pendingRemoval_; }

private:
    friend class PhysicsWorld;
    friend class ContactQueue;
    Body() = default;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::weak_ptr<DisplayObject> image_;
    std::string id_;
    ContactListener listener_;
    std::uint64_t serial_ = 0;
    bool pendingRemoval_ = false;
    bool hasImage_ = false;
    // The image pose last written from or to the body: a different pose means code moved the image.
    float syncedX_ = 0, syncedY_ = 0, syncedRotation_ = 0;
    void noteSynced(float x, float y, float rotation) {
        syncedX_ = x;
        syncedY_ = y;
        syncedRotation_ = rotation;
    }
};

struct TouchJointDef {
    float frequency = 5;
    float dampingRatio = 0.7f;
    float maxForce = 0;  // 0: 1000 times the body's mass
};

class TouchJoint {
public:
    ~TouchJoint();
    void setTarget(float x, float y);
    Vec2 target() const;
    void remove();
    bool removed() const { return joint_ == nullptr; }

private:
    friend class PhysicsWorld;
    friend class ContactQueue;
    PhysicsWorld* world_ = nullptr;
    b2MouseJoint* joint_ = nullptr;
    std::weak_ptr<Body> body_;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(Vec2 gravity = {0, 0});  // metres per second squared, y down
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void setContinuous(bool on);
    void start() { running_ = true; }
    void pause() { running_ = false; }
    bool running() const { return running_; }

    std::shared_ptr<Body> addBody(const std::shared_ptr<DisplayObject>& image, const BodyDef& def,
                                  const std::vector<FixtureDef>& fixtures);
    std::shared_ptr<TouchJoint> newTouchJoint(Body& body, float anchorX, float anchorY, const TouchJointDef& def = {});

    // One step of 1/60 s: images moved since the last step move their bodies, the world steps,
    // queued contacts are dispatched, and dynamic bodies move their images.
    void step(float seconds = 1.0f / 60.0f);
    size_t bodyCount() const { return bodies_.size(); }

private:
    friend class Body;
    friend class TouchJoint;
    friend class ContactQueue;
    struct QueuedContact {
        ContactPhase phase;
        std::uint64_t self, other;
        std::string otherId;
        int selfElement, otherElement;
    };

    void destroyBody(Body& b);
    void flushRemovals();
    void queue(QueuedContact c) { contacts_.push_back(std::move(c)); }
    void dispatchContacts();
    std::shared_ptr<Body> find(std::uint64_t serial) const;

    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;
    std::unique_ptr<class ContactQueue> listener_;
    std::vector<std::shared_ptr<Body>> bodies_;
    std::vector<std::weak_ptr<TouchJoint>> joints_;
    std::vector<QueuedContact> contacts_;
    std::vector<std::weak_ptr<Body>> removals_;
    std::uint64_t nextSerial_ = 1;
    bool running_ = true;
    bool dispatching_ = false;
};

}  // namespace eng
