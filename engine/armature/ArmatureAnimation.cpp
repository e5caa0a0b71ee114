/*
 * Plays the movements of an armature and reports their start, loops and end. play records the
 * bones' current poses and resets the counters; update turns seconds into frames, blends through
 * the transition, advances rawFrames, poses the bones and then emits the events it has queued.
 * rawFrames counts up to durationTween and is rescaled to the movement's own duration to look up a
 * pose. The armature's destructor calls detach, so code that can run after a callback checks the
 * armature pointer again.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/director/Director.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// A frame of dt larger than this many loops reports only this many loop ends.
constexpr int kMaxLoopEventsPerUpdate = 16;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Tweens the transform and opacity of a pose or a key frame (both carry the same fields).
template <class T>
void tween(T& out, const T& a, const T& b, float t) {
    out.x = lerp(a.x, b.x, t);
    out.y = lerp(a.y, b.y, t);
    // Angles are blended as plain numbers with no wrap: 170 to -170 turns back through 0.
    out.rotation = lerp(a.rotation, b.rotation, t);
    out.scaleX = lerp(a.scaleX, b.scaleX, t);
    out.scaleY = lerp(a.scaleY, b.scaleY, t);
    out.opacity = lerp(a.opacity, b.opacity, t);
}

Bone::Pose lerpPose(const Bone::Pose& a, const Bone::Pose& b, float t) {
    Bone::Pose p;
    tween(p, a, b, t);
    // A picture index cannot be blended, so the new movement's picture shows from the first step
    // of the transition.
    p.displayIndex = b.displayIndex;
    return p;
}

}  // namespace

ArmatureAnimation* ArmatureAnimation::create(Armature* armature) {
    auto* a = new ArmatureAnimation();
    a->armature = armature;
    a->autorelease();
    return a;
}

void ArmatureAnimation::setAnimationData(AnimationData* d) {
    data.reset(d);
    // movement points into the data just replaced, so it must not outlive it. Event connections
    // are kept.
    movement = nullptr;
    currentName.clear();
    playing = false;
}

int ArmatureAnimation::getMovementCount() const { return data ? data->getMovementCount() : 0; }

std::vector<std::string> ArmatureAnimation::getMovementNames() const {
    std::vector<std::string> names;
    if (data) {
        for (const auto& m : data->getMovements()) names.push_back(m.name);
    }
    return names;
}

const AnimationData::Movement* ArmatureAnimation::getMovement(const std::string& name) const {
    return data ? data->getMovement(name) : nullptr;
}

float ArmatureAnimation::getAnimationInterval() const { return data ? data->getFrameInterval() : 1.0f / 60.0f; }

// This is the length as authored: durationTween and the speed scales do not count.
float ArmatureAnimation::getMovementDuration(const std::string& name) const {
    const AnimationData::Movement* m = getMovement(name);
    return m ? static_cast<float>(m->duration) * getAnimationInterval() : 0.0f;
}

int ArmatureAnimation::getCurrentFrameIndex() const {
    if (!movement) return 0;
    // With a duration of 10 stretched to a durationTween of 20, rawFrames 7 gives 3.5, so frame 3.
    // At the end the result is the duration itself, 10.
    float frame = rawFrames * static_cast<float>(movement->duration) / static_cast<float>(durationTween);
    return std::min(movement->duration, static_cast<int>(std::floor(frame)));
}

// A scale of 0 holds the movement still without pausing it; negative values are treated the same,
// so playback cannot run backwards.
void ArmatureAnimation::setSpeedScale(float scale) { speedScale = scale >= 0.0f ? scale : 0.0f; }

void ArmatureAnimation::play(const std::string& name, int to, int tween, int loop, int /*tweenEasing*/) {
    const AnimationData::Movement* m = getMovement(name);
    // An unknown name leaves the movement now playing as it is.
    if (!m) {
        log("Armature: %s has no movement named %s", armature ? armature->getName().c_str() : "?", name.c_str());
        return;
    }
    // The pose on screen now is where the transition starts.
    fromPose.clear();
    if (armature) {
        for (Bone* b : armature->getBones()) fromPose.push_back(b->getPose());
    }
    movement = m;
    currentName = m->name;
    // Negative arguments select the movement's own settings. A to of 0 cuts straight to the new
    // movement, a tween of 0 also means the movement's own, and a loop of 0 plays once.
    durationTo = to >= 0 ? to : m->durationTo;
    durationTween = tween > 0 ? tween : m->durationTween;
    looping = loop < 0 ? m->loop : loop > 0;
    rawFrames = 0.0f;
    transitionFrames = 0.0f;
    inTransition = durationTo > 0 && !fromPose.empty();
    playing = true;
    paused = false;
    complete = false;
    // START goes out from the next update that advances, so no callback runs inside play.
    startPending = true;
    // With no transition the first pose is applied now, so the old one does not stay until the
    // next update.
    if (!inTransition) applyFrame(0.0f);
}

void ArmatureAnimation::playByIndex(int index, int to, int tween, int loop, int tweenEasing) {
    if (!data || index < 0 || index >= data->getMovementCount()) {
        log("Armature: %s has no movement %d", armature ? armature->getName().c_str() : "?", index);
        return;
    }
    play(data->getMovements()[static_cast<size_t>(index)].name, to, tween, loop, tweenEasing);
}

void ArmatureAnimation::pause() { paused = true; }
void ArmatureAnimation::resume() { paused = false; }

// The bones stay as they are and no COMPLETE is sent; a START still waiting is dropped.
void ArmatureAnimation::stop() {
    playing = false;
    paused = false;
    startPending = false;
}

Bone::Pose ArmatureAnimation::poseAt(const Bone& bone, float frame) const {
    Bone::Pose setup = bone.setupPose();
    const AnimationData::BoneTimeline* tl = movement ? movement->getBoneTimeline(bone.getName()) : nullptr;
    if (!tl || tl->frames.empty()) {
        // A bone the movement does not mention returns to its setup pose but keeps the picture it
        // is showing.
        setup.displayIndex = bone.getPose().displayIndex;
        return setup;
    }
    const auto& frames = tl->frames;
    size_t k = 0;
    while (k + 1 < frames.size() && static_cast<float>(frames[k + 1].startFrame) <= frame) ++k;
    const AnimationData::Frame& a = frames[k];
    AnimationData::Frame v = a;
    // Past the last key there is nothing to blend towards, so its values are held.
    if (k + 1 < frames.size()) {
        const AnimationData::Frame& b = frames[k + 1];
        // For a key at frame 4 lasting 4 frames, frame 5 gives t = 0.25. The clamp holds the next
        // key's values if the gap is longer than the duration. tween leaves displayIndex alone, so
        // the picture changes only on a key.
        float t = std::clamp((frame - static_cast<float>(a.startFrame)) / static_cast<float>(a.duration), 0.0f, 1.0f);
        tween(v, a, b, t);
    }
    Bone::Pose p;
    // Offsets and rotation add to the setup pose and scales multiply it, while opacity replaces
    // it.
    p.x = setup.x + v.x;
    p.y = setup.y + v.y;
    p.rotation = setup.rotation + v.rotation;
    p.scaleX = setup.scaleX * v.scaleX;
    p.scaleY = setup.scaleY * v.scaleY;
    p.opacity = v.opacity;
    p.displayIndex = v.displayIndex;
    return p;
}

void ArmatureAnimation::applyFrame(float frame) {
    // Poses are only seen when drawn; the movement's time and its events go on without them.
    if (!armature || Director::getInstance()->getSkipsDrawingWork()) return;
    for (Bone* b : armature->getBones()) b->applyPose(poseAt(*b, frame));
}

void ArmatureAnimation::update(float dt) {
    if (!armature || !movement || !playing || paused || dt <= 0.0f) return;
    // A receiver may release the armature from inside its callback.
    RefPtr<ArmatureAnimation> keepSelf(this);
    RefPtr<Armature> keep(armature);
    // Events are queued and sent after all state is settled, so a callback may call play without
    // the rest of this update overwriting it.
    std::vector<std::pair<MovementEventType, std::string>> events;
    if (startPending) {
        startPending = false;
        events.emplace_back(MovementEventType::START, currentName);
    }
    const float interval = getAnimationInterval();
    // At 60 frames a second, a dt of 0.05 is 3 frames; a speedScale of 2 and a movement scale of
    // 0.5 leave it at 3.
    float frames = dt / interval * speedScale * movement->scale;
    if (inTransition) {
        // The movement's own scale does not affect the transition, only the time after it.
        transitionFrames += dt / interval * speedScale;
        float t = std::min(1.0f, transitionFrames / static_cast<float>(durationTo));
        const auto& bones = armature->getBones();
        const bool posed = !Director::getInstance()->getSkipsDrawingWork();
        for (size_t i = 0; posed && i < bones.size(); ++i) {
            Bone::Pose target = poseAt(*bones[i], 0.0f);
            // Saved poses are matched to bones by position in the list. A bone added since play
            // has none and goes straight to its target.
            Bone::Pose from = i < fromPose.size() ? fromPose[i] : target;
            bones[i]->applyPose(t >= 1.0f ? target : lerpPose(from, target, t));
        }
        if (t < 1.0f) frames = 0.0f;
        else {
            inTransition = false;
            // Time beyond the transition carries into the movement: with durationTo 5, 6.5 frames
            // and a scale of 2, it starts 3 frames in.
            frames = (transitionFrames - static_cast<float>(durationTo)) * movement->scale;
        }
    }
    if (!inTransition) {
        rawFrames += frames;
        const float loopLength = static_cast<float>(durationTween);
        if (rawFrames >= loopLength) {
            if (looping) {
                // One long step can pass several ends: 25 frames in a loop of 10 count as 2 loops
                // and leave 5.
                int loops = static_cast<int>(rawFrames / loopLength);
                rawFrames = std::fmod(rawFrames, loopLength);
                for (int i = 0; i < std::min(loops, kMaxLoopEventsPerUpdate); ++i) {
                    events.emplace_back(MovementEventType::LOOP_COMPLETE, currentName);
                }
            } else {
                // Stopping exactly at the end makes the final pose the one applied below.
                rawFrames = loopLength;
                playing = false;
                complete = true;
                events.emplace_back(MovementEventType::COMPLETE, currentName);
            }
        }
        applyFrame(rawFrames * static_cast<float>(movement->duration) / loopLength);
    }
    for (const auto& [type, id] : events) {
        if (!armature) break;
        emit(type, id);
    }
}

void ArmatureAnimation::emit(MovementEventType type, const std::string& movementId) {
    // Copy: callbacks may connect, disconnect or destroy receivers.
    std::vector<Connection> snapshot = connections;
    for (const Connection& c : snapshot) {
        if (!armature) return;
        // An earlier callback may have removed this connection, so the live list is asked each
        // time. Connections added meanwhile wait for the next event.
        bool stillConnected = std::any_of(connections.begin(), connections.end(),
                                          [&](const Connection& k) { return k.id == c.id; });
        if (!stillConnected) continue;
        // An expired token means the receiver is gone, so its callback must not run.
        if (c.tracked && c.token.expired()) continue;
        if (c.callback) c.callback(armature, type, movementId);
    }
    connections.erase(std::remove_if(connections.begin(), connections.end(),
                                     [](const Connection& k) { return k.tracked && k.token.expired(); }),
                      connections.end());
}

ArmatureAnimation::ConnectionId ArmatureAnimation::connectMovementEvent(SignalReceiver* receiver,
                                                                        MovementEventCallback callback) {
    // An id of 0 reports that nothing was connected.
    if (!receiver || !callback) return 0;
    Connection c;
    c.id = nextConnection++;
    c.target = receiver;
    c.tracked = true;
    c.token = receiver->getReceiverToken();
    c.callback = std::move(callback);
    connections.push_back(std::move(c));
    return connections.back().id;
}

// The target serves only as a key for disconnecting. Its lifetime is not followed, so the caller
// must disconnect before anything the callback uses is destroyed.
ArmatureAnimation::ConnectionId ArmatureAnimation::setMovementEventCallFunc(const void* target,
                                                                            MovementEventCallback callback) {
    if (!callback) return 0;
    Connection c;
    c.id = nextConnection++;
    c.target = target;
    c.callback = std::move(callback);
    connections.push_back(std::move(c));
    return connections.back().id;
}

void ArmatureAnimation::disconnectMovementEvent(ConnectionId id) {
    connections.erase(std::remove_if(connections.begin(), connections.end(),
                                     [id](const Connection& c) { return c.id == id; }),
                      connections.end());
}

// Removes both kinds of connection, comparing the pointer stored when they were made.
void ArmatureAnimation::disconnectMovementEvent(const void* target) {
    connections.erase(std::remove_if(connections.begin(), connections.end(),
                                     [target](const Connection& c) { return c.target == target; }),
                      connections.end());
}

std::size_t ArmatureAnimation::getMovementEventConnectionCount() const {
    // Expired receivers stay in the list until an emit clears them, so they are left out of the
    // count.
    return static_cast<std::size_t>(std::count_if(connections.begin(), connections.end(), [](const Connection& c) {
        return !c.tracked || !c.token.expired();
    }));
}

// After this update returns at once, and an emit in progress stops before its next callback.
void ArmatureAnimation::detach() {
    armature = nullptr;
    connections.clear();
    playing = false;
}

}  // namespace engine
