/*
 * Routes the program's accessibility events to one replaceable sink, held function-locally for the
 * whole run. When no sink is set, the events fall back to Qt.
 */
#include "ui/widgets/AccessibleEvents.h"

#include <utility>

namespace oplix::ui {
namespace {

AccessibleEventSink& Sink() {
    static AccessibleEventSink sink;
    return sink;
}

}  // namespace

void SendAccessibleEvent(QAccessibleEvent& event) {
    if (Sink()) {
        Sink()(event);
    } else {
        QAccessible::updateAccessibility(&event);
    }
}

AccessibleEventSink SetAccessibleEventSink(AccessibleEventSink sink) {
    // std::exchange installs the new sink and returns the one it held.
    return std::exchange(Sink(), std::move(sink));
}

}  // namespace oplix::ui
