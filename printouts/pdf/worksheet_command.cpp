#include "printouts/pdf/worksheet_command.h"

#include <QGuiApplication>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <random>

#include "printouts/pdf/worksheet_painter.h"
#include "printouts/worksheets/worksheet_arguments.h"
#include "printouts/worksheets/worksheet_layout.h"

namespace tolvan {

namespace {

int Fail(std::ostream& err, int status, const std::string& why) {
    err << "tolvan5 worksheet: " << why << "\n";
    return status;
}

// Qt's own remarks while the command runs (a missing XDG_RUNTIME_DIR under
// cron or a root shell, say) are kept back: a sheet written is all a
// successful command reports, and a failure shows them after its line.
class QtRemarks {
public:
    QtRemarks() : previous_(qInstallMessageHandler(&QtRemarks::keep)) {}
    ~QtRemarks() { qInstallMessageHandler(previous_); }
    QtRemarks(const QtRemarks&) = delete;
    QtRemarks& operator=(const QtRemarks&) = delete;

    // The failure's line, then what Qt said.
    int fail(std::ostream& err, int status, const std::string& why) {
        Fail(err, status, why);
        for (const QString& remark : kept()) err << remark.toStdString() << "\n";
        return status;
    }

private:
    static QStringList& kept() {
        static QStringList remarks;
        return remarks;
    }
    static void keep(QtMsgType, const QMessageLogContext&, const QString& message) { kept() << message; }

    QtMessageHandler previous_;
};

}  // namespace

int RunWorksheetCommand(const std::vector<std::string>& args, const char* programPath, std::ostream& err) {
    ParsedWorksheetArguments parsed = ParseWorksheetArguments(args);
    if (!parsed.arguments)
        return Fail(err, 2, parsed.error + " (" + kWorksheetUsage + ")");
    WorksheetArguments& sheet = *parsed.arguments;
    if (!sheet.seedGiven) {
        // Six digits, printed at the foot of every page, so the same sheet
        // can be made again with --seed.
        std::random_device device;
        sheet.order.seed = device() % 999999 + 1;
    }

    // The output first, so that a path that cannot be written is reported
    // before anything else happens.
    QSaveFile file(QString::fromStdString(sheet.output));
    if (const std::string unusable = OpenWorksheetFile(file); !unusable.empty()) return Fail(err, 2, unusable);

    QtRemarks remarks;
    const std::unique_ptr<QGuiApplication> app = OffscreenPaintingApplication(programPath);

    if (!WorksheetFontInstalled())
        return remarks.fail(err, 1, "the Japanese font IPAGothic is not installed (Debian: fonts-ipafont-gothic)");
    try {
        const std::vector<WorksheetQuestion> questions = MakeWorksheetQuestions(sheet.order);
        const WorksheetLayout layout = LayOutWorksheet(sheet.order, questions);
        const PdfWriteResult written = WriteWorksheetPdf(layout, file);
        if (!written.ok()) return remarks.fail(err, 1, written.error);
    } catch (const std::exception& e) {
        return remarks.fail(err, 1, e.what());
    }
    return 0;
}

}  // namespace tolvan
