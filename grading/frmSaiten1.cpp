/*
 * Qt frame for the Saiten1 grading screen, which builds its labels, ten score icon slots, a
 * button, a grid and a timer, then redraws them from Saiten1Grading's view. The model's onChanged
 * calls apply, which copies Saiten1View into the widgets. It also starts or stops the timer, whose
 * ticks go to tick, and the button's clicks go to pressNext. The constructor builds every widget
 * before it hooks up onChanged and calls open, so apply never runs against missing widgets.
 */
#include "grading/frmSaiten1.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "app/pictures.h"

namespace tolvan {

frmSaiten1::frmSaiten1(ScreenContext& context) : ScreenFrame(context, CloseControl::None) {
    setObjectName(QStringLiteral("frmSaiten1"));
    model_ = std::make_unique<Saiten1Grading>(context.state, context.services);
    build();
    model_->onChanged = [this] { apply(); };
    model_->open();
    // Shows the opened state even when open did not call onChanged.
    apply();
}

void frmSaiten1::build() {
    setBackground(QColor(0, 128, 255));
    const QString appPath = QString::fromStdString(context_.state.AppPath);
    const QString white = QStringLiteral("color: white;");

    QLabel* title = makeLabel("lblTitle", QStringLiteral("めざせ！　トルバン"), 120, 0, 4680, 495, 18);
    markScreenFont(title, 18, true);
    title->setStyleSheet(QStringLiteral("color: yellow;"));
    makeLabel("lblSubTitle", QStringLiteral("さあ、何点　とったかな？"), 120, 540, 4680, 420, 14)->setStyleSheet(white);

    makeLabel("Label3", QStringLiteral("かかった時間"), 4920, 120, 1560, 360, 11)->setStyleSheet(white);
    lbljissekimm_ = makeLabel("lbljissekimm", QString(), 6480, 120, 540, 360, 11, Qt::AlignRight | Qt::AlignVCenter);
    makeLabel("Label5", QStringLiteral("分"), 7080, 120, 480, 360, 11)->setStyleSheet(white);
    lbljissekiss_ = makeLabel("lbljissekiss", QString(), 7560, 120, 660, 360, 11, Qt::AlignRight | Qt::AlignVCenter);
    makeLabel("Label7", QStringLiteral("秒"), 8280, 120, 480, 360, 11)->setStyleSheet(white);
    lbljissekimm_->setStyleSheet(white);
    lbljissekiss_->setStyleSheet(white);

    makeLabel("Label8", QStringLiteral("合計の点数"), 4920, 600, 1560, 495, 12)->setStyleSheet(white);
    lbltensu_ = makeLabel("lbltensu", QString(), 6480, 540, 900, 555, 18, Qt::AlignRight | Qt::AlignVCenter);
    markScreenFont(lbltensu_, 18, true);
    lbltensu_->setStyleSheet(QStringLiteral("color: yellow;"));
    makeLabel("Label10", QStringLiteral("点"), 7440, 600, 480, 495, 12)->setStyleSheet(white);

    // The two icons that are copied into the row.
    const QSize icon(px(495), px(495));
    // Both source icons stay hidden; apply copies their pixmaps into the score slots.
    imgnico1_ = new QLabel(this);
    imgnico1_->setObjectName(QStringLiteral("Imgnico1"));
    imgnico1_->setPixmap(LoadPicture(appPath, Picture::RightIcon, icon));
    imgnico1_->hide();
    imgbatsu1_ = new QLabel(this);
    imgbatsu1_->setObjectName(QStringLiteral("Imgbatsu1"));
    imgbatsu1_->setPixmap(LoadPicture(appPath, Picture::WrongIcon, icon));
    imgbatsu1_->hide();
    // The slots sit 480 apart but are 495 wide: slot 0 starts at 360 and slot 9 at 4680.
    for (int k = 0; k < kQuestionsPerSet; ++k) {
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Imgtensuu%1").arg(k));
        place(image, 360 + 480 * k, 1080, 495, 495);
        imgtensuu_[static_cast<std::size_t>(k)] = image;
    }

    cmdNext_ = makeButton("cmdNext", QStringLiteral("点をつける"), 6480, 1140, 2400, 555, 14);
    markScreenFont(cmdNext_, 14, true);
    connect(cmdNext_, &QPushButton::clicked, this, [this] { model_->pressNext(); });

    msgSaiten_ = new QTableWidget(kGridRows, kGridColumns, this);
    msgSaiten_->setObjectName(QStringLiteral("msgSaiten"));
    place(msgSaiten_, kGridLeft, kGridTop, kGridWidth, kGridHeight);
    markScreenFont(msgSaiten_, 9);

    // The timer is started only by apply, once the view asks for it.
    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(timer1_, &QTimer::timeout, this, [this] { model_->tick(); });

    normaliseScreen();
    prepareGrid();
}

void frmSaiten1::prepareGrid() {
    // Filled with drawing suspended, as one picture.
    msgSaiten_->setUpdatesEnabled(false);
    QFont font = msgSaiten_->font();
    font.setPointSize(9);
    msgSaiten_->setFont(font);
    msgSaiten_->horizontalHeader()->hide();
    msgSaiten_->verticalHeader()->hide();
    msgSaiten_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    msgSaiten_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No editing, selection or focus: the grid only displays the model's cells.
    msgSaiten_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    msgSaiten_->setSelectionMode(QAbstractItemView::NoSelection);
    msgSaiten_->setFocusPolicy(Qt::NoFocus);
    msgSaiten_->setFrameShape(QFrame::NoFrame);
    // The number column is narrow: no padding and no ellipsis, so "10" shows.
    msgSaiten_->setStyleSheet(QStringLiteral("QTableWidget { background: white; gridline-color: #9aa8b8; }"
                                             "QTableWidget::item { padding: 0px 1px; }"));
    msgSaiten_->setTextElideMode(Qt::ElideNone);
    msgSaiten_->setWordWrap(false);
    // A minimum section size of 1 keeps narrow computed widths and heights from being widened.
    msgSaiten_->horizontalHeader()->setMinimumSectionSize(1);
    msgSaiten_->verticalHeader()->setMinimumSectionSize(1);

    // Column widths and row heights are split out of the grid's own width and height, then
    // converted with px.
    const std::array<int, kGridColumns> widths = GradingColumnWidths(kGridWidth);
    for (int c = 0; c < kGridColumns; ++c) msgSaiten_->setColumnWidth(c, px(widths[static_cast<std::size_t>(c)]));
    const std::array<int, kGridRows> heights = GradingRowHeights(kGridHeight);
    for (int r = 0; r < kGridRows; ++r) msgSaiten_->setRowHeight(r, px(heights[static_cast<std::size_t>(r)]));

    const QBrush fixed(QColor(0xdd, 0xe4, 0xec));
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // Only enabled, so cells cannot be selected or edited.
            item->setFlags(Qt::ItemIsEnabled);
            // Row 0 and column 0 get the grey header background.
            if (r == 0 || c == 0) item->setBackground(fixed);
            msgSaiten_->setItem(r, c, item);
        }
    }
    msgSaiten_->setUpdatesEnabled(true);
}

void frmSaiten1::apply() {
    const Saiten1View& v = model_->view();
    // A running timer is left running, so repeated applies do not restart its interval; a new
    // interval takes effect only after a stop.
    if (!v.timerRunning) timer1_->stop();
    else if (!timer1_->isActive()) timer1_->start(v.timerInterval);

    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            QTableWidgetItem* item = msgSaiten_->item(r, c);
            const QString text = QString::fromStdString(v.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            // Text is set only when it differs, and a missing item is skipped.
            if (item && item->text() != text) item->setText(text);
        }
    }
    for (int k = 0; k < kQuestionsPerSet; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        // shownIcons_ holds what each slot shows, so a slot's pixmap is replaced only when its
        // icon changes.
        if (shownIcons_[slot] == v.icons[slot]) continue;
        shownIcons_[slot] = v.icons[slot];
        switch (v.icons[slot]) {
            case ScoreIcon::Right: imgtensuu_[slot]->setPixmap(imgnico1_->pixmap()); break;
            case ScoreIcon::Wrong: imgtensuu_[slot]->setPixmap(imgbatsu1_->pixmap()); break;
            case ScoreIcon::None: imgtensuu_[slot]->clear(); break;
        }
    }
    // The time and score captions are copied on every apply.
    lbljissekimm_->setText(QString::fromStdString(v.minutes));
    lbljissekiss_->setText(QString::fromStdString(v.seconds));
    lbltensu_->setText(QString::fromStdString(v.score));
    cmdNext_->setVisible(v.nextVisible);
    cmdNext_->setEnabled(v.nextEnabled);
}

}  // namespace tolvan
