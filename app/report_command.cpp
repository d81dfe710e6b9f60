/*
 * Runs the teacher's class report. It checks the arguments and refuses any output path whose
 * folder is one of the records folders. It then opens the output through QSaveFile, reads every
 * folder into a ClassReport and writes it either as CSV or as a PDF table. QSaveFile discards its
 * temporary file when it is destroyed without commit(), so every early return leaves the target
 * path unchanged.
 */
#include "app/report_command.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <sys/stat.h>

#include <exception>
#include <memory>

#include "core/files/program_folders.h"
#include "printouts/pdf/table_pdf.h"
#include "printouts/pdf/worksheet_painter.h"
#include "records/class_report.h"

namespace tolvan {

namespace {

// One line on err, prefixed with the command's name; returns the status given.
int Fail(std::ostream& err, int status, const std::string& why) {
    err << "tolvan5 report: " << why << "\n";
    return status;
}

// Compares device and inode numbers, so two different spellings of one folder (relative, through a
// link, with "..") still match. False when either path cannot be read by stat or the first is not
// a folder.
bool SameFolder(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && S_ISDIR(sa.st_mode) &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// One row per pupil, and the notes give the pupil and folder counts followed by one line for each
// folder that could not be read.
PrintedTable ReportTable(const ClassReport& report) {
    PrintedTable table;
    table.title = "クラスの成績";
    table.date = QDate::currentDate().toString(QStringLiteral("yyyy年M月d日")).toStdString();
    table.headings = ClassReportHeadings();
    // 名前, フォルダ, 現在地, 周回数, 試験回数, 試験合格, 練習回数, 平均点,
    // 最後に勉強した日, 苦手な分野, 備考
    table.widths = {30, 26, 36, 12, 14, 14, 14, 13, 24, 56, 34};
    using A = CellAlign;
    table.aligns = {A::Left, A::Left, A::Left, A::Right, A::Right, A::Right, A::Right, A::Right, A::Centre,
                    A::Left, A::Left};
    for (const PupilSummary& pupil : report.pupils) table.rows.push_back(ClassReportRow(pupil));
    table.notes.push_back(std::to_string(report.pupils.size()) + "人（" + std::to_string(report.foldersRead) +
                          "つのフォルダ）。苦手な分野は平均点のいちばん低い分野で、かっこの中はその平均点です。");
    for (const FolderProblem& problem : report.problems) table.notes.push_back(FolderProblemLine(problem));
    return table;
}

}  // namespace

int RunReportCommand(const std::vector<std::string>& args, const char* programPath, std::ostream& err) {
    const ParsedReportArguments parsed = ParseReportArguments(args);
    if (!parsed.arguments) return Fail(err, 2, parsed.error + " (" + kReportUsage + ")");
    const ReportArguments& request = *parsed.arguments;

    // The report is never written into a records folder.
    const std::string outputFolder = QFileInfo(QString::fromStdString(request.output)).absolutePath().toStdString();
    // Runs before the output is opened, so the refusal creates nothing.
    for (const std::string& folder : request.folders)
        if (SameFolder(folder, outputFolder))
            return Fail(err, 2, std::string("the report must not be written into a records folder: ") + request.output);

    // The output next, so that a path that cannot be written is reported
    // before anything else happens; until commit() nothing at the path
    // changes, and a failure removes the new file again.
    QSaveFile file(QString::fromStdString(request.output));
    // An empty text means the file is open for writing.
    if (const std::string unusable = OpenWorksheetFile(file); !unusable.empty()) return Fail(err, 2, unusable);

    // Created only after the arguments and the output have passed, and before anything paints.
    const std::unique_ptr<QGuiApplication> app = OffscreenPaintingApplication(programPath);

    try {
        std::vector<ClassFolder> folders;
        for (const std::string& folder : request.folders) folders.push_back({folder, folder});
        const std::string content = DataFolderFor(QCoreApplication::applicationDirPath().toStdString());
        // The city table comes from the program's own data folder, found next to the executable.
        const ClassReport report = ReadClassReport(folders, ReadCityTable(content));
        for (const FolderProblem& problem : report.problems) err << "tolvan5 report: " << FolderProblemLine(problem) << "\n";
        // No folder read: the new file is dropped explicitly and status 2 is returned, as for a
        // usage error.
        if (report.foldersRead == 0) {
            file.cancelWriting();
            return Fail(err, 2, "no records folder could be read");
        }
        // The CSV path writes the text directly and needs no font.
        if (request.format == ReportFormat::Csv) {
            const std::string csv = ClassReportCsv(report);
            // A short write or a failed commit both give status 1 with Qt's error text.
            if (file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size()) ||
                !file.commit())
                return Fail(err, 1, "cannot write " + request.output + ": " + file.errorString().toStdString());
            return 0;
        }
        // The PDF path alone needs the Japanese font, and it returns without committing when the
        // font is missing.
        if (!WorksheetFontInstalled())
            return Fail(err, 1, "the Japanese font IPAGothic is not installed (Debian: fonts-ipafont-gothic)");
        const PdfWriteResult written = WriteTablePdf(ReportTable(report), file);
        if (!written.ok()) return Fail(err, 1, written.error);
    } catch (const std::exception& e) {
        return Fail(err, 1, e.what());
    }
    return 0;
}

}  // namespace tolvan
