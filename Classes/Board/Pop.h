#pragma once

#include "Classes/Board/BoardGeometry.h"
#include "Classes/Board/PopType.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace engine
class BoardHost;
class PopMatrix;

// One bubble of the board (or a short-lived candidate cell of the stop-cell search). It owns its sprite; the
// animated chain of a shot (flight, landing, burst, fall) runs on that sprite and calls back into the bubble.
// Special kinds derive from it and override the landing, the burst or the flight.
class Pop : public engine::Ref {
public:
    static constexpr int POP_SIZE = BoardGeometry::POP_SIZE;
    static constexpr float PROBABILITY_POP_GOLD = 0.02f;
    static constexpr float PROBABILITY_POP_SPELL = 0.05f;
    static constexpr int POP_VELOCITY = 3200;
    static constexpr int POP_DROP_VELOCITY = 750;
    static constexpr int BOMB_EXPLODE_RANGE = 2;
    static constexpr int MAGIC_EXPLODE_RANGE = 2;
    // Tag of the overlay's own action (stopped when the picture changes).
    static constexpr int OVERLAY_ACTION_TAG = 1;
    static constexpr int POP_ZORDER = 11;
    static constexpr int TIPS_ZORDER = 13;

    // Bookkeeping of the last burst.
    static int numPopNewlyCleared;
    static int numPopDisapearing;
    static engine::Point centerDisapears;
    // Bubbles that have left the grid and are still bursting or falling.
    static int numDeparting;

    Pop(Pop_type type, int row, int col);
    // A candidate cell next to `centre`, in direction seq; it has no picture.
    Pop(Pop* centre, int row, int col, int seq);
    ~Pop() override;

    // Resolves the requests 10 (line) and 11 (shooter), makes the bubble of the right class and adds it.
    static Pop* createASinglePop(BoardHost* layer, Pop_type type, int row, int col, bool noGold);
    // Replaces ref by a bubble reporting t (in place when both are plain colours).
    static void convertToType(Pop*& ref, Pop_type t);
    static engine::Point getPositionOfRowCol(int row, int col);

    // --- virtual operations ---
    virtual void actionDisapear();
    virtual void throwUp(engine::Point target);
    virtual void popDispose();
    virtual void doErasion();
    virtual void actionGameOver();
    virtual void actionGameRestart();
    virtual Pop_type getType() const { return type; }
    virtual void actionReadyForThrow(float delay);
    virtual void actionDrop(float delay);
    virtual void changeToType(Pop_type t, bool force);
    virtual void actionDisapearDone();
    virtual bool shouldShowTotalScore(engine::Point centre);
    virtual void show();
    virtual engine::Sprite* getPopInner() const { return popInner; }
    virtual void setPopInner(engine::Sprite* s) { popInner = s; }
    virtual bool getMarked() const { return marked; }
    virtual void setMarked(bool m) { marked = m; }
    virtual int getAffectRange() const { return affectRange; }
    virtual void setAffectRange(int r) { affectRange = r; }
    virtual Pop_type getNewType() const { return newType; }
    virtual void setNewType(Pop_type t) { newType = t; }
    virtual bool getIsThrowPop() const { return isThrowPop; }
    virtual void setIsThrowPop(bool t) { isThrowPop = t; }

    // --- model and picture ---
    void add2Layer(BoardHost* layer);
    // Changes to t after delay seconds, once.
    void changeToType(Pop_type t, float delay);
    void reset();
    void disguiseToType(Pop_type t, bool force);
    bool isChangable() const { return isPlainPopType(getType()); }
    bool isSpecialPop() const { return isSpecialPopType(getType()); }

    // --- place ---
    void updateRowCol(int r, int c) { row = r; col = c; }
    void updatePosition();
    engine::Point getVPosition() const;
    engine::Point convertRowColToPosition(int r, int c) const;
    engine::Point getPosition() const;
    engine::Size getContentSize() const;
    void setPosition(engine::Point p);
    void runAction(engine::FiniteTimeAction* action);
    void hideSelf();
    // Removes the picture and gives up the board's reference (the object goes at the end of the frame).
    void eraseSelf();

    // --- shot ---
    int updateThrowDirection(engine::Point target);
    void startMove(engine::Point p, bool withDone);
    void joinToMatrix();
    void actionMoveDone();
    void actionHitBannerDone();
    void playSoundAfterHitBanner();
    void actionJoinToMatrixDone();

    // --- matching and falling ---
    void popDisposeDone();
    int countPopToBeDisposed_BFS(bool dispose, int depth, Pop_type seedKind, bool push);
    void actionReactToPush(Pop* thrown, int depth, bool dispose);
    void actionDisapear(float delay);
    void markNotDropedPop();
    void dropCompleteCallBack(engine::Node* node);
    void actionTwinkle(float delay, bool isLast, const char* doneEvent);
    // Flies into the vacuum at `target` (round layer); the farthest bubble posts "vacuumdone" on arrival.
    void actionMoveToVacuum(engine::Point target, bool isFarthest);

    // --- lines and round ---
    void shakeSelf(bool reportDone);
    void shakeSelfDone();
    void actionGameStart(float delay);
    void actionBackAndForth(bool reportDone, int n);
    void actionDropSelf(bool reportDone, int n);
    void actionBackAndForthBegin();
    void actionBackAndForthDone();
    void actionFadeRound();

    // --- special bubbles ---
    // The thunder shock: the overlay flickers from `delay` on; with turn the bubble shows the thunder picture
    // 0.5 s later; with reportDone "shockdone" is posted then.
    void actionShock(float delay, bool turn, bool reportDone);
    void actionShockDone();

    // --- shooter supply ---
    void actionJumpToBearBegin();
    void actionReadyForThrowDone();
    void actionSwitchWithPop(Pop* other);
    void exchangePop(Pop* other);
    void actionReplacePop(Pop* old);
    void replacePop(Pop* old);

    // Plain accessors.
    int getRow() const { return row; }
    int getCol() const { return col; }
    int getSeq() const { return seq; }
    float getThrowAngle() const { return throwAngle; }
    int getThrowSector() const { return throwSector; }
    engine::Point getCollideCirclePoint() const { return collideCirclePoint; }
    void setCollideCirclePoint(engine::Point p) { collideCirclePoint = p; }
    engine::Point getReflectTarget() const { return reflectTarget; }
    bool getForceDispose() const { return forceDispose; }
    void setForceDispose(bool f) { forceDispose = f; }
    engine::Sprite* getNode() const { return node; }
    Pop* getCentre() const { return centre; }
    BoardHost* getLayer() const { return layer; }
    // The raw kind (a letter bubble keeps 22 here).
    Pop_type getRawType() const { return type; }

    // The colour a letter bubble matches as (letter bubbles only).
    virtual void setSpellColour(int) {}
    // Counts the bubble among those bursting or falling until it is gone.
    void markDeparting();
    bool isErased() const { return erased; }

protected:
    PopMatrix* matrix() const;
    // A named animation of the cache, or a wait as long as it would last when it is missing.
    engine::FiniteTimeAction* makeAnimate(const char* name, float fallbackSeconds) const;

private:
    bool departing = false;
    bool erased = false;

public:
    int row;
    int col;
    int seq = 0;
    bool flag = false;
    float throwAngle = 0.0f;
    engine::Point collideCirclePoint;
    BoardHost* layer = nullptr;
    Pop_type type;
    bool forceDispose = false;
    engine::Sprite* node = nullptr;
    engine::Node* armature = nullptr;
    Pop* centre = nullptr;
    engine::Point reflectTarget;
    engine::Sprite* popInner = nullptr;
    bool marked = false;
    int affectRange = 0;
    Pop_type newType = POP_NONE;
    bool isThrowPop = false;
    int throwSector = 0;
};
