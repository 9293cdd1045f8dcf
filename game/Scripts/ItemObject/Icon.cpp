/*
 * Swaps an icon between its two pictures; an unset picture is skipped, and without closeIcon
 * IsClosed stays false even after Closeicon.
 */
#include "Scripts/ItemObject/Icon.h"

#include "engine/core/GameObject.h"

engine::Handle<Icon> Icon::Instance;

void Icon::Awake() { Instance = this; }

void Icon::Openicon() {
    if (openIcon) openIcon->SetActive(true);
    if (closeIcon) closeIcon->SetActive(false);
}

void Icon::Closeicon() {
    if (closeIcon) closeIcon->SetActive(true);
    if (openIcon) openIcon->SetActive(false);
}

bool Icon::IsClosed() const { return closeIcon && closeIcon->activeSelf(); }
