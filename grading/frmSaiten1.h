#pragma once
// The grading screen of the integer, decimal and percentage drills: the
// grid, the score icons and the time, driven by Saiten1Grading.

#include <QPixmap>

#include <array>
#include <memory>

#include "app/screen_frame.h"
#include "grading/saiten1_grading.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

namespace tolvan {

class frmSaiten1 : public ScreenFrame {
    Q_OBJECT
public:
    explicit frmSaiten1(ScreenContext& context);

    Saiten1Grading& model() { return *model_; }

    // The grid's place on the screen, in twips.
    static constexpr int kGridLeft = 360;
    static constexpr int kGridTop = 1800;
    static constexpr int kGridWidth = 9000;
    static constexpr int kGridHeight = 5040;

private:
    void build();
    void prepareGrid();
    void apply();

    std::unique_ptr<Saiten1Grading> model_;
    QTableWidget* msgSaiten_ = nullptr;
    QLabel* lbljissekimm_ = nullptr;
    QLabel* lbljissekiss_ = nullptr;
    QLabel* lbltensu_ = nullptr;
    std::array<QLabel*, kQuestionsPerSet> imgtensuu_{};
    std::array<ScoreIcon, kQuestionsPerSet> shownIcons_{};
    QLabel* imgnico1_ = nullptr;
    QLabel* imgbatsu1_ = nullptr;
    QPushButton* cmdNext_ = nullptr;
    QTimer* timer1_ = nullptr;
};

}  // namespace tolvan
