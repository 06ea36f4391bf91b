#pragma once

#include <QString>
#include <span>

#include "testing/LetterState.h"

namespace oplix::ui {

// The texts a screen reader reads for the parts of the test panel, in the pupil's Polish.
// Questions and slots are numbered from 1.

// "Pytanie 3 z 12: " and the question's text, its line breaks kept.
QString QuestionReaderText(int question, int questionCount, const QString& text);
// The slot's letter and the answer's text: "A: …".
QString AnswerTileName(int slot, const QString& text);
// A row of the question list: its number and what its letters show. While the test runs,
// "bez odpowiedzi", "zaznaczona odpowiedź B" or "zaznaczone odpowiedzi A, C"; after grading
// "dobrze" when every letter is right (no answer missed, none marked wrongly), else "źle".
QString QuestionRowName(int question, std::span<const LetterState> letters, bool graded);
// "Pozostało N min z M".
QString GaugeName(int minutesLeft, int maximumMinutes);

}  // namespace oplix::ui
