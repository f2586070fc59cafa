#include "workbench/mapping/added_columns_box.h"

#include "atmosphere/workflows/cross_check.h"
#include "calc/number_text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace kilnwise::workbench {

AddedColumnsBox::AddedColumnsBox(QWidget* parent) : QGroupBox(tr("Added columns besides the carbon potential"), parent) {
    oxygen_ = new QCheckBox(tr("O&xygen pressure"), this);
    dewPoint_ = new QCheckBox(tr("Dew poi&nt"), this);
    co2_ = new QCheckBox(tr("CO&2"), this);
    activity_ = new QCheckBox(tr("Carbon activit&y"), this);
    sootLimit_ = new QCheckBox(tr("Soot l&imit"), this);
    crossCheck_ = new QCheckBox(tr("Cross-chec&k of measured readings"), this);
    hydrogen_ = new QLineEdit(this);
    auto* hydrogenLabel = new QLabel(tr("H2 val&ue for every row:"), this);
    hydrogenLabel->setBuddy(hydrogen_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(oxygen_, 0, 0);
    grid->addWidget(dewPoint_, 0, 1);
    grid->addWidget(co2_, 0, 2);
    grid->addWidget(activity_, 1, 0);
    grid->addWidget(sootLimit_, 1, 1);
    grid->addWidget(crossCheck_, 1, 2);
    grid->addWidget(hydrogenLabel, 2, 0);
    grid->addWidget(hydrogen_, 2, 1);

    for (QCheckBox* box : {oxygen_, dewPoint_, co2_, activity_, sootLimit_, crossCheck_}) {
        connect(box, &QCheckBox::toggled, this, &AddedColumnsBox::edited);
    }
    connect(hydrogen_, &QLineEdit::textEdited, this, &AddedColumnsBox::edited);
}

void AddedColumnsBox::reset(NumberFormat format) {
    for (QCheckBox* box : {oxygen_, dewPoint_, co2_, activity_, sootLimit_, crossCheck_}) {
        const QSignalBlocker blocker(box);
        box->setChecked(false);
    }
    hydrogen_->clear();
    // Without a value or an h2 column a run takes endothermic gas's H2.
    hydrogen_->setPlaceholderText(
        tr("%1 (a fraction of 1 atm)").arg(QString::fromStdString(NumberToText(atmosphere::DefaultHydrogen, format))));
}

void AddedColumnsBox::apply(atmosphere::ColumnChoice& choice) const {
    choice.withOxygen = oxygen_->isChecked();
    choice.gas.dewPoint = dewPoint_->isChecked();
    choice.gas.co2 = co2_->isChecked();
    choice.gas.activity = activity_->isChecked();
    choice.gas.sootLimit = sootLimit_->isChecked();
    choice.gas.crossCheck = crossCheck_->isChecked();
    const QString hydrogen = hydrogen_->text().trimmed();
    if (!hydrogen.isEmpty()) choice.gas.h2 = hydrogen.toStdString();
}

} // namespace kilnwise::workbench
