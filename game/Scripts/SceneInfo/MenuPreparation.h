// What the main menu needs, made ready while the boot's bar fills, so that the menu's first frame
// only puts it together: the menu is built once out of sight (which paints its pictures and opens
// its fonts at their sizes) and its music is read. The bar's two seconds are spent anyway; one
// step a frame keeps each of its frames short.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

namespace SceneInfo {

class MenuPreparation {
public:
    MenuPreparation();
    // Runs the next step; false once every step has run.
    bool RunNextStep();
    bool done() const { return next_ >= steps_.size(); }

    // Builds the main menu's panel under an inactive holder and destroys it at the end of the
    // frame: none of its components wakes, so nothing of it shows, plays or is stored.
    static void RehearseMenuPanel();

private:
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
};

}  // namespace SceneInfo
