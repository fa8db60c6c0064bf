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

// The extension of a filter entry whose pattern is one "*.ext" ("text (*.csv)" -> "csv"); empty
// for any other pattern.
static QString FilterExtension(const QString& qtFilter)
{
    const int open = qtFilter.lastIndexOf(QStringLiteral("(*."));
    const int close = qtFilter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open + 3)
        return {};
    const QString ext = qtFilter.mid(open + 3, close - open - 3);
    if (ext.isEmpty() || ext.contains(QLatin1Char('*')) || ext.contains(QLatin1Char(' ')))
        return {};
    return ext;
}

bool RunFileDialog(const FileDialogRequest& request, std::string& path)
{
    if (request.chosenFilter)
        *request.chosenFilter = 1;
    if (Answerer())
        return Answerer()(request, path);
    QFileDialog dlg(QApplication::activeWindow(), QString::fromStdString(request.title));
    dlg.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dlg.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dlg.setNameFilter(QtFilter(request.filter));
    std::string ext = request.defaultExt;
    if (ext.rfind("*.", 0) == 0)
        ext = ext.substr(2);
    dlg.setDefaultSuffix(QString::fromStdString(ext));
    // Saving: the name's extension follows the filter the user picks ("a.txt" becomes "a.csv").
    if (!request.open) {
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [&dlg](const QString& filter) {
            const QString ext = FilterExtension(filter);
            if (ext.isEmpty())
                return;
            dlg.setDefaultSuffix(ext);
            const QStringList files = dlg.selectedFiles();
            if (files.isEmpty())
                return;
            const QFileInfo fi(files.front());
            if (!fi.completeBaseName().isEmpty() && !fi.isDir())
                dlg.selectFile(fi.completeBaseName() + QLatin1Char('.') + ext);
        });
    }
    QString initial = QString::fromStdString(request.initialPath);
    if (!initial.isEmpty() && !initial.contains(QLatin1Char('*'))) {
        QFileInfo fi(initial);
        dlg.setDirectory(fi.absolutePath());
        dlg.selectFile(fi.fileName());
    }
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    path = dlg.selectedFiles().front().toStdString();
    if (request.chosenFilter) {
        const int index = QtFilter(request.filter).split(QStringLiteral(";;")).indexOf(dlg.selectedNameFilter());
        *request.chosenFilter = index < 0 ? 1 : index + 1;
    }
    return true;
}

}  // namespace ui
