#pragma once
// The program's help: HTML pages in the help folder of the program folder,
// one page per help context (34.html), and index.html for the rest.

#include <QPointer>
#include <QString>

#include <QTextBrowser>

namespace tolvan {

class HelpViewer {
public:
    explicit HelpViewer(QString programFolder);
    ~HelpViewer();
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // Opens the page of a help context, or the index when there is none.
    void show(int context);

    // The page shown for a context ("" when neither it nor the index exists).
    QString pageFor(int context) const;
    QTextBrowser* window() const { return browser_; }

private:
    QString folder_;
    QPointer<QTextBrowser> browser_;
};

}  // namespace tolvan
