#pragma once
// The columns a run may add besides the carbon potential, as "--with" and
// "--h2" ask for them: the oxygen pressure, the probe's atmosphere (dew
// point, CO2, carbon activity, soot limit) and the cross-check of measured
// readings.

#include "atmosphere/log/log_columns.h"
#include "calc/number_format.h"

#include <QGroupBox>

class QCheckBox;
class QLineEdit;

namespace kilnwise::workbench {

class AddedColumnsBox : public QGroupBox {
    Q_OBJECT

public:
    explicit AddedColumnsBox(QWidget* parent = nullptr);

    // None asked for, no H2 given; the placeholder shows the H2 a run takes
    // without one, written in format.
    void reset(NumberFormat format);
    void apply(atmosphere::ColumnChoice& choice) const;

    QCheckBox* oxygenBox() const { return oxygen_; }
    QCheckBox* sootLimitBox() const { return sootLimit_; }
    QCheckBox* crossCheckBox() const { return crossCheck_; }
    QLineEdit* hydrogenEdit() const { return hydrogen_; }

signals:
    void edited();

private:
    QCheckBox* oxygen_;
    QCheckBox* dewPoint_;
    QCheckBox* co2_;
    QCheckBox* activity_;
    QCheckBox* sootLimit_;
    QCheckBox* crossCheck_;
    QLineEdit* hydrogen_;
};

} // namespace kilnwise::workbench
