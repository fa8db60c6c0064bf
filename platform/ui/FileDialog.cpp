/*
 * Shows a file open or save dialog for a request, or hands the request to an installed answerer
 * that replaces the dialog entirely. QtFilter turns the request's bar-separated filter into Qt's
 * name-filter form. The same conversion maps the filter the user picked back to a 1-based index.
 */
#include "platform/ui/FileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace ui {

static FileDialogAnswerer& Answerer()
{
    static FileDialogAnswerer answerer;
    return answerer;
}

FileDialogAnswerer SetFileDialogAnswerer(FileDialogAnswerer answerer)
{
    FileDialogAnswerer old = std::move(Answerer());
    Answerer() = std::move(answerer);
    return old;
}

// "text|pattern|text|pattern|" -> "text (pattern);;text (pattern)"
static QString QtFilter(const std::string& filter)
{
    // Example: "Text|*.txt;*.log|All|*.*|" splits into five parts; the pairs (0,1) and (2,3) give
    // "Text (*.txt *.log);;All (*.*)", and the lone trailing empty part is dropped.
    QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            continue;
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    return out.join(QStringLiteral(";;"));
}

bool RunFileDialog(const FileDialogRequest& request, std::string& path)
{
    // Set before anything else, so it reads 1 even when the dialog is cancelled or the answerer
    // leaves it alone.
    if (request.chosenFilter)
        *request.chosenFilter = 1;
    if (Answerer())
        return Answerer()(request, path);
    QFileDialog dlg(QApplication::activeWindow(), QString::fromStdString(request.title));
    dlg.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dlg.setNameFilter(QtFilter(request.filter));
    std::string ext = request.defaultExt;
    // "*.txt" becomes "txt"; a plain "txt" passes unchanged.
    if (ext.rfind("*.", 0) == 0)
        ext = ext.substr(2);
    dlg.setDefaultSuffix(QString::fromStdString(ext));
    QString initial = QString::fromStdString(request.initialPath);
    // A path holding a wildcard is not preselected; any other non-empty path opens the dialog in
    // its folder with its name chosen.
    if (!initial.isEmpty() && !initial.contains(QLatin1Char('*'))) {
        QFileInfo fi(initial);
        dlg.setDirectory(fi.absolutePath());
        dlg.selectFile(fi.fileName());
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    path = dlg.selectedFiles().front().toStdString();
    if (request.chosenFilter) {
        // The position counts only the pairs QtFilter kept; a filter not found in the list gives
        // 1.
        const int index = QtFilter(request.filter).split(QStringLiteral(";;")).indexOf(dlg.selectedNameFilter());
        *request.chosenFilter = index < 0 ? 1 : index + 1;
    }
    return true;
}

}  // namespace ui
