/*
 * Builds the Polish sentences a screen reader speaks for the test panel's question, answer tiles,
 * list rows and time gauge. The helpers turn slot numbers into letters and sum up a row's letter
 * states.
 */
#include "ui/main/ReaderTexts.h"

#include <QStringList>
#include <algorithm>

namespace oplix::ui {
namespace {

QChar SlotLetter(int slot) {
    // Slot 1 is 'A' and slot 3 is 'C'.
    return QChar(u'A' + (slot - 1));
}

QString MarkedLetters(std::span<const LetterState> letters) {
    QStringList marked;
    // A state's position in the span is its slot: index 0 is A, index 2 is C.
    for (std::size_t index = 0; index < letters.size(); ++index) {
        if (letters[index] == LetterState::Marked) {
            marked << QString(SlotLetter(static_cast<int>(index) + 1));
        }
    }
    if (marked.isEmpty()) {
        return QStringLiteral("bez odpowiedzi");
    }
    // One letter takes the singular phrase, more take the plural with the letters comma-separated.
    // For example, Marked at indices 0 and 2 gives "zaznaczone odpowiedzi A, C".
    return (marked.size() == 1 ? QStringLiteral("zaznaczona odpowiedź ")
                               : QStringLiteral("zaznaczone odpowiedzi ")) +
           marked.join(QStringLiteral(", "));
}

bool AllRight(std::span<const LetterState> letters) {
    // A row counts as right unless some letter is Missed or Wrong, so an empty span counts as
    // right.
    return std::none_of(letters.begin(), letters.end(), [](LetterState state) {
        return state == LetterState::Missed || state == LetterState::Wrong;
    });
}

}  // namespace

QString QuestionReaderText(int question, int questionCount, const QString& text) {
    QString shown = text;
    // CRLF is replaced first, so each such break becomes one newline rather than two. Any lone CR
    // left then becomes a newline too.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return QStringLiteral("Pytanie %1 z %2: ").arg(question).arg(questionCount) + shown;
}

QString AnswerTileName(int slot, const QString& text) {
    return QString(SlotLetter(slot)) + QStringLiteral(": ") + text;
}

QString QuestionRowName(int question, std::span<const LetterState> letters, bool graded) {
    // Before grading the marked letters are listed; after grading the row is read only as right or
    // wrong.
    const QString state = !graded             ? MarkedLetters(letters)
                          : AllRight(letters) ? QStringLiteral("dobrze")
                                              : QStringLiteral("źle");
    return QStringLiteral("Pytanie %1: ").arg(question) + state;
}

QString GaugeName(int minutesLeft, int maximumMinutes) {
    return QStringLiteral("Pozostało %1 min z %2").arg(minutesLeft).arg(maximumMinutes);
}

}  // namespace oplix::ui
