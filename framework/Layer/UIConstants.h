#pragma once

// Constants shared by the menu screens: panel widths and the tags of the menu's layers.
class UIConstants {
public:
    static constexpr int UI_BG_1_WIDTH = 585;
    static constexpr int UI_BG_2_WIDTH = 540;
    static constexpr int UI_BG_POPUP_1_WIDTH = 560;
    static constexpr int UI_BG_POPUP_2_WIDTH = 520;
    static constexpr int UI_BG_POPUP_3_WIDTH = 485;

    static constexpr int TAG_UI_PUBLIC_LAYER = 8080;
    static constexpr int TAG_UI_TABLE_VIEW = 8081;
    static constexpr int TAG_UI_CONTROL_SLIDER = 8082;
    static constexpr int TAG_UI_POPUP_LAYER = 8083;
    static constexpr int TAG_UI_MAIN_LAYER = 8084;
    static constexpr int TAG_UI_MAIN_OTHER_LAYER = 8085;

    static constexpr bool IS_DEBUG = false;
};
