/*
 * Sorts key presses by their modifiers and by the text Qt attached to them, with TypesText turning
 * away whatever IsAltAccelerator claims, so that no press counts as both.
 */
#include "ui/key_text.h"

#include <QKeyEvent>

namespace {

bool Printable(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    // The first character decides for the whole text. A surrogate pair is let through as a pair,
    // since neither half is printable alone.
    const QChar first = text.front();
    return first.isPrint() || first.category() == QChar::Other_Format ||
           first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

} // namespace

bool IsAltAccelerator(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
           Printable(event->text());
}

bool TypesText(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Compared whole, not flag by flag: Ctrl+Alt gets past this test and types if its text is
    // printable.
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    return !IsAltAccelerator(event) && Printable(event->text());
}

bool IsEditingCommand(const QKeyEvent* event) {
    for (const QKeySequence::StandardKey command : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Copy,
                                                    QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll}) {
        if (event->matches(command)) {
            return true;
        }
    }
    return false;
}
