#include "workbench/casework/recipe_table.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace kilnwise::workbench {

namespace {
// Where a planned step keeps its exact duration, and the text it was
// written as: an edited cell is read from its text again.
constexpr int ExactSecondsRole = Qt::UserRole;
constexpr int ExactTextRole = Qt::UserRole + 1;
} // namespace

RecipeTable::RecipeTable(QWidget* parent) : QTableWidget(0, 3, parent) {
    setObjectName(QStringLiteral("recipe"));
    setHorizontalHeaderLabels({tr("Duration (h)"), tr("Temperature (°C)"), tr("Carbon potential (%C)")});
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setToolTip(tr("Insert adds a step, Delete removes it, Ctrl+Up and Ctrl+Down move it. A duration without a "
                  "unit is in hours (90min and 5400s are read as written); a potential may be 'closed'."));
    connect(this, &QTableWidget::itemChanged, this, [this] {
        if (!filling_) emit changed();
    });
}

void RecipeTable::setTemperatureUnit(const QString& unit) {
    setHorizontalHeaderItem(1, new QTableWidgetItem(tr("Temperature (%1)").arg(unit)));
}

void RecipeTable::insertRowTexts(int row, const CaseStepTexts& step) {
    insertRow(row);
    auto* duration = new QTableWidgetItem(QString::fromStdString(step.duration));
    if (step.exactSeconds) {
        duration->setData(ExactSecondsRole, *step.exactSeconds);
        duration->setData(ExactTextRole, QString::fromStdString(step.duration));
    }
    setItem(row, 0, duration);
    setItem(row, 1, new QTableWidgetItem(QString::fromStdString(step.temperature)));
    setItem(row, 2, new QTableWidgetItem(QString::fromStdString(step.potential)));
}

std::vector<CaseStepTexts> RecipeTable::steps() const {
    std::vector<CaseStepTexts> steps;
    for (int row = 0; row < rowCount(); ++row) {
        auto text = [&](int column) { return item(row, column) ? item(row, column)->text().trimmed().toStdString() : std::string(); };
        CaseStepTexts step{text(0), text(1), text(2), std::nullopt};
        if (const QTableWidgetItem* duration = item(row, 0);
            duration && duration->data(ExactSecondsRole).isValid() && duration->data(ExactTextRole).toString() == duration->text())
            step.exactSeconds = duration->data(ExactSecondsRole).toDouble();
        steps.push_back(std::move(step));
    }
    return steps;
}

void RecipeTable::setSteps(const std::vector<CaseStepTexts>& steps) {
    filling_ = true;
    setRowCount(0);
    for (const CaseStepTexts& step : steps) insertRowTexts(rowCount(), step);
    filling_ = false;
    emit changed();
}

void RecipeTable::addStep() {
    const int row = currentRow() < 0 ? rowCount() : currentRow() + 1;
    // A new step repeats the one before it, the usual start of the next.
    CaseStepTexts step{"1h", "925", std::string("0") + decimalSymbol_ + "80", std::nullopt};
    if (row > 0 && row <= rowCount()) {
        step = steps()[static_cast<std::size_t>(row - 1)];
        step.exactSeconds.reset();
        if (item(row - 1, 0)) step.duration = item(row - 1, 0)->text().toStdString();
    }
    filling_ = true;
    insertRowTexts(row, step);
    filling_ = false;
    setCurrentCell(row, 0);
    emit changed();
}

void RecipeTable::removeStep() {
    const int row = currentRow();
    if (row < 0) return;
    removeRow(row);
    if (rowCount() > 0) setCurrentCell(std::min(row, rowCount() - 1), currentColumn() < 0 ? 0 : currentColumn());
    emit changed();
}

void RecipeTable::moveStep(int by) {
    const int row = currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= rowCount()) return;
    const int column = currentColumn() < 0 ? 0 : currentColumn();
    filling_ = true;
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem* a = takeItem(row, c);
        QTableWidgetItem* b = takeItem(to, c);
        setItem(row, c, b);
        setItem(to, c, a);
    }
    filling_ = false;
    setCurrentCell(to, column);
    emit changed();
}

void RecipeTable::keyPressEvent(QKeyEvent* event) {
    if (state() != QAbstractItemView::EditingState) {
        if (event->key() == Qt::Key_Insert) return addStep();
        if (event->key() == Qt::Key_Delete) return removeStep();
        if (event->modifiers() & Qt::ControlModifier) {
            if (event->key() == Qt::Key_Up) return moveStep(-1);
            if (event->key() == Qt::Key_Down) return moveStep(1);
        }
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace kilnwise::workbench
