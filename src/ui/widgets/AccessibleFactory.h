#pragma once

#include <QAccessible>

namespace oplix::ui {

// Puts `factory` among the ones QAccessible asks, once for the whole run. A control calls it
// from its constructor, so that its interface is known wherever the control exists.
template <QAccessible::InterfaceFactory factory>
void InstallAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

}  // namespace oplix::ui
