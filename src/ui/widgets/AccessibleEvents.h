#pragma once

#include <QAccessible>
#include <functional>

namespace oplix::ui {

// Where the program's own accessibility events go: to Qt, which hands them to a screen reader
// while one listens (QAccessible::updateAccessibility), or to the sink a test puts in its place.
using AccessibleEventSink = std::function<void(QAccessibleEvent&)>;

void SendAccessibleEvent(QAccessibleEvent& event);
// Returns the sink it replaces; an empty sink gives the events back to Qt.
AccessibleEventSink SetAccessibleEventSink(AccessibleEventSink sink);

}  // namespace oplix::ui
