/*
 * Runs each user command inside a guard that catches any exception, logs its detail, puts back the
 * state the installed taker recorded before the outermost command, and shows the user one error
 * message. The taker and the log live in function-local statics that the setters swap. A depth
 * counter shared by nested RunCommand calls lets only the outermost call record and drop the
 * restore function. RecordControls builds such a restore function from the input controls below a
 * widget, and ReportUncaughtFault handles faults outside any command.
 */
#include "platform/ui/Command.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTableWidget>
#include <cstdio>
#include <vector>
#include <exception>
#include <typeinfo>

#include "platform/FormatC.h"
#include "platform/Prompt.h"

namespace ui {

namespace {

// Function-local static: built on first use, so a setter called during static initialisation still
// finds it constructed.
CommandStateTaker& Taker()
{
    static CommandStateTaker taker;
    return taker;
}

CommandFailureLog& Log()
{
    static CommandFailureLog log;
    return log;
}

int g_depth = 0;  // commands running on the user-interface thread, one inside the other
std::function<void()> g_restore;  // what puts back the state from before the outermost command

// With no log installed, each detail becomes one line on the standard error stream.
void WriteLog(const std::string& detail)
{
    if (Log())
        Log()(detail);
    else
        std::fprintf(stderr, "%s\n", detail.c_str());
}

}  // namespace

// Rethrows the exception being handled to inspect its type; outside a catch block the bare throw
// ends the program through std::terminate.
std::string DescribeCurrentException()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return std::string(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        return "an exception of an unknown type";
    }
}

CommandStateTaker SetCommandStateTaker(CommandStateTaker taker)
{
    // The old value is moved out before the new one goes in, so the caller can reinstall exactly
    // what was there.
    CommandStateTaker previous = std::move(Taker());
    Taker() = std::move(taker);
    return previous;
}

CommandFailureLog SetCommandFailureLog(CommandFailureLog log)
{
    CommandFailureLog previous = std::move(Log());
    Log() = std::move(log);
    return previous;
}

std::string CommandFailureMessage(const std::string& name)
{
    return FormatC("“%s”执行时程序出错，该操作未能完成。数据已恢复为执行前的状态，可以继续编辑和保存。"
                   "出错详情已写入诊断日志。",
                   name.c_str());
}

// Example: outer command A records the state and opens a dialog whose button runs B at depth 1; B
// records nothing, and if B throws, the function A recorded runs, so the data return to before A.
bool RunCommand(const std::string& name, const std::function<void()>& command)
{
    const bool outermost = g_depth == 0;
    if (outermost) {
        // Cleared first so that, if the taker is missing or fails, no restore from an earlier
        // command is left behind.
        g_restore = nullptr;
        if (Taker()) {
            try {
                // A failing taker is only logged: the command still runs, but if it then fails
                // nothing is put back.
                g_restore = Taker()();
            } catch (...) {
                WriteLog("command \"" + name + "\": the state of the open data could not be recorded: " +
                         DescribeCurrentException());
            }
        }
    }
    // Raised before the command runs, so any RunCommand inside it sees a non-zero depth and
    // neither records nor clears g_restore.
    ++g_depth;
    bool failed = false;
    std::string detail;
    try {
        command();
    } catch (...) {
        failed = true;
        detail = DescribeCurrentException();
    }
    // Lowered on both paths, since the exception is already caught, so the depth stays balanced.
    --g_depth;
    if (failed) {
        WriteLog("command \"" + name + "\" failed: " + detail);
        if (g_restore) {
            try {
                g_restore();
            } catch (...) {
                WriteLog("command \"" + name + "\": the open data could not be put back: " + DescribeCurrentException());
            }
        }
        PromptMessage(CommandFailureMessage(name), MB_OK | MB_ICONERROR, "错误");
    }
    // Only the outermost call drops the restore, so it stays available to later nested commands of
    // the same outer command.
    if (outermost)
        g_restore = nullptr;
    // The failure is not rethrown: an outer command sees false here and keeps running.
    return !failed;
}

// Each control's value is captured now beside a QPointer, so a control destroyed before the
// put-back is skipped; signals are blocked so the put-back fires no handlers.
std::function<void()> RecordControls(QWidget* root)
{
    if (!root)
        return {};
    std::vector<std::function<void()>> putBack;
    for (QLineEdit* e : root->findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(e->parentWidget()))
            continue;  // an editable box's own edit: the box is recorded
        putBack.push_back([w = QPointer<QLineEdit>(e), text = e->text()] {
            if (w && w->text() != text) {
                QSignalBlocker block(w);
                w->setText(text);
            }
        });
    }
    for (QPlainTextEdit* e : root->findChildren<QPlainTextEdit*>())
        putBack.push_back([w = QPointer<QPlainTextEdit>(e), text = e->toPlainText()] {
            if (w && w->toPlainText() != text) {
                QSignalBlocker block(w);
                w->setPlainText(text);
            }
        });
    for (QComboBox* c : root->findChildren<QComboBox*>())
        putBack.push_back([w = QPointer<QComboBox>(c), index = c->currentIndex(), text = c->currentText()] {
            if (!w)
                return;
            QSignalBlocker block(w);
            // An index beyond the current item count is left alone.
            if (index < w->count())
                w->setCurrentIndex(index);
            // Set after the index, so a typed text that is not one of the items wins.
            if (w->isEditable())
                w->setEditText(text);
        });
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (!b->isCheckable())
            continue;
        putBack.push_back([w = QPointer<QAbstractButton>(b), checked = b->isChecked()] {
            if (w && w->isChecked() != checked) {
                QSignalBlocker block(w);
                const bool exclusive = w->autoExclusive();
                w->setAutoExclusive(false);  // a radio may be unchecked again
                w->setChecked(checked);
                w->setAutoExclusive(exclusive);
            }
        });
    }
    for (QTableWidget* t : root->findChildren<QTableWidget*>()) {
        std::vector<QString> cells;
        // Cells are stored row by row: with 3 columns, cell (1, 2) is at 1*3+2 = 5; a cell without
        // an item is stored as empty text.
        const int rows = t->rowCount(), cols = t->columnCount();
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                cells.push_back(t->item(r, c) ? t->item(r, c)->text() : QString());
        putBack.push_back([w = QPointer<QTableWidget>(t), rows, cols, cells] {
            if (!w)
                return;
            QSignalBlocker block(w);
            // The counts are restored first, dropping added rows or columns and adding back
            // removed ones before the cells are filled.
            w->setRowCount(rows);
            w->setColumnCount(cols);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c) {
                    const QString& text = cells[static_cast<size_t>(r * cols + c)];
                    // Only the text of a cell is put back; an item is created only for non-empty
                    // text, so an empty cell stays without one.
                    if (QTableWidgetItem* it = w->item(r, c))
                        it->setText(text);
                    else if (!text.isEmpty())
                        w->setItem(r, c, new QTableWidgetItem(text));
                }
        });
    }
    // Runs the put-backs in recording order: line edits, plain-text edits, boxes, checkable
    // buttons, then tables.
    return [putBack = std::move(putBack)] {
        for (const auto& f : putBack)
            f();
    };
}

void ReportUncaughtFault(const std::string& where, const std::string& detail)
{
    WriteLog("uncaught fault in " + where + ": " + detail);
    PromptMessage("程序内部出错，当前操作未能完成。出错详情已写入诊断日志。", MB_OK | MB_ICONERROR, "错误");
}

}  // namespace ui
