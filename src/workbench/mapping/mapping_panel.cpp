#include "workbench/mapping/mapping_panel.h"

#include "atmosphere/log/batch_arguments.h"
#include "atmosphere/wording/failure_text.h"
#include "workbench/mapping/added_columns_box.h"
#include "workbench/mapping/gas_input_row.h"
#include "workbench/mapping/input_row.h"
#include "workbench/mapping/log_file_source.h"
#include "workbench/mapping/mapping_texts.h"
#include "workbench/mapping/preview_table.h"
#include "workbench/mapping/run_aside.h"
#include "workbench/mapping/window_message.h"
#include "workbench/settings/mapping_memory.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kilnwise::workbench {

using atmosphere::Input;
using atmosphere::RefusalConcern;

namespace {

constexpr int Automatic = -1;
constexpr std::array<char, 4> Separators = {',', ';', '\t', '|'};

QLabel* QuestionLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The question stands out in the palette's own highlight, light or dark.
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Highlight);
    label->setForegroundRole(QPalette::HighlightedText);
    label->setMargin(4);
    label->hide();
    return label;
}

// "Probe voltage (Alt+G)": the field, and the key that leads to it.
QString FieldWithKey(const QString& label) {
    const qsizetype at = label.indexOf(QLatin1Char('&'));
    if (at < 0 || at + 1 >= label.size()) return FieldName(label);
    return MappingPanel::tr("%1 (Alt+%2)").arg(FieldName(label), label.at(at + 1).toUpper());
}

std::string NativePath(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

} // namespace

MappingPanel::MappingPanel(QWidget* parent) : QWidget(parent), format_(LoadNumberFormat()) {
    choices_.columns = atmosphere::BatchDefaultChoice(format_);
    buildLayout();
    clear();
}

void MappingPanel::buildLayout() {
    // The panel scrolls rather than asking the window for its whole height,
    // which at 200 % would be more than a laptop's screen.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    auto* layout = new QVBoxLayout(content);

    auto* format = new QFormLayout;
    separator_ = new QComboBox(content);
    decimal_ = new QComboBox(content);
    encoding_ = new QLabel(content);
    separator_->setToolTip(tr("The character between the fields of a row, e.g. ',' or ';'; detected from the header "
                              "unless chosen"));
    decimal_->setToolTip(tr("The mark between the whole number and its fraction in the log, e.g. ',' in 1100,5"));
    encoding_->setWordWrap(true);
    encoding_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    format->addRow(SeparatorLabel(), separator_);
    format->addRow(DecimalLabel(), decimal_);
    format->addRow(tr("Encoding:"), encoding_);
    layout->addLayout(format);
    // Choices kept from a log with the same header: said while they are.
    rememberedLabel_ = new QLabel(content);
    rememberedLabel_->setWordWrap(true);
    rememberedLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    rememberedLabel_->hide();
    layout->addWidget(rememberedLabel_);
    separatorQuestion_ = QuestionLabel(content);
    layout->addWidget(separatorQuestion_);

    auto* inputs = new QGroupBox(tr("Inputs"), content);
    auto* grid = new QGridLayout(inputs);
    // The way back to what the engine recognised, in the corner the
    // headings leave free. No letter of its own: each of its letters leads
    // elsewhere already (Alt+B to the carbon potential band); Shift+Tab
    // from the probe voltage's column reaches it.
    detected_ = new QPushButton(tr("Back to as detected"), inputs);
    detected_->setToolTip(tr("Forgets the columns, units, values and options chosen, and shows the log as it was "
                             "recognised, e.g. after a controller's export changed its columns"));
    connect(detected_, &QPushButton::clicked, this, &MappingPanel::restoreDetected);
    grid->addWidget(detected_, 0, 0);
    grid->addWidget(new QLabel(tr("Column"), inputs), 0, 1);
    grid->addWidget(new QLabel(tr("Value for every row"), inputs), 0, 2);
    grid->addWidget(new QLabel(UnitHeading(), inputs), 0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i] = new InputRow(static_cast<Input>(i), grid, 1 + 2 * static_cast<int>(i), inputs);
        connect(rows_[i], &InputRow::edited, this, &MappingPanel::rowsEdited);
    }
    for (std::size_t i = 0; i < gasRows_.size(); ++i) {
        const int gridRow = 1 + 2 * static_cast<int>(rows_.size() + i);
        gasRows_[i] = new GasInputRow(atmosphere::GasReadingAt(i), grid, gridRow, inputs);
        connect(gasRows_[i], &GasInputRow::edited, this, &MappingPanel::rowsEdited);
    }
    layout->addWidget(inputs);
    added_ = new AddedColumnsBox(content);
    connect(added_, &AddedColumnsBox::edited, this, &MappingPanel::rowsEdited);
    layout->addWidget(added_);
    refusal_ = QuestionLabel(content);
    layout->addWidget(refusal_);

    notices_ = new QLabel(content);
    notices_->setWordWrap(true);
    notices_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(notices_);

    auto* previewLabel = new QLabel(tr("Previe&w of the first rows:"), content);
    preview_ = new QTableWidget(content);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next field, as from any other; the arrows move in the table.
    preview_->setTabKeyNavigation(false);
    preview_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    previewLabel->setBuddy(preview_);
    preview_->setToolTip(tr("The log's first rows as read, each input's column marked, e.g. '\u2192 probe, mV'"));
    // About ten rows, whatever the scale.
    preview_->setMinimumHeight(12 * preview_->fontMetrics().height());
    layout->addWidget(previewLabel);
    layout->addWidget(preview_, 1);

    auto* command = new QFormLayout;
    commandLine_ = new QLineEdit(content);
    commandLine_->setReadOnly(true);
    commandLine_->setToolTip(tr("The same run on the command line, to copy into a script, e.g. kilnwise-calc batch "
                                "furnace.csv --column probe=ch_1"));
    command->addRow(tr("Co&mmand line:"), commandLine_);
    layout->addLayout(command);
    scroll->setWidget(content);
    // A field reached by its accelerator is scrolled into view, as Tab does.
    connect(qApp, &QApplication::focusChanged, this, [scroll, content](QWidget*, QWidget* now) {
        if (now != nullptr && content->isAncestorOf(now)) scroll->ensureWidgetVisible(now);
    });

    connect(separator_, &QComboBox::activated, this, &MappingPanel::chooseSeparator);
    connect(decimal_, &QComboBox::activated, this, &MappingPanel::chooseDecimal);
}

void MappingPanel::setNumberFormat(NumberFormat format) {
    format_ = format;
    const QString path = path_;
    QString ignored;
    if (path.isEmpty() || !openLog(path, ignored)) clear();
}

void MappingPanel::resetChoices() {
    choices_ = LogChoices{};
    choices_.columns = atmosphere::BatchDefaultChoice(format_);
    for (InputRow* row : rows_) row->reset();
    for (GasInputRow* row : gasRows_) row->reset();
    added_->reset(format_);
    remembered_ = false;
    rememberedLabel_->clear();
    rememberedLabel_->hide();
}

bool MappingPanel::openLog(const QString& path, QString& error) {
    path_ = path;
    resetChoices();
    start_.reset();
    inspect();
    if (inspection_.refusal && inspection_.refusal->concern == RefusalConcern::Log) {
        error = WindowMessage(inspection_.refusal->message);
        clear();
        return false;
    }
    for (QWidget* widget : findChildren<QWidget*>()) widget->setEnabled(true);
    headerKey_ = HeaderKey(inspection_.header);
    if (const std::optional<QVariantMap> kept = RememberedMapping(headerKey_)) {
        restore(*kept);
        remembered_ = true;
        rememberedLabel_->setText(tr("The choices made for a log with this header before are taken again."));
        rememberedLabel_->show();
        rowsEdited();
        return true;
    }
    showInspection();
    emit choicesChanged();
    return true;
}

void MappingPanel::restoreDetected() {
    if (path_.isEmpty()) return;
    resetChoices();
    rowsEdited();
}

void MappingPanel::rememberChoices() const {
    if (!path_.isEmpty()) RememberMapping(headerKey_, state());
}

QVariantMap MappingPanel::state() const {
    QVariantMap state;
    state.insert(QStringLiteral("separator"), choices_.separator ? static_cast<int>(*choices_.separator) : Automatic);
    state.insert(QStringLiteral("decimal"), choices_.columns.decimalChosen
                                                ? static_cast<int>(choices_.columns.numberFormat.decimalSymbol)
                                                : Automatic);
    QVariantList rows;
    for (const InputRow* row : rows_) rows << row->state();
    state.insert(QStringLiteral("inputs"), rows);
    QVariantList gas;
    for (const GasInputRow* row : gasRows_) gas << row->state();
    state.insert(QStringLiteral("gas"), gas);
    state.insert(QStringLiteral("added"), added_->state());
    return state;
}

void MappingPanel::restore(const QVariantMap& state) {
    const int separator = state.value(QStringLiteral("separator")).toInt();
    if (std::find(Separators.begin(), Separators.end(), static_cast<char>(separator)) != Separators.end()) {
        choices_.separator = static_cast<char>(separator);
    }
    const int decimal = state.value(QStringLiteral("decimal")).toInt();
    if (decimal == '.' || decimal == ',') {
        choices_.columns.decimalChosen = true;
        choices_.columns.numberFormat.decimalSymbol = static_cast<char>(decimal);
    }
    const QVariantList rows = state.value(QStringLiteral("inputs")).toList();
    for (std::size_t i = 0; i < rows_.size() && i < static_cast<std::size_t>(rows.size()); ++i) {
        rows_[i]->restore(rows[static_cast<qsizetype>(i)].toMap());
    }
    const QVariantList gas = state.value(QStringLiteral("gas")).toList();
    for (std::size_t i = 0; i < gasRows_.size() && i < static_cast<std::size_t>(gas.size()); ++i) {
        gasRows_[i]->restore(gas[static_cast<qsizetype>(i)].toMap());
    }
    added_->restore(state.value(QStringLiteral("added")).toMap());
}

void MappingPanel::clear() {
    path_.clear();
    choices_ = LogChoices{};
    choices_.columns = atmosphere::BatchDefaultChoice(format_);
    start_.reset();
    startShown_ = false;
    inspection_ = atmosphere::LogInspection{};
    separator_->clear();
    decimal_->clear();
    encoding_->clear();
    separatorQuestion_->hide();
    refusal_->hide();
    rememberedLabel_->clear();
    rememberedLabel_->hide();
    remembered_ = false;
    headerKey_.clear();
    notices_->clear();
    preview_->clear();
    preview_->setRowCount(0);
    preview_->setColumnCount(0);
    commandLine_->clear();
    for (InputRow* row : rows_) {
        row->reset();
        row->show(inspection_, QString(), true);
        row->setEnabled(false);
    }
    for (GasInputRow* row : gasRows_) {
        row->reset();
        row->show(inspection_, true);
        row->setEnabled(false);
    }
    added_->reset(format_);
    for (QWidget* widget : {static_cast<QWidget*>(separator_), static_cast<QWidget*>(decimal_),
                            static_cast<QWidget*>(added_), static_cast<QWidget*>(detected_)}) {
        widget->setEnabled(false);
    }
    emit choicesChanged();
}

LogChoices MappingPanel::choices() const { return choices_; }

bool MappingPanel::readyToProcess() const {
    if (path_.isEmpty() || inspection_.refusal) return false;
    return std::all_of(rows_.begin(), rows_.end(), [this](const InputRow* row) {
        return row->entryProblem(format_).isEmpty();
    });
}

QString MappingPanel::waitingFor() const {
    if (path_.isEmpty()) return tr("Open a furnace log first (File > Open, Ctrl+O).");
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto input = static_cast<Input>(i);
        QString problem = rows_[i]->entryProblem(format_);
        if (problem.isEmpty()) continue;
        // The engine's message names the field already: once is enough.
        const QString named = FieldName(InputLabel(input)) + QStringLiteral(": ");
        if (problem.startsWith(named)) problem.remove(0, named.size());
        return tr("%1: %2").arg(FieldWithKey(InputLabel(input)), problem);
    }
    const std::optional<atmosphere::LogRefusal>& refusal = inspection_.refusal;
    if (!refusal) return {};
    switch (refusal->concern) {
    case RefusalConcern::Separator: return tr("Choose the separator above: the header does not tell it.");
    case RefusalConcern::Input:
        if (refusal->input) {
            return tr("%1: choose its column or type a value for every row (the question above).")
                .arg(FieldWithKey(InputLabel(*refusal->input)));
        }
        break;
    case RefusalConcern::GasColumns:
        return tr("The added columns cannot be computed from this log: see the question above the preview.");
    case RefusalConcern::Log: break;
    }
    return WindowMessage(refusal->message);
}

QStringList MappingPanel::batchArguments() const {
    if (path_.isEmpty()) return {};
    const std::vector<std::string> words =
        atmosphere::BatchArguments(NativePath(path_), choices_.separator, choices_.columns);
    QStringList arguments;
    for (std::size_t i = 1; i < words.size(); ++i) arguments << QString::fromStdString(words[i]);
    return arguments;
}

QString MappingPanel::commandLine() const {
    if (path_.isEmpty()) return {};
    std::vector<std::string> words = {"kilnwise-calc", "batch"};
    const std::vector<std::string> arguments =
        atmosphere::BatchArguments(NativePath(path_), choices_.separator, choices_.columns);
    words.insert(words.end(), arguments.begin(), arguments.end());
    return QString::fromStdString(atmosphere::CommandLineText(words));
}

void MappingPanel::chooseSeparator(int index) {
    const int item = separator_->itemData(index).toInt();
    choices_.separator = item == Automatic ? std::nullopt : std::optional(static_cast<char>(item));
    // Another separator splits the header otherwise: a column named before
    // may be gone or another one.
    for (InputRow* row : rows_) row->forgetColumn();
    for (GasInputRow* row : gasRows_) row->forgetColumn();
    rowsEdited();
}

void MappingPanel::chooseDecimal(int index) {
    const int item = decimal_->itemData(index).toInt();
    choices_.columns.decimalChosen = item != Automatic;
    choices_.columns.numberFormat.decimalSymbol = item == Automatic ? format_.decimalSymbol : static_cast<char>(item);
    rowsEdited();
}

void MappingPanel::rowsEdited() {
    atmosphere::ColumnChoice columns = atmosphere::BatchDefaultChoice(format_);
    columns.numberFormat = choices_.columns.numberFormat;
    columns.decimalChosen = choices_.columns.decimalChosen;
    added_->apply(columns);
    for (const InputRow* row : rows_) row->apply(columns, format_);
    for (const GasInputRow* row : gasRows_) row->apply(columns);
    choices_.columns = std::move(columns);
    inspect();
    showInspection();
    emit choicesChanged();
}

void MappingPanel::readStart() {
    const std::optional<char> separator = choices_.separator;
    const char decimalSymbol = choices_.columns.numberFormat.decimalSymbol;
    atmosphere::Outcome<atmosphere::OpenedLog> file = OpenLogFile(path_);
    if (!file) {
        atmosphere::LogStart unread;
        unread.separatorGiven = separator;
        unread.decimalSymbol = decimalSymbol;
        unread.refusal =
            atmosphere::LogRefusal{atmosphere::FailureText(file.Fault()), RefusalConcern::Log, {}, {}, {}};
        start_ = std::make_shared<const atmosphere::LogStart>(std::move(unread));
        startShown_ = false;
        return;
    }
    LogFileSource source(*file);
    // A log whose first lines are megabytes long takes a second to read:
    // the window paints meanwhile, and holds back the user's input until
    // the start it would act on is there (an open or another separator
    // replaces the columns shown). Typing never comes here.
    std::shared_ptr<const atmosphere::LogStart> start;
    RunAside([&] {
        start = std::make_shared<const atmosphere::LogStart>(atmosphere::ReadLogStart(source, separator, decimalSymbol));
    });
    start_ = std::move(start);
    startShown_ = false;
}

void MappingPanel::inspect() {
    const bool startKept = start_ && start_->separatorGiven == choices_.separator &&
                           start_->decimalSymbol == choices_.columns.numberFormat.decimalSymbol;
    if (!startKept) readStart();
    // Mapping a header of many thousand columns takes a while (each name's
    // words are recognised): the window paints meanwhile. Anything shorter
    // is done before the window would notice.
    const std::shared_ptr<const atmosphere::LogStart> start = start_;
    const atmosphere::ColumnChoice choice = choices_.columns;
    atmosphere::LogInspection inspection;
    RunAside([&] { inspection = atmosphere::MapLogStart(*start, choice); });
    inspection_ = std::move(inspection);
    const bool separatorKnown = !inspection_.refusal || inspection_.refusal->concern != RefusalConcern::Separator;
    if (!choices_.separator) {
        detectedSeparator_ = inspection_.separator;
        separatorUntold_ = !separatorKnown;
        separatorFromLine_ = inspection_.separatorOrigin == atmosphere::SeparatorOrigin::SeparatorLine;
    }
    if (!choices_.columns.decimalChosen) {
        detectedDecimal_ = inspection_.decimalSymbol;
        decimalFromNumbers_ = inspection_.decimalOrigin == atmosphere::DecimalOrigin::Detected;
        decimalFromSeparator_ = inspection_.decimalOrigin == atmosphere::DecimalOrigin::Separator;
    }
}

void MappingPanel::showSeparator() {
    separator_->clear();
    const QString automatic = separatorUntold_    ? tr("Detected: the header does not tell")
                              : separatorFromLine_ ? tr("%1 (from the sep= line)").arg(SeparatorName(detectedSeparator_))
                                                   : tr("%1 (detected)").arg(SeparatorName(detectedSeparator_));
    separator_->addItem(automatic, Automatic);
    for (const char separator : Separators) {
        separator_->addItem(separator == '\t' ? tr("Tab") : QString(QLatin1Char(separator)), static_cast<int>(separator));
    }
    separator_->setCurrentIndex(choices_.separator ? separator_->findData(static_cast<int>(*choices_.separator)) : 0);
}

void MappingPanel::showDecimal() {
    decimal_->clear();
    const QString automatic =
        decimalFromNumbers_     ? tr("'%1' (detected from the numbers)").arg(QLatin1Char(detectedDecimal_))
        : decimalFromSeparator_ ? tr("'%1' (',' separates the fields, so is no decimal mark in them)")
                                      .arg(QLatin1Char(detectedDecimal_))
                                : tr("'%1' (the system's)").arg(QLatin1Char(detectedDecimal_));
    decimal_->addItem(automatic, Automatic);
    decimal_->addItem(QStringLiteral("."), static_cast<int>('.'));
    decimal_->addItem(QStringLiteral(","), static_cast<int>(','));
    const atmosphere::ColumnChoice& columns = choices_.columns;
    decimal_->setCurrentIndex(columns.decimalChosen ? decimal_->findData(static_cast<int>(columns.numberFormat.decimalSymbol))
                                                    : 0);
}

void MappingPanel::showInspection() {
    showSeparator();
    showDecimal();
    encoding_->setText(EncodingText(inspection_.encoding));

    const std::optional<atmosphere::LogRefusal>& refusal = inspection_.refusal;
    const bool separatorAsked = refusal && refusal->concern == RefusalConcern::Separator;
    separatorQuestion_->setText(separatorAsked ? tr("Which character separates the fields?") + QLatin1Char('\n') +
                                                     WindowMessage(refusal->message)
                                               : QString());
    separatorQuestion_->setVisible(separatorAsked);

    for (std::size_t i = 0; i < rows_.size(); ++i) {
        QString question = rows_[i]->entryProblem(format_);
        if (question.isEmpty() && refusal && refusal->concern == RefusalConcern::Input &&
            refusal->input == static_cast<Input>(i)) {
            question = InputQuestion(*refusal, inspection_) + QLatin1Char('\n') + WindowMessage(refusal->message);
        }
        rows_[i]->show(inspection_, question, !startShown_);
    }
    for (GasInputRow* row : gasRows_) row->show(inspection_, !startShown_);
    startShown_ = true;

    const bool otherRefusal = refusal && (refusal->concern == RefusalConcern::GasColumns ||
                                          refusal->concern == RefusalConcern::Log);
    refusal_->setText(otherRefusal ? WindowMessage(refusal->message) : QString());
    refusal_->setVisible(otherRefusal);

    QString notices;
    for (const std::string& notice : inspection_.notices) {
        notices += QStringLiteral("\u2022 ") + WindowMessage(notice) + QLatin1Char('\n');
    }
    // A refused log gives no notices: the run would stop at the refusal.
    notices_->setText(refusal           ? QString()
                      : notices.isEmpty() ? tr("Every input is read from a column, in the unit its header states.")
                                          : tr("Notices:") + QLatin1Char('\n') + notices.trimmed());
    notices_->setVisible(!notices_->text().isEmpty());
    ShowPreview(*preview_, inspection_);
    commandLine_->setText(commandLine());
}

} // namespace kilnwise::workbench
