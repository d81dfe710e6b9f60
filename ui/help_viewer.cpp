/*
 * Shows the program's help pages in one browser window, made on the first call to show() and
 * reused after. pageFor() picks the page of the help context, else the index, else an empty path,
 * and show() puts a short not-found message in place of an empty path before bringing the window
 * forward.
 */
#include "ui/help_viewer.h"

#include <QFileInfo>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

namespace tolvan {

HelpViewer::HelpViewer(QString programFolder) : folder_(std::move(programFolder)) {}

// Deleting a null pointer does nothing, so this also holds when no help was ever shown.
HelpViewer::~HelpViewer() { delete browser_; }

QString HelpViewer::pageFor(int context) const {
    // Context 34 looks for help/34.html under the program folder.
    const QString page = folder_ + QStringLiteral("/help/%1.html").arg(context);
    if (QFileInfo::exists(page)) return page;
    const QString index = folder_ + QStringLiteral("/help/index.html");
    return QFileInfo::exists(index) ? index : QString();
}

void HelpViewer::show(int context) {
    if (!browser_) {
        browser_ = new QTextBrowser;
        browser_->setWindowTitle(QStringLiteral("トルバン５ ヘルプ"));
        browser_->setOpenExternalLinks(false);
        browser_->resize(640, 520);
    }
    const QString page = pageFor(context);
    if (page.isEmpty()) {
        browser_->setHtml(QStringLiteral("<p>ヘルプが見つかりません。</p>"));
    } else {
        browser_->setSource(QUrl::fromLocalFile(page));
    }
    // While the program's window is drawn larger to fit the display, the
    // help window, frame and all, keeps within the display too.
    if (QScreen* display = browser_->screen())
        browser_->resize(browser_->size().boundedTo(display->availableGeometry().size() * 0.9));
    // Shown, raised and activated on every call, so pressing F1 again brings the open window
    // forward.
    browser_->show();
    browser_->raise();
    browser_->activateWindow();
}

}  // namespace tolvan
