#pragma once
// What every probe tool's panel shares: its inputs as a form with an
// accelerator on each label, the result in a read-only field (selectable,
// copied with the Copy button), and under it the lines kilnwise-calc would
// write on standard error: notices, a warning, the failure.

#include "calc/number_format.h"
#include "workbench/settings/units_preference.h"
#include "workbench/tools/probe_tool_runs.h"

#include <QWidget>

#include <vector>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kilnwise::workbench {

class ToolField;

class ToolPanel : public QWidget {
    Q_OBJECT

public:
    explicit ToolPanel(QWidget* parent = nullptr);

    // Computes on the shared conditions and the panel's own fields, shows
    // the outcome and marks the panel's fields; returns the outcome, whose
    // failure may name a shared field.
    PanelOutcome recalculate(const ConditionFields& conditions, const UnitsPreference& units, NumberFormat format);

    const std::vector<ToolField*>& fields() const { return fields_; }
    // The result as shown, and the messages one a line.
    QString resultText() const;
    QString messagesText() const;
    // The result and the messages, as the Copy button puts them on the
    // clipboard.
    QString copyText() const;

signals:
    // A field of the panel's own changed.
    void changed();

protected:
    virtual PanelOutcome compute(const ConditionFields& conditions, const UnitsPreference& units,
                                 NumberFormat format) = 0;
    // A field named as kilnwise-calc names its input; empty text is an
    // input not given when optional.
    ToolField* addField(const QString& label, const QString& input, bool optional = false);
    // The result's row: one line, or several in a fixed-pitch font (the
    // cross-check's aligned block).
    void addResult(const QString& label, bool multiLine = false);
    // Where a panel puts a widget of its own in the form.
    QFormLayout* form() const { return form_; }
    virtual void showOutcome(const PanelOutcome& outcome);

private:
    QFormLayout* form_ = nullptr;
    std::vector<ToolField*> fields_;
    std::vector<bool> optional_;
    QLineEdit* result_ = nullptr;
    QPlainTextEdit* resultBlock_ = nullptr;
    QLabel* messages_ = nullptr;
    QPushButton* copy_ = nullptr;
};

// The failure of a field: its text's own, else the outcome's failure when
// it names the field's input ("temp: ...").
std::optional<std::string> FailureOfField(const ToolField& field, const PanelOutcome& outcome,
                                          const UnitsPreference& units, NumberFormat format, bool optional);

} // namespace kilnwise::workbench
