#pragma once
// The recipe's steps in a table: a duration, a temperature and a carbon
// potential (or "closed") per row. By keyboard: Insert adds a step after
// the current one, Delete removes the current step (while no cell is
// being edited), Ctrl+Up and Ctrl+Down move it; the same as buttons beside
// the table. Every change says changed().

#include "workbench/casework/case_job.h"

#include <QTableWidget>

#include <vector>

namespace kilnwise::workbench {

class RecipeTable : public QTableWidget {
    Q_OBJECT

public:
    explicit RecipeTable(QWidget* parent = nullptr);

    std::vector<CaseStepTexts> steps() const;
    void setSteps(const std::vector<CaseStepTexts>& steps);
    // The temperature column's header unit.
    void setTemperatureUnit(const QString& unit);

    // The decimal symbol a new step's first figures are written with.
    void setDecimalSymbol(char symbol) { decimalSymbol_ = symbol; }
    void addStep();
    void removeStep();
    void moveStep(int by);

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void insertRowTexts(int row, const CaseStepTexts& step);
    bool filling_ = false;
    char decimalSymbol_ = '.';
};

} // namespace kilnwise::workbench
