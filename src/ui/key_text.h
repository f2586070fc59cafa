#pragma once
// Which key presses type text into an edit field.

class QKeyEvent;

// By the rule of Qt's own line edit: printable text, and neither Ctrl nor
// Ctrl+Shift held (those make commands); AltGr, which arrives as Ctrl+Alt on
// some systems, still types. A key held with Alt alone does not type either
// (see IsAltAccelerator).
bool TypesText(const QKeyEvent* event);

// A printable key held with Alt alone: an accelerator when some control owns
// it, otherwise nothing at all; it must never reach the field as text.
bool IsAltAccelerator(const QKeyEvent* event);

// Ctrl+V, Ctrl+X, Ctrl+C, Ctrl+Z, Ctrl+Y and Ctrl+A, or whatever the
// platform binds to paste, cut, copy, undo, redo and select-all.
bool IsEditingCommand(const QKeyEvent* event);
