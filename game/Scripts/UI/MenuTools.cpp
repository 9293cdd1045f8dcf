/*
 * Holds one flag for the whole process, off until set.
 */
#include "Scripts/UI/MenuTools.h"

namespace UI {
namespace {
bool shown = false;
}  // namespace

bool MenuTools::Shown() { return shown; }

void MenuTools::SetShown(bool value) { shown = value; }

}  // namespace UI
