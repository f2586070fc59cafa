// Windows: the system's message box, MessageBoxA, with the lines joined by
// CR LF as the system's static text control expects them.

#include "ui/message_box.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QWidget>

#include <windows.h>

void ShowMessageBox(QWidget* owner, const QString& caption, const QString& text, MessageBoxIcon icon) {
    // Only the Windows platform gives widgets window handles.
    if (QGuiApplication::platformName() != QLatin1String("windows")) {
        ShowQtMessageBox(owner, caption, text, icon);
        return;
    }
    HWND ownerHandle = owner != nullptr ? reinterpret_cast<HWND>(owner->window()->winId()) : nullptr;
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // The A form takes the ANSI code page, which is what toLocal8Bit gives.
    const QByteArray ansiText = lines.toLocal8Bit();
    const QByteArray ansiCaption = caption.toLocal8Bit();
    const UINT flags = icon == MessageBoxIcon::Error ? MB_ICONERROR : MB_ICONINFORMATION;
    MessageBoxA(ownerHandle, ansiText.constData(), ansiCaption.constData(), flags);
}
