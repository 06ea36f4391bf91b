/*
 * Runs the class chooser, pupil list, scroll bar and choice label of a list window, reading the
 * shared StudentsList and writing into the shared CurrentChoice. Fill lists the classes and shows
 * the first one; FillPupilList lists the shown class's pupils. Selecting a pupil writes the class,
 * row and names into the choice and the label. The choice counts as made once its surname is set.
 * Until then, refilling or changing class moves the choice's indexes along with what is shown;
 * afterwards only a new selection changes them. The skinned bar drives the list's own scroll bar,
 * and scrolling by keyboard is copied back to the bar when the key is released.
 */
#include "ui/windows/PupilChoice.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "ui/widgets/ComboBox97.h"
#include "ui/widgets/FocusFrame.h"
#include "ui/widgets/RAMScrollBar.h"

namespace oplix::ui {
namespace {

constexpr QRect kClassChooser(44, 54, 209, 21);
constexpr int kRowHeight = 13;
constexpr int kSmallChangeMax = 5;

int PupilCount(const ClassRecord& pupilsClass) {
    // A negative count lists no pupils, and no more than kMaxPupils are ever listed.
    return std::clamp(pupilsClass.pupilCount, 0, kMaxPupils);
}

QString ListedName(const Pupil& pupil, bool firstNameFirst) {
    const std::string name = firstNameFirst ? pupil.firstName + " " + pupil.surname
                                            : pupil.surname + " " + pupil.firstName;
    return QString::fromStdString(name);
}

}  // namespace

PupilChoice::PupilChoice(QWidget* window, const PupilChoiceLayout& layout,
                         ListWindowServices& services)
    : QObject(window), services_(services), rowsInView_(layout.rowsInView) {
    classes_ = new ComboBox97(window, kClassChooser);
    classes_->setObjectName(QStringLiteral("CListaKlas"));
    // activated fires only for the user's choice, not for setCurrentIndex. Fill therefore does not
    // trigger ClassChanged, and HandleClassKey calls it itself.
    connect(classes_, &QComboBox::activated, this, &PupilChoice::ClassChanged);

    QWidget* listPanel = WhitePanel(window, "PPodListeOsob", layout.listPanel);
    list_ = new QListWidget(listPanel);
    list_->setObjectName(QStringLiteral("BLista"));
    list_->setGeometry(layout.list);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setFont(SkinFont(8));
    list_->setUniformItemSizes(true);
    // Per-item scrolling makes the list's scroll value a row number, which is the unit the skinned
    // bar's position uses.
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colours = list_->palette();
    colours.setColor(QPalette::Text, DarkGrey());
    list_->setPalette(colours);
    list_->installEventFilter(this);
    // Clicking the row that is already current changes no row, so itemClicked is also needed to
    // choose that pupil, for example the first row set quietly by FillPupilList.
    connect(list_, &QListWidget::currentRowChanged, this, &PupilChoice::PupilSelected);
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { PupilSelected(list_->row(item)); });
    new FocusFrame(window, list_, layout.listPanel, FocusFrameLine::Solid);

    barPanel_ = WhitePanel(window, "PPodListweUczniow", layout.barPanel);
    bar_ = new RAMScrollBar(barPanel_);
    bar_->setObjectName(QStringLiteral("ListwaVUczniowie"));
    bar_->setGeometry(QRect(QPoint(0, 0), layout.barPanel.size()));
    connect(bar_, &RAMScrollBar::changed, this,
            [this](int position) { list_->verticalScrollBar()->setValue(position); });

    label_ = ChoiceLabel(window, "LOsoba", layout.label);
}

const ClassRecord* PupilChoice::ShownClass() const {
    if (shownClass_ < 0 ||
        static_cast<std::size_t>(shownClass_) >= services_.students.classes.size()) {
        return nullptr;
    }
    return &services_.students.classes[static_cast<std::size_t>(shownClass_)];
}

bool PupilChoice::PupilChosen() const {
    return !services_.choice.surname.empty();
}

void PupilChoice::Fill() {
    classes_->clear();
    shownClass_ = -1;
    const StudentsList& students = services_.students;
    // The stored count is not trusted beyond the classes actually read.
    const int classCount = std::min(students.classCount, static_cast<int>(students.classes.size()));
    if (classCount > 0) {
        for (int i = 0; i < classCount; ++i) {
            classes_->addItem(
                QString::fromStdString(students.classes[static_cast<std::size_t>(i)].className));
        }
        shownClass_ = 0;
        if (!PupilChosen()) {
            services_.choice.classIndex = 0;
        }
        classes_->setCurrentIndex(0);
    }
    FillPupilList();
}

// Until a pupil is chosen, the pupil index goes to the first line; a chosen pupil stays as he
// was.
void PupilChoice::FillPupilList() {
    // Blocking signals keeps clear() and setCurrentRow(0) from reaching PupilSelected, so
    // refilling highlights the first pupil without choosing anyone.
    const QSignalBlocker quiet(list_);
    list_->clear();
    const ClassRecord* pupilsClass = ShownClass();
    const int pupils = pupilsClass != nullptr ? PupilCount(*pupilsClass) : 0;
    for (int i = 0; i < pupils; ++i) {
        auto* item = new QListWidgetItem(
            ListedName(pupilsClass->pupils[static_cast<std::size_t>(i)], services_.settings.fn),
            list_);
        item->setSizeHint(QSize(list_->width(), kRowHeight));
    }
    if (pupils > 0) {
        if (!PupilChosen()) {
            services_.choice.pupilIndex = 0;
        }
        list_->setCurrentRow(0);
    }
    SetUpBar(pupils);
}

void PupilChoice::SetUpBar(int pupils) {
    if (pupils <= rowsInView_) {
        barPanel_->hide();
        return;
    }
    // For example, 30 pupils with 10 rows in view give a maximum of 20, a large step of 9 and a
    // small step of 8.
    bar_->SetMax(pupils - rowsInView_);
    bar_->SetLargeChange(rowsInView_ - 1);
    bar_->SetSmallChange(rowsInView_ - 2);
    bar_->SetSmallChangeMax(kSmallChangeMax);
    bar_->SetPosition(list_->verticalScrollBar()->value());
    barPanel_->show();
}

void PupilChoice::ClassChanged(int index) {
    // Stored unchecked; ShownClass tests the range whenever it is used.
    shownClass_ = index;
    if (!PupilChosen()) {
        services_.choice.classIndex = index;
    }
    FillPupilList();
}

void PupilChoice::PupilSelected(int row) {
    const ClassRecord* pupilsClass = ShownClass();
    if (pupilsClass == nullptr || row < 0 || row >= PupilCount(*pupilsClass)) {
        return;
    }
    const Pupil& pupil = pupilsClass->pupils[static_cast<std::size_t>(row)];
    // Choosing a pupil always moves the choice to the shown class, even after an earlier choice.
    services_.choice.classIndex = shownClass_;
    services_.choice.pupilIndex = row;
    services_.choice.surname = pupil.surname;
    services_.choice.firstName = pupil.firstName;
    // The surname comes first here whatever order the list shows.
    SetLabel(QString::fromStdString("Wybór osoby: " + pupil.surname + " " + pupil.firstName));
}

void PupilChoice::SetLabel(const QString& text) {
    label_->setText(text);
}

QWidget* PupilChoice::KeyboardTarget() const {
    return list_;
}

bool PupilChoice::HandleClassKey(const QKeyEvent& key) {
    const bool up = key.key() == Qt::Key_Up;
    // Only Ctrl with Up or Down, with the keypad flag ignored, changes the class.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier ||
        (!up && key.key() != Qt::Key_Down)) {
        return false;
    }
    const int shown =
        std::clamp(classes_->currentIndex() + (up ? -1 : 1), 0, std::max(classes_->count() - 1, 0));
    if (classes_->count() > 0 && shown != classes_->currentIndex()) {
        classes_->setCurrentIndex(shown);
        ClassChanged(shown);
    }
    return true;
}

bool PupilChoice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyRelease) {
        // The list scrolls itself on arrow keys without telling the bar, so the bar is brought
        // into line here. The event is then passed on unchanged.
        bar_->SetPosition(list_->verticalScrollBar()->value());
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace oplix::ui
