#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/armature/AnimationData.h"
#include "engine/armature/Bone.h"
#include "engine/armature/MovementEventType.h"
#include "engine/armature/SignalReceiver.h"
#include "engine/base/Ref.h"

namespace engine {

class Armature;

// Plays the movements of an armature: keyframes of each bone tweened linearly (position, rotation, scale,
// opacity), a transition from the previous pose, loops, a speed scale, and the movement-event signal. Time moves
// only by the dt given to update. Events are delivered after the frame's pose is applied; a receiver may play
// another movement or remove the armature from inside its callback.
class ArmatureAnimation : public Ref {
public:
    using MovementEventCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;
    using ConnectionId = unsigned int;

    static ArmatureAnimation* create(Armature* armature);

    void setAnimationData(AnimationData* data);
    AnimationData* getAnimationData() const { return data.get(); }

    // -1 takes the movement's own transition frames, play frames and loop flag; loop 0 plays once, > 0 loops.
    // Tweening is linear whatever tweenEasing says. An unknown name logs and changes nothing.
    void play(const std::string& movementName, int durationTo = -1, int durationTween = -1, int loop = -1,
              int tweenEasing = 10000);
    void playByIndex(int index, int durationTo = -1, int durationTween = -1, int loop = -1, int tweenEasing = 10000);
    void playWithIndex(int index, int durationTo = -1, int durationTween = -1, int loop = -1,
                       int tweenEasing = 10000) {
        playByIndex(index, durationTo, durationTween, loop, tweenEasing);
    }
    void pause();
    void resume();
    // Stops at the current pose (the movement stays current).
    void stop();
    bool isPlaying() const { return playing && !paused; }
    bool isPause() const { return paused; }
    bool isComplete() const { return complete; }

    int getMovementCount() const;
    std::vector<std::string> getMovementNames() const;
    // Empty before the first play.
    const std::string& getCurrentMovementID() const { return currentName; }
    const AnimationData::Movement* getCurrentMovement() const { return movement; }
    const AnimationData::Movement* getMovement(const std::string& name) const;
    int getCurrentFrameIndex() const;
    // Seconds per frame of the armature's animation data (1 / frame rate).
    float getAnimationInterval() const;
    // Seconds one play of the movement lasts at speed 1 (frame count x frame interval); 0 when unknown.
    float getMovementDuration(const std::string& name) const;

    // Play speed (1 = as authored).
    void setSpeedScale(float scale);
    float getSpeedScale() const { return speedScale; }
    void setAnimationScale(float scale) { setSpeedScale(scale); }
    float getAnimationScale() const { return speedScale; }

    // Connects a receiver; the connection ends by itself when the receiver is destroyed.
    ConnectionId connectMovementEvent(SignalReceiver* receiver, MovementEventCallback callback);
    template <class T>
    ConnectionId connectMovementEvent(T* receiver, void (T::*fn)(Armature*, MovementEventType, const std::string&)) {
        return connectMovementEvent(static_cast<SignalReceiver*>(receiver),
                                    [receiver, fn](Armature* a, MovementEventType t, const std::string& id) {
                                        (receiver->*fn)(a, t, id);
                                    });
    }
    // Connects a callback for an object that is not a SignalReceiver; it must call
    // disconnectMovementEvent(target) before it is destroyed.
    ConnectionId setMovementEventCallFunc(const void* target, MovementEventCallback callback);
    void disconnectMovementEvent(ConnectionId id);
    void disconnectMovementEvent(const void* target);
    // Connections whose receivers are still alive.
    std::size_t getMovementEventConnectionCount() const;

    void update(float dt);
    // The armature is going away: forget it and every connection.
    void detach();

protected:
    ArmatureAnimation() = default;

private:
    struct Connection {
        ConnectionId id = 0;
        const void* target = nullptr;
        bool tracked = false;
        std::weak_ptr<void> token;
        MovementEventCallback callback;
    };

    void applyFrame(float frame);
    Bone::Pose poseAt(const Bone& bone, float frame) const;
    void emit(MovementEventType type, const std::string& movementId);

    Armature* armature = nullptr;  // not retained: the armature owns this object
    RefPtr<AnimationData> data;
    const AnimationData::Movement* movement = nullptr;
    std::string currentName;
    bool playing = false;
    bool paused = false;
    bool complete = false;
    bool startPending = false;
    bool looping = false;
    int durationTo = 0;
    int durationTween = 1;
    float rawFrames = 0.0f;       // play frames elapsed in the current loop
    float transitionFrames = 0.0f;
    bool inTransition = false;
    float speedScale = 1.0f;
    std::vector<Bone::Pose> fromPose;
    std::vector<Connection> connections;
    ConnectionId nextConnection = 1;
};

}  // namespace engine
