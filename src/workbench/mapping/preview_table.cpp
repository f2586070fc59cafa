#include "workbench/mapping/preview_table.h"

#include "workbench/mapping/mapping_texts.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace kilnwise::workbench {

namespace {

// The cell after the last one shown of a header or row with more fields.
QString MoreText(std::size_t more) {
    return QCoreApplication::translate("MappingPanel", "\u2026 %n more", nullptr, static_cast<int>(more));
}

} // namespace

void ShowPreview(QTableWidget& table, const atmosphere::LogInspection& inspection) {
    table.clear();
    // Beyond the columns the preview holds, one more column says how many
    // the header or a row has besides.
    const std::size_t headerShown = std::min(inspection.header.size(), atmosphere::PreviewFieldCount);
    std::size_t columns = headerShown + (inspection.header.size() > headerShown ? 1 : 0);
    for (const atmosphere::PreviewRow& row : inspection.preview) {
        columns = std::max(columns, row.fields.size() + (row.omittedFields > 0 ? 1 : 0));
    }
    table.setColumnCount(static_cast<int>(columns));
    table.setRowCount(static_cast<int>(inspection.preview.size()));
    for (std::size_t c = 0; c < columns; ++c) {
        auto* item = new QTableWidgetItem(c < headerShown ? HeaderText(inspection.header[c]) : QString());
        if (c == headerShown && inspection.header.size() > headerShown) {
            item->setText(MoreText(inspection.header.size() - headerShown));
        }
        for (const atmosphere::Input input : atmosphere::ModelInputs) {
            const atmosphere::InputMapping& mapping = inspection.Of(input);
            if (c >= headerShown || mapping.source != atmosphere::InputSource::Column || mapping.column != c) continue;
            QString mark = QString::fromUtf8(atmosphere::InputName(input));
            if (input != atmosphere::Input::Alloy) mark += QStringLiteral(", ") + UnitName(mapping.unit);
            item->setText(item->text() + QStringLiteral("\n\u2192 ") + mark);
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            item->setToolTip(QCoreApplication::translate("MappingPanel", "Read as the %1").arg(InputDescription(input)));
        }
        table.setHorizontalHeaderItem(static_cast<int>(c), item);
    }
    for (std::size_t r = 0; r < inspection.preview.size(); ++r) {
        const atmosphere::PreviewRow& row = inspection.preview[r];
        table.setVerticalHeaderItem(static_cast<int>(r), new QTableWidgetItem(QString::number(row.line)));
        for (std::size_t c = 0; c < row.fields.size(); ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(row.fields[c]));
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            table.setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
        if (row.omittedFields > 0) {
            auto* item = new QTableWidgetItem(MoreText(row.omittedFields));
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            table.setItem(static_cast<int>(r), static_cast<int>(row.fields.size()), item);
        }
    }
    table.resizeColumnsToContents();
}

} // namespace kilnwise::workbench
