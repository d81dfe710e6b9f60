#include "printouts/pdf/certificate_command.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSaveFile>
#include <QString>

#include <exception>
#include <memory>

#include "core/files/program_folders.h"
#include "core/files/settings_file.h"
#include "core/files/startup.h"
#include "printouts/pdf/certificate_painter.h"
#include "tour/certificate.h"

namespace tolvan {

namespace {

int Fail(std::ostream& err, int status, const std::string& why) {
    err << "tolvan5 certificate: " << why << "\n";
    return status;
}

}  // namespace

int RunCertificateCommand(const std::vector<std::string>& args, const char* programPath, std::ostream& err) {
    const ParsedCertificateArguments parsed = ParseCertificateArguments(args);
    if (!parsed.arguments) return Fail(err, 2, parsed.error + " (" + kCertificateUsage + ")");
    const CertificateArguments& wanted = *parsed.arguments;

    // The output first, so that a path that cannot be written is reported
    // before anything else happens; until commit() the path is untouched,
    // and any failure below removes the new file again.
    QSaveFile file(QString::fromStdString(wanted.output));
    if (const std::string unusable = OpenWorksheetFile(file); !unusable.empty()) return Fail(err, 2, unusable);

    const std::unique_ptr<QGuiApplication> app = OffscreenPaintingApplication(programPath);

    // The folders and settings the game reads; the files are only read.
    ProgramState state;
    const std::string programFolder = QCoreApplication::applicationDirPath().toStdString();
    InitialiseProgramState(state, DataFolderFor(programFolder), UserDataFolder());
    LoadSettings(state, SettingsFile::Default());
    const CertificateFromFiles read = ReadCertificate(state, wanted.player, wanted.lap);
    if (!read.result.certificate) return Fail(err, read.fileError ? 1 : 2, read.result.error);

    if (!WorksheetFontInstalled())
        return Fail(err, 1, "the Japanese font IPAGothic is not installed (Debian: fonts-ipafont-gothic)");
    try {
        const PdfWriteResult written = WriteCertificatePdf(*read.result.certificate, file);
        if (!written.ok()) return Fail(err, 1, written.error);
    } catch (const std::exception& e) {
        return Fail(err, 1, e.what());
    }
    return 0;
}

}  // namespace tolvan
