#pragma once

#include <QString>

#include "testing/LetterState.h"

namespace oplix::ui {

// What a letter's colour says after grading, as the legend writes it beside its mark.
inline QString LegendSentence(LetterState state) {
    switch (state) {
        case LetterState::Plain:
            return QStringLiteral("tej odpowiedzi nie wybrałeś. I bardzo słusznie.");
        case LetterState::Marked:
            return QStringLiteral("wybrałeś tę odpowiedź. I tak właśnie należało uczynić.");
        case LetterState::Missed:
            return QStringLiteral("tę odpowiedź należało wskazać. Niestety, pominąłeś ją.");
        case LetterState::Wrong:
            return QStringLiteral("wskazałeś tę odpowiedź, choć jest błędna. Szkoda.");
    }
    return {};
}

}  // namespace oplix::ui
