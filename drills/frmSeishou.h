#pragma once
// The integer and decimal drill screen: the controls at their places,
// each event forwarded to SeishouDrill, and its view applied to them.

#include <QPixmap>

#include <array>
#include <memory>

#include "app/screen_frame.h"
#include "drills/random_sources.h"
#include "drills/seishou_drill.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tolvan {

class frmSeishou : public ScreenFrame {
    Q_OBJECT
public:
    // Uses GenerateQuestion unless told otherwise.
    frmSeishou(ScreenContext& context, QuestionGenerator generator = nullptr);

    void activated() override;
    SeishouDrill& model() { return *model_; }

protected:
    bool runCloseAction() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void apply();
    // Runs one model event; an unexpected failure is reported, not thrown
    // through Qt.
    template <class F>
    void run(F&& event);

    SeededRandom random_;
    std::unique_ptr<SeishouDrill> model_;
    int appliedFocusSerial_ = 0;
    int appliedSwitchPicture_ = -1;

    QLabel* lblsubtittle_ = nullptr;
    QLabel* lbl_setsumei_ = nullptr;
    QLabel* lblmondaisu_ = nullptr;
    QLabel* lblmondai_ = nullptr;
    QLabel* lblkotae_ = nullptr;
    QLabel* lblamari_ = nullptr;
    QLabel* lblamari1_ = nullptr;
    QLabel* lblamari2_ = nullptr;
    QLabel* imgkotae_ = nullptr;
    QLabel* imgamari_ = nullptr;
    QPushButton* cmdKotaeChg_ = nullptr;
    std::array<QPushButton*, 11> cmdNum_{};
    QPushButton* cmdPartClear_ = nullptr;
    QPushButton* cmdClear_ = nullptr;
    QPushButton* cmdYoushi_ = nullptr;
    QPushButton* cmdCalc_ = nullptr;
    QPushButton* cmdNextMondai_ = nullptr;
    QPushButton* cmdAwase_ = nullptr;
    QLabel* lblStart_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QList<QWidget*> timeControls_;
    QLabel* lbljissekimm_ = nullptr;
    QLabel* lbljissekiss_ = nullptr;
    QLabel* lblmokuhyoutime_ = nullptr;
    QFrame* pbxBack_ = nullptr;
    QWidget* pbxForward_ = nullptr;
    QPushButton* cmdDebug_ = nullptr;
    QLineEdit* txtDebug_ = nullptr;
    QTimer* timer1_ = nullptr;
    QPixmap imgRight_;
    QPixmap imgLeft_;
};

}  // namespace tolvan
