/*
 * The legend tool window: a background picture, a title strip that drags it, a close mark, four
 * sentences beside the letter colours and a "do not show" check box. Show places it at
 * kScreenPosition and enables the box only while settings_.chl holds. Closing by the mark or by
 * Escape hides the window, and it stores the box's choice only if the pupil clicked the box. Hide
 * and Close only hide it.
 */
#include "ui/windows/LegendWindow.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainterPath>
#include <QRegion>

#include "app/Journal.h"
#include "app/Settings.h"
#include "app/SettingsFile.h"
#include "ui/widgets/SkinFont.h"
#include "ui/windows/LegendSentences.h"

namespace oplix::ui {
namespace {

constexpr QSize kSize{376, 165};

// One legend sentence with its label's name, its place and the state it explains.
struct LegendLine {
    const char* name;
    QRect rectangle;
    LetterState state;
    const char* mark;  // the mark's colour, which a screen reader reads before the sentence
};

// Each stands to the right of its mark in the picture: black, green, yellow and red.
constexpr LegendLine kLines[] = {
    {"LLegenda1", QRect(44, 36, 292, 13), LetterState::Plain, "Litera czarna"},
    {"LLegenda2", QRect(44, 61, 292, 13), LetterState::Marked, "Litera zielona"},
    {"Llegenda3", QRect(44, 86, 301, 13), LetterState::Missed, "Litera żółta"},
    {"LLegenda4", QRect(44, 112, 292, 13), LetterState::Wrong, "Litera czerwona"},
};

}  // namespace

LegendWindow::LegendWindow(Settings& settings, std::string settingsPath, Journal& journal,
                           QWidget* parent)
    : SkinnedWindow(WindowKind::Tool, parent),
      settings_(settings),
      settingsPath_(std::move(settingsPath)),
      journal_(journal) {
    setObjectName(QStringLiteral("TFOknoLegendy"));
    setFixedSize(kSize);
    setAccessibleName(QStringLiteral("Legenda"));
    Build();
    Reshape(kSize);
}

// The rectangle with corners that are arcs of a 12 x 12 ellipse.
QRegion LegendWindow::Shape(QSize size) const {
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), size), 6, 6);
    // The arcs become a polygon of straight pieces, rounded to whole pixels, before they make the
    // mask.
    return QRegion(path.toFillPolygon().toPolygon());
}

void LegendWindow::Build() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PPodLegende"));
    // A panel over the whole window holds every child, picture first so the rest lie above it.
    panel->setGeometry(rect());
    PutPicture(panel, "ImLegenda", panel->rect(), SkinPictureId::OknoLegendy);

    PutTitleStrip(panel, "LListwa", QRect(7, 6, 330, 17));
    auto* closeMark = PutClickArea(panel, "LCloseLegenda", QRect(351, 5, 17, 16));
    closeMark->setAccessibleName(QStringLiteral("Zamknij legendę"));
    connect(closeMark, &ClickArea::clicked, this, &LegendWindow::CloseByMark);

    for (const LegendLine& line : kLines) {
        // The dash is only shown; the reader name below gives the colour and the sentence without
        // it.
        auto* text = new QLabel(QStringLiteral("  - ") + LegendSentence(line.state), panel);
        text->setObjectName(QString::fromLatin1(line.name));
        text->setAccessibleName(QString::fromUtf8(line.mark) + QStringLiteral(": ") +
                                LegendSentence(line.state));
        text->setGeometry(line.rectangle);
        text->setWordWrap(true);
        text->setFont(SkinFont(8));
        SetTextColour(text, DarkGrey());
    }

    checkBox_ = new QCheckBox(QStringLiteral("Nie pokazuj legendy"), panel);
    checkBox_->setObjectName(QStringLiteral("CNiePokazujLegendy"));
    checkBox_->setGeometry(200, 133, 153, 14);
    checkBox_->setFont(SkinFont(8));
    // A check box draws its text in the palette's window text colour.
    QPalette colours = checkBox_->palette();
    colours.setColor(QPalette::WindowText, DarkGrey());
    checkBox_->setPalette(colours);
    // clicked comes only from the user, not from a change made in code, so the flag records a
    // choice by the pupil.
    connect(checkBox_, &QCheckBox::clicked, this, [this] { checkBoxClicked_ = true; });
}

void LegendWindow::Show() {
    move(kScreenPosition);
    // While chl is false the box cannot be changed, and closing stores nothing.
    checkBox_->setEnabled(settings_.chl);
    show();
    raise();
}

void LegendWindow::Hide() {
    hide();
}

void LegendWindow::Close() {
    hide();
}

void LegendWindow::keyPressEvent(QKeyEvent* event) {
    // Escape with a modifier goes to the base handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CloseByMark();
        return;
    }
    SkinnedWindow::keyPressEvent(event);
}

void LegendWindow::CloseByMark() {
    hide();
    if (settings_.chl && checkBoxClicked_) {
        // The box says "do not show", so the stored value is its opposite.
        StoreLegendShown(settingsPath_, settings_, journal_, !checkBox_->isChecked());
    }
}

}  // namespace oplix::ui
