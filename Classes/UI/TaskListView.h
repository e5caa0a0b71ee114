#pragma once

#include <vector>

#include "Classes/Utils/VerticalButtonTableView.h"

class CellButtonContainer;
class ScaleMenuItemSprite;
class UILayer;

// The list of the task list: one row per daily quest of today (seven), each with its text, icon, reward, and
// either its progress or its collect button.
class TaskListView : public VerticalButtonTableView {
public:
    using Action = void (UILayer::*)(engine::Ref* sender);

    // The quest id a collect button carries as its user object.
    class QuestId : public engine::Ref {
    public:
        explicit QuestId(int id) : value(id) {}
        int getValue() const { return value; }

    private:
        int value;
    };

    static TaskListView* create();
    bool init() override;
    void initParams() override;
    // Builds the seven rows once.
    void createButtons() override;
    void createCells();
    // The layer whose actions the rows run: the collect button's and a tap on the rest of a row. The names list is
    // not used.
    void setSelectors(UILayer* layer, void* names, Action acceptAction, Action backgroundAction);
    template <class T>
    void setSelectors(T* layer, void* names, void (T::*accept)(engine::Ref*), void (T::*background)(engine::Ref*)) {
        setSelectors(static_cast<UILayer*>(layer), names, static_cast<Action>(accept), static_cast<Action>(background));
    }

    static constexpr int ROWS = 7;
    const std::vector<int>& getQuestIds() const { return questIds; }
    // The collect button of row i, or null.
    ScaleMenuItemSprite* getCollectButton(int row) const;
    // The progress bar of row i (null when the row shows no progress).
    engine::Node* getProgressBar(int row) const;
    // The two count texts of row i ("12k/", "250k").
    std::string getCountText(int row, int which) const;

protected:
    TaskListView() = default;

private:
    void createCell(int slot);
    void run(Action action, engine::Ref* sender);

    UILayer* target = nullptr;
    Action acceptAction = nullptr;
    Action backgroundAction = nullptr;
    std::vector<CellButtonContainer*> cells;  // the same rows as the list's containers
    std::vector<int> questIds;
    std::vector<ScaleMenuItemSprite*> collectButtons;
    std::vector<engine::Node*> progressBars;
    std::vector<std::pair<std::string, std::string>> countTexts;
};
