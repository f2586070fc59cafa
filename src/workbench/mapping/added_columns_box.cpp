#include "workbench/mapping/added_columns_box.h"

#include "atmosphere/inputs/input_table.h"
#include "atmosphere/log/added_columns.h"
#include "atmosphere/workflows/cross_check.h"
#include "calc/number_text.h"
#include "workbench/mapping/mapping_texts.h"
#include "workbench/help/input_tips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <string>

namespace kilnwise::workbench {

namespace {

// The saved state's key of the H2 value: the input's name, as --h2 says it.
QString HydrogenKey() {
    const std::string_view name = atmosphere::InputName(atmosphere::Input::H2);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

} // namespace

AddedColumnsBox::AddedColumnsBox(QWidget* parent) : QGroupBox(tr("Added columns besides the carbon potential"), parent) {
    auto* grid = new QGridLayout(this);
    constexpr int PerRow = 3;
    const auto added = atmosphere::AddedColumns();
    for (std::size_t i = 0; i < added.size(); ++i) {
        auto* box = new QCheckBox(tr(std::string(added[i].boxLabel).c_str()), this);
        columns_.push_back(box);
        const std::string titles = added[i].titles.empty() ? std::string(added[i].name) : std::string(added[i].titles);
        box->setToolTip(tr("Adds to the output, for every row, e.g. the column %1")
                            .arg(QString::fromStdString(titles.substr(0, titles.find('\n')))));
        grid->addWidget(box, static_cast<int>(i) / PerRow, static_cast<int>(i) % PerRow);
        connect(box, &QCheckBox::toggled, this, &AddedColumnsBox::edited);
    }
    hydrogen_ = new QLineEdit(this);
    auto* hydrogenLabel = new QLabel(HydrogenLabel(), this);
    hydrogenLabel->setBuddy(hydrogen_);
    hydrogen_->setToolTip(tr("H2 as a fraction of 1 atm for the dew point and the cross-check where the log has no H2 "
                             "column, e.g. %1").arg(Example("0.4")));
    const int hydrogenRow = static_cast<int>(added.size() + PerRow - 1) / PerRow;
    grid->addWidget(hydrogenLabel, hydrogenRow, 0);
    grid->addWidget(hydrogen_, hydrogenRow, 1);
    connect(hydrogen_, &QLineEdit::textEdited, this, &AddedColumnsBox::edited);
}

QCheckBox* AddedColumnsBox::columnBox(std::string_view name) const {
    const auto added = atmosphere::AddedColumns();
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (added[i].name == name) return columns_[i];
    }
    return nullptr;
}

void AddedColumnsBox::reset(NumberFormat format) {
    for (QCheckBox* box : columns_) {
        const QSignalBlocker blocker(box);
        box->setChecked(false);
    }
    hydrogen_->clear();
    // Without a value or an h2 column a run takes endothermic gas's H2.
    hydrogen_->setPlaceholderText(
        tr("%1 (a fraction of 1 atm)").arg(QString::fromStdString(NumberToText(atmosphere::DefaultHydrogen, format))));
}

QVariantMap AddedColumnsBox::state() const {
    QVariantMap state;
    QStringList asked;
    const auto added = atmosphere::AddedColumns();
    for (std::size_t i = 0; i < added.size(); ++i) {
        if (columns_[i]->isChecked()) asked << QString::fromUtf8(added[i].name.data(), qsizetype(added[i].name.size()));
    }
    state.insert(QStringLiteral("asked"), asked);
    state.insert(HydrogenKey(), hydrogen_->text());
    return state;
}

void AddedColumnsBox::restore(const QVariantMap& state) {
    const QStringList asked = state.value(QStringLiteral("asked")).toStringList();
    const auto added = atmosphere::AddedColumns();
    for (std::size_t i = 0; i < added.size(); ++i) {
        const QSignalBlocker blocker(columns_[i]);
        columns_[i]->setChecked(asked.contains(QString::fromUtf8(added[i].name.data(), qsizetype(added[i].name.size()))));
    }
    hydrogen_->setText(state.value(HydrogenKey()).toString());
}

void AddedColumnsBox::apply(atmosphere::ColumnChoice& choice) const {
    const auto added = atmosphere::AddedColumns();
    for (std::size_t i = 0; i < added.size(); ++i) atmosphere::Ask(added[i], choice, columns_[i]->isChecked());
    const QString hydrogen = hydrogen_->text().trimmed();
    if (!hydrogen.isEmpty()) choice.gas.h2 = hydrogen.toStdString();
}

} // namespace kilnwise::workbench
